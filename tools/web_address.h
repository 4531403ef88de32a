#pragma once
// Web addresses in the form the browser engine writes them.
#include <optional>
#include <string>
#include <string_view>

namespace divozar {

// An http or https address as the engine hands it over: scheme and host in
// lower case, the scheme's default port left out, a port without leading
// zeros, and no closing slash. Nothing when `written` is no http or https
// address with a host, or carries a query, a fragment or a blank.
std::optional<std::string> CanonicalWebAddress(std::string_view written);

// The canonical form of `written`, or `written` as it stands when it has none.
std::string AsTheEngineWritesIt(std::string_view written);

}  // namespace divozar
