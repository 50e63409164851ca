// The texts that the About, Level and Rules dialogs put into their controls.

#include "text/dialog_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checked_build.h"
#include "res/version.h"
#include "tests/text/catalogue_dir.h"
#include "text/catalogue.h"

namespace tirsu::test {
namespace {

// Filler for the whole buffer before a call. It is not zero, so even a terminating NUL written
// past the end changes a guard byte and is noticed.
constexpr char kUntouched = '\x5A';
// Extra bytes allocated behind the nominal buffer size. An overrun of up to 16 bytes lands in
// memory the vector owns, so the test reports it as a changed byte.
constexpr std::size_t kGuard = 16;

// Builds the expected rules text. The line break goes before each line, not after it, so the text
// opens with an empty line and has no break at the end: {"a", ""} gives "\r\na\r\n".
std::string RulesOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\r\n" + line;
  return text;
}

std::string RulesSection(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string file = "[rules]\n";
  for (const auto& [key, value] : keys) file += key + "=" + value + "\n";
  return file;
}

// Assembles into a buffer followed by guard bytes; fails when a guard byte changed.
std::string AssembleGuarded() {
  // The assembler gets only the pointer, so it must keep to kRulesBufferSize by itself; the guard
  // bytes behind that size show whether it does.
  std::vector<char> buffer(kRulesBufferSize + kGuard, kUntouched);
  const std::size_t n = AssembleRulesText(buffer.data());
  // The returned length leaves out the terminating NUL, so it has to stay below the buffer size
  // for the NUL to fit at buffer[n].
  EXPECT_LT(n, kRulesBufferSize);
  EXPECT_EQ(buffer[n], '\0');
  for (std::size_t i = kRulesBufferSize; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], kUntouched) << i;
  return std::string(buffer.data(), n);
}

TEST(RulesText, WithoutCatalogueIsAnEmptyLineAndFortyDefaultLines) {
  // Must come before any text is loaded: it makes an empty directory current, so no language.ini
  // is found and the defaults apply.
  CatalogueDir dir;
  const RulesTexts texts = LoadRulesTexts();
  EXPECT_EQ(texts.text, RulesOf(std::vector<std::string>(40, "Rules unavailable")));
  EXPECT_EQ(texts.title, "Rules of Tirsu");
  EXPECT_EQ(texts.ok, "OK");
  EXPECT_EQ(texts.copyright, EntryOf(TextId::kRulesCopyright).defaultText);
}

TEST(RulesText, KeysHaveNoLeadingZero) {
  CatalogueDir dir;
  std::vector<std::pair<std::string, std::string>> keys;
  for (int i = 0; i < 10; ++i)
    keys.push_back({"text" + std::to_string(i), "line " + std::to_string(i)});
  keys.push_back({"text05", "never read"});
  keys.push_back({"text010", "never read"});
  // A key that is present with an empty value gives an empty line, not the default text.
  keys.push_back({"text15", ""});
  keys.push_back({"TEXT39", "last"});
  dir.Write(RulesSection(keys));

  std::vector<std::string> lines(40, "Rules unavailable");
  for (int i = 0; i < 10; ++i) lines[i] = "line " + std::to_string(i);
  lines[15] = "";
  lines[39] = "last";
  EXPECT_EQ(AssembleGuarded(), RulesOf(lines));
}

TEST(RulesText, LineThatDoesNotFitIsCutToFillTheBufferAndEndsTheText) {
  CatalogueDir dir;
  std::vector<std::pair<std::string, std::string>> keys;
  // Each line takes 2 + 200 bytes, so forty would need 8080. 24 whole lines make 4848 bytes; the
  // 151 left hold a line break and 149 letters of the next line, and everything after that is
  // dropped. The changing letter shows which line was cut.
  for (int i = 0; i < 40; ++i)
    keys.push_back({"text" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26))});
  dir.Write(RulesSection(keys));
  std::string expected;
  for (int i = 0; expected.size() < 4999; ++i)
    expected += "\r\n" + std::string(200, static_cast<char>('a' + i % 26));
  expected.resize(4999);
  EXPECT_EQ(AssembleGuarded(), expected);
}

TEST(RulesText, NoLineIsStartedWhenLessThanThreeBytesRemain) {
  CatalogueDir dir;
  // 2 + 2000 + 2 + 2994 = 4998 bytes: two left, no room for another line.
  dir.Write(RulesSection({{"text0", std::string(2000, 'a')}, {"text1", std::string(2994, 'b')}}));
  // text2 is not in the file, so its default would come next; the text ending after text1 shows
  // that not even its line break was written.
  EXPECT_EQ(AssembleGuarded(), RulesOf({std::string(2000, 'a'), std::string(2994, 'b')}));

  // With three left, the next line starts and holds nothing.
  dir.Write(RulesSection({{"text0", std::string(2000, 'a')}, {"text1", std::string(2993, 'b')}}));
  // 4997 bytes are used, so the line break of the third line brings the text to 4999 and none of
  // its default fits.
  EXPECT_EQ(AssembleGuarded(), RulesOf({std::string(2000, 'a'), std::string(2993, 'b'), ""}));
}

TEST(RulesText, FrameTextsUseTheWholeBuffer) {
  CatalogueDir dir;
  dir.Write("[copyright]\ntext=" + std::string(6000, 'c') +
            "\n[button]\nok=" + std::string(20, 'o') + "\n[rules]\ntitle=Regles\n");
  std::vector<char> buffer(kRulesBufferSize);
  const RulesTexts texts = LoadRulesTexts(buffer.data());
  // 6000 bytes are cut to 4999, which leaves one byte of the buffer for the NUL.
  EXPECT_EQ(texts.copyright, std::string(4999, 'c'));
  EXPECT_EQ(texts.ok, std::string(20, 'o'));
  EXPECT_EQ(texts.title, "Regles");
  EXPECT_EQ(std::string(buffer.data()), texts.text);  // the rules text is left in the buffer
}

TEST(AboutTexts, WithoutCatalogue) {
  CatalogueDir dir;
  const AboutTexts texts = LoadAboutTexts();
  EXPECT_EQ(texts.title, "About Tirsu");
  // The version the program was built as, the one `tirsu --version` shows.
  EXPECT_EQ(texts.version, "Tirsu Version " + std::string(res::kVersionText) +
                               "\r\nA sowing and earning allegory");
  EXPECT_EQ(texts.ok, "OK");
  EXPECT_EQ(texts.contact, std::string(kAuthorEmailLine) + EntryOf(TextId::kAboutHome).defaultText);
  // The comparison below uses the same table entry on both sides and would pass with any default;
  // this search pins a word of the default itself.
  EXPECT_NE(std::string(EntryOf(TextId::kAboutCopyright).defaultText).find("Quorvel"),
            std::string::npos);
  EXPECT_EQ(texts.copyright, EntryOf(TextId::kAboutCopyright).defaultText);
}

// One pair of value lengths for the two version lines, with the text that must come out of them.
struct VersionCase {
  const char* name;
  std::size_t text1;
  std::size_t text2;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class AboutVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AboutVersion, FitsTheBuffer) {
  const VersionCase& c = GetParam();
  CatalogueDir dir;
  dir.Write("[about]\ntext1=" + std::string(c.text1, '1') + "\ntext2=" + std::string(c.text2, '2') +
            "\n");
  std::vector<char> buffer(kAboutBufferSize + kGuard, kUntouched);
  const std::size_t n = AssembleAboutVersion(buffer.data());
  EXPECT_EQ(std::string(buffer.data(), n), c.expected);
  EXPECT_EQ(buffer[n], '\0');
  for (std::size_t i = kAboutBufferSize; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], kUntouched) << i;
  // The dialog loader must give the same text as the direct call, cuts included.
  EXPECT_EQ(LoadAboutTexts().version, c.expected);
}

// The whole text holds at most 64 bytes. With 40 in the first line, 40 + 2 + 22 = 64, so the
// second is cut to 22. With 62, the line break takes the last two bytes. With 63, one byte is
// left, and the break is dropped rather than split.
INSTANTIATE_TEST_SUITE_P(
    Lengths, AboutVersion,
    ::testing::Values(
        VersionCase{"Short", 5, 5, "11111\r\n22222"},
        VersionCase{"SecondLineCut", 40, 30, std::string(40, '1') + "\r\n" + std::string(22, '2')},
        VersionCase{"FirstLineOf62LeavesNothing", 62, 10, std::string(62, '1') + "\r\n"},
        VersionCase{"FirstLineOf63StandsAlone", 63, 10, std::string(63, '1')},
        VersionCase{"FirstLineOf64StandsAlone", 64, 10, std::string(64, '1')},
        VersionCase{"LongFirstLineIsCutAndAlone", 100, 10, std::string(64, '1')}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelTexts, DefaultsAndCuts) {
  CatalogueDir dir;
  const LevelTexts defaults = LoadLevelTexts();
  EXPECT_EQ(defaults.label, "Depth:");
  EXPECT_EQ(defaults.ok, "OK");
  EXPECT_EQ(defaults.cancel, "Cancel");
  EXPECT_EQ(defaults.title, "Level");
  EXPECT_EQ(LoadLevelErrorText(), "Please enter an integer between 1 and 20.");

  dir.Write("[level]\ntext=Profondeur de recherche:\ntitle=" + std::string(30, 't') +
            "\n[button]\nok=" + std::string(20, 'o') + "\ncancel=" + std::string(15, 'c') +
            "\n[box]\nerror=" + std::string(80, 'e') + "\n");
  // Loading again after the file was written gives the new values, so the defaults loaded above
  // are not kept.
  const LevelTexts cut = LoadLevelTexts();
  // The cut counts bytes and does not trim: the 14 that stay include the blank after "de".
  EXPECT_EQ(cut.label, "Profondeur de ");
  EXPECT_EQ(cut.title, std::string(14, 't'));
  EXPECT_EQ(cut.ok, std::string(14, 'o'));
  EXPECT_EQ(cut.cancel, std::string(14, 'c'));
  EXPECT_EQ(LoadLevelErrorText(), std::string(49, 'e'));
  // The same [button] ok has more room in the other dialogs.
  EXPECT_EQ(LoadAboutTexts().ok, std::string(20, 'o'));
  EXPECT_EQ(LoadRulesTexts().ok, std::string(20, 'o'));
}

TEST(MenuLabels, AreCutTo29Bytes) {
  CatalogueDir dir;
  EXPECT_EQ(FetchText(TextId::kMenuNew), "&New Game\tF2");
  // Three cases in one file: a value that is too long is cut, an empty value gives an empty label,
  // and a missing key such as the one for kMenuPc gives the default.
  dir.Write("[menu]\ngame=" + std::string(40, 'g') + "\nview=\n");
  EXPECT_EQ(FetchText(TextId::kMenuGame), std::string(29, 'g'));
  EXPECT_EQ(FetchText(TextId::kMenuView), "");
  EXPECT_EQ(FetchText(TextId::kMenuPc), "&PC first\tSpace");
}

using TextPreconditions = PreconditionTest;

// The pool texts, the second version line and the rules lines get the room their
// caller works out; none has a room of its own to be fetched with.
TEST_F(TextPreconditions, OnlyRowsWithARoomOfTheirOwnAreFetchedAlone) {
  // The statement runs in a child process and the pattern is matched against its error output, so
  // the failed check has to print its condition in these words.
  EXPECT_DEATH(FetchText(TextId::kStatusNew), "capacity != kCallerRoom");
  EXPECT_DEATH(FetchText(TextId::kRulesLine), "capacity != kCallerRoom");
}

}  // namespace
}  // namespace tirsu::test
