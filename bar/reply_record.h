#pragma once
// The reply record that the service writes into its banner page, read from
// the body markup alone: cut out, split into pieces, looked up by name, and
// its numbers read.
#include <cstdint>
#include <string>

#include "tools/mtools.h"

namespace divozar {

// The tags the record stands between. A pane hands over only the body markup
// between them (TDocumentReading), cut as CutRecord cuts.
inline constexpr const char* kRecordOpen = "<divozar>";
inline constexpr const char* kRecordClose = "</divozar>";

// The text between the first "<divozar>" and the first "</divozar>" after it.
// A missing opening tag leaves the whole markup; a missing closing tag lets
// the record run to the end. Tags match with exact letter case.
std::string CutRecord(const std::string& markup);

// `text` without every character of code 32 or less at both of its ends.
std::string Trim(const std::string& text);

// A signed 32-bit number: leading blanks, one sign, then decimal digits in
// range, or a hexadecimal pattern after "$", "x", "X", "0x" or "0X" of at most
// eight significant digits. Anything else throws EConvertError.
std::int32_t StrToInt(const std::string& text);

// The pieces of one reading of a body markup.
class TReplyRecord {
 public:
  explicit TReplyRecord(const std::string& markup);
  // The record of a text already cut out of the markup (CutRecord): it is
  // not cut again, since a second cut would drop what an inner tag precedes.
  static TReplyRecord FromRecordText(const std::string& record);

  // The value after the first "=" of the first piece whose name matches,
  // letters A to Z folded; the empty text when no piece matches.
  std::string Value(const std::string& name) const;

  const TStringList& Pieces() const { return pieces_; }

 private:
  struct RecordText {};
  TReplyRecord(RecordText, const std::string& record);

  TStringList pieces_;
};

}  // namespace divozar
