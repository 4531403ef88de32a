#pragma once
// Extra request headers as a navigation hands them over: "Name: value" lines
// separated by CR LF.
#include <string>
#include <utility>
#include <vector>

namespace divozar {

// The well-formed lines as (name, value) pairs, the value without its
// surrounding blanks. Lines without a ":" or with a name that is not an HTTP
// token are left out.
std::vector<std::pair<std::string, std::string>> ParseHeaderLines(const std::string& headers);

}  // namespace divozar
