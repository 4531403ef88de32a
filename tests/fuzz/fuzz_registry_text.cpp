// The user's settings file, which anyone with the user's rights may have
// edited: whatever it holds, reading it, writing that back and reading again
// must keep exactly the keys and values the first reading found.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/standins/registry_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckSame(const divozar::RegistryText& first, const divozar::RegistryText& second) {
  FUZZ_CHECK(first.sections.size() == second.sections.size());
  for (std::size_t s = 0; s < first.sections.size(); ++s) {
    const divozar::RegistrySection& a = first.sections[s];
    const divozar::RegistrySection& b = second.sections[s];
    FUZZ_CHECK(a.path == b.path);
    FUZZ_CHECK(a.values.size() == b.values.size());
    for (std::size_t v = 0; v < a.values.size(); ++v) {
      FUZZ_CHECK(a.values[v].name == b.values[v].name);
      FUZZ_CHECK(a.values[v].data == b.values[v].data);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const divozar::RegistryText first = divozar::ParseRegistryText(text);
  const std::string written = divozar::FormatRegistryText(first);
  const divozar::RegistryText second = divozar::ParseRegistryText(written);
  CheckSame(first, second);
  FUZZ_CHECK(divozar::FormatRegistryText(second) == written);

  for (const divozar::RegistrySection& section : first.sections) {
    FUZZ_CHECK(first.FindSection(section.path) == &section);  // one section per key
    FUZZ_CHECK(first.HasKey(section.path));
    for (const divozar::RegistryValue& value : section.values) {
      FUZZ_CHECK(divozar::FindValue(section, value.name) == &value);  // one value per name
      if (const auto dword = divozar::DwordData(value.data)) {
        FUZZ_CHECK(divozar::DwordData(divozar::FormatDword(*dword)) == dword);
      }
    }
  }

  // Setting the bar's one value keeps everything else as it was read.
  divozar::RegistryText changed = first;
  const std::string key = "HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2";
  divozar::SetValue(changed.AddSection(key), "WoIstDieBar", divozar::FormatDword(2));
  const divozar::RegistryText reread = divozar::ParseRegistryText(divozar::FormatRegistryText(changed));
  CheckSame(changed, reread);
  const divozar::RegistrySection* bar = reread.FindSection(key);
  FUZZ_CHECK(bar != nullptr);
  const divozar::RegistryValue* edge = divozar::FindValue(*bar, "WoIstDieBar");
  FUZZ_CHECK(edge != nullptr && divozar::DwordData(edge->data) == 2u);
  return 0;
}
