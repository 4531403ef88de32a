#pragma once
// The bar's one stored setting.

namespace divozar {

inline constexpr const char* kSettingsKey = "Software\\Zantrel\\Divozar\\V2";
inline constexpr const char* kDockingEdgeValue = "WoIstDieBar";

}  // namespace divozar
