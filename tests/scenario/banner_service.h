#pragma once
// A scripted web service for the banner cycle: each load of the banner page
// is answered by the next page of a list. Loads beyond the list fail, so no
// further reading happens, or get the list's last page again. Every other
// address gets an empty page.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bar/service_addresses.h"
#include "platform/headless/headless_platform.h"

namespace divozar {

// A banner page whose body holds `record` between two paragraphs.
inline headless::Page RecordPage(const std::string& record) {
  headless::Page page;
  page.body = "<p>Banner</p><divozar>" + record + "</divozar><p>Ende</p>";
  return page;
}

class BannerService {
 public:
  enum class AfterTheList { Fail, RepeatLast };

  explicit BannerService(std::vector<headless::Page> replies, AfterTheList after = AfterTheList::Fail)
      : state_(std::make_shared<State>()) {
    state_->replies = std::move(replies);
    state_->after = after;
  }

  // The service for the platform; it shares its record with this object, so
  // a temporary service may be handed over as it is.
  headless::Web Web() const {
    return [state = state_](const std::string& url) {
      if (!url.starts_with(BannerPageAddress())) {
        headless::Page empty;
        empty.body = "";
        return empty;
      }
      const std::size_t index = state->loaded_urls.size();
      state->loaded_urls.push_back(url);
      if (state->before_load) state->before_load(index);
      if (index < state->replies.size()) return state->replies[index];
      if (state->after == AfterTheList::RepeatLast && !state->replies.empty()) return state->replies.back();
      headless::Page failed;
      failed.fail = true;
      return failed;
    };
  }

  // Runs when load `index` (from 0) starts, i.e. after every reading of the
  // earlier pages has ended.
  void BeforeLoad(std::function<void(std::size_t index)> action) { state_->before_load = std::move(action); }

  // The banner page's addresses as loaded, parameters included.
  const std::vector<std::string>& LoadedUrls() const { return state_->loaded_urls; }

 private:
  struct State {
    std::vector<headless::Page> replies;
    AfterTheList after = AfterTheList::Fail;
    std::vector<std::string> loaded_urls;
    std::function<void(std::size_t)> before_load;
  };
  std::shared_ptr<State> state_;
};

// The bar's own requests of the banner page (before any parameters).
inline int BannerRequests(const headless::HeadlessPlatform& os) {
  int requests = 0;
  for (const headless::NavigateCall& call : os.Navigations()) {
    if (call.pane == "banners" && call.url == BannerPageAddress()) ++requests;
  }
  return requests;
}

}  // namespace divozar
