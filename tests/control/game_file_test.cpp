// Saved games: what the reader accepts and how it writes it back, what it refuses
// with which line and move, and the messages that say so.

#include "control/game_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tests/child_process.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

// Drives ReadGameFile and WriteGameFile mostly on bytes held in memory. Two tables feed the
// parameterised tests: accepted texts are read, written and read again, while refused ones must
// yield one exact GameFileError. Games played at random then make the round trip, and one finished
// game gets a move too many. The last tests turn faults and pits into messages, first in English
// and then from a catalogue written into a CatalogueDir, and read real files through
// ReadGameFileAt.
std::vector<std::int16_t> MovesOf(const GameRecord& record) {
  return {record.Moves().begin(), record.Moves().end()};
}

// Points into `reading`, and is null when the file was refused. The reading must outlive the
// pointer, so the tests keep it in a named variable instead of passing a temporary.
const SavedGame* Accepted(const GameFileReading& reading) {
  return std::get_if<SavedGame>(&reading);
}

// Text for failed assertions only. The fault appears as its enumerator's number, to be looked up
// in GameFileFault.
std::string Describe(const GameFileReading& reading) {
  if (const auto* error = std::get_if<GameFileError>(&reading)) {
    return "refused: fault " + std::to_string(static_cast<int>(error->fault)) + " line " +
           std::to_string(error->line) + " move " + std::to_string(error->move) + " pit " +
           std::to_string(error->pit);
  }
  return "accepted";
}

// `written` is input as well as expectation: the test reads it back and wants the same moves and
// level from it.
struct AcceptCase {
  const char* name;
  std::string bytes;
  std::string written;  // the normalised bytes
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const AcceptCase& c, std::ostream* out) { *out << c.name; }

class GameFileAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(GameFileAccepts, AndWritesBackTheNormalisedBytes) {
  const AcceptCase& c = GetParam();
  const GameFileReading reading = ReadGameFile(c.bytes);
  const SavedGame* game = Accepted(reading);
  // ASSERT, not EXPECT, since the lines below dereference `game`.
  ASSERT_NE(game, nullptr) << Describe(reading);
  EXPECT_EQ(WriteGameFile(*game), c.written);

  // Reading the expected text again shows that normalising changes only the form: an expectation
  // that lost a move or the level would fail here.
  const GameFileReading again = ReadGameFile(c.written);
  ASSERT_NE(Accepted(again), nullptr) << Describe(again);
  EXPECT_EQ(MovesOf(Accepted(again)->record), MovesOf(game->record));
  EXPECT_EQ(Accepted(again)->level, game->level);
}

// The UTF-8 byte order mark. The reader accepts it at the head of a file, and the writer does not
// put it back.
const std::string kBom = "\xEF\xBB\xBF";

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, hence N - 1. Building the string from a plain pointer
  // would stop at the first NUL: the Utf16 case would shrink to its first three bytes.
  return std::string(literal, N - 1);
}

// A file of exactly `size` bytes: the game, then a comment that fills it up.
std::string PaddedTo(std::size_t size) {
  // These lines take 22 bytes and the closing newline one more, so a size of 100 gets 77 'x'. A
  // size below 23 would wrap the unsigned subtraction round to a huge count.
  std::string bytes = "Tirsu game 1\nmoves 2\n#";
  bytes.append(size - bytes.size() - 1, 'x');
  return bytes + "\n";
}

// What the writer settles: level before moves, numbers without leading zeros (08 is decimal 8),
// comments and blank lines gone, and a `moves` line even for an empty game. A level that was not
// given stays absent. A lone CR is taken at the very end of the file, though the other table
// refuses one inside a line. The names become part of the test names, so each must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameFileAccepts,
    ::testing::Values(
        AcceptCase{"AsWritten", "Tirsu game 1\nlevel 12\nmoves 2 8 3 11 0 7\n",
                   "Tirsu game 1\nlevel 12\nmoves 2 8 3 11 0 7\n"},
        AcceptCase{"ByteOrderMarkCrLfBlanksCommentsAndLeadingZeros",
                   kBom + "# kept for later\r\n\r\n  Tirsu \tgame 1  \r\n\tlevel\t04\r\n" +
                       "   # a note\r\nmoves  2 08\t \r\n\r\n",
                   "Tirsu game 1\nlevel 4\nmoves 2 8\n"},
        AcceptCase{"CommentInAnyUtf8", "# partie de Noël, 3 coups\nTirsu game 1\nmoves 2 8 0\n",
                   "Tirsu game 1\nmoves 2 8 0\n"},
        AcceptCase{"NoLevel", "Tirsu game 1\nmoves 5\n", "Tirsu game 1\nmoves 5\n"},
        AcceptCase{"NoMovesLineIsAnEmptyGame", "Tirsu game 1\nlevel 20",
                   "Tirsu game 1\nlevel 20\nmoves\n"},
        AcceptCase{"HeaderAlone", "Tirsu game 1", "Tirsu game 1\nmoves\n"},
        AcceptCase{"MovesAlone", "Tirsu game 1\nmoves\n", "Tirsu game 1\nmoves\n"},
        AcceptCase{"LevelAfterTheMoves", "Tirsu game 1\nmoves 2\nlevel 1\n",
                   "Tirsu game 1\nlevel 1\nmoves 2\n"},
        AcceptCase{"ComputerFirst", "Tirsu game 1\nmoves 9 0 6\n", "Tirsu game 1\nmoves 9 0 6\n"},
        AcceptCase{"LastLineEndedByCrOnly", "Tirsu game 1\r\nmoves 4\r", "Tirsu game 1\nmoves 4\n"},
        AcceptCase{"Exactly64KB", PaddedTo(kMaxGameFileSize), "Tirsu game 1\nmoves 2\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// `error` is filled in the order fault, line, move, pit. Fields left out keep their defaults, and
// the error is compared as a whole.
struct RefuseCase {
  const char* name;
  std::string bytes;
  GameFileError error;
};

void PrintTo(const RefuseCase& c, std::ostream* out) { *out << c.name; }

class GameFileRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(GameFileRefuses, WithItsFirstFault) {
  const RefuseCase& c = GetParam();
  const GameFileReading reading = ReadGameFile(c.bytes);
  const auto* error = std::get_if<GameFileError>(&reading);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(*error, c.error) << Describe(reading);
}

using enum GameFileFault;

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFileRefuses,
    ::testing::Values(
        RefuseCase{"LargerThan64KB", PaddedTo(kMaxGameFileSize + 1), {kTooLarge}},
        RefuseCase{"Empty", "", {kNotAGame}},
        RefuseCase{"OnlyCommentsAndBlanks", "# nothing\n\n  \n", {kNotAGame}},
        RefuseCase{"OtherText", "Shopping list\nmilk\n", {kNotAGame, 1}},
        RefuseCase{"HeaderInOtherCase", "tirsu game 1\n", {kNotAGame, 1}},
        RefuseCase{"HeaderWithoutVersion", "# a\nTirsu game\n", {kNotAGame, 2}},
        RefuseCase{"VersionZero", "Tirsu game 0\n", {kNotAGame, 1}},
        RefuseCase{"VersionNotANumber", "Tirsu game 1a\n", {kNotAGame, 1}},
        RefuseCase{"HeaderSaysMore", "Tirsu game 1 extra\n", {kNotAGame, 1}},
        RefuseCase{"LevelBeforeTheHeader", "level 3\nTirsu game 1\n", {kNotAGame, 1}},
        RefuseCase{"LaterVersion", "Tirsu game 2\nboard 4 4 4\nmoves 99\n", {kLaterVersion, 1}},
        RefuseCase{"LaterVersionSayingMore", "Tirsu game 3 compact\n", {kLaterVersion, 1}},
        RefuseCase{"HugeVersion", "Tirsu game 99999999999999999999\n", {kLaterVersion, 1}},
        RefuseCase{"Picture", Bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"), {kNotText, 1}},
        RefuseCase{"Utf16", Bytes("\xFF\xFET\0i\0r\0s\0u\0"), {kNotText, 1}},
        RefuseCase{"NulInAComment", Bytes("Tirsu game 1\n# a\0b\n"), {kNotText, 2}},
        RefuseCase{"Latin1InAComment", "Tirsu game 1\nmoves 2\n# No\xEBl\n", {kNotText, 3}},
        RefuseCase{"OverlongSlash", "Tirsu game 1\n\xC0\xAF\n", {kNotText, 2}},
        RefuseCase{"Surrogate", "Tirsu game 1\n# \xED\xA0\x80\n", {kNotText, 2}},
        RefuseCase{"AboveUnicode", "Tirsu game 1\n# \xF4\x90\x80\x80\n", {kNotText, 2}},
        RefuseCase{"CutSequence", "Tirsu game 1\n# \xE2\x82", {kNotText, 2}},
        RefuseCase{"CrInsideALine", "Tirsu game 1\nmoves 2\r8\n", {kNotText, 2}},
        RefuseCase{"Escape", "Tirsu game 1\nmoves 2 \x1B[8\n", {kNotText, 2}},
        RefuseCase{"UnknownLine", "Tirsu game 1\nboard 4 4\n", {kBadLine, 2}},
        RefuseCase{"KeywordInOtherCase", "Tirsu game 1\nMoves 2\n", {kBadLine, 2}},
        RefuseCase{"KeywordRunOn", "Tirsu game 1\nmoves2\n", {kBadLine, 2}},
        RefuseCase{"SecondHeader", "Tirsu game 1\nmoves 2\nTirsu game 1\n", {kRepeatedLine, 3}},
        RefuseCase{"SecondLevel", "Tirsu game 1\nlevel 3\nlevel 3\n", {kRepeatedLine, 3}},
        RefuseCase{"SecondMoves", "Tirsu game 1\nmoves 2\n\nmoves 8\n", {kRepeatedLine, 4}},
        RefuseCase{"LevelZero", "Tirsu game 1\nlevel 0\n", {kBadLevel, 2}},
        RefuseCase{"LevelAbove20", "Tirsu game 1\nlevel 21\n", {kBadLevel, 2}},
        RefuseCase{
            "LevelHuge", "Tirsu game 1\nlevel 000000000000000000099999999999\n", {kBadLevel, 2}},
        RefuseCase{"LevelNegative", "Tirsu game 1\nlevel -4\n", {kBadLevel, 2}},
        RefuseCase{"LevelMissing", "Tirsu game 1\nlevel\n", {kBadLevel, 2}},
        RefuseCase{"LevelTwice", "Tirsu game 1\nlevel 4 8\n", {kBadLevel, 2}},
        RefuseCase{"PitAbove11", "Tirsu game 1\nmoves 2 12\n", {kNotAPit, 2, 2}},
        RefuseCase{"NegativePit", "Tirsu game 1\nmoves -1\n", {kNotAPit, 2, 1}},
        RefuseCase{"SignedPit", "Tirsu game 1\nmoves 2 +8\n", {kNotAPit, 2, 2}},
        RefuseCase{"WordAsPit", "Tirsu game 1\n# c\nmoves 2 8 three\n", {kNotAPit, 3, 3}},
        RefuseCase{"CommaBetweenPits", "Tirsu game 1\nmoves 2,8\n", {kNotAPit, 2, 1}},
        RefuseCase{"SameSideTwice", "Tirsu game 1\nmoves 2 3\n", {kWrongSide, 2, 2, 3}},
        RefuseCase{"PitJustEmptied", "Tirsu game 1\nmoves 2 8 2\n", {kEmptyPit, 2, 3, 2}},
        // The first fault from the top: the bad level comes before the bad move.
        RefuseCase{"FirstFaultWins", "Tirsu game 1\nlevel 30\nmoves 2 2\n", {kBadLevel, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

// A whole game, drawn from `seed`, played until it is over (or `limit` moves).
GameRecord FinishedGame(std::uint32_t seed, int limit = 2000) {
  // The engine's numbers are fixed by the standard, but the distribution's use of them is not: one
  // seed may play different games under different libraries. Tests should not rely on a particular
  // game.
  std::mt19937 random(seed);
  GameRecord record;
  // The limit stops a game that never ends, so the record returned may be unfinished; callers that
  // need an ending must ask IsOver.
  while (!record.IsOver() && static_cast<int>(record.Size()) < limit) {
    std::vector<std::int16_t> legal;
    for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
      // The record itself judges each pit, so no rule of the game is repeated here.
      if (record.Check(pit) == MoveFault::kNone) legal.push_back(pit);
    }
    // With no legal pit, size() - 1 below would wrap round and the draw would index past the
    // vector.
    if (legal.empty()) break;
    record.Play(legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
  }
  return record;
}

TEST(GameFile, WholeGamesComeBackMoveForMove) {
  int finished = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // Seeds 1 to 40 give each level from 1 to 20 twice: seed 19 gives 20, seed 20 gives 1.
    SavedGame game{static_cast<std::int16_t>(seed % 20 + 1), FinishedGame(seed)};
    finished += game.record.IsOver() ? 1 : 0;
    const std::string bytes = WriteGameFile(game);
    const GameFileReading reading = ReadGameFile(bytes);
    const SavedGame* back = Accepted(reading);
    ASSERT_NE(back, nullptr) << Describe(reading) << "\n" << bytes;
    EXPECT_EQ(MovesOf(back->record), MovesOf(game.record));
    EXPECT_EQ(back->record.Current(), game.record.Current());
    EXPECT_EQ(back->level, game.level);
    // Writing the game read back must give identical bytes, so the written form is stable.
    EXPECT_EQ(WriteGameFile(*back), bytes);
  }
  // Guards the test itself: if most games merely ran into the move limit, endings would hardly be
  // covered.
  EXPECT_GT(finished, 30);
}

TEST(GameFile, NoMoveAfterTheEnd) {
  GameRecord record = FinishedGame(1);
  // Seed 1 may not reach an end within the limit, so further seeds are tried until one does.
  for (std::uint32_t seed = 2; !record.IsOver() && seed < 100; ++seed) record = FinishedGame(seed);
  ASSERT_TRUE(record.IsOver());
  std::string bytes = WriteGameFile(SavedGame{std::nullopt, record});
  // The final newline is taken off so that the extra pit joins the same `moves` line.
  bytes.pop_back();
  bytes += " 0\n";
  const GameFileReading reading = ReadGameFile(bytes);
  const auto* error = std::get_if<GameFileError>(&reading);
  ASSERT_NE(error, nullptr);
  // The fault is placed at the added move, one past those recorded, with the pit it named.
  EXPECT_EQ(*error, (GameFileError{kAfterEnd, 2, static_cast<int>(record.Size()) + 1, 0}));
}

TEST(GameFile, MessagesNameTheFileTheLineAndTheMove) {
  CatalogueDir dir;
  EXPECT_EQ(GameFileMessage({kEmptyPit, 4, 3, 2}, "partie.tirsu"),
            "The game \u201Cpartie.tirsu\u201D cannot be opened.\n"
            "Line 4, move 3: pit 2 (your pit 3) is empty.");
  // Pit 8 is the computer's third, counted from pit 6: 8 - 6 + 1 = 3.
  EXPECT_EQ(GameFileMessage({kWrongSide, 2, 2, 8}, "partie.tirsu"),
            "The game \u201Cpartie.tirsu\u201D cannot be opened.\n"
            "Line 2, move 2: pit 8 (the computer's pit 3) is not on the side to move.");
  EXPECT_EQ(GameFileMessage({kTooLarge}, "big.tirsu"),
            "The game \u201Cbig.tirsu\u201D cannot be opened.\nThe file is larger than 64 KB.");
  // The name is put in as it is, a '%' of its own included; quoted, a name of one
  // blank shows as one.
  EXPECT_EQ(GameFileMessage({kBadLine, 7}, "100%2.tirsu"),
            "The game \u201C100%2.tirsu\u201D cannot be opened.\nLine 7 is not understood.");
  EXPECT_EQ(GameFileMessage({kNoSuchFile}, " "),
            "The game \u201C \u201D cannot be opened.\nThe file does not exist.");
  EXPECT_EQ(SaveFailedMessage(FileFault::kDiskFull, "a.tirsu"),
            "The game cannot be saved in \u201Ca.tirsu\u201D.\nThe disk is full.");

  // Every fault has its own words, and so has every reason a save fails.
  std::set<std::string> messages;
  // Walks the enumerators by number, relying on kAfterEnd being the last and on no gaps. A fault
  // added after it would go unchecked. Two faults sharing the same words would leave the set one
  // short.
  for (int fault = 0; fault <= static_cast<int>(kAfterEnd); ++fault) {
    messages.insert(GameFileMessage({static_cast<GameFileFault>(fault), 2, 5, 7}, "g"));
  }
  EXPECT_EQ(messages.size(), static_cast<std::size_t>(kAfterEnd) + 1);
  std::set<std::string> saves;
  // The same holds here, with kNameTooLong as the last reason.
  for (int fault = 0; fault <= static_cast<int>(FileFault::kNameTooLong); ++fault)
    saves.insert(SaveFailedMessage(static_cast<FileFault>(fault), "g"));
  EXPECT_EQ(saves.size(), static_cast<std::size_t>(FileFault::kNameTooLong) + 1);

  // From here the catalogue supplies the words. This translation has no quotes round the name, and
  // shows the pit only by its number in the file: pit 3, which the player knows as pit 4.
  dir.Write(
      "[box]\nopen=La partie %1 ne peut pas être ouverte.\n"
      "side=Ligne %1, coup %2 : la case %3 n'est pas du camp qui doit jouer.\n");
  EXPECT_EQ(GameFileMessage({kWrongSide, 2, 2, 3}, "a.tirsu"),
            "La partie a.tirsu ne peut pas être ouverte.\n"
            "Ligne 2, coup 2 : la case 3 n'est pas du camp qui doit jouer.");
}

// The player types 1 to 6 for the pits 0 to 5 and sees the computer's row across the
// board: each side's pits are counted from its own left, the computer's from pit 6,
// above the player's pit 5.
TEST(GameFile, PitsAreNamedAsThePlayerKnowsThem) {
  CatalogueDir dir;
  const char* const names[kPitCount] = {
      "your pit 1",           "your pit 2",           "your pit 3",
      "your pit 4",           "your pit 5",           "your pit 6",
      "the computer's pit 1", "the computer's pit 2", "the computer's pit 3",
      "the computer's pit 4", "the computer's pit 5", "the computer's pit 6",
  };
  for (int pit = 0; pit < kPitCount; ++pit) {
    EXPECT_EQ(PitAsKnown(pit), names[pit]) << pit;
    const std::string message = GameFileMessage({kEmptyPit, 2, 3, pit}, "g");
    // Only the text after the first newline is compared, as the first line just names the file.
    EXPECT_EQ(message.substr(message.find('\n') + 1),
              "Line 2, move 3: pit " + std::to_string(pit) + " (" + names[pit] + ") is empty.");
  }
  // %1 receives the number within the side's own row, so pit 11 becomes 6.
  dir.Write("[box]\nyourpit=votre case %1\ntheirpit=la case %1 de l'ordinateur\n");
  EXPECT_EQ(PitAsKnown(2), "votre case 3");
  EXPECT_EQ(PitAsKnown(11), "la case 6 de l'ordinateur");
}

// A file is read only when it is an ordinary file, and refused with what the system
// says of it; then its bytes go to the reader, one more than a game may have.
TEST(GameFile, ReadFromTheFileSystemWithTheSystemsReason) {
  CatalogueDir dir;
  const std::string folder = dir.Path().string();
  // The temporary stream closes at the end of the statement, so the bytes are on file before
  // anything reads them.
  std::ofstream(folder + "/game.tirsu") << "Tirsu game 1\nmoves 2 8\n";
  // Two bytes more than a game file may have.
  std::ofstream(folder + "/huge.tirsu") << PaddedTo(kMaxGameFileSize) << "#\n";
  ASSERT_EQ(::mkfifo((folder + "/pipe.tirsu").c_str(), 0644), 0);
  std::filesystem::create_directory(folder + "/saved");

  const GameFileReading game = ReadGameFileAt(folder + "/game.tirsu");
  ASSERT_NE(Accepted(game), nullptr) << Describe(game);
  EXPECT_EQ(MovesOf(Accepted(game)->record), (std::vector<std::int16_t>{2, 8}));
  const struct {
    const char* name;
    GameFileFault fault;
  } refused[] = {
      {"missing.tirsu", kNoSuchFile}, {"saved", kFolder},
      {"pipe.tirsu", kNotAFile},      {"huge.tirsu", kTooLarge},
      {"game.tirsu/x", kNoSuchFile},
  };
  for (const auto& c : refused) {
    // Opening a pipe that has no writer would block, so each read runs in a child with a time
    // limit. An empty result equals no fault and fails the comparison.
    const std::optional<int> fault = RunInChild(
        [&] {
          const GameFileReading reading = ReadGameFileAt(folder + "/" + c.name);
          const auto* error = std::get_if<GameFileError>(&reading);
          // 100 marks a file that was accepted. It must stay apart from the faults' numbers and,
          // like them, fit in a child's exit status.
          return error != nullptr ? static_cast<int>(error->fault) : 100;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(fault, static_cast<int>(c.fault)) << c.name;
  }
}

}  // namespace
}  // namespace tirsu::test
