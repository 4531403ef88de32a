#pragma once
// The registry's export format ("REGEDIT4"): sections named by their full key
// path, each holding values as `"name"=data`. Reading keeps whatever it can
// parse and drops the rest, so a damaged file still yields its good keys.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace divozar {

struct RegistryValue {
  std::string name;  // unquoted; empty for the default value "@"
  std::string data;  // as written after "=", e.g. dword:00000002 or "text"
};

struct RegistrySection {
  std::string path;  // e.g. HKEY_CURRENT_USER\Software\Zantrel\Divozar\V2
  std::vector<RegistryValue> values;
};

struct RegistryText {
  std::vector<RegistrySection> sections;

  // Key paths and value names compare without regard to ASCII letter case.
  RegistrySection* FindSection(const std::string& path);
  const RegistrySection* FindSection(const std::string& path) const;
  // Whether the key exists, as a section of its own or as the parent of one.
  bool HasKey(const std::string& path) const;
  RegistrySection& AddSection(const std::string& path);
};

const RegistryValue* FindValue(const RegistrySection& section, const std::string& name);
void SetValue(RegistrySection& section, const std::string& name, const std::string& data);

// The DWORD a value's data holds ("dword:" and eight hex digits), else nothing.
std::optional<std::uint32_t> DwordData(const std::string& data);
std::string FormatDword(std::uint32_t value);

RegistryText ParseRegistryText(const std::string& text);
std::string FormatRegistryText(const RegistryText& registry);

}  // namespace divozar
