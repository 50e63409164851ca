// File names as the messages show them: the last part of the path, as text whatever
// its bytes, and never able to break a message into lines or turn it around.

#include "control/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tirsu::test {
namespace {

// Feeds ShownFileName a table of paths and compares the results byte for byte. Valid UTF-8 is kept
// unless it is a control or directional character; a byte that is part of no valid sequence is
// read as Windows-1252, so \xC0\xAF becomes \xC3\x80 and \xC2\xAF. The choice falls byte by byte,
// not once for the name: \xC2\x85\x81\x8D holds one UTF-8 control and two stray bytes, and shows
// three replacements.
TEST(ShownFileName, IsTextWhateverTheBytesOfTheName) {
  // U+FFFD in UTF-8. One stands for a whole character: the three bytes of \xE2\x80\xAE give one,
  // not three.
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string path;
    std::string shown;
  } cases[] = {
      {"the last part", "/home/ann/games/evening.tirsu", "evening.tirsu"},
      {"no folder", "evening.tirsu", "evening.tirsu"},
      {"UTF-8", "/g/caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x8E\xB2\xE2\x80\x9D.tirsu",
       "caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x8E\xB2\xE2\x80\x9D.tirsu"},
      {"Latin-1", "/g/caf\xE9.tirsu", "caf\xC3\xA9.tirsu"},
      {"Windows-1252", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"an overlong form is no UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"nor an encoded surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"a cut character", "ab\xC3", "ab\xC3\x83"},
      {"markup stays as written", "<b>x.tirsu", "<b>x.tirsu"},
      {"one space", "/g/ ", " "},
      {"a line break", "a\nb.tirsu", "a" + replacement + "b.tirsu"},
      {"a tab and an escape", "a\t\x1B[31m", "a" + replacement + replacement + "[31m"},
      {"DEL", "a\x7F", "a" + replacement},
      {"C1 controls, as UTF-8 or as Windows-1252's holes", "\xC2\x85\x81\x8D",
       replacement + replacement + replacement},
      {"a right-to-left override", "game\xE2\x80\xAEsrit.txt", "game" + replacement + "srit.txt"},
      {"a directional isolate and mark", "\xE2\x81\xA7x\xE2\x80\x8F",
       replacement + "x" + replacement},
      {"a folder's trailing slash", "/g/saved/", "saved"},
      {"the root", "/", "/"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFileName(c.path), c.shown) << c.name;
}

}  // namespace
}  // namespace tirsu::test
