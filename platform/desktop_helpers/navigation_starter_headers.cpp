#include "platform/desktop_helpers/navigation_starter_headers.h"

namespace divozar {

TNavigationStarter StarterFromRequestHeaders(const std::optional<std::string>& referer,
                                             const std::optional<std::string>& origin, bool repeats_earlier_load) {
  if (repeats_earlier_load) return {};
  if (referer && !referer->empty()) return TNavigationStarter::FromDocument(*referer);
  // A form's post names its origin even where the referrer is cut down.
  if (origin && !origin->empty() && *origin != "null") return TNavigationStarter::FromDocument(*origin);
  return {};
}

}  // namespace divozar
