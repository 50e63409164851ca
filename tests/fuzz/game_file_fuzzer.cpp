// Fuzzes the reader of saved games. An input is the bytes of a file.
//
// Every answer is checked against a plain reading of the format, done here on its own:
// a file is accepted exactly when the reading accepts it, and refused with the same
// fault, line, move and pit. The moves of an accepted file are played out seed by seed
// by a playback of its own, each checked to be a non-empty pit of the side to
// move before the end of the game, and every position of the record must be the one
// the playback leaves. An accepted game written back gives the reading's normalised
// bytes, which read back to the same game. A refusal is one message: a line naming
// the file and one line giving the fault, every placeholder filled in.
//
// The same bytes are also taken for a file's path: the name the messages show for it
// is one line of text that no character can turn around, the name itself where it is
// such text already, and it leaves a message its two lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/file_name.h"
#include "control/game_file.h"
#include "engine/position.h"

namespace {

using tirsu::GameFileError;
using tirsu::GameFileFault;
using tirsu::Position;

[[noreturn]] void Fail(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "game file fuzzer: %s; %zu bytes:", what, bytes.size());
  for (std::size_t i = 0; i < bytes.size() && i < 400; ++i)
    std::fprintf(stderr, " %02x", static_cast<unsigned char>(bytes[i]));
  std::fprintf(stderr, "\n");
  std::abort();
}

// A move played out seed by seed, written here on its own: the origin passed over,
// then every pit taken backwards from the last one while it lies on the opponent's
// row and holds 2 or 3.
class Playback {
 public:
  Position Play(Position position, std::int16_t pit) {
    const int mover = pit / 6;
    int hand = position.pits[pit];
    position.pits[pit] = 0;
    int at = pit;
    while (hand-- > 0) {
      do {
        at = (at + 1) % 12;
      } while (at == pit);
      ++position.pits[at];
    }
    while (at / 6 != mover && (position.pits[at] == 2 || position.pits[at] == 3)) {
      position.stores[mover] =
          static_cast<std::int16_t>(position.stores[mover] + position.pits[at]);
      position.pits[at] = 0;
      at = at == 0 ? 11 : at - 1;
    }
    return position;
  }
};

bool IsOver(const Position& position) {
  return position.stores[0] > 24 || position.stores[1] > 24 ||
         position.stores[0] + position.stores[1] > 42;
}

// Decodes one code point at `i`; false for anything that is not UTF-8.
bool NextCodePoint(std::string_view line, std::size_t& i, std::uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(line[i]);
  int extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1Fu;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0Fu;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07u;
    extra = 3;
  } else {
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + static_cast<std::size_t>(k) >= line.size()) return false;
    const auto next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

bool IsTextLine(std::string_view line) {
  std::size_t i = 0;
  std::uint32_t cp = 0;
  while (i < line.size()) {
    if (!NextCodePoint(line, i, cp)) return false;
    if ((cp < 0x20 && cp != '\t') || cp == 0x7F) return false;
  }
  return true;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words(1);
  for (const char c : line) {
    if (c == ' ' || c == '\t') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The digits of a number without its leading zeros ("0" for zero); empty when the
// word is not a number.
std::optional<std::string> Digits(const std::string& word) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::size_t first = word.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : word.substr(first);
}

// What the format says of `bytes`: the normalised file and its moves, or the fault.
struct Reading {
  std::optional<GameFileError> error;
  std::string normalised;
  std::vector<std::int16_t> moves;
  std::optional<int> level;
};

Reading Read(std::string_view bytes, Playback& playback) {
  Reading reading;
  const auto refuse = [&reading](GameFileFault fault, int line = 0, int move = 0, int pit = -1) {
    reading.error = GameFileError{fault, line, move, pit};
    return reading;
  };
  if (bytes.size() > 65536) return refuse(GameFileFault::kTooLarge);
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes = bytes.substr(3);

  bool header = false;
  bool movesSeen = false;
  std::string movesLine = "moves";
  Position position = tirsu::InitialPosition();
  int line = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!text.empty() && text.back() == '\r') text = text.substr(0, text.size() - 1);
    if (!IsTextLine(text)) return refuse(GameFileFault::kNotText, line);
    const std::vector<std::string> words = SplitWords(text);
    if (words.empty() || words[0][0] == '#') continue;
    const bool isHeader = words.size() > 1 && words[0] == "Tirsu" && words[1] == "game";
    if (!header) {
      const std::optional<std::string> version =
          isHeader && words.size() > 2 ? Digits(words[2]) : std::nullopt;
      if (!version || *version == "0") return refuse(GameFileFault::kNotAGame, line);
      if (*version != "1") return refuse(GameFileFault::kLaterVersion, line);
      if (words.size() != 3) return refuse(GameFileFault::kNotAGame, line);
      header = true;
    } else if (isHeader) {
      return refuse(GameFileFault::kRepeatedLine, line);
    } else if (words[0] == "level") {
      if (reading.level) return refuse(GameFileFault::kRepeatedLine, line);
      const std::optional<std::string> digits = words.size() == 2 ? Digits(words[1]) : std::nullopt;
      if (!digits || digits->size() > 2 || std::stoi(*digits) < 1 || std::stoi(*digits) > 20)
        return refuse(GameFileFault::kBadLevel, line);
      reading.level = std::stoi(*digits);
    } else if (words[0] == "moves") {
      if (movesSeen) return refuse(GameFileFault::kRepeatedLine, line);
      movesSeen = true;
      for (std::size_t k = 1; k < words.size(); ++k) {
        const int move = static_cast<int>(reading.moves.size()) + 1;
        const std::optional<std::string> digits = Digits(words[k]);
        if (!digits || digits->size() > 2 || std::stoi(*digits) > 11)
          return refuse(GameFileFault::kNotAPit, line, move);
        const int pit = std::stoi(*digits);
        if (IsOver(position)) return refuse(GameFileFault::kAfterEnd, line, move, pit);
        if (!reading.moves.empty() && pit / 6 == reading.moves.back() / 6)
          return refuse(GameFileFault::kWrongSide, line, move, pit);
        if (position.pits[pit] == 0) return refuse(GameFileFault::kEmptyPit, line, move, pit);
        position = playback.Play(position, static_cast<std::int16_t>(pit));
        reading.moves.push_back(static_cast<std::int16_t>(pit));
        movesLine += " " + *digits;
      }
    } else {
      return refuse(GameFileFault::kBadLine, line);
    }
  }
  if (!header) return refuse(GameFileFault::kNotAGame);
  reading.normalised = "Tirsu game 1\n";
  if (reading.level) reading.normalised += "level " + std::to_string(*reading.level) + "\n";
  reading.normalised += movesLine + "\n";
  return reading;
}

void CheckAccepted(const tirsu::SavedGame& game, const Reading& reading, std::string_view bytes,
                   Playback& playback) {
  const tirsu::GameRecord& record = game.record;
  if (std::vector<std::int16_t>(record.Moves().begin(), record.Moves().end()) != reading.moves)
    Fail("other moves than the reading's", bytes);
  if (game.level != (reading.level ? std::optional<std::int16_t>(*reading.level) : std::nullopt))
    Fail("another level than the reading's", bytes);
  if (record.Start() != tirsu::InitialPosition()) Fail("not from the initial position", bytes);
  for (std::size_t n = 0; n < record.Size(); ++n) {
    if (playback.Play(record.PositionAfter(n), record.Moves()[n]) != record.PositionAfter(n + 1))
      Fail("a position of the record is not the playback's", bytes);
  }
  const std::string written = tirsu::WriteGameFile(game);
  if (written != reading.normalised) Fail("written back other than normalised", bytes);
  const tirsu::GameFileReading again = tirsu::ReadGameFile(written);
  const auto* back = std::get_if<tirsu::SavedGame>(&again);
  if (back == nullptr) Fail("the written bytes are refused", bytes);
  if (tirsu::WriteGameFile(*back) != written) Fail("written twice, not the same bytes", bytes);
}

void CheckRefused(const GameFileError& error, std::string_view bytes) {
  const std::string message = tirsu::GameFileMessage(error, "game.tirsu");
  const std::size_t newline = message.find('\n');
  if (newline == std::string::npos || message.find('\n', newline + 1) != std::string::npos)
    Fail("the message is not a heading and one line", bytes);
  if (message.find("game.tirsu") >= newline) Fail("the message does not name the file", bytes);
  if (newline + 1 == message.size()) Fail("the message gives no fault", bytes);
  for (const char* placeholder : {"%1", "%2", "%3", "%4"}) {
    if (message.find(placeholder) != std::string::npos) Fail("a placeholder is left", bytes);
  }
}

// The characters that would reorder the text around them, in UTF-8.
bool HoldsDirectionControl(std::string_view text) {
  static constexpr std::string_view kControls[] = {"\xD8\x9C",     "\xE2\x80\x8E", "\xE2\x80\x8F",
                                                   "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
                                                   "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6",
                                                   "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"};
  for (const std::string_view control : kControls) {
    if (text.find(control) != std::string_view::npos) return true;
  }
  return false;
}

// One line of text, without tabs, C1 controls or direction controls.
bool IsShownAsItIs(std::string_view text) {
  if (!IsTextLine(text) || text.find('\t') != std::string_view::npos) return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\xC2' && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
  }
  return !HoldsDirectionControl(text);
}

void CheckShownName(std::string_view bytes) {
  const std::string shown = tirsu::ShownFileName(bytes);
  if (!IsShownAsItIs(shown)) Fail("a name is shown as other than one line of text", bytes);
  std::string_view last = bytes;
  while (last.size() > 1 && last.back() == '/') last.remove_suffix(1);
  const std::size_t slash = last.rfind('/');
  if (slash != std::string_view::npos && slash + 1 < last.size()) last.remove_prefix(slash + 1);
  if (IsShownAsItIs(last) && shown != last)
    Fail("a name of plain text is not shown as it is", bytes);
  const std::string message = tirsu::SaveFailedMessage(tirsu::FileFault::kDiskFull, shown);
  if (std::count(message.begin(), message.end(), '\n') != 1)
    Fail("a name changed the lines of a message", bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One engine for the whole run: it carries the search's tables, costly to make.
  static Playback playback;
  CheckShownName(bytes);
  const Reading reading = Read(bytes, playback);
  const tirsu::GameFileReading answer = tirsu::ReadGameFile(bytes);
  if (const auto* error = std::get_if<GameFileError>(&answer)) {
    if (!reading.error) Fail("refused what the reading accepts", bytes);
    if (!(*error == *reading.error)) Fail("refused with another fault than the reading's", bytes);
    CheckRefused(*error, bytes);
  } else {
    if (reading.error) Fail("accepted what the reading refuses", bytes);
    CheckAccepted(std::get<tirsu::SavedGame>(answer), reading, bytes, playback);
  }
  return 0;
}
