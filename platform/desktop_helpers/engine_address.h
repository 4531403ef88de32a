#pragma once
// Addresses as the web engine is handed them.
#include <string>

namespace divozar {

// The address with every byte above 127 written as "%" and two upper-case
// hexadecimal digits; all other bytes stay as they are. The bar keeps its
// addresses as UTF-8 text, but the engine reads the bytes of an address it is
// handed as Latin-1 characters and escapes those again, so an unescaped "ü"
// would reach the service as "%C3%83%C2%BC" instead of "%C3%BC". Escapes that
// are already there are left alone, so nothing is escaped twice.
std::string EscapeNonAsciiBytes(const std::string& address);

}  // namespace divozar
