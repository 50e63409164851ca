#pragma once
// Every text the user reads: where it lies in the catalogue file, its built-in English
// default and the room it gets. All lookups go through this table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tirsu {

// One row per use of a text. A text used in several places with different room (the
// copyright line, the OK button) has one row per place, all with the same default.
// The first 31 rows are the message pool, in pool order.
enum class TextId : std::uint8_t {
  // [status]: the status-bar messages of the game.
  kStatusIplay,
  kStatusIthink,
  kStatusYthink,
  kStatusIllegal,
  kStatusEnd,
  kStatusWinning,
  kStatusLoosing,
  kStatusReady,
  kStatusYplay,
  kStatusNew,
  kStatusLost,
  kStatusWon,
  // [prompt]: shown while a menu item is highlighted.
  kPromptNew,
  kPromptAuto,
  kPromptManual,
  kPromptPc,
  kPromptBeginner,
  kPromptMedium,
  kPromptExpert,
  kPromptChampion,
  kPromptCustom,
  kPromptQuit,
  kPromptTool,
  kPromptStatus,
  kPromptRules,
  kPromptAbout,
  kPromptRestore,
  kPromptMove,
  kPromptSize,
  kPromptMinimize,
  kPromptMaximize,
  // [menu]: the labels of the menu bar and its items.
  kMenuGame,
  kMenuView,
  kMenuNew,
  kMenuAuto,
  kMenuManual,
  kMenuPc,
  kMenuBeginner,
  kMenuMedium,
  kMenuExpert,
  kMenuChampion,
  kMenuCustom,
  kMenuQuit,
  kMenuTool,
  kMenuStatus,
  kMenuRules,
  kMenuAbout,
  // The About dialog.
  kAboutCopyright,
  kAboutHome,
  kAboutTitle,
  kAboutOk,
  kAboutText1,
  kAboutText2,  // room: what the first version line leaves
  // The Level dialog and its error box.
  kLevelText,
  kLevelOk,
  kLevelCancel,
  kLevelTitle,
  kBoxError,
  // The Rules dialog.
  kRulesCopyright,
  kRulesOk,
  kRulesTitle,
  kRulesLine,  // keys text0..text39; room: what the lines before leave
  // The game record's commands and its saved games, each text fetched on its own.
  kMenuMove,  // the popup
  kMenuUndo,
  kMenuRedo,
  kMenuHint,
  kMenuQuick,
  kMenuOpen,
  kMenuSave,
  // The modifiers of a key text that a menu label is given from its command's keys.
  kMenuKeyCtrl,
  kMenuKeyShift,
  kMenuKeyAlt,
  // The board's zoom
  kMenuZoomIn,
  kMenuZoomOut,
  kMenuActualSize,
  kMenuFitBoard,
  kMenuFullScreen,
  kPromptZoomIn,
  kPromptZoomOut,
  kPromptActualSize,
  kPromptFitBoard,
  kPromptFullScreen,
  kPromptUndo,
  kPromptRedo,
  kPromptHint,
  kPromptQuick,
  kPromptOpen,
  kPromptSave,
  kStatusHint,  // followed by a blank and the key of the pit
  // Keyboard focus and assistive technology: the board and its cells as a screen
  // reader names them, a count of seeds in words, and the report of a finished move.
  // %1 is a pit's number in its row (1..6) in kAccessYourPit and kAccessComputerPit,
  // the count in the seed texts, the text of the move in kAccessMoveSaid (%2: the
  // status text after it); in kAccessYouPlayed and kAccessIPlayed %1 is the pit's
  // number, %2 the seeds sown in words; in kAccessCaptured %1 the seeds captured.
  kAccessBoard,
  kAccessYourPit,
  kAccessComputerPit,
  kAccessYourStore,
  kAccessComputerStore,
  kAccessNoSeed,    // 0
  kAccessOneSeed,   // 1
  kAccessFewSeeds,  // 2..4, 22..24, 32..34, 42..44: the form some languages give these
  kAccessSeeds,     // any other count
  kAccessYouPlayed,
  kAccessIPlayed,
  kAccessCaptured,
  kAccessMoveSaid,
  // Message boxes about game files: %1 stands for the file's name in kBoxOpenFailed
  // and kBoxSaveFailed, else for the line, %2 for the move, %3 for the pit as the
  // file numbers it (0..11) and %4 for the pit as the player knows it (kBoxYourPit,
  // kBoxComputersPit); %5 and %6 for the lowest and highest level, %7 for the highest
  // pit number, %8 for the largest file in KB. Each box has two lines: the file, then
  // the reason.
  kBoxOpenFailed,
  // Why a file cannot be read, from what the system says.
  kBoxUnreadable,
  kBoxNoSuchFile,
  kBoxFolder,    // also when saving
  kBoxNotAFile,  // also when saving
  kBoxReadDenied,
  // What the reader finds in its bytes.
  kBoxTooLarge,
  kBoxNotText,
  kBoxNotAGame,
  kBoxLaterVersion,
  kBoxBadLine,
  kBoxBadLevel,
  kBoxRepeatedLine,
  kBoxNotAPit,
  kBoxEmptyPit,
  kBoxWrongSide,
  kBoxAfterEnd,
  // A pit as the player knows it: %1 is its number 1..6 counted from its side's own
  // left (the Player's pits 0..5 left to right; the computer, seated across the
  // board, has pit 6 at its left and pit 11 at its right).
  kBoxYourPit,
  kBoxComputersPit,
  kBoxSaveFailed,
  // Why a file cannot be written, from what the system says.
  kBoxDiskFull,
  kBoxReadOnlyDisk,
  kBoxWriteDenied,
  kBoxNoFolder,
  kBoxNameTooLong,
  kBoxUnwritable,
  // The file dialogs' filters: each name is followed by its patterns.
  kBoxGameFiles,
  kBoxAllFiles,
  // Keeping and reviewing games: the game kept over a restart, the results at each
  // level, the move list and the marks of the last move.
  kMenuResume,
  kMenuResults,
  kMenuMoveList,
  kMenuLastMove,
  kPromptResume,
  kPromptResults,
  kPromptMoveList,
  kPromptLastMove,
  kStatusReview,     // the computer's turn while the move list looks back
  kBoxResumeFailed,  // %1 stands for the path of the file kept
  kListNumber,       // the move list's column headings
  kListSide,
  kListPit,
  kListCaptured,
  kListYou,  // the sides, as the list names who played
  kListComputer,
  kListStart,     // the row of the position before the first move
  kResultsTitle,  // the Results dialog
  kResultsLevel,
  kResultsWon,
  kResultsLost,
  kResultsEven,
  kResultsNone,
  kResultsClear,
  kResultsOk,
  kResultsCancel,
  kCount
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::kCount);
inline constexpr std::size_t kStatusTextCount = 12;
inline constexpr std::size_t kPromptTextCount = 19;
inline constexpr std::size_t kPoolTextCount = kStatusTextCount + kPromptTextCount;

// Capacity of a text whose room the caller works out (pool, second version line,
// rules lines).
inline constexpr std::size_t kCallerRoom = 0;

// The room of each use, in bytes with the NUL: the row of every text names one of
// these, and each dialog's buffer has the room of its texts.
inline constexpr std::size_t kMenuCapacity = 30;
inline constexpr std::size_t kAboutCapacity = 65;
inline constexpr std::size_t kLevelCapacity = 15;
inline constexpr std::size_t kBoxErrorCapacity = 50;
inline constexpr std::size_t kRulesCapacity = 5000;
// The texts of the move commands and saved games, fetched on their own (not in the pool).
inline constexpr std::size_t kPromptCapacity = 128;
inline constexpr std::size_t kStatusCapacity = 64;
inline constexpr std::size_t kBoxCapacity = 256;
// The texts read to assistive technology, fetched on their own.
inline constexpr std::size_t kAccessCapacity = 128;
// The move list's and the Results dialog's texts.
inline constexpr std::size_t kListCapacity = 32;
inline constexpr std::size_t kResultsCapacity = 64;

struct CatalogueEntry {
  TextId id;
  const char* section;
  const char* key;          // for kRulesLine the prefix of the keys, "text"
  const char* defaultText;  // bytes; "\t" separates a menu label from its key hint
  std::size_t capacity;     // bytes including the NUL, or kCallerRoom
};

// The whole table, in TextId order.
std::span<const CatalogueEntry> Catalogue();
const CatalogueEntry& EntryOf(TextId id);

// Looks the text up into `buffer` with the given capacity; returns the bytes delivered.
std::size_t FetchText(TextId id, char* buffer, std::size_t capacity);

// The text with the capacity of its row, as a byte string. Not for kCallerRoom rows.
std::string FetchText(TextId id);

// Line `line` (0..39) of the rules: the key is "text" followed by the number in
// decimal, without a leading zero (text5, never text05).
std::size_t FetchRulesLine(int line, char* buffer, std::size_t capacity);

}  // namespace tirsu
