/*
 * Splits a header block into lines at each CR or LF. It keeps the lines whose text before the
 * first colon is a non-empty HTTP token and trims spaces and tabs from the value. Since CR and LF
 * each end a line, a CR LF pair leaves an empty line between them, which is dropped for lacking a
 * colon.
 */
#include "platform/desktop_helpers/header_lines.h"

#include <cstring>

namespace divozar {

namespace {

bool IsTokenChar(char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  // strchr also finds the terminating NUL, so '\0' has to be excluded by name.
  return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseHeaderLines(const std::string& headers) {
  std::vector<std::pair<std::string, std::string>> result;
  std::size_t start = 0;
  // `<=` reads the text after the last separator as one final line. Example: "A: 1" has no
  // separator, so end = 4, the line is "A: 1", and start = 5 ends the loop.
  while (start <= headers.size()) {
    std::size_t end = headers.find_first_of("\r\n", start);
    if (end == std::string::npos) end = headers.size();
    const std::string line = headers.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    const std::string name = line.substr(0, colon);
    bool token = true;
    // A blank in the name fails the test, so "Name : v" is dropped.
    for (char c : name) token = token && IsTokenChar(c);
    if (!token) continue;
    result.emplace_back(name, TrimBlanks(line.substr(colon + 1)));
  }
  return result;
}

}  // namespace divozar
