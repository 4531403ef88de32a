#pragma once
// Ends a web process of the bar whose memory passes a limit, so a page that
// keeps taking memory cannot starve the desktop; the pane recovers from the
// dead process like from a crashed one. The engine's own limit reads the
// whole memory map of the web process every time it looks, which costs more
// than everything else the idle bar does; this watch reads three numbers.
#include <glib.h>

#include <cstdint>

namespace divozar::desktop {

class WebProcessMemoryWatch {
 public:
  // A banner page's web process needs about 100 to 300 MiB; past 1 GiB a page
  // is taking memory, not showing an advertisement.
  static constexpr std::uint64_t kLimitBytes = std::uint64_t{1024} << 20;

  // Looks about every second until destroyed.
  WebProcessMemoryWatch();
  ~WebProcessMemoryWatch();
  WebProcessMemoryWatch(const WebProcessMemoryWatch&) = delete;
  WebProcessMemoryWatch& operator=(const WebProcessMemoryWatch&) = delete;

 private:
  GSource* source_;
};

}  // namespace divozar::desktop
