#include "bar/info_text.h"

namespace divozar {

std::string ChooseInfoText(const std::string& hovertext, const std::string& statustext, const std::string& infoline) {
  if (!hovertext.empty()) return hovertext;
  if (!statustext.empty()) return statustext;
  return infoline;
}

}  // namespace divozar
