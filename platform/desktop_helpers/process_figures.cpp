/*
 * Parses the numbers of a statm line (counts in pages, separated by spaces or newlines) and a list
 * of child ids. The shared reader consumes one unsigned number at a time from the front of a view.
 * A sign, a letter, a tab or an overflowing number ends the read.
 */
#include "platform/desktop_helpers/process_figures.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace divozar {

namespace {

std::optional<std::uint64_t> NextNumber(std::string_view& text) {
  const std::size_t start = text.find_first_not_of(" \n");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::optional<std::uint64_t> OwnResidentBytes(std::string_view statm, std::uint64_t page_size) {
  // size resident shared text lib data dt, in pages
  const auto size = NextNumber(statm);
  const auto resident = NextNumber(statm);
  const auto shared = NextNumber(statm);
  if (!size || !resident || !shared || *shared > *resident || page_size == 0) return std::nullopt;
  // Example: resident 500, shared 120 and a page size of 4096 give (500 - 120) * 4096 = 1556480
  // bytes.
  const std::uint64_t own = *resident - *shared;
  // Multiplication that would wrap past 2^64 - 1 gives no answer instead of a wrong one.
  if (own > std::numeric_limits<std::uint64_t>::max() / page_size) return std::nullopt;
  return own * page_size;
}

std::vector<int> ChildIds(std::string_view children) {
  std::vector<int> ids;
  while (auto id = NextNumber(children)) {
    // Zero or a value above the int range ends the list, and the ids read before it are kept.
    if (*id == 0 || *id > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) break;
    ids.push_back(static_cast<int>(*id));
  }
  return ids;
}

}  // namespace divozar
