#pragma once
// The texts of the three dialogs, looked up each time a dialog fills its controls.
// Texts are byte strings as the catalogue holds them.

#include <cstddef>
#include <string>

#include "text/catalogue.h"

namespace tirsu {

// The dialogs' buffers, each with the room of the texts looked up into it.
inline constexpr std::size_t kAboutBufferSize = kAboutCapacity;
inline constexpr std::size_t kLevelBufferSize = kLevelCapacity;
inline constexpr std::size_t kLevelErrorBufferSize = kBoxErrorCapacity;
inline constexpr std::size_t kRulesBufferSize = kRulesCapacity;
inline constexpr int kRulesLineCount = 40;

// The first line of the About dialog's contact text: the author's address and CR LF.
inline constexpr const char kAuthorEmailLine[] = "tirsu@quorvel.example\r\n";

struct AboutTexts {
  std::string copyright;  // IDC_ABOUT_COPYRIGHT
  std::string contact;    // IDC_ABOUT_CONTACT: the e-mail line, then [about] home
  std::string title;      // caption
  std::string ok;         // IDOK
  std::string version;    // IDC_ABOUT_VERSION: [about] text1, CR LF, [about] text2
};
AboutTexts LoadAboutTexts();

// The two version lines in one 65-byte buffer: text1, CR LF, then text2 in what is
// left. A text1 of more than 62 bytes leaves no room for the second line and is shown
// alone. Returns the length of the text in `buffer`.
std::size_t AssembleAboutVersion(char* buffer);

struct LevelTexts {
  std::string label;   // IDC_DEPTH_LABEL
  std::string ok;      // IDOK
  std::string cancel;  // IDCANCEL
  std::string title;   // caption
};
LevelTexts LoadLevelTexts();

// The text of the box that refuses a depth outside 1..20.
std::string LoadLevelErrorText();

struct RulesTexts {
  std::string copyright;  // IDC_RULES_COPYRIGHT
  std::string ok;         // IDOK
  std::string title;      // caption
  std::string text;       // IDC_RULES_TEXT
};
// Uses `buffer` (kRulesBufferSize bytes, the dialog's own) for every lookup and leaves
// the rules text in it.
RulesTexts LoadRulesTexts(char* buffer);
RulesTexts LoadRulesTexts();

// The forty rules lines, each after a CR LF, into `buffer` (kRulesBufferSize bytes).
// A line that does not fit is cut so that the text and its NUL fill the buffer, and
// no later line is read. Returns the length of the text.
std::size_t AssembleRulesText(char* buffer);

}  // namespace tirsu
