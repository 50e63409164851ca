// The catalogue reader against small language.ini files.

#include "text/text_catalogue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

using namespace std::string_literals;

// Runs TextCatalogue lookups against files written for each test and checks the exact bytes, the
// returned count, the closing NUL and the limits of the buffer. Get makes one lookup into a
// guarded buffer and reports it as a Lookup; the table in Cases feeds it to one parameterised
// test. The tests after that cover what a single row cannot: changed, renamed and unreadable
// files, and the lists of names. A CatalogueDir must exist before a lookup, since the default file
// name is relative to the current directory.
constexpr std::size_t kGuard = 16;
// Fills the buffer before a lookup, so a NUL found there afterwards was written by GetText.
constexpr char kUntouched = '\x5A';

struct Lookup {
  std::string text;   // bytes before the NUL
  std::size_t count;  // what GetText returned
  bool endsWithNul;
  bool guardKept;  // nothing written at or after `capacity`
};

// Looks up into a buffer with guard bytes behind the capacity.
Lookup Get(const char* section, const char* key, const char* defaultText, std::size_t capacity) {
  // The guard bytes also give the lookup a real buffer to point at when the capacity is 0.
  std::vector<char> buffer(capacity + kGuard, kUntouched);
  Lookup result;
  result.count = TextCatalogue::GetText(section, key, defaultText, buffer.data(), capacity);
  // The count is compared first because a count equal to the capacity leaves no place for a NUL;
  // with capacity 0 this is therefore false.
  result.endsWithNul = result.count < capacity && buffer[result.count] == '\0';
  // Copied by length, not up to the first NUL, because the lists of names hold NULs between the
  // names.
  result.text.assign(buffer.data(), result.count < capacity ? result.count : capacity);
  result.guardKept = true;
  for (std::size_t i = capacity; i < buffer.size(); ++i) {
    if (buffer[i] != kUntouched) result.guardKept = false;
  }
  return result;
}

// One lookup and its result. An empty `file` means that no file is written, and the length of
// `expected` is also the count GetText must return.
struct Case {
  const char* name;
  std::string file;
  const char* section;
  const char* key;
  const char* defaultText;
  std::size_t capacity;
  std::string expected;
};

std::string Junk(std::size_t size) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::string junk(size, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xFF);
  return junk;
}

// Writes the byte order mark, then each 16-bit unit, so a character beyond U+FFFF goes out as its
// two surrogates. U+00E9 becomes E9 00 in little-endian order and 00 E9 in big-endian. A caller
// that joins two results must drop the second mark, as the lone surrogate case does with
// substr(2).
std::string Utf16(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE"s : "\xFE\xFF"s;
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    // The braces make a string of these two bytes; with parentheses the first would be taken as a
    // repeat count.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
const std::vector<Case>& Cases() {
  // The rows pin down the order of the rules. Blanks are trimmed before one matching pair of
  // quotes is removed, so blanks inside the quotes survive. The first equals sign ends the key, so
  // "==Go" has an empty key and the value "=Go". A NUL ends its line's text, so in "k\0=x" the
  // equals sign is not seen and the line gives no key. Only the first section of a name is
  // searched: a key under a later [S] is not found. A default loses its trailing blanks but keeps
  // its leading ones.
  static const std::vector<Case> cases = {
      {"Plain", "[status]\nready=Go on\n", "status", "ready", "dflt", 64, "Go on"},
      {"CapitalsInFile", "[STATUS]\nREADY=Go\n", "status", "ready", "dflt", 64, "Go"},
      {"CapitalsAsked", "[status]\nready=Go\n", "Status", "READY", "dflt", 64, "Go"},
      {"BlanksAroundNames", "  [ status ]  \n \t ready \t =  Go on \t\n", "status", "ready", "d",
       64, "Go on"},
      {"DoubleQuotesKeepInnerBlanks", "[s]\nk=  \"  Go  \"  \n", "s", "k", "d", 64, "  Go  "},
      {"SingleQuotes", "[s]\nk='Go'\n", "s", "k", "d", 64, "Go"},
      {"OnlyOnePairOfQuotes", "[s]\nk=\"\"Go\"\"\n", "s", "k", "d", 64, "\"Go\""},
      {"UnmatchedQuotesStay", "[s]\nk=\"Go'\n", "s", "k", "d", 64, "\"Go'"},
      {"OpeningQuoteAloneStays", "[s]\nk=\"Go\n", "s", "k", "d", 64, "\"Go"},
      {"LoneQuoteStays", "[s]\nk=\"\n", "s", "k", "d", 64, "\""},
      {"QuotesInsideStay", "[s]\nk=I'm \"here\" now\n", "s", "k", "d", 64, "I'm \"here\" now"},
      {"EmptyQuotes", "[s]\nk=\"\"\n", "s", "k", "d", 64, ""},
      {"EmptyValueIsNotTheDefault", "[s]\nk=\n", "s", "k", "dflt", 64, ""},
      {"BlankValueIsEmpty", "[s]\nk=  \t \n", "s", "k", "dflt", 64, ""},
      {"EqualsInsideValue", "[s]\nk=a=b\n", "s", "k", "d", 64, "a=b"},
      {"EqualsFirstIsAnEmptyKey", "[s]\n =\"Go\"\n", "s", "", "d", 64, "Go"},
      {"EqualsFirstEndsTheKey", "[s]\n==Go\n", "s", "=", "dflt", 64, "dflt"},
      {"ValueAfterEmptyKeyKeepsItsEquals", "[s]\n==Go\n", "s", "", "d", 64, "=Go"},
      {"KeyMissing", "[s]\nother=x\n", "s", "k", "dflt", 64, "dflt"},
      {"SectionMissing", "[t]\nk=x\n", "s", "k", "dflt", 64, "dflt"},
      {"KeyOfAnotherSection", "[t]\nk=x\n[s]\nj=y\n", "s", "k", "dflt", 64, "dflt"},
      {"KeyBeforeAnySection", "k=x\n[s]\n", "s", "k", "dflt", 64, "dflt"},
      {"PrefixOfKeyIsNotTheKey", "[s]\nkk=x\n", "s", "k", "dflt", 64, "dflt"},
      {"KeyIsNotPrefixOfName", "[s]\nk=x\n", "s", "kk", "dflt", 64, "dflt"},
      {"CrLf", "[s]\r\nj=1\r\nk=Go\r\nl=2\r\n", "s", "k", "d", 64, "Go"},
      {"CrOnly", "[s]\rj=1\rk=Go\rl=2\r", "s", "k", "d", 64, "Go"},
      {"ByteOrderMark", "\xEF\xBB\xBF[s]\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"NoFinalLineEnd", "[s]\nk=Go", "s", "k", "d", 64, "Go"},
      {"NulEndsTheText", "[s]\nk=Go\0junk\nl=x\n"s, "s", "k", "d", 64, "Go"},
      {"LineAfterNulIsRead", "[s]\nj=x\0junk\nk=Go\n"s, "s", "k", "d", 64, "Go"},
      {"NulInKeyLine", "[s]\nk\0=x\nk=Go\n"s, "s", "k", "d", 64, "Go"},
      {"BinaryJunkBefore", Junk(5000) + "\n[s]\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"BinaryJunkOnly", Junk(5000), "s", "k", "dflt", 64, "dflt"},
      {"LongLineBefore", "[s]\nj=" + std::string(1 << 20, 'x') + "\nk=Go\n", "s", "k", "d", 64,
       "Go"},
      {"LongValueIsCut", "[s]\nk=" + std::string(100000, 'v') + "\n", "s", "k", "d", 5000,
       std::string(4999, 'v')},
      {"LongBlanksBeforeEquals", "[s]\nk" + std::string(10000, ' ') + "=Go\n", "s", "k", "d", 64,
       "Go"},
      {"LongBlanksAfterValue", "[s]\nk=Go" + std::string(10000, ' ') + "\n", "s", "k", "d", 64,
       "Go"},
      {"CommentLine", "[s]\n;k=no\n  ; k=no\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"LineWithoutEquals", "[s]\nk\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"LineWithoutEqualsGivesNothing", "[s]\nk\n", "s", "k", "dflt", 64, "dflt"},
      {"FirstKeyWins", "[s]\nk=first\nK=second\n", "s", "k", "d", 64, "first"},
      {"FirstSectionWins", "[s]\nj=1\n[t]\n[S]\nk=second\n", "s", "k", "dflt", 64, "dflt"},
      {"TextAfterSectionIgnored", "[s] ; the section\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"SectionWithoutBracket", "[s\nk=Go\n", "s", "k", "d", 64, "Go"},
      {"BytesUnchanged", "[s]\nk=caf\xE9 \xC3\xA9\x01\x7F\n", "s", "k", "d", 64,
       "caf\xE9 \xC3\xA9\x01\x7F"},
      {"Utf16LittleEndian", Utf16(u"[s]\r\nk=Caf\u00E9 \U0001F600\r\n", true), "s", "k", "d", 64,
       "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"Utf16BigEndian", Utf16(u"[s]\nk=Caf\u00E9\n", false), "s", "k", "d", 64, "Caf\xC3\xA9"},
      {"Utf16LoneSurrogate", Utf16(u"[s]\nk=a", true) + "\x00\xD8"s + Utf16(u"b\n", true).substr(2),
       "s", "k", "d", 64,
       "a\xEF\xBF\xBD"
       "b"},
      {"CutToCapacity", "[s]\nk=Going\n", "s", "k", "d", 3, "Go"},
      {"CutQuotedValue", "[s]\nk=\"Going\"\n", "s", "k", "d", 3, "Go"},
      {"ExactFit", "[s]\nk=Going\n", "s", "k", "d", 6, "Going"},
      {"CapacityOne", "[s]\nk=Going\n", "s", "k", "d", 1, ""},
      {"DefaultCut", "", "s", "k", "Rules unavailable", 6, "Rules"},
      {"DefaultTrailingBlanksDropped", "", "s", "k", " Go  \t", 64, " Go"},
      {"NullDefaultIsEmpty", "", "s", "k", nullptr, 64, ""},
  };
  return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then show the name of the row.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CatalogueCase : public ::testing::TestWithParam<Case> {};

TEST_P(CatalogueCase, DeliversTheExpectedBytes) {
  const Case& c = GetParam();
  CatalogueDir dir;
  if (!c.file.empty()) dir.Write(c.file);
  const Lookup got = Get(c.section, c.key, c.defaultText, c.capacity);
  EXPECT_EQ(got.text, c.expected);
  // Checked apart from the text: a value cut to fit must return the length delivered, such as 2
  // for "Going" in 3 bytes, not its full length.
  EXPECT_EQ(got.count, c.expected.size());
  EXPECT_TRUE(got.endsWithNul);
  EXPECT_TRUE(got.guardKept);
}

INSTANTIATE_TEST_SUITE_P(Files, CatalogueCase, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Catalogue, WithoutFileEveryLookupGivesItsDefault) {
  CatalogueDir dir;
  EXPECT_EQ(Get("status", "ready", "It's your turn", 64).text, "It's your turn");
  EXPECT_EQ(Get("menu", "new", "&New Game\tF2", 30).text, "&New Game\tF2");
}

TEST(Catalogue, CapacityZeroWritesNothing) {
  CatalogueDir dir;
  dir.Write("[s]\nk=Go\n");
  const Lookup found = Get("s", "k", "d", 0);
  EXPECT_EQ(found.count, 0u);
  EXPECT_TRUE(found.guardKept);
  const Lookup missing = Get("s", "absent", "default", 0);
  EXPECT_EQ(missing.count, 0u);
  EXPECT_TRUE(missing.guardKept);
}

TEST(Catalogue, FileIsReadAtEveryLookup) {
  CatalogueDir dir;
  dir.Write("[s]\nk=first\n");
  EXPECT_EQ(Get("s", "k", "d", 64).text, "first");
  dir.Write("[s]\nk=second\n");
  EXPECT_EQ(Get("s", "k", "d", 64).text, "second");
  dir.Remove();
  EXPECT_EQ(Get("s", "k", "d", 64).text, "d");
}

// The application may name another file at start-up: every lookup then reads that
// one, wherever the current directory is, and the one there is left alone.
TEST(Catalogue, NamedFileIsReadInsteadOfTheCurrentDirectorysOne) {
  EXPECT_EQ(TextCatalogue::FilePath(), TextCatalogue::kFileName);
  CatalogueDir named;
  named.Write("[s]\nk=named\n");
  const std::filesystem::path path = named.Path() / "language.ini";
  CatalogueDir current;
  current.Write("[s]\nk=current\n");
  EXPECT_EQ(Get("s", "k", "d", 64).text, "current");

  // The path is shared by the whole process. The checks up to the reset are EXPECTs, which do not
  // leave the test, so a failure cannot carry this path into later tests.
  TextCatalogue::SetFilePath(path.string());
  EXPECT_EQ(TextCatalogue::FilePath(), path.string());
  EXPECT_EQ(Get("s", "k", "d", 64).text, "named");
  named.Write("[s]\nk=changed\n");
  EXPECT_EQ(Get("s", "k", "d", 64).text, "changed");  // still read at every lookup
  named.Remove();
  EXPECT_EQ(Get("s", "k", "d", 64).text, "d");

  TextCatalogue::SetFilePath(TextCatalogue::kFileName);
  EXPECT_EQ(Get("s", "k", "d", 64).text, "current");
}

TEST(Catalogue, WhatIsNotAReadableFileGivesTheDefault) {
  CatalogueDir dir;
  std::filesystem::create_directory(dir.Path() / "language.ini");
  EXPECT_EQ(Get("s", "k", "dflt", 64).text, "dflt");
  // The name must be free again, because mkfifo fails on an existing path.
  std::filesystem::remove(dir.Path() / "language.ini");

  // A named pipe blocks a reader that opens it. Should the lookup open it, the
  // writer below feeds it a text, so that the lookup ends and the test fails.
  const std::filesystem::path pipe = dir.Path() / "language.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    while (!done) {
      // Without O_NONBLOCK this open would wait for a reader. With it, the open fails until
      // somebody has the pipe open for reading, so it succeeds only if the lookup opened the pipe.
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        const char text[] = "[s]\nk=read from the pipe\n";
        [[maybe_unused]] const auto written = ::write(fd, text, sizeof text - 1);
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  EXPECT_EQ(Get("s", "k", "dflt", 64).text, "dflt");
  // Lets the writer leave its loop. The join must be reached, since destroying a joinable thread
  // ends the program; hence EXPECT rather than ASSERT while it runs.
  done = true;
  writer.join();
  std::filesystem::remove(pipe);

  std::filesystem::create_symlink(dir.Path() / "nowhere.ini", dir.Path() / "language.ini");
  EXPECT_EQ(Get("s", "k", "dflt", 64).text, "dflt");
}

TEST(Catalogue, UnreadableFileGivesTheDefault) {
  CatalogueDir dir;
  dir.Write("[s]\nk=Go\n");
  std::filesystem::permissions(dir.Path() / "language.ini", std::filesystem::perms::none);
  // Some users, such as root, can read a file whatever its permissions; the test would then prove
  // nothing and is skipped.
  std::FILE* probe = std::fopen("language.ini", "rb");
  if (probe != nullptr) {
    std::fclose(probe);
    GTEST_SKIP() << "this user reads files without read permission";
  }
  EXPECT_EQ(Get("s", "k", "dflt", 64).text, "dflt");
}

// A null section or key asks for the list of names, each with its NUL, then one more.
TEST(Catalogue, NullSectionListsTheSectionNames) {
  CatalogueDir dir;
  dir.Write("[status]\na=1\n[ prompt ]\n[STATUS]\n[menu]\n");
  const Lookup all = Get(nullptr, "ignored", "d", 64);
  EXPECT_EQ(all.text, "status\0prompt\0menu\0"s);
  // 7 + 7 + 5 bytes, each name with its NUL. [STATUS] adds nothing, as it repeats the first
  // section in capitals, and the extra closing NUL is not counted.
  EXPECT_EQ(all.count, 19u);
  EXPECT_TRUE(all.endsWithNul);
  EXPECT_TRUE(all.guardKept);

  const Lookup cut = Get(nullptr, nullptr, "d", 10);
  // A cut list keeps two bytes for its closing NULs: 10 - 2 = 8, where a cut value gives up only
  // one.
  EXPECT_EQ(cut.count, 8u);
  EXPECT_EQ(cut.text, "status\0p"s);
  EXPECT_TRUE(cut.guardKept);
  // Get looks at one byte after the text, so a direct call is needed to see both NULs.
  std::vector<char> buffer(10, kUntouched);
  TextCatalogue::GetText(nullptr, nullptr, "d", buffer.data(), buffer.size());
  EXPECT_EQ(buffer[8], '\0');
  EXPECT_EQ(buffer[9], '\0');
}

TEST(Catalogue, NullKeyListsTheKeysOfTheSection) {
  CatalogueDir dir;
  dir.Write("[other]\nx=1\n[s]\n one = 1\ntwo=\nnoequals\n;comment=1\nONE=again\n[t]\nz=1\n");
  const Lookup keys = Get("S", nullptr, "d", 64);
  // Blanks around a name are dropped and an empty value still counts as a key. The line without an
  // equals sign, the comment and the repeated ONE are left out, which gives 4 + 4 = 8 bytes.
  EXPECT_EQ(keys.text, "one\0two\0"s);
  EXPECT_EQ(keys.count, 8u);
  EXPECT_TRUE(keys.endsWithNul);

  const Lookup none = Get("absent", nullptr, "d", 64);
  // A list does not fall back on the default: an absent section gives an empty list, not "d".
  EXPECT_EQ(none.count, 0u);
  EXPECT_TRUE(none.endsWithNul);

  dir.Remove();
  EXPECT_EQ(Get(nullptr, nullptr, "d", 1).count, 0u);
}

}  // namespace
}  // namespace tirsu::test
