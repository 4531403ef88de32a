/*
 * Reads and writes registry export text. ParseRegistryText splits the file into logical lines,
 * joining continued hex data, then opens a section at each "[path]" line and files each value line
 * under the section last opened, skipping whatever it cannot parse. Sections and values are looked
 * up ignoring ASCII case, and AddSection and SetValue reuse a match, so a repeated section merges
 * and a repeated value keeps its last data under its first spelling. FormatRegistryText writes the
 * sections back in order below a "REGEDIT4" header.
 */
#include "platform/standins/registry_text.h"

#include <cstdio>

namespace divozar {
namespace {

// Only A to Z are folded; bytes outside ASCII must match exactly.
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Strips spaces and tabs only; a line of nothing but blanks becomes empty.
std::string TrimBlanks(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// A quoted text starting at `pos` (at the opening quote) with \\ and \"
// escapes. Returns the unquoted text and moves `pos` past the closing quote.
std::optional<std::string> ReadQuoted(const std::string& line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = pos + 1; i < line.size(); ++i) {
    char c = line[i];
    // Any character after a backslash is taken as it stands, so "a\\b" reads as a\b; an unclosed
    // quote or a trailing backslash gives nothing and leaves `pos` unchanged.
    if (c == '\\') {
      if (i + 1 >= line.size()) return std::nullopt;
      out.push_back(line[++i]);
    } else if (c == '"') {
      pos = i + 1;
      return out;
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out + '"';
}

// Data forms the format knows: a DWORD, a quoted text, hex bytes of any type.
bool IsKnownData(const std::string& data) {
  if (DwordData(data)) return true;
  if (!data.empty() && data.front() == '"') {
    std::size_t pos = 0;
    return ReadQuoted(data, pos) && pos == data.size();
  }
  // Accepts "hex:" or "hex(n):" followed only by hex digits, commas and spaces; the digits are
  // neither paired nor counted, so "hex:1" passes.
  if (data.rfind("hex", 0) == 0) {
    std::size_t colon = data.find(':');
    if (colon == std::string::npos) return false;
    std::string type = data.substr(3, colon - 3);  // "" or "(n)"
    if (!type.empty() && (type.front() != '(' || type.back() != ')')) return false;
    for (std::size_t i = colon + 1; i < data.size(); ++i) {
      char c = data[i];
      if (!IsHexDigit(c) && c != ',' && c != ' ') return false;
    }
    return true;
  }
  return false;
}

std::optional<RegistryValue> ParseValueLine(const std::string& line) {
  RegistryValue value;
  std::size_t pos = 0;
  // Indexing is fine here because ParseRegistryText passes only non-empty lines.
  if (line[0] == '@') {
    pos = 1;
  } else {
    auto name = ReadQuoted(line, pos);
    if (!name) return std::nullopt;
    value.name = *name;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  // Blanks around the data are dropped, so `"a"= dword:00000001 ` stores dword:00000001.
  value.data = TrimBlanks(line.substr(pos + 1));
  if (!IsKnownData(value.data)) return std::nullopt;
  return value;
}

// Whether a value line holds hex data, which may go on over several lines.
bool IsHexValueLine(const std::string& line) {
  std::size_t pos = 0;
  if (!line.empty() && line[0] == '@') {
    pos = 1;
  } else if (!ReadQuoted(line, pos)) {
    return false;
  }
  // "=hex" matches both "=hex:" and "=hex(2):".
  return line.compare(pos, 4, "=hex") == 0;
}

// Splits the text into logical lines: CR LF or LF ends a line, and hex data
// goes on in the next line after a trailing backslash.
std::vector<std::string> LogicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t start = 0;
  // The `<=` makes the text after the last LF a line too; a text ending in LF yields a final empty
  // line, which the parser skips.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Continued parts lose their leading indentation, while the first part keeps its blanks.
    current += current.empty() ? line : TrimBlanks(line);
    // Only hex value lines continue, so a quoted text ending in a backslash stays one line;
    // `"b"=hex:01,02,\` followed by `  03` becomes `"b"=hex:01,02,03`.
    if (!current.empty() && current.back() == '\\' && IsHexValueLine(current)) {
      current.pop_back();
    } else {
      lines.push_back(std::move(current));
      current.clear();
    }
    start = end + 1;
  }
  if (!current.empty()) lines.push_back(current);  // a file cut off mid-value
  return lines;
}

}  // namespace

RegistrySection* RegistryText::FindSection(const std::string& path) {
  for (auto& section : sections) {
    if (EqualsIgnoringAsciiCase(section.path, path)) return &section;
  }
  return nullptr;
}

const RegistrySection* RegistryText::FindSection(const std::string& path) const {
  // The non-const overload changes nothing, so the const one reuses it.
  return const_cast<RegistryText*>(this)->FindSection(path);
}

bool RegistryText::HasKey(const std::string& path) const {
  // The trailing backslash makes "A\B" a parent of "A\B\C" but not of "A\BC".
  const std::string prefix = path + '\\';
  for (const auto& section : sections) {
    if (EqualsIgnoringAsciiCase(section.path, path)) return true;
    if (section.path.size() > prefix.size() && EqualsIgnoringAsciiCase(section.path.substr(0, prefix.size()), prefix))
      return true;
  }
  return false;
}

RegistrySection& RegistryText::AddSection(const std::string& path) {
  // A path repeated in the file, in any letter case, merges its values into the first section.
  if (RegistrySection* existing = FindSection(path)) return *existing;
  // push_back may reallocate, so section pointers taken earlier are invalid after an addition.
  sections.push_back({path, {}});
  return sections.back();
}

const RegistryValue* FindValue(const RegistrySection& section, const std::string& name) {
  for (const auto& value : section.values) {
    if (EqualsIgnoringAsciiCase(value.name, name)) return &value;
  }
  return nullptr;
}

void SetValue(RegistrySection& section, const std::string& name, const std::string& data) {
  for (auto& value : section.values) {
    if (EqualsIgnoringAsciiCase(value.name, name)) {
      value.data = data;  // the stored spelling of the name stays
      return;
    }
  }
  section.values.push_back({name, data});
}

std::optional<std::uint32_t> DwordData(const std::string& data) {
  const std::string prefix = "dword:";
  if (data.size() != prefix.size() + 8 || !EqualsIgnoringAsciiCase(data.substr(0, prefix.size()), prefix))
    return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = prefix.size(); i < data.size(); ++i) {
    char c = data[i];
    if (!IsHexDigit(c)) return std::nullopt;
    // `c | 0x20` lowers A to F, so 'B' and 'b' both give 11.
    unsigned digit = (c <= '9') ? c - '0' : ((c | 0x20) - 'a' + 10);
    // Eight digits fill exactly 32 bits; "dword:0000001a" gives 26.
    value = (value << 4) | digit;
  }
  return value;
}

std::string FormatDword(std::uint32_t value) {
  char buffer[16];
  // Lowercase and zero-padded: 26 becomes "dword:0000001a", 14 characters plus the terminator,
  // within the 16-byte buffer.
  std::snprintf(buffer, sizeof buffer, "dword:%08x", value);
  return buffer;
}

RegistryText ParseRegistryText(const std::string& text) {
  RegistryText registry;
  RegistrySection* current = nullptr;  // re-found after every section line
  for (const std::string& line : LogicalLines(text)) {
    // A line holding a NUL byte is dropped whole.
    if (line.empty() || line.find('\0') != std::string::npos) continue;
    if (line.front() == '[') {
      current = nullptr;
      // "[-key]" deletes a key on import; it names nothing to keep.
      if (line.size() < 3 || line.back() != ']' || line[1] == '-') continue;
      std::string path = line.substr(1, line.size() - 2);
      // After a skipped section line `current` stays null, so its values are dropped as well.
      if (path.find_first_of("[]") != std::string::npos) continue;
      current = &registry.AddSection(path);
    } else if (current != nullptr && (line.front() == '"' || line.front() == '@')) {
      if (auto value = ParseValueLine(line)) SetValue(*current, value->name, value->data);
    }
    // Anything else (the header, comments, damaged lines) carries no key.
  }
  return registry;
}

std::string FormatRegistryText(const RegistryText& registry) {
  std::string out = "REGEDIT4\n";
  for (const auto& section : registry.sections) {
    out += "\n[" + section.path + "]\n";
    for (const auto& value : section.values) {
      // Data goes back exactly as stored and only names are re-quoted; an empty name, whether read
      // from "@" or from `""`, is written as "@".
      out += (value.name.empty() ? std::string("@") : Quote(value.name)) + "=" + value.data + "\n";
    }
  }
  return out;
}

}  // namespace divozar
