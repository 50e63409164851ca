/*
 * Turns the bytes of a saved game into a SavedGame or the first fault found, writes a game back as
 * bytes, and words the messages for failures. Reader splits the bytes into lines, checks each as
 * text, cuts it into words and passes them to the header, level or moves branch; its flags and
 * line count carry over from line to line. Moves are replayed into a GameRecord as they are read,
 * so the rules judge each against the position before it. Faults of the file system and of the
 * rules are mapped to GameFileFault, which then selects the catalogue text.
 */
#include "control/game_file.h"

#include <cassert>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/position.h"
#include "engine/score.h"
#include "text/catalogue.h"
#include "text/placeholders.h"
#include "text/utf8.h"

namespace tirsu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Reader and WriteGameFile share these words, so a change here alters what is written and at the
// same time refuses the files written before.
constexpr std::string_view kFormatName[] = {"Tirsu", "game"};
constexpr std::string_view kLevelWord = "level";
constexpr std::string_view kMovesWord = "moves";
// Numbers are held up to here; anything longer is out of every range alike.
constexpr long kNumberCap = 1'000'000;

// Well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF) without
// control characters other than the tab.
bool IsText(std::string_view line) {
  // Each pass drops one whole character, so an empty line passes. A CR inside the line fails here,
  // since Read strips just the one before the line's end.
  while (!line.empty()) {
    const std::optional<Utf8Character> character = ReadUtf8Character(line);
    if (!character) return false;
    const char32_t c = character->codePoint;
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    line.remove_prefix(character->length);
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words are views into `line` and hold only while its bytes live. "  level  12 " gives "level"
// and "12"; a line of blanks gives no words, and no word is ever empty.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks bring the index to the end with nothing after them; without this test they
    // would add an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The value of a word of decimal digits, capped; empty for any other word.
std::optional<long> Number(std::string_view word) {
  if (word.empty()) return std::nullopt;
  long value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Capping at each digit keeps the value from overflowing: it reaches at most 1,000,000 * 10 +
    // 9 before it is cut back. "007" gives 7, and a word of thirty nines gives 1,000,000.
    if (value > kNumberCap) value = kNumberCap;
  }
  return value;
}

// ReadMoves calls this just for a move that Check refused, so kNone does not come here. With
// asserts compiled out it would give kBadLine.
GameFileFault FaultOf(MoveFault fault) {
  switch (fault) {
    case MoveFault::kNotAPit:
      return GameFileFault::kNotAPit;
    case MoveFault::kAfterEnd:
      return GameFileFault::kAfterEnd;
    case MoveFault::kWrongSide:
      return GameFileFault::kWrongSide;
    case MoveFault::kEmptyPit:
      return GameFileFault::kEmptyPit;
    case MoveFault::kNone:
      break;
  }
  assert(false && "a move without fault has no file fault");
  return GameFileFault::kBadLine;
}

// Reads the lines of one file in order, stopping at the first fault.
class Reader {
 public:
  GameFileReading Read(std::string_view bytes) {
    if (bytes.size() > kMaxGameFileSize) return GameFileError{GameFileFault::kTooLarge};
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
      bytes.remove_prefix(kByteOrderMark.size());
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      std::string_view line = bytes.substr(0, end);
      // Without an LF, `end` is npos: the line above took all the rest, and adding 1 to npos would
      // wrap to 0 and loop for ever. A final LF leaves nothing behind it, so it adds no empty line
      // to the count.
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      // Counted before any check, blank and '#' lines included, so that Fault reports the line
      // number an editor shows.
      ++m_nLine;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Comes before ReadLine skips comments, so a '#' line with bad bytes refuses the file too.
      if (!IsText(line)) return Fault(GameFileFault::kNotText);
      if (std::optional<GameFileError> error = ReadLine(Words(line))) return *error;
    }
    // Reached by an empty file or one of blank and '#' lines alone.
    if (!m_bHeader) return GameFileError{GameFileFault::kNotAGame};
    // A member is not moved from on return by itself; the explicit move spares a copy and leaves
    // this Reader spent.
    return std::move(m_game);
  }

 private:
  GameFileError Fault(GameFileFault fault, int move = 0, int pit = -1) const {
    return GameFileError{fault, m_nLine, move, pit};
  }

  std::optional<GameFileError> ReadLine(const std::vector<std::string_view>& words) {
    // The order matters: front() needs the non-empty list that the first test ensures.
    if (words.empty() || words[0].front() == '#') return std::nullopt;
    const bool header =
        words.size() >= 2 && words[0] == kFormatName[0] && words[1] == kFormatName[1];
    if (!m_bHeader) {
      if (!header || words.size() < 3) return Fault(GameFileFault::kNotAGame);
      const std::optional<long> version = Number(words[2]);
      if (!version) return Fault(GameFileFault::kNotAGame);
      // A later version may say more on its first line; this one says no more.
      if (*version > kGameFileVersion) return Fault(GameFileFault::kLaterVersion);
      // Version 0 and extra words end here. "Tirsu game 1 x" is no game, while "Tirsu game 2 x"
      // was already refused above as a later version.
      if (*version != kGameFileVersion || words.size() != 3) return Fault(GameFileFault::kNotAGame);
      m_bHeader = true;
      return std::nullopt;
    }
    // The first two words suffice, so "Tirsu game" without a number also counts as a repeated
    // header.
    if (header) return Fault(GameFileFault::kRepeatedLine);
    if (words[0] == kLevelWord) return ReadLevel(words);
    if (words[0] == kMovesWord) return ReadMoves(words);
    return Fault(GameFileFault::kBadLine);
  }

  std::optional<GameFileError> ReadLevel(const std::vector<std::string_view>& words) {
    if (m_game.level) return Fault(GameFileFault::kRepeatedLine);
    // A missing or additional word is treated like a bad number: "level" and "level 4 5" both give
    // kBadLevel. The range test then makes the narrowing cast below lossless.
    const std::optional<long> level = words.size() == 2 ? Number(words[1]) : std::nullopt;
    if (!level || *level < kMinDepth || *level > kMaxDepth) return Fault(GameFileFault::kBadLevel);
    m_game.level = static_cast<std::int16_t>(*level);
    return std::nullopt;
  }

  std::optional<GameFileError> ReadMoves(const std::vector<std::string_view>& words) {
    // A flag of its own is needed because `moves` alone leaves the record empty, and a second such
    // line must still be refused.
    if (m_bMoves) return Fault(GameFileFault::kRepeatedLine);
    m_bMoves = true;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const int move = static_cast<int>(m_game.record.Size()) + 1;
      const std::optional<long> number = Number(words[i]);
      // Number accepts no sign, so its value is never negative and the upper bound is enough. The
      // error's pit stays -1, since the word names none: "moves 2 12" reports move 2 without a
      // pit.
      if (!number || *number >= kPitCount) return Fault(GameFileFault::kNotAPit, move);
      const auto pit = static_cast<std::int16_t>(*number);
      // Check sees the record with the earlier moves of the line already played, so it must run
      // before Play, move by move; checking the whole line first would judge later moves by the
      // wrong position.
      const MoveFault fault = m_game.record.Check(pit);
      if (fault != MoveFault::kNone) return Fault(FaultOf(fault), move, pit);
      m_game.record.Play(pit);
    }
    return std::nullopt;
  }

  SavedGame m_game;
  int m_nLine = 0;
  bool m_bHeader = false;
  bool m_bMoves = false;
};

TextId ReasonText(GameFileFault fault) {
  switch (fault) {
    case GameFileFault::kUnreadable:
      return TextId::kBoxUnreadable;
    case GameFileFault::kNoSuchFile:
      return TextId::kBoxNoSuchFile;
    case GameFileFault::kFolder:
      return TextId::kBoxFolder;
    case GameFileFault::kNotAFile:
      return TextId::kBoxNotAFile;
    case GameFileFault::kNotPermitted:
      return TextId::kBoxReadDenied;
    case GameFileFault::kTooLarge:
      return TextId::kBoxTooLarge;
    case GameFileFault::kNotText:
      return TextId::kBoxNotText;
    case GameFileFault::kNotAGame:
      return TextId::kBoxNotAGame;
    case GameFileFault::kLaterVersion:
      return TextId::kBoxLaterVersion;
    case GameFileFault::kBadLine:
      return TextId::kBoxBadLine;
    case GameFileFault::kBadLevel:
      return TextId::kBoxBadLevel;
    case GameFileFault::kRepeatedLine:
      return TextId::kBoxRepeatedLine;
    case GameFileFault::kNotAPit:
      return TextId::kBoxNotAPit;
    case GameFileFault::kEmptyPit:
      return TextId::kBoxEmptyPit;
    case GameFileFault::kWrongSide:
      return TextId::kBoxWrongSide;
    case GameFileFault::kAfterEnd:
      return TextId::kBoxAfterEnd;
  }
  // The switch has no default, so a new fault needs its case here; without one it would trip the
  // assert, or read as unreadable when asserts are off.
  assert(false && "every fault has its text");
  return TextId::kBoxUnreadable;
}

// A name longer than the system allows is no file; the other faults of a write do not
// come from a read.
GameFileFault ReadFault(FileFault fault) {
  switch (fault) {
    case FileFault::kMissing:
    case FileFault::kNameTooLong:
      return GameFileFault::kNoSuchFile;
    case FileFault::kFolder:
      return GameFileFault::kFolder;
    case FileFault::kNotAFile:
      return GameFileFault::kNotAFile;
    case FileFault::kNotPermitted:
      return GameFileFault::kNotPermitted;
    case FileFault::kOther:
    case FileFault::kReadOnlyDisk:
    case FileFault::kDiskFull:
      break;
  }
  return GameFileFault::kUnreadable;
}

// The same fault can need other words than in reading: kMissing means here that the folder is
// absent, and kNotPermitted speaks of writing.
TextId SaveReasonText(FileFault fault) {
  switch (fault) {
    case FileFault::kMissing:
      return TextId::kBoxNoFolder;
    case FileFault::kFolder:
      return TextId::kBoxFolder;
    case FileFault::kNotAFile:
      return TextId::kBoxNotAFile;
    case FileFault::kNotPermitted:
      return TextId::kBoxWriteDenied;
    case FileFault::kReadOnlyDisk:
      return TextId::kBoxReadOnlyDisk;
    case FileFault::kDiskFull:
      return TextId::kBoxDiskFull;
    case FileFault::kNameTooLong:
      return TextId::kBoxNameTooLong;
    case FileFault::kOther:
      break;
  }
  return TextId::kBoxUnwritable;
}

}  // namespace

// A fresh Reader for each call, because its flags, line count and game belong to a single file.
GameFileReading ReadGameFile(std::string_view bytes) { return Reader().Read(bytes); }

GameFileReading ReadGameFileAt(const std::string& path) {
  // The extra byte reveals an oversized file: 65,537 bytes read make Read answer kTooLarge,
  // whereas a read cut at 65,536 could pass as a complete, shorter game.
  const std::variant<std::string, FileFailure> read = ReadWholeFile(path, kMaxGameFileSize + 1);
  if (const auto* failure = std::get_if<FileFailure>(&read))
    return GameFileError{ReadFault(failure->fault)};
  return ReadGameFile(std::get<std::string>(read));
}

std::string WriteGameFile(const SavedGame& game) {
  // The format has no place for a starting board, so a game begun from another position would be
  // replayed from the wrong one.
  assert(game.record.Start() == InitialPosition());
  std::string bytes;
  // The blank goes before each number, so a game without moves ends in "moves" with no trailing
  // blank. Level 12 with moves 2 and 8 gives the lines "Tirsu game 1", "level 12" and "moves 2 8".
  const auto number = [&bytes](int value) {
    bytes += ' ';
    bytes += std::to_string(value);
  };
  bytes += kFormatName[0];
  bytes += ' ';
  bytes += kFormatName[1];
  number(kGameFileVersion);
  bytes += '\n';
  if (game.level) {
    assert(*game.level >= kMinDepth && *game.level <= kMaxDepth);
    bytes += kLevelWord;
    number(*game.level);
    bytes += '\n';
  }
  bytes += kMovesWord;
  for (const std::int16_t pit : game.record.Moves()) number(pit);
  bytes += '\n';
  return bytes;
}

namespace {

// The second line of a refusal: the fault, its line, its move and its pit, and the
// limits the file broke.
std::string ReasonLine(const GameFileError& error) {
  const std::string line = std::to_string(error.line);
  const std::string move = std::to_string(error.move);
  const std::string pit = std::to_string(error.pit);
  // The guard is needed because PitAsKnown asserts its range, and -1 is the normal value for a
  // fault without a pit.
  const std::string known = error.pit >= 0 && error.pit < kPitCount ? PitAsKnown(error.pit) : "";
  // The limits a file must keep, as the rules and the format state them.
  const std::string lowestLevel = std::to_string(kMinDepth);
  const std::string highestLevel = std::to_string(kMaxDepth);
  const std::string highestPit = std::to_string(kPitCount - 1);
  const std::string sizeKB = std::to_string(kMaxGameFileSize / 1024);
  // All the values are passed whatever the fault, in one fixed order; keep that order when adding
  // a value, and add it at the end.
  return Substitute(FetchText(ReasonText(error.fault)),
                    {line, move, pit, known, lowestLevel, highestLevel, highestPit, sizeKB});
}

}  // namespace

// The name is filled into the first line alone, before the reason is joined to it.
std::string GameFileMessage(const GameFileError& error, std::string_view fileName) {
  return Substitute(FetchText(TextId::kBoxOpenFailed), {fileName}) + "\n" + ReasonLine(error);
}

std::string ResumeFailedMessage(const GameFileError& error, std::string_view path) {
  return Substitute(FetchText(TextId::kBoxResumeFailed), {path}) + "\n" + ReasonLine(error);
}

std::string PitAsKnown(int pit) {
  assert(pit >= 0 && pit < kPitCount);
  // Row 0 is the player's. Pit 8 lies in the other row and becomes the computer's pit 3, as that
  // row counts from pit 6.
  const TextId text = RowOf(pit) == 0 ? TextId::kBoxYourPit : TextId::kBoxComputersPit;
  return Substitute(FetchText(text), {std::to_string(NumberInRow(pit))});
}

std::string SaveFailedMessage(FileFault fault, std::string_view fileName) {
  return Substitute(FetchText(TextId::kBoxSaveFailed), {fileName}) + "\n" +
         FetchText(SaveReasonText(fault));
}

}  // namespace tirsu
