/*
 * Percent-escapes each byte at or above 0x80 on its own, so the UTF-8 bytes C3 BC of "ü" become
 * "%C3%BC"; ASCII bytes, "%" included, pass unchanged.
 */
#include "platform/desktop_helpers/engine_address.h"

namespace divozar {

std::string EscapeNonAsciiBytes(const std::string& address) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(address.size());
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      escaped += c;
      continue;
    }
    escaped += '%';
    escaped += kHexDigits[byte >> 4];
    escaped += kHexDigits[byte & 0x0F];
  }
  return escaped;
}

}  // namespace divozar
