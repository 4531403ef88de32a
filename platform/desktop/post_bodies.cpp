/*
 * Keeps a reference to each held request under a fresh token until Take hands it over or Release
 * drops it.
 */
#include "platform/desktop/post_bodies.h"

namespace divozar::desktop {

std::string PostBodies::Hold(WebKitURIRequest* request) {
  // The counter keeps tokens distinct: the third Hold yields "<Formulardaten 3>".
  std::string token = "<Formulardaten " + std::to_string(++next_) + ">";
  held_[token] = GObjectPtr<WebKitURIRequest>::Ref(request);
  return token;
}

GObjectPtr<WebKitURIRequest> PostBodies::Take(const std::string& token) {
  auto found = held_.find(token);
  if (found == held_.end()) return {};
  GObjectPtr<WebKitURIRequest> request = std::move(found->second);
  held_.erase(found);
  return request;
}

}  // namespace divozar::desktop
