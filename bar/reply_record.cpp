/*
 * Reads the service's reply record. CutRecord cuts out the text between the record tags, the
 * private constructor splits it on ";" and trims each piece, and Value looks a piece up by its
 * name with A to Z folded. StrToInt reads a signed 32-bit number in decimal or hexadecimal. Any
 * bad character, missing digits or a value out of range ends in NotANumber, which throws
 * EConvertError. The helpers in the unnamed namespace do the case folding and the digit reading.
 */
#include "bar/reply_record.h"

#include <cstddef>

#include "platform/components/document_reading.h"
#include "platform/components/exceptions.h"

namespace divozar {
namespace {

// Names in the record match without regard to letter case. The text is UTF-8
// here, so only A to Z fold: other bytes are parts of wider characters.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextFolded(const std::string& a, std::size_t a_length, const std::string& b) {
  // The length test comes first, so the loop never indexes past the end of b. a_length covers only
  // the name part of a piece, the text before its "=".
  if (a_length != b.size()) return false;
  for (std::size_t i = 0; i < a_length; ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void NotANumber(const std::string& text) {
  throw EConvertError("'" + text + "' ist kein gültiger Integerwert");
}

// Length of the hexadecimal prefix at `pos`, or 0 when there is none.
std::size_t HexPrefixLength(const std::string& text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const char c = text[pos];
  if (c == '$' || c == 'x' || c == 'X') return 1;
  // A lone "0", or a "0" followed by a digit, has no prefix, so it goes on to the decimal reading.
  if (c == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) return 2;
  return 0;
}

}  // namespace

std::string CutRecord(const std::string& markup) { return MarkupBetween(markup, kRecordOpen, kRecordClose); }

std::string Trim(const std::string& text) {
  // The byte is compared as unsigned, so the bytes of wider UTF-8 characters (128 and above) are
  // kept. Tabs, line breaks and other control codes are trimmed.
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && is_blank(text[first])) ++first;
  while (last > first && is_blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::int32_t StrToInt(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  if (const std::size_t prefix = HexPrefixLength(text, pos); prefix > 0) {
    pos += prefix;
    // A prefix with no digits after it, such as "$" or "-0x", throws.
    if (pos == text.size()) NotANumber(text);
    std::uint32_t pattern = 0;
    int significant = 0;
    for (; pos < text.size(); ++pos) {
      const int digit = HexDigitValue(text[pos]);
      if (digit < 0) NotANumber(text);
      // Leading zeros are not counted. So "$000000001" passes with one significant digit, while
      // "$100000000" has nine and throws at the next check.
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) NotANumber(text);
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // The hexadecimal form reads a bit pattern. "$FFFFFFFF" and "-$1" both give -1, and
    // "-$80000000" gives -2147483648.
    if (negative) pattern = 0u - pattern;  // negation within 32 bits
    return static_cast<std::int32_t>(pattern);
  }

  // Empty text, blanks alone, or a sign with nothing after it throws here.
  if (pos == text.size()) NotANumber(text);
  // The magnitude may reach 2147483648 only for a negative number.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') NotANumber(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // The check runs after each digit, so the magnitude stays below ten times the limit plus nine
    // and never overflows 64 bits. "2147483648" throws, while "-2147483648" passes.
    if (magnitude > limit) NotANumber(text);
  }
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // The negation happens in 64 bits, so -2147483648 arrives in range before it narrows to 32 bits.
  return static_cast<std::int32_t>(value);
}

TReplyRecord::TReplyRecord(const std::string& markup) : TReplyRecord(RecordText{}, CutRecord(markup)) {}

TReplyRecord TReplyRecord::FromRecordText(const std::string& record) { return TReplyRecord(RecordText{}, record); }

TReplyRecord::TReplyRecord(RecordText, const std::string& record) {
  TStringList raw;
  SplitText(RemoveChars(record, "\r\n"), ";", &raw);
  // Only the ends of a piece are trimmed. In " sbsid =x" the name keeps its inner blank, "sbsid ",
  // which does not match "sbsid".
  for (const std::string& piece : raw.Items()) pieces_.Add(Trim(piece));
}

std::string TReplyRecord::Value(const std::string& name) const {
  for (const std::string& piece : pieces_.Items()) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) continue;
    // The value is everything after the first "=", so it may itself contain "=" and keeps its own
    // leading blanks. For example, "a= 1" gives " 1".
    if (SameTextFolded(piece, equals, name)) return piece.substr(equals + 1);
  }
  // The caller cannot tell a missing name from a piece whose value is empty.
  return {};
}

}  // namespace divozar
