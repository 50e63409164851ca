/*
 * Holds the built-in table of the program's texts and the functions that fetch one into a caller's
 * buffer or a string. Each row ties a TextId to a section, a key, a default text and a capacity,
 * and its place in the table equals the id's value, so a lookup is plain indexing. Compile-time
 * checks keep that order. A fetch finds the row and hands its section, key and default to
 * TextCatalogue::GetText, which writes the result into a buffer. The rules lines share one row and
 * differ only in the key, which is built from the line number. The table is constant, so no call
 * depends on an earlier one.
 */
#include "text/catalogue.h"

#include <array>
#include <cassert>
#include <vector>

#include "text/text_catalogue.h"

namespace tirsu {
namespace {

// Texts shared by several rows.
constexpr const char kDefaultCopyright[] = "Copyright (C) Quorvel. All rights reserved.";
// Four rows use this default, those of the About, Level, Rules and Results boxes, and they all
// name section "button", key "ok". Sharing the constant keeps one default for that key; with a
// literal in each row, an edit to one would make the default depend on which box asked.
constexpr const char kDefaultOk[] = "OK";
// The first version line of the About box names the version the program was built as.
#ifndef TIRSU_VERSION_TEXT
#error "TIRSU_VERSION_TEXT, the program's version, comes from the build (text/CMakeLists.txt)"
#endif
// The two literals are joined by the compiler, so TIRSU_VERSION_TEXT must expand to a quoted
// string; a bare number such as 2 would not compile here. The space before the closing quote
// separates the word from the version.
constexpr const char kDefaultVersionLine[] = "Tirsu Version " TIRSU_VERSION_TEXT;

using enum TextId;

// A row reads: id, section, key, default text, capacity. Put a new row at the place its id has in
// TextId, since EntryOf indexes by id and never searches. Section and key need not be unique:
// "button"/"cancel" serves both the Level and the Results box, each with its own capacity, so a
// new default for one belongs in the other too. kCallerRoom marks a row without a capacity of its
// own, which only the buffer form of FetchText can fetch. Marks such as %1 are part of the text
// and are not filled in here.
constexpr std::array<CatalogueEntry, kTextCount> kCatalogue{{
    {kStatusIplay, "status", "iplay", "I'm playing", kCallerRoom},
    {kStatusIthink, "status", "ithink", "I'm thinking over...", kCallerRoom},
    {kStatusYthink, "status", "ythink", "You're thinking over...", kCallerRoom},
    {kStatusIllegal, "status", "illegal", "Sorry, illegal move", kCallerRoom},
    {kStatusEnd, "status", "end", "The game is finished", kCallerRoom},
    {kStatusWinning, "status", "winning", "I'M GOING TO WIN", kCallerRoom},
    {kStatusLoosing, "status", "loosing", "I'll loose", kCallerRoom},
    {kStatusReady, "status", "ready", "It's your turn", kCallerRoom},
    {kStatusYplay, "status", "yplay", "You're playing", kCallerRoom},
    {kStatusNew, "status", "new", "New game", kCallerRoom},
    {kStatusLost, "status", "lost", "I lost", kCallerRoom},
    {kStatusWon, "status", "won", "I've won!", kCallerRoom},

    {kPromptNew, "prompt", "new", "New game", kCallerRoom},
    {kPromptAuto, "prompt", "auto", "Automatic play", kCallerRoom},
    {kPromptManual, "prompt", "manual", "Both sides manual", kCallerRoom},
    {kPromptPc, "prompt", "pc", "The PC begin the game", kCallerRoom},
    {kPromptBeginner, "prompt", "beginner", "Beginner level", kCallerRoom},
    {kPromptMedium, "prompt", "medium", "Medium level", kCallerRoom},
    {kPromptExpert, "prompt", "expert", "Expert level", kCallerRoom},
    {kPromptChampion, "prompt", "champion", "Champion level", kCallerRoom},
    {kPromptCustom, "prompt", "custom", "Select the analyse depth", kCallerRoom},
    {kPromptQuit, "prompt", "quit", "Quit the game", kCallerRoom},
    {kPromptTool, "prompt", "tool", "Show or hide the tool bar", kCallerRoom},
    {kPromptStatus, "prompt", "status", "Show or hide the status bar", kCallerRoom},
    {kPromptRules, "prompt", "rules", "Rules of the game", kCallerRoom},
    {kPromptAbout, "prompt", "about", "Display program information, version number and copyright",
     kCallerRoom},
    {kPromptRestore, "prompt", "restore", "Restore the window to normal size", kCallerRoom},
    {kPromptMove, "prompt", "move", "Change the window position", kCallerRoom},
    {kPromptSize, "prompt", "size", "Change the window size", kCallerRoom},
    {kPromptMinimize, "prompt", "minimize", "Reduce the window to an icon", kCallerRoom},
    {kPromptMaximize, "prompt", "maximize", "Enlarge the window to full size", kCallerRoom},

    {kMenuGame, "menu", "game", "&Game", kMenuCapacity},
    {kMenuView, "menu", "view", "&View", kMenuCapacity},
    {kMenuNew, "menu", "new", "&New Game\tF2", kMenuCapacity},
    {kMenuAuto, "menu", "auto", "&Auto", kMenuCapacity},
    {kMenuManual, "menu", "manual", "Man&ual", kMenuCapacity},
    {kMenuPc, "menu", "pc", "&PC first\tSpace", kMenuCapacity},
    {kMenuBeginner, "menu", "beginner", "&Beginner", kMenuCapacity},
    {kMenuMedium, "menu", "medium", "&Medium", kMenuCapacity},
    {kMenuExpert, "menu", "expert", "&Expert", kMenuCapacity},
    {kMenuChampion, "menu", "champion", "&Champion", kMenuCapacity},
    {kMenuCustom, "menu", "custom", "Custom &level...", kMenuCapacity},
    {kMenuQuit, "menu", "quit", "&Quit\tEsc", kMenuCapacity},
    {kMenuTool, "menu", "tool", "&Tool bar", kMenuCapacity},
    {kMenuStatus, "menu", "status", "&Status bar", kMenuCapacity},
    {kMenuRules, "menu", "rules", "&Rules...\tF1", kMenuCapacity},
    {kMenuAbout, "menu", "about", "&About Tirsu...", kMenuCapacity},

    {kAboutCopyright, "copyright", "text", kDefaultCopyright, kAboutCapacity},
    {kAboutHome, "about", "home", "https://www.quorvel.example/tirsu/", kAboutCapacity},
    {kAboutTitle, "about", "title", "About Tirsu", kAboutCapacity},
    {kAboutOk, "button", "ok", kDefaultOk, kAboutCapacity},
    {kAboutText1, "about", "text1", kDefaultVersionLine, kAboutCapacity},
    {kAboutText2, "about", "text2", "A sowing and earning allegory", kCallerRoom},

    {kLevelText, "level", "text", "Depth:", kLevelCapacity},
    {kLevelOk, "button", "ok", kDefaultOk, kLevelCapacity},
    {kLevelCancel, "button", "cancel", "Cancel", kLevelCapacity},
    {kLevelTitle, "level", "title", "Level", kLevelCapacity},
    {kBoxError, "box", "error", "Please enter an integer between 1 and 20.", kBoxErrorCapacity},

    {kRulesCopyright, "copyright", "text", kDefaultCopyright, kRulesCapacity},
    {kRulesOk, "button", "ok", kDefaultOk, kRulesCapacity},
    {kRulesTitle, "rules", "title", "Rules of Tirsu", kRulesCapacity},
    {kRulesLine, "rules", "text", "Rules unavailable", kCallerRoom},

    {kMenuMove, "menu", "move", "&Move", kMenuCapacity},
    {kMenuUndo, "menu", "undo", "&Undo", kMenuCapacity},
    {kMenuRedo, "menu", "redo", "&Redo", kMenuCapacity},
    {kMenuHint, "menu", "hint", "&Hint", kMenuCapacity},
    {kMenuQuick, "menu", "quick", "&Quick sowing", kMenuCapacity},
    {kMenuOpen, "menu", "open", "&Open game...", kMenuCapacity},
    {kMenuSave, "menu", "save", "&Save game...", kMenuCapacity},
    {kMenuKeyCtrl, "menu", "ctrl", "Ctrl", kMenuCapacity},
    {kMenuKeyShift, "menu", "shift", "Shift", kMenuCapacity},
    {kMenuKeyAlt, "menu", "alt", "Alt", kMenuCapacity},
    {kMenuZoomIn, "menu", "zoomin", "Zoom &in", kMenuCapacity},
    {kMenuZoomOut, "menu", "zoomout", "Zoom &out", kMenuCapacity},
    {kMenuActualSize, "menu", "actual", "&Actual size", kMenuCapacity},
    {kMenuFitBoard, "menu", "fit", "&Fit board to window", kMenuCapacity},
    {kMenuFullScreen, "menu", "fullscreen", "F&ull screen", kMenuCapacity},
    {kPromptZoomIn, "prompt", "zoomin", "Show the board larger", kPromptCapacity},
    {kPromptZoomOut, "prompt", "zoomout", "Show the board smaller", kPromptCapacity},
    {kPromptActualSize, "prompt", "actual", "Show the board at its actual size", kPromptCapacity},
    {kPromptFitBoard, "prompt", "fit", "Make the board as large as the window allows",
     kPromptCapacity},
    {kPromptFullScreen, "prompt", "fullscreen", "Show the window on the whole screen",
     kPromptCapacity},
    {kPromptUndo, "prompt", "undo", "Take back the last move", kPromptCapacity},
    {kPromptRedo, "prompt", "redo", "Play again the moves taken back", kPromptCapacity},
    {kPromptHint, "prompt", "hint", "Show the move the computer advises", kPromptCapacity},
    {kPromptQuick, "prompt", "quick", "Sow the seeds faster", kPromptCapacity},
    {kPromptOpen, "prompt", "open", "Open a saved game", kPromptCapacity},
    {kPromptSave, "prompt", "save", "Save the game in a file", kPromptCapacity},
    {kStatusHint, "status", "hint", "Hint: play", kStatusCapacity},
    {kAccessBoard, "access", "board", "Board", kAccessCapacity},
    {kAccessYourPit, "access", "yourpit", "Your pit %1", kAccessCapacity},
    {kAccessComputerPit, "access", "mypit", "Computer's pit %1", kAccessCapacity},
    {kAccessYourStore, "access", "yourstore", "Your store", kAccessCapacity},
    {kAccessComputerStore, "access", "mystore", "Computer's store", kAccessCapacity},
    {kAccessNoSeed, "access", "seeds0", "0 seeds", kAccessCapacity},
    {kAccessOneSeed, "access", "seeds1", "1 seed", kAccessCapacity},
    {kAccessFewSeeds, "access", "seedsfew", "%1 seeds", kAccessCapacity},
    {kAccessSeeds, "access", "seeds", "%1 seeds", kAccessCapacity},
    {kAccessYouPlayed, "access", "youplayed", "You played pit %1: %2", kAccessCapacity},
    {kAccessIPlayed, "access", "iplayed", "I played my pit %1: %2", kAccessCapacity},
    {kAccessCaptured, "access", "captured", ", captured %1", kAccessCapacity},
    {kAccessMoveSaid, "access", "said", "%1. %2", kAccessCapacity},
    // A file's name stands between the quotation marks “ and ”, in UTF-8.
    {kBoxOpenFailed, "box", "open", "The game \xE2\x80\x9C%1\xE2\x80\x9D cannot be opened.",
     kBoxCapacity},
    {kBoxUnreadable, "box", "unreadable", "The file cannot be read.", kBoxCapacity},
    {kBoxNoSuchFile, "box", "missing", "The file does not exist.", kBoxCapacity},
    {kBoxFolder, "box", "folder", "This is a folder, not a file.", kBoxCapacity},
    {kBoxNotAFile, "box", "special", "This is a device or a pipe, not an ordinary file.",
     kBoxCapacity},
    {kBoxReadDenied, "box", "readdenied", "You are not allowed to read this file.", kBoxCapacity},
    {kBoxTooLarge, "box", "large", "The file is larger than %8 KB.", kBoxCapacity},
    {kBoxNotText, "box", "text", "Line %1 is not UTF-8 text.", kBoxCapacity},
    {kBoxNotAGame, "box", "notgame",
     "The file is not a Tirsu game: it does not begin with Tirsu game 1.", kBoxCapacity},
    {kBoxLaterVersion, "box", "version", "The game was saved by a later version of Tirsu.",
     kBoxCapacity},
    {kBoxBadLine, "box", "line", "Line %1 is not understood.", kBoxCapacity},
    {kBoxBadLevel, "box", "level", "Line %1: the level must be a number from %5 to %6.",
     kBoxCapacity},
    {kBoxRepeatedLine, "box", "repeated", "Line %1 repeats a line given before.", kBoxCapacity},
    {kBoxNotAPit, "box", "pit", "Line %1, move %2: not a pit number from 0 to %7.", kBoxCapacity},
    {kBoxEmptyPit, "box", "empty", "Line %1, move %2: pit %3 (%4) is empty.", kBoxCapacity},
    {kBoxWrongSide, "box", "side", "Line %1, move %2: pit %3 (%4) is not on the side to move.",
     kBoxCapacity},
    {kBoxAfterEnd, "box", "over", "Line %1, move %2 comes after the end of the game.",
     kBoxCapacity},
    {kBoxYourPit, "box", "yourpit", "your pit %1", kBoxCapacity},
    {kBoxComputersPit, "box", "theirpit", "the computer's pit %1", kBoxCapacity},
    {kBoxSaveFailed, "box", "save", "The game cannot be saved in \xE2\x80\x9C%1\xE2\x80\x9D.",
     kBoxCapacity},
    {kBoxDiskFull, "box", "full", "The disk is full.", kBoxCapacity},
    {kBoxReadOnlyDisk, "box", "readonly", "The disk is read-only.", kBoxCapacity},
    {kBoxWriteDenied, "box", "writedenied", "You are not allowed to write there.", kBoxCapacity},
    {kBoxNoFolder, "box", "nofolder", "The folder does not exist.", kBoxCapacity},
    {kBoxNameTooLong, "box", "longname", "The name is too long.", kBoxCapacity},
    {kBoxUnwritable, "box", "unwritable", "The file cannot be written.", kBoxCapacity},
    {kBoxGameFiles, "box", "games", "Tirsu games", kBoxCapacity},
    {kBoxAllFiles, "box", "files", "All files", kBoxCapacity},
    // Keeping and reviewing games.
    {kMenuResume, "menu", "resume", "&Resume last game", kMenuCapacity},
    {kMenuResults, "menu", "results", "Resul&ts...", kMenuCapacity},
    {kMenuMoveList, "menu", "movelist", "&Move list", kMenuCapacity},
    {kMenuLastMove, "menu", "lastmove", "Show &last move", kMenuCapacity},
    {kPromptResume, "prompt", "resume", "Bring back the game left on the board at the last close",
     kPromptCapacity},
    {kPromptResults, "prompt", "results", "Show the games won, lost and even at each level",
     kPromptCapacity},
    {kPromptMoveList, "prompt", "movelist", "Show or hide the list of the moves", kPromptCapacity},
    {kPromptLastMove, "prompt", "lastmove", "Mark the pits of the last move", kPromptCapacity},
    {kStatusReview, "status", "review", "My move waits while you look back", kStatusCapacity},
    {kBoxResumeFailed, "box", "resume",
     "The last game cannot be resumed from \xE2\x80\x9C%1\xE2\x80\x9D.", kBoxCapacity},
    {kListNumber, "list", "number", "No.", kListCapacity},
    {kListSide, "list", "side", "Side", kListCapacity},
    {kListPit, "list", "pit", "Pit", kListCapacity},
    {kListCaptured, "list", "captured", "Captured", kListCapacity},
    {kListYou, "list", "you", "You", kListCapacity},
    {kListComputer, "list", "computer", "Computer", kListCapacity},
    {kListStart, "list", "start", "Start", kListCapacity},
    {kResultsTitle, "results", "title", "Results", kResultsCapacity},
    {kResultsLevel, "results", "level", "Level", kResultsCapacity},
    {kResultsWon, "results", "won", "Won", kResultsCapacity},
    {kResultsLost, "results", "lost", "Lost", kResultsCapacity},
    {kResultsEven, "results", "even", "Even", kResultsCapacity},
    {kResultsNone, "results", "none", "No game has come to its end yet.", kResultsCapacity},
    {kResultsClear, "results", "clear", "&Clear", kResultsCapacity},
    {kResultsOk, "button", "ok", kDefaultOk, kResultsCapacity},
    {kResultsCancel, "button", "cancel", "Cancel", kResultsCapacity},
}};

// Compares each row's id with its index during compilation, so a misplaced row stops the build
// instead of showing the wrong text at run time. If the first two rows were swapped, row 0 would
// carry kStatusIthink, whose value is 1, and the result would be false.
constexpr bool RowsInIdOrder() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
  }
  return true;
}
// EntryOf relies on this order. A row left out in the middle is caught as well, because every row
// after it then stands one place too early.
static_assert(RowsInIdOrder(), "the catalogue rows follow TextId");
// The last pool text is kPromptMaximize: 12 status rows and 19 prompts come up to it, so its value
// is 30 and the count 31. Prompts and status texts added later stand further down with capacities
// of their own; inserting one among the first 31 breaks this check unless the count changes with
// it.
static_assert(static_cast<std::size_t>(kPromptMaximize) + 1 == kPoolTextCount,
              "the pool texts come first");

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run, and element i is
// the row of the TextId with value i.
std::span<const CatalogueEntry> Catalogue() { return kCatalogue; }

// The id must be one of the table's rows, below kTextCount, as the index is not checked. The
// reference points into the constant table and never dangles.
const CatalogueEntry& EntryOf(TextId id) { return kCatalogue[static_cast<std::size_t>(id)]; }

// The room is what the caller passes; the row's own capacity is not consulted. That is why this
// form also serves the kCallerRoom rows.
std::size_t FetchText(TextId id, char* buffer, std::size_t capacity) {
  const CatalogueEntry& entry = EntryOf(id);
  return TextCatalogue::GetText(entry.section, entry.key, entry.defaultText, buffer, capacity);
}

// Sizes a temporary buffer by the row's capacity and lets the buffer form fill it, so it suits
// only rows that state a capacity.
std::string FetchText(TextId id) {
  const std::size_t capacity = EntryOf(id).capacity;
  assert(capacity != kCallerRoom);
  // With NDEBUG the assert above is gone; this test then returns an empty string, so the marker
  // kCallerRoom is never taken for a buffer size.
  if (capacity == kCallerRoom) return {};
  std::vector<char> buffer(capacity);
  const std::size_t n = FetchText(id, buffer.data(), capacity);
  // The length comes from the returned count, not from a search for the NUL, so the count has to
  // be that of the characters written, without a terminator.
  return std::string(buffer.data(), n);
}

std::size_t FetchRulesLine(int line, char* buffer, std::size_t capacity) {
  // The key is written over "text00" from its fifth byte on, with its NUL.
  char key[7] = "text00";
  // Keeps the number within 0 to 99, as the key has room for two digits: 105 becomes 5, and -3
  // becomes 0. Negative lines need their own case because % keeps the sign: -3 % 100 is -3, and
  // '0' - 3 is not a digit.
  const int number = line < 0 ? 0 : line % 100;
  // For 42 the tens give '4' and the units '2', which fill bytes 4 and 5; the NUL in byte 6 is the
  // last of the array's seven.
  if (number >= 10) {
    key[4] = static_cast<char>('0' + number / 10);
    key[5] = static_cast<char>('0' + number % 10);
    key[6] = '\0';
  } else {
    key[4] = static_cast<char>('0' + number);
    key[5] = '\0';
  }
  // Only the section and the default come from this row. Its own key, "text", is replaced by the
  // numbered one, and the same default goes with every line.
  const CatalogueEntry& entry = EntryOf(TextId::kRulesLine);
  return TextCatalogue::GetText(entry.section, key, entry.defaultText, buffer, capacity);
}

}  // namespace tirsu
