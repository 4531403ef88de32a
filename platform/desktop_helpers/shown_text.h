#pragma once
// How much of a long text the toolkit is given to draw. A label shows one
// line cut at its edge and a message box no more than a screen, yet laying
// out megabytes of text would stall the interface for seconds.
#include <cstddef>
#include <string>

namespace divozar {

// Enough for a line across the widest screen.
constexpr std::size_t kLabelShownBytes = 4096;
// Enough for a box full of text.
constexpr std::size_t kBoxShownBytes = 16384;

// The first (last) at most `max_bytes` bytes of a UTF-8 text, cut at a
// character boundary; bytes that start no character count as one each.
std::string Utf8Head(const std::string& text, std::size_t max_bytes);
std::string Utf8Tail(const std::string& text, std::size_t max_bytes);

}  // namespace divozar
