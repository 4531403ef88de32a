#pragma once
// Text tools the bar uses on reply records, pop-up texts and paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace divozar {

// An ordered list of texts; keeps empty entries and duplicates in the order
// they were appended.
class TStringList {
 public:
  void Clear() { items_.clear(); }
  void Add(std::string text) { items_.push_back(std::move(text)); }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  const std::string& operator[](std::size_t index) const { return items_[index]; }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

// The list type the tools take.
using TStrings = TStringList;

// `text` without every byte that occurs in `chars`.
std::string RemoveChars(const std::string& text, const std::string& chars);
// `path` with a trailing backslash; an empty path stays empty.
std::string AddBackslash(const std::string& path);
// Every `search` in `text` replaced from the left, never overlapping and never
// searching an inserted replacement again. Case-sensitive.
std::string ReplaceAll(const std::string& search, const std::string& replacement, const std::string& text);
// Empties `list` and fills it with the pieces of `text` between delimiters
// (A-Z folded when matching). Returns the entry count, or -1 without a list.
std::int32_t SplitText(const std::string& text, const std::string& delimiter, TStrings* list);
// The folder of a path, its trailing "/" included; empty for a bare name.
std::string ExtractFilePath(const std::string& path);

}  // namespace divozar
