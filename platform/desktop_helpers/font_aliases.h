#pragma once
// The forms ask for the Windows families "MS Sans Serif", "Verdana" and
// "Arial". Where a desktop lacks them, fontconfig is told which installed
// family of the same or nearly the same widths stands in, so that texts keep
// the widths their labels were laid out for instead of falling back to
// whatever the default sans-serif family is.
#include <fontconfig/fontconfig.h>

#include <string>

namespace divozar {

struct FontAlias {
  const char* family;
  const char* substitute;
};

// Liberation Sans has Arial's metrics. Windows itself draws "MS Sans Serif" in
// Microsoft Sans Serif, whose widths are close to Arial's. DejaVu Sans comes
// from Bitstream Vera, drawn like Verdana as a wide screen face; its widths
// are within a few per cent of Verdana's.
inline constexpr FontAlias kFontAliases[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
};

// Adds the aliases to `config` (the current configuration when nullptr) for
// each family that is not installed. False when fontconfig refused them.
bool AddFontAliases(FcConfig* config = nullptr);

// The family fontconfig picks for a request of `family` in `config`.
std::string ResolvedFontFamily(const char* family, FcConfig* config = nullptr);

}  // namespace divozar
