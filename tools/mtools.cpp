#include "tools/mtools.h"

namespace divozar {
namespace {

char FoldAsciiCapital(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesFolded(const std::string& text, std::size_t pos, const std::string& delimiter) {
  if (text.size() - pos < delimiter.size()) return false;
  for (std::size_t i = 0; i < delimiter.size(); ++i) {
    if (FoldAsciiCapital(text[pos + i]) != FoldAsciiCapital(delimiter[i])) return false;
  }
  return true;
}

}  // namespace

std::string RemoveChars(const std::string& text, const std::string& chars) {
  if (text.empty() || chars.empty()) return text;
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (chars.find(c) == std::string::npos) result.push_back(c);
  }
  return result;
}

std::string AddBackslash(const std::string& path) {
  if (path.empty() || path.back() == '\\') return path;
  return path + '\\';
}

std::string ReplaceAll(const std::string& search, const std::string& replacement, const std::string& text) {
  if (search.empty() || text.empty()) return text;
  std::string result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text.compare(pos, search.size(), search) == 0) {  // a shorter rest never matches
      result += replacement;
      pos += search.size();
    } else {
      result.push_back(text[pos]);
      ++pos;
    }
  }
  return result;
}

std::int32_t SplitText(const std::string& text, const std::string& delimiter, TStrings* list) {
  if (list == nullptr) return -1;
  list->Clear();
  if (delimiter.empty()) {
    // Nothing to split at: the whole text is the one piece.
    if (!text.empty()) list->Add(text);
    return list->Count();
  }
  std::string piece;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (MatchesFolded(text, pos, delimiter)) {
      list->Add(piece);
      piece.clear();
      pos += delimiter.size();
    } else {
      piece.push_back(text[pos]);
      ++pos;
    }
  }
  if (!piece.empty()) list->Add(piece);
  return list->Count();
}

std::string ExtractFilePath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace divozar
