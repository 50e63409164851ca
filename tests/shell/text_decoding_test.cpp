#include "shell/text_decoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

using tirsu::DecodeCatalogueText;

struct DecodeCase {
  std::string_view bytes;
  const char16_t* expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  for (const char b : c.bytes)
    *os << "\\x" << std::hex << (static_cast<unsigned>(b) & 0xFF) << std::dec;
}

class ShellTextDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ShellTextDecoding, ShowsEachLineAsUtf8WhenValidElseAsWindows1252) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(DecodeCatalogueText(c.bytes), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShellTextDecoding,
    ::testing::Values(
        DecodeCase{"OK", u"OK"}, DecodeCase{"", u""},
        // UTF-8, two to four bytes a character.
        DecodeCase{"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"}, DecodeCase{"\xE2\x82\xAC", u"\u20AC"},
        DecodeCase{"\xF0\x9F\x8E\xB2", u"\U0001F3B2"},
        // Windows-1252: Latin-1 above 0xA0, its own table in 0x80..0x9F, the undefined
        // codes as the C1 controls.
        DecodeCase{"\xE9t\xE9", u"\u00E9t\u00E9"},
        DecodeCase{"\x80\x8A\x9C\x9F", u"\u20AC\u0160\u0153\u0178"},
        DecodeCase{"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        // Sequences UTF-8 forbids: overlong, a surrogate, above U+10FFFF, a stray
        // continuation byte.
        DecodeCase{"\xC0\xAF", u"\u00C0\u00AF"}, DecodeCase{"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{"\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        DecodeCase{"a\xA9", u"a\u00A9"},
        // A Windows-1252 text ending with a letter that also opens a UTF-8 sequence.
        DecodeCase{"caf\xE9", u"caf\u00E9"},
        // A UTF-8 text cut inside its last character loses that character only.
        DecodeCase{"\xC3\xA9t\xC3", u"\u00E9t"}, DecodeCase{"\xC3\xA9\xE2\x82", u"\u00E9"},
        // Line breaks: CR LF, a lone CR or LF; each line decoded on its own.
        DecodeCase{"a\r\nb", u"a\nb"}, DecodeCase{"\r\nx\r\n", u"\nx\n"},
        DecodeCase{"a\rb\nc", u"a\nb\nc"}, DecodeCase{"\xC3\xA9\r\n\xE9", u"\u00E9\n\u00E9"},
        DecodeCase{"a\tb", u"a\tb"}));

TEST(ShellSingleLine, LineBreaksAndTabsBecomeBlanks) {
  EXPECT_EQ(tirsu::ToSingleLine(QStringLiteral("a\nb\tc")), QStringLiteral("a b c"));
}

}  // namespace
