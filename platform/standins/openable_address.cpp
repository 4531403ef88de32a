#include "platform/standins/openable_address.h"

#include <array>

namespace divozar {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsOpenableAddress(const std::string& address) {
  // The scheme as URLs define it: a letter, then letters, digits, "+", "-" or
  // ".", up to the first ":"; its case does not matter.
  if (address.empty() || !IsAsciiLetter(address[0])) return false;
  std::string scheme;
  std::size_t pos = 0;
  for (; pos < address.size() && address[pos] != ':'; ++pos) {
    char c = address[pos];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    scheme.push_back(LowerAscii(c));
  }
  if (pos + 1 >= address.size()) return false;  // no ":" or nothing after it
  static constexpr std::array<const char*, 4> kAllowed = {"http", "https", "ftp", "mailto"};
  for (const char* allowed : kAllowed) {
    if (scheme == allowed) return true;
  }
  return false;
}

}  // namespace divozar
