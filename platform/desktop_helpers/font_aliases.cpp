#include "platform/desktop_helpers/font_aliases.h"

namespace divozar {

namespace {

bool Installed(FcConfig* config, const char* family) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // A family counts as installed when at least one font is listed under that name; a null list
  // counts as absent.
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  const bool found = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

bool AddFontAliases(FcConfig* config) {
  if (config == nullptr) config = FcConfigGetCurrent();
  if (config == nullptr) return false;
  // A strong binding puts the stand-in ahead of the generic fallbacks that
  // the system's own rules add to every request.
  std::string rules = "<?xml version=\"1.0\"?><fontconfig>";
  for (const FontAlias& alias : kFontAliases) {
    // Installed families get no rule, so their own fonts are used; when none is missing, a
    // document with no rules is still loaded.
    if (Installed(config, alias.family)) continue;
    rules += "<match target=\"pattern\"><test name=\"family\"><string>";
    rules += alias.family;
    rules += "</string></test><edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>";
    rules += alias.substitute;
    rules += "</string></edit></match>";
  }
  rules += "</fontconfig>";
  // The last argument makes fontconfig report parse errors, and a rejected document makes the
  // result false.
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) == FcTrue;
}

std::string ResolvedFontFamily(const char* family, FcConfig* config) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
  // Substitution runs as for a real request, configuration rules (the aliases among them) and then
  // defaults, before matching.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string resolved;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    resolved = reinterpret_cast<const char*>(name);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return resolved;
}

}  // namespace divozar
