#pragma once
// A scripted web service for the banner cycle: each load of the banner page
// is answered by the next page of a list, and loads beyond the list fail, so
// no further reading happens. Every other address gets an empty page.
#include <cstddef>
#include <functional>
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
  explicit BannerService(std::vector<headless::Page> replies) : replies_(std::move(replies)) {}

  // Must outlive the program run.
  headless::Web Web() {
    return [this](const std::string& url) {
      if (!url.starts_with(BannerPageAddress())) {
        headless::Page empty;
        empty.body = "";
        return empty;
      }
      const std::size_t index = loaded_urls_.size();
      loaded_urls_.push_back(url);
      if (before_load_) before_load_(index);
      if (index < replies_.size()) return replies_[index];
      headless::Page failed;
      failed.fail = true;
      return failed;
    };
  }

  // Runs when load `index` (from 0) starts, i.e. after every reading of the
  // earlier pages has ended.
  void BeforeLoad(std::function<void(std::size_t index)> action) { before_load_ = std::move(action); }

  const std::vector<std::string>& LoadedUrls() const { return loaded_urls_; }

 private:
  std::vector<headless::Page> replies_;
  std::vector<std::string> loaded_urls_;
  std::function<void(std::size_t)> before_load_;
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
