#pragma once
// What the engine's request of a navigation tells of the document that
// started it. The engine sets Referer and Origin from the starting document
// (a link's, a form's, or the running script's), never from the frame being
// navigated, and no page can set either itself. A document that hides its
// address (a "no-referrer" policy, an opaque origin sending "null") or a
// repeated request (a reload or a history step carries the headers of the
// load it repeats) leaves the starter unknown.
#include <optional>
#include <string>

#include "platform/components/navigation_starter.h"

namespace divozar {

TNavigationStarter StarterFromRequestHeaders(const std::optional<std::string>& referer,
                                             const std::optional<std::string>& origin, bool repeats_earlier_load);

}  // namespace divozar
