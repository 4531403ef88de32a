#pragma once
// Read access to the running bar's state record, for what no control, no
// record of the platform and no operation of the bar shows: the counters,
// the modes, the layout number, the banner type and the docking state.
#include <cstdint>
#include <string>

#include "bar/divozar.h"

namespace divozar {

struct BarInspector {
  static bool appbarregistered(const TDivozar& bar) { return bar.appbarregistered; }
  static std::uint8_t barpos(const TDivozar& bar) { return bar.barpos; }
  static std::int32_t bannerlayout(const TDivozar& bar) { return bar.bannerlayout; }
  static std::int32_t countdown(const TDivozar& bar) { return bar.countdown; }
  static std::int32_t clickguard(const TDivozar& bar) { return bar.clickguard; }
  static std::int32_t bannertyp(const TDivozar& bar) { return bar.bannertyp; }
  static bool halted(const TDivozar& bar) { return bar.halted; }
  static const std::string& rightmode(const TDivozar& bar) { return bar.rightmode; }
  static std::int32_t activity(const TDivozar& bar) { return bar.activity; }
  static const std::string& savedmode(const TDivozar& bar) { return bar.savedmode; }
};

}  // namespace divozar
