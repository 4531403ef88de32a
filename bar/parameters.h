#pragma once
// Appending the session parameters to an address of the service.
#include <functional>
#include <string>

namespace divozar {

// An address after the appending, and whether anything was appended.
struct TAppendResult {
  std::string address;
  bool appended = false;
};

// Appends "sbsid", "tan" and "barversion", in that order, each only when its
// name is nowhere in the address as it stands at that moment (exact case).
// Values go in unescaped. `version` is asked only when "barversion" is added.
TAppendResult AppendParametersTo(const std::string& address, const std::string& sessionid, const std::string& tan,
                                 const std::function<std::string()>& version);

}  // namespace divozar
