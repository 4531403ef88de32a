#pragma once
// The check that stands between a page and the user's programs.
#include <string>

namespace divozar {

// Whether an address may be handed to the system opener at all: only http,
// https, ftp and mailto addresses are; anything else (files, desktop entries,
// custom schemes) could start a local program.
bool IsOpenableAddress(const std::string& address);

}  // namespace divozar
