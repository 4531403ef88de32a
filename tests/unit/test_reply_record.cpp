#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bar/reply_record.h"
#include "platform/components/document_reading.h"
#include "platform/components/exceptions.h"

namespace divozar {
namespace {

using namespace std::string_literals;

TEST(CutRecord, TakesTheTextBetweenTheFirstTags) {
  struct Case {
    std::string markup;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"<p>a</p><divozar>next=30</divozar><p>b</p>", "next=30"},
      {"<p>a</p><divozar>guthaben=1;typ=1</divozar>", "guthaben=1;typ=1"},
      {"next=30;typ=1", "next=30;typ=1"},                            // no opening tag: everything
      {"<divozar>next=30;typ=1", "next=30;typ=1"},                   // no closing tag: to the end
      {"next=30</divozar>typ=1", "next=30"},                         // closing tag only
      {"<DIVOZAR>next=30</DIVOZAR>", "<DIVOZAR>next=30</DIVOZAR>"},  // tags match in exact case
      {"</divozar>x<divozar>next=30</divozar>", "next=30"},          // the closing tag after the opening one
      {"<divozar>a<divozar>b</divozar>c</divozar>", "a<divozar>b"},
      {"<divozar></divozar>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutRecord(c.markup), c.record) << c.markup;
}

TEST(Trim, RemovesBlanksAndControlCharactersAtBothEnds) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"  next=30  ", "next=30"}, {"\t\x01next = 30\x1f ", "next = 30"}, {"\0next\0"s, "next"}, {"   ", ""}, {"", ""},
      {"\xc3\xa4", "\xc3\xa4"},  // bytes above 127 are not blanks
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
}

TEST(StrToInt, ReadsDecimalAndHexadecimalNumbers) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"30", 30},
      {"   30", 30},
      {"+30", 30},
      {"-30", -30},
      {"010", 10},
      {"0", 0},
      {"-0", 0},
      {"00000000000000000000030", 30},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$1E", 30},
      {"x1E", 30},
      {"X1e", 30},
      {"0x1E", 30},
      {"0X1e", 30},
      {"+$1E", 30},
      {"  -0x10", -16},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},
      {"$000000001", 1},  // leading zeros are not significant
      {"-$1", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", INT_MIN},  // negation wraps within 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesEverythingElse) {
  const std::vector<std::string> refused = {
      "",
      "   ",
      "+",
      "-",
      "$",
      "x",
      "0x",
      "-$",
      "- 3",
      "+ 3",
      "3 ",
      "30x",
      "3 0",
      "+-3",
      "--3",
      "\t30",
      "1.5",
      "1e3",
      "$G",
      "0x-1",
      "$ 1",
      "$1 ",
      "x$1",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "$123456789",
      "0x100000000",
      "\xd9\xa3",  // Arabic-Indic digit
      "3\0"s,
  };
  for (const std::string& text : refused) {
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
  }
}

TEST(StrToInt, NamesTheRefusedTextInItsMessage) {
  try {
    StrToInt("30x");
    FAIL() << "30x was read as a number";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'30x' ist kein gültiger Integerwert");
  }
}

TEST(ReplyRecord, LooksUpValuesByName) {
  struct Case {
    std::string markup;
    std::string name;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"<divozar>next=30</divozar>", "next", "30"},
      {"Next=30", "next", "30"},
      {"NEXT=30", "next", "30"},
      {"next=30", "NeXt", "30"},
      {"next =30", "next", ""},                     // the blank belongs to the name
      {"next= 30", "next", " 30"},                  // blanks after "=" stay
      {"  next=30  ;typ=1", "next", "30"},          // pieces are trimmed
      {"next=10;next=20", "next", "10"},            // the first wins
      {"infoline=a=b", "infoline", "a=b"},          // value after the first "="
      {"guthaben=12,\r\n50", "guthaben", "12,50"},  // line breaks vanish without a blank
      {"next=3\r\n;\r\ntyp=1", "typ", "1"},
      {"next;next=5", "next", "5"},  // a piece without "=" takes no part
      {";;next=5;", "next", "5"},
      {"next=", "next", ""},
      {"typ=1", "next", ""},  // missing
      {"", "next", ""},
      {"infoline=Tom &amp; Jerry;next=5", "infoline", "Tom &amp"},  // the entity's ";" ends the piece
      {"infoline=Tom &amp; Jerry;next=5", "next", "5"},
      {"<p>x</p><divozar>next=1</divozar>next=2", "next", "1"},
      {"<DIVOZAR>next=1</DIVOZAR>", "next", ""},  // capital tags are not found: the name is "<DIVOZAR>next"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TReplyRecord(c.markup).Value(c.name), c.value) << c.markup << " / " << c.name;
  }
}

TEST(ReplyRecord, KeepsEmptyPiecesAndDropsOnlyTheEmptyRest) {
  const TReplyRecord record(" a=1 ; ;b=2;  ");
  EXPECT_EQ(record.Pieces().Items(), (std::vector<std::string>{"a=1", "", "b=2", ""}));
}

TEST(ReplyRecord, TheExcerptAPaneHandsOverReadsAsTheWholeMarkup) {
  // A pane hands over only the markup between the record's tags; read
  // without a second cut, it gives the very pieces of the whole markup.
  const std::vector<std::string> markups = {
      "<p>a</p><divozar>sessionid=S;next=30</divozar><p>b</p>",
      "sessionid=S;next=30",                                             // no tags
      "<divozar>sessionid=S;next=30",                                    // no closing tag
      "next=30</divozar>sessionid=S",                                    // closing tag only
      "<divozar>next=1;<divozar>sessionid=S</divozar>next=2</divozar>",  // a second opening tag inside
      "<!--<divozar>--><divozar>sessionid=S&amp;T;next=3</divozar>",     // the first tag in a comment
      "<divozar>\r\nnext=\r\n30\r\n</divozar>",
      "",
  };
  for (const std::string& markup : markups) {
    const TReplyRecord whole(markup);
    const TReplyRecord excerpt = TReplyRecord::FromRecordText(MarkupBetween(markup, kRecordOpen, kRecordClose));
    EXPECT_EQ(excerpt.Pieces().Items(), whole.Pieces().Items()) << markup;
  }
  EXPECT_EQ(TReplyRecord::FromRecordText("next=1;<divozar>sessionid=S").Value("next"), "1");
}

TEST(ReplyRecord, ReadsHugeAndGarbledMarkup) {
  // Several MiB of NUL bytes, invalid UTF-8 and thousands of pieces, with
  // the sought value at the very end.
  std::string markup = "<divozar>";
  for (int i = 0; i < 200000; ++i) markup += "junk\0\xff\xfe=\x80;"s;
  markup.append(4 << 20, '\0');
  markup += ";next=7</divozar>";
  const TReplyRecord record(markup);
  EXPECT_EQ(record.Value("next"), "7");
  EXPECT_EQ(record.Value("junk"), "");
  EXPECT_EQ(record.Value("junk\0\xff\xfe"s), "\x80");
}

}  // namespace
}  // namespace divozar
