#pragma once
// The bodies of posted forms while their navigation is being decided. The
// engine gives a form's body neither to read nor to load with; but the
// request of the navigation it shows carries it, and that very request,
// loaded again with another address, posts the same body with the same
// content type. So the event's post data is a token that stands for the
// held request, and a Navigate given that token loads it.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/desktop/gobject_ptr.h"

namespace divozar::desktop {

class PostBodies {
 public:
  // Holds the request of a navigation being decided; returns its token.
  std::string Hold(WebKitURIRequest* request);
  // The request a token stands for, handed over once; empty when the token
  // stands for none (any more).
  GObjectPtr<WebKitURIRequest> Take(const std::string& token);
  // The decision is over: a body nobody took is let go.
  void Release(const std::string& token) { held_.erase(token); }

 private:
  std::map<std::string, GObjectPtr<WebKitURIRequest>> held_;
  std::uint64_t next_ = 0;
};

}  // namespace divozar::desktop
