#pragma once
// Figures the kernel gives of other processes, read from their /proc texts.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace divozar {

// Memory the process took for itself (resident, not shared with files), from
// the text of /proc/<pid>/statm; nothing when the text is not one.
std::optional<std::uint64_t> OwnResidentBytes(std::string_view statm, std::uint64_t page_size);

// The process ids of a /proc/<pid>/task/<tid>/children text, up to the first
// word that is not one.
std::vector<int> ChildIds(std::string_view children);

}  // namespace divozar
