// The banner page's body markup as the service (or whoever answers in its
// place) writes it: cut, pieces, look-up and the numbers read from values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "bar/reply_record.h"
#include "platform/components/exceptions.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::optional<std::int32_t> ReadNumber(const std::string& text) {
  try {
    return divozar::StrToInt(text);
  } catch (const divozar::EConvertError&) {
    return std::nullopt;
  }
}

// A plain decimal number (blanks, sign, digits) read independently, for
// comparison: nothing when it is not of that form or out of range.
std::optional<std::int64_t> PlainDecimal(const std::string& text, bool& plain) {
  std::size_t pos = text.find_first_not_of(' ');
  plain = false;
  if (pos == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  if (pos == text.size() || text.find_first_not_of("0123456789", pos) != std::string::npos) return std::nullopt;
  plain = true;
  pos = text.find_first_not_of('0', pos);
  if (pos == std::string::npos) return 0;
  if (text.size() - pos > 10) return std::nullopt;
  std::int64_t value = std::stoll(text.substr(pos));
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

void CheckNumber(const std::string& text) {
  const std::optional<std::int32_t> value = ReadNumber(text);
  bool plain = false;
  const std::optional<std::int64_t> expected = PlainDecimal(text, plain);
  if (plain) {
    FUZZ_CHECK(value.has_value() == expected.has_value());
    if (value) FUZZ_CHECK(*value == *expected);
  }
  if (value) {
    // Whatever form it came in, the number reads back from both notations.
    FUZZ_CHECK(ReadNumber(std::to_string(*value)) == value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", static_cast<std::uint32_t>(*value));
    FUZZ_CHECK(ReadNumber(hex) == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);

  const std::string record = divozar::CutRecord(markup);
  FUZZ_CHECK(markup.find(record) != std::string::npos);
  FUZZ_CHECK(record.find("</divozar>") == std::string::npos);

  const divozar::TReplyRecord reply(markup);
  const std::string joined = divozar::RemoveChars(record, "\r\n");
  for (const std::string& piece : reply.Pieces().Items()) {
    FUZZ_CHECK(piece.find_first_of(";\r\n") == std::string::npos);
    FUZZ_CHECK(divozar::Trim(piece) == piece);
    FUZZ_CHECK(joined.find(piece) != std::string::npos);
  }

  // The first piece that carries a name answers for it, in any letter case.
  for (const std::string& piece : reply.Pieces().Items()) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) continue;
    std::string upper = piece.substr(0, equals);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    FUZZ_CHECK(reply.Value(upper) == piece.substr(equals + 1));
    break;
  }

  // Each distinct value is read as a number once: a refused number throws,
  // and throwing is what costs the time here.
  std::set<std::string> values{markup};
  for (const char* name : {"sessionid", "tan", "guthaben", "popup", "right", "infoline", "banners", "next", "typ"}) {
    const std::string value = reply.Value(name);
    FUZZ_CHECK(value.find_first_of(";\r\n") == std::string::npos);
    values.insert(value);
  }
  for (const std::string& value : values) CheckNumber(value);
  return 0;
}
