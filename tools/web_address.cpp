#include "tools/web_address.h"

#include <cctype>

namespace divozar {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A port as digits gives its number without leading zeros; nothing when out of range.
std::optional<unsigned> PortNumber(std::string_view digits) {
  unsigned number = 0;
  for (char c : digits) {
    number = number * 10 + static_cast<unsigned>(c - '0');
    if (number > 65535) return std::nullopt;
  }
  return number;
}

}  // namespace

std::optional<std::string> CanonicalWebAddress(std::string_view written) {
  for (char c : written) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x7f || c == '?' || c == '#' || c == '\\' || c == '"') return std::nullopt;
  }
  const std::size_t separator = written.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string scheme = Lower(written.substr(0, separator));
  if (scheme != "http" && scheme != "https") return std::nullopt;

  const std::string_view rest = written.substr(separator + 3);
  const std::size_t path_start = rest.find('/');
  std::string_view authority = rest.substr(0, path_start);
  std::string_view path = path_start == std::string_view::npos ? std::string_view() : rest.substr(path_start);

  std::string_view user;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    user = authority.substr(0, at + 1);
    authority = authority.substr(at + 1);
  }
  // A literal IPv6 host keeps its colons inside the brackets.
  const std::size_t host_end = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
  if (host_end == 0) return std::nullopt;  // an opening bracket without its closing one
  const std::string_view host = authority.substr(0, host_end);
  if (host.empty() || host == "[]") return std::nullopt;
  std::string port;
  if (host_end < authority.size()) {
    if (authority[host_end] != ':') return std::nullopt;
    const std::string_view digits = authority.substr(host_end + 1);
    if (!AllDigits(digits)) return std::nullopt;
    if (!digits.empty()) {
      const std::optional<unsigned> number = PortNumber(digits);
      if (!number) return std::nullopt;
      const unsigned standard = scheme == "http" ? 80 : 443;
      if (*number != standard) port = ":" + std::to_string(*number);
    }
  }
  while (path.ends_with('/')) path.remove_suffix(1);
  return scheme + "://" + std::string(user) + Lower(host) + port + std::string(path);
}

std::string AsTheEngineWritesIt(std::string_view written) {
  return CanonicalWebAddress(written).value_or(std::string(written));
}

}  // namespace divozar
