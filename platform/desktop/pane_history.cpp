#include "platform/desktop/pane_history.h"

#include <algorithm>

namespace divozar::desktop {

namespace {

bool Same(const char* uri, const std::string& other) { return uri != nullptr && other == uri; }

}  // namespace

PaneHistory::PaneHistory(WebKitWebView* view) : list_(webkit_web_view_get_back_forward_list(view)) {
  g_signal_connect(list_, "changed", G_CALLBACK(OnChanged), this);
}

PaneHistory::~PaneHistory() {
  g_signal_handlers_disconnect_matched(list_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void PaneHistory::LeaveNoHistory(const std::string& uri) { awaited_ = uri; }

bool PaneHistory::Refuses(WebKitNavigationAction* action) const {
  if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_BACK_FORWARD) return false;
  // The action names the entry it goes to by its address only.
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (target == nullptr) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const GObjectPtr<WebKitBackForwardListItem>& entry) {
    return Same(webkit_back_forward_list_item_get_uri(entry.get()), target) ||
           Same(webkit_back_forward_list_item_get_original_uri(entry.get()), target);
  });
}

void PaneHistory::OnChanged(WebKitBackForwardList*, WebKitBackForwardListItem* added, gpointer removed, gpointer self) {
  auto& history = *static_cast<PaneHistory*>(self);
  for (GList* item = static_cast<GList*>(removed); item != nullptr; item = item->next) {
    std::erase_if(history.entries_,
                  [&](const GObjectPtr<WebKitBackForwardListItem>& entry) { return entry.get() == item->data; });
  }
  // The entry the awaited load adds; one that a later navigation adds first
  // (a redirect keeps the address asked for as the original one) is not it.
  if (added == nullptr || !history.awaited_) return;
  if (Same(webkit_back_forward_list_item_get_original_uri(added), *history.awaited_) ||
      Same(webkit_back_forward_list_item_get_uri(added), *history.awaited_)) {
    history.entries_.push_back(GObjectPtr<WebKitBackForwardListItem>::Ref(added));
    history.awaited_.reset();
  }
}

}  // namespace divozar::desktop
