#pragma once
// Saved games: plain UTF-8 text, small enough to read and write by hand.
//
//     Tirsu game 1
//     level 12
//     moves 2 8 3 11 0 7
//
// The first line names the format and its version. `level` is the depth the game was
// played at (only for the reader's information: opening a game keeps the user's
// level); `moves` is the record from New game, pits numbered 0..11 as tirsu-search
// numbers them. Reading:
// - The file is at most kMaxGameFileSize bytes of UTF-8 text: no byte sequence that is
//   not UTF-8, no control character but the tab. Lines end with LF, and a CR just
//   before a line's end is dropped (CR LF files, a last line without LF); a UTF-8
//   byte-order mark at the start is skipped.
// - Blanks (spaces, tabs) separate words; any number of them may stand between words
//   and at both ends of a line. Blank lines and lines whose first word starts with
//   '#' are ignored, also before the first line proper.
// - Words are matched exactly, letter case included. Numbers are decimal digits,
//   leading zeros allowed.
// - The first line proper is `Tirsu game 1`. `Tirsu game N` for a later N is a file of
//   a later version of the program, refused as such whatever follows.
// - Then, in any order, at most one `level N` with N in 1..20, and at most one
//   `moves` followed by zero or more pits. Without a `level` line the game has no
//   level; without a `moves` line (or with `moves` alone) the game is empty: it opens
//   as after New game.
// - Every move must be a non-empty pit of the side to move (of either side for the
//   first move, since PC first may give it to the Computer) and may not come after
//   the end of the game.
// A file that breaks any of these is refused whole, with the first fault found,
// reading line by line from the top.
//
// Written back, a game is normalised: the header, the level line when there is a
// level, and always the moves line, in that order, words separated by one space,
// numbers without leading zeros, each line ended by LF; no byte-order mark, no
// comment, no blank line. Reading those bytes gives the same game again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "control/file_access.h"
#include "control/game_record.h"

namespace tirsu {

inline constexpr std::size_t kMaxGameFileSize = 64 * 1024;  // bytes
inline constexpr int kGameFileVersion = 1;
inline constexpr const char* kGameFileSuffix = ".tirsu";

struct SavedGame {
  std::optional<std::int16_t> level;  // 1..20, when the file gives one
  GameRecord record;                  // from the initial position
};

enum class GameFileFault {
  // What the system says of the file (ReadGameFileAt):
  kUnreadable,    // it could not be read, for a reason without words of its own
  kNoSuchFile,    // there is no file of that name
  kFolder,        // the name is a folder's
  kNotAFile,      // a pipe, a device or a socket: never opened
  kNotPermitted,  // the user may not read it
  // What the reader finds in its bytes:
  kTooLarge,      // more than kMaxGameFileSize bytes
  kNotText,       // a line is not UTF-8 text
  kNotAGame,      // the first line proper is not `Tirsu game 1`
  kLaterVersion,  // `Tirsu game N` with N above kGameFileVersion
  kBadLine,       // a line that is none of the three
  kBadLevel,      // `level` without one number in 1..20
  kRepeatedLine,  // a second header, level or moves line
  kNotAPit,       // a move that is not a number in 0..11
  kEmptyPit,      // a move from a pit without seeds
  kWrongSide,     // a move from a pit of the side that has just moved
  kAfterEnd,      // a move after the end of the game
};

struct GameFileError {
  GameFileFault fault = GameFileFault::kUnreadable;
  int line = 0;  // the line at fault, from 1; 0 for the file as a whole
  int move = 0;  // the number of the move at fault in the game, from 1; 0 for none
  int pit = -1;  // the pit of that move when it is one (0..11), else -1

  friend bool operator==(const GameFileError&, const GameFileError&) = default;
};

// The game, or why the file is refused.
using GameFileReading = std::variant<SavedGame, GameFileError>;

GameFileReading ReadGameFile(std::string_view bytes);

// The game in the file `path` (the bytes the system knows it by): its first bytes, one
// more than a game may have, read with ReadWholeFile, then ReadGameFile.
GameFileReading ReadGameFileAt(const std::string& path);

// The game as the normalised bytes of a file. Its record must start from the initial
// position and its level, if any, lie in 1..20.
std::string WriteGameFile(const SavedGame& game);

// The message for a file that cannot be opened, from the catalogue: a first line
// naming the file (`fileName`, UTF-8), then one line with the fault, its line and its
// move, and the pit at fault both as the file numbers it and as the player knows it.
std::string GameFileMessage(const GameFileError& error, std::string_view fileName);

// Pit `pit` (0..11) as the player knows it, from the catalogue: "your pit 1" to "your
// pit 6" for pits 0..5 (the keys 1 to 6), "the computer's pit 1" to "... 6" for pits
// 6..11, counted from the computer's own left as it sits across the board (pit 6,
// above the player's pit 5, is its pit 1).
std::string PitAsKnown(int pit);

// The message for a game that could not be written to `fileName` (UTF-8), from the
// catalogue: a first line naming the file, then one line with the reason.
std::string SaveFailedMessage(FileFault fault, std::string_view fileName);

// The message for the game kept from the last run that cannot be resumed from the file
// at `path` (UTF-8): a first line naming the file, then the fault as GameFileMessage
// gives it.
std::string ResumeFailedMessage(const GameFileError& error, std::string_view path);

}  // namespace tirsu
