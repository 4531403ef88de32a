#include "bar/parameters.h"

namespace divozar {

namespace {

// Adds one "name=value" unless the name is already there; true when added.
bool AppendOne(std::string& address, const std::string& name, const std::function<std::string()>& value) {
  if (address.find(name) != std::string::npos) return false;
  address += address.find('?') != std::string::npos ? '&' : '?';
  address += name;
  address += '=';
  address += value();
  return true;
}

}  // namespace

TAppendResult AppendParametersTo(const std::string& address, const std::string& sessionid, const std::string& tan,
                                 const std::function<std::string()>& version) {
  TAppendResult result{address, false};
  // Each test sees what the earlier ones appended.
  result.appended |= AppendOne(result.address, "sbsid", [&] { return sessionid; });
  result.appended |= AppendOne(result.address, "tan", [&] { return tan; });
  result.appended |= AppendOne(result.address, "barversion", version);
  return result;
}

}  // namespace divozar
