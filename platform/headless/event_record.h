#pragma once
// The record of everything the bar did through the headless platform: one
// line per step, in the order they happened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace divozar::headless {

class EventRecord {
 public:
  // Where a line stands, so that an outcome known only later can be added to
  // it while the line keeps its place in the order.
  struct Place {
    std::uint64_t clearing = 0;
    std::size_t index = 0;
  };

  Place Add(std::string line) {
    lines_.push_back(std::move(line));
    return {clearings_, lines_.size() - 1};
  }

  // Ignored when the record was cleared since the line was added.
  void Amend(Place place, const std::string& ending) {
    if (place.clearing == clearings_ && place.index < lines_.size()) lines_[place.index] += ending;
  }

  const std::vector<std::string>& Lines() const { return lines_; }

  void Clear() {
    lines_.clear();
    ++clearings_;
  }

 private:
  std::vector<std::string> lines_;
  std::uint64_t clearings_ = 0;
};

}  // namespace divozar::headless
