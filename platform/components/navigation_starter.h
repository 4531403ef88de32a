#pragma once
// Who started a navigation, as far as a pane can tell. The pane only reports
// it; the bar judges whether that starter may act with the member's session.
#include <string>
#include <utility>

namespace divozar {

struct TNavigationStarter {
  enum class TKind {
    BarLoad,   // the bar's own load (a call of Navigate)
    Document,  // a document of `address` started it
    Unknown    // the engine does not say who started it
  };
  TKind kind = TKind::Unknown;
  // For Document: the starting document's address, or only its origin
  // ("http://host:port"), as much as the engine tells.
  std::string address;

  static TNavigationStarter BarLoad() { return {TKind::BarLoad, {}}; }
  static TNavigationStarter FromDocument(std::string address) {
    if (address.empty()) return {};
    return {TKind::Document, std::move(address)};
  }
};

}  // namespace divozar
