/*
 * Tests the command line of the search tool at two levels. The first tests call the parser
 * directly: it reads a depth, a side, twelve pits and two stores with options around them, and a
 * separate check then limits the total number of seeds. The later tests run the built program
 * through a shell and compare its output and exit status. Throughout, a refused command must come
 * with a one-line message and an accepted one with none.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/score.h"
#include "res/version.h"
#include "tools/tirsu-search/args.h"

namespace tirsu {
namespace {

// Only spaces separate words, and runs of them count as one. An empty line gives no words at all,
// which is how the empty command is tested.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

struct ArgsCase {
  const char* line;
  bool ok;
};

// A command needs sixteen numbers: depth 1 to 20, side 0 or 1, then fourteen counts of at most 48
// each. Numbers are plain digits, so "+4", "4e0" and "-" are refused. Zero is allowed for
// --threads but not for --hash.
TEST(SearchArgsTest, AcceptsOnlyWellFormedCommands) {
  const ArgsCase cases[] = {
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", true},
      {"--literal 20 0 4 4 4 4 4 4 4 4 4 4 4 4 0 0", true},
      {"--stats --literal 1 1 0 0 0 0 0 0 0 0 0 0 0 0 48 0", true},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 0 0", false},      // fifteen numbers
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0 0", false},  // seventeen
      {"", false},
      {"x 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4e0 0 0", false},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 +4 0 0", false},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 -", false},
      {"0 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},   // depth below 1
      {"21 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},  // depth above 20
      {"99999999999999999999 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"8 2 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"8 -1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"8 1 4 4 4 4 4 -4 4 4 4 4 4 4 0 0", false},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 49", false},
      {"8 1 49 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"--fast 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"--threads 4 --hash 16 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", true},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0 --threads 0", true},  // 0: one per usable CPU
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0 --threads", false},   // no count
      {"--threads x 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"--threads -1 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"--hash 0 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
      {"--hash 99999999 8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", false},
  };
  for (const ArgsCase& c : cases) {
    SearchCommand command;
    std::string error;
    EXPECT_EQ(ParseSearchCommand(Split(c.line), command, error), c.ok) << c.line;
    // The message is filled exactly when the command is refused, so callers may rely on either
    // sign.
    EXPECT_EQ(error.empty(), c.ok) << c.line << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// Either option wins over errors elsewhere on the line: "8 1 --help 4 x" has too few numbers and a
// stray letter, and "--bogus" is unknown, yet both commands are accepted.
TEST(SearchArgsTest, HelpOrVersionAnywhereLeavesTheRestUnread) {
  const struct {
    const char* line;
    bool help;
    bool version;
  } cases[] = {
      {"--help", true, false},
      {"-h", true, false},
      {"--version", false, true},
      {"8 1 --help 4 x", true, false},
      {"--bogus --version", false, true},
      {"--version -h", true, true},
  };
  for (const auto& c : cases) {
    SearchCommand command;
    std::string error;
    EXPECT_TRUE(ParseSearchCommand(Split(c.line), command, error)) << c.line;
    EXPECT_EQ(command.help, c.help) << c.line;
    EXPECT_EQ(command.version, c.version) << c.line;
    EXPECT_EQ(error, "") << c.line;
  }
  // An ordinary command must leave both flags unset.
  SearchCommand plain;
  std::string error;
  ASSERT_TRUE(ParseSearchCommand(Split("8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0"), plain, error));
  EXPECT_FALSE(plain.help);
  EXPECT_FALSE(plain.version);
}

// The parser limits each number by itself; the sum is left to CheckSeedTotal, which runs on a
// parsed command. Twelve fours with stores 0 and 1 therefore parse, but are refused here for
// holding 49.
TEST(SearchArgsTest, AGamesWorthOfSeedsAtMost) {
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", true},
      {"8 1 0 0 0 0 0 0 0 0 0 0 0 0 24 24", true},
      {"8 1 0 0 0 0 0 0 0 0 0 0 0 48 0 0", true},
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 1", false},  // 49
      {"8 1 0 0 0 0 0 0 0 0 0 0 0 0 48 1", false},
      {"8 1 48 48 48 48 48 48 48 48 48 48 48 48 48 48", false},
  };
  for (const auto& c : cases) {
    SearchCommand command;
    std::string error;
    ASSERT_TRUE(ParseSearchCommand(Split(c.line), command, error)) << c.line;
    EXPECT_EQ(CheckSeedTotal(command, error), c.ok) << c.line;
    EXPECT_EQ(error.empty(), c.ok) << c.line << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  SearchCommand command;
  std::string error;
  ASSERT_TRUE(ParseSearchCommand(Split("8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 3"), command, error));
  EXPECT_FALSE(CheckSeedTotal(command, error));
  // The message names the total found: 48 in the pits and 3 in a store make 51.
  EXPECT_NE(error.find("51"), std::string::npos) << error;
}

TEST(SearchArgsTest, ControlBytesOfABadArgumentAreEscapedInTheMessage) {
  // Twelve pits and two stores, so a head of depth and side completes the sixteen numbers.
  const std::vector<std::string> start(14, "4");
  const struct {
    std::vector<std::string> head;
    // A control byte is shown as \x and two hex digits, so a newline, byte 10, becomes \x0a.
    const char* shown;
  } cases[] = {
      {{"4\n", "1"}, "4\\x0a"},  // depth
      {{"21\r", "1"}, "21\\x0d"},
      {{"--x\ny", "4", "1"}, "--x\\x0ay"},  // unknown option
      {{"8", "\x01\x7f"}, "\\x01\\x7f"},    // side
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.head;
    args.insert(args.end(), start.begin(), start.end());
    SearchCommand command;
    std::string error;
    EXPECT_FALSE(ParseSearchCommand(args, command, error));
    EXPECT_NE(error.find(c.shown), std::string::npos) << error;
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed.
    for (const char byte : error) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << error;
  }
}

// A long argument is cut in the message, at the start of a character, as "...".
TEST(SearchArgsTest, ALongBadArgumentIsCutInTheMessage) {
  // Fifteen numbers complete a head of one argument; a head of two uses fourteen of them.
  const std::vector<std::string> rest(15, "4");
  // This is 61 bytes: one "x" and thirty two-byte characters. Forty bytes would split the
  // twentieth of those, so the cut falls at 39, after the "x" and nineteen whole characters.
  std::string accented = "x";
  for (int i = 0; i < 30; ++i) accented += "\xC3\xA9";  // é
  const struct {
    std::vector<std::string> head;  // the numbers of `rest` follow
    std::string shown;
  } cases[] = {
      {{std::string(100 * 1024, '9')}, "got " + std::string(40, '9') + "..."},
      {{"--" + std::string(100 * 1024, 'x')}, "'--" + std::string(38, 'x') + "...'"},
      {{"4", std::string(50, 'a')}, "'" + std::string(40, 'a') + "...'"},
      {{accented}, "'x" + accented.substr(1, 38) + "...'"},
      {{std::string(40, '7')}, "got " + std::string(40, '7')},  // up to 40 bytes, whole
      // Escaped control bytes count as they are shown.
      {{"--" + std::string(50, '\x13')},
       "'--" +
           [] {
             std::string shown;
             // Each escape takes four bytes: "--" and nine of them make 38, and a tenth would pass
             // the limit of 40.
             for (int i = 0; i < 9; ++i) shown += "\\x13";
             return shown;
           }() +
           "...'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.head;
    // The size is unsigned, so it is made signed before the subtraction that moves the iterator.
    args.insert(args.end(), rest.begin(), rest.begin() + (16 - static_cast<long>(c.head.size())));
    SearchCommand command;
    std::string error;
    EXPECT_FALSE(ParseSearchCommand(args, command, error));
    EXPECT_NE(error.find(c.shown), std::string::npos) << error;
    // The message stays short even when the argument is 100 KiB long.
    EXPECT_LT(error.size(), 120u) << error;
  }
}

TEST(SearchArgsTest, ReadsTheSearchOptions) {
  SearchCommand command;
  std::string error;
  // One option stands before the numbers and one after them. The last store must still read 14, so
  // neither an option nor its value is counted as part of the position.
  ASSERT_TRUE(ParseSearchCommand(
      Split("--threads 3 7 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 --hash 32"), command, error));
  EXPECT_EQ(command.threads, 3);
  EXPECT_EQ(command.hashMegabytes, 32);
  EXPECT_EQ(command.depth, 7);
  EXPECT_EQ(command.position.stores[1], 14);
}

TEST(SearchArgsTest, ReadsThePositionInOrder) {
  SearchCommand command;
  std::string error;
  // The counts run from 1 to 14 without repeats, so a shifted or swapped field cannot pass. They
  // add up to 105, which parsing alone accepts.
  ASSERT_TRUE(
      ParseSearchCommand(Split("--literal 7 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14"), command, error));
  EXPECT_TRUE(command.literal);
  EXPECT_FALSE(command.stats);
  // Zero is what both fields hold when their options are not given.
  EXPECT_EQ(command.threads, 0);
  EXPECT_EQ(command.hashMegabytes, 0);
  EXPECT_EQ(command.depth, 7);
  EXPECT_EQ(command.side, 0);
  for (int p = 0; p < 12; ++p) EXPECT_EQ(command.position.pits[p], p + 1);
  EXPECT_EQ(command.position.stores[0], 13);
  EXPECT_EQ(command.position.stores[1], 14);
}

struct ToolRun {
  // The exit status, or -1 if the pipe could not be opened or the command did not exit normally.
  int status;
  std::string out;
};

// `errors`: what the tool writes on stderr goes to `out` after its stdout, else nowhere.
ToolRun RunTool(const std::string& args, bool errors = false) {
  // The order of the redirections matters: stderr is first pointed at the pipe and only then is
  // stdout discarded, so `out` holds the error text alone. Reversed, both streams would be lost.
  // The line goes through a shell, which splits `args` at spaces.
  const std::string command = std::string(TIRSU_SEARCH_BINARY) + " " + args +
                              (errors ? " 2>&1 1>/dev/null" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, {}};
  if (!pipe) return run;
  // Longer lines arrive in pieces of up to 255 bytes and are joined again in `out`.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  const int status = pclose(pipe);
  // pclose returns a wait status, in which the exit code is meaningful only after a normal exit.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(SearchToolTest, PrintsOneLineAndExitsZero) {
  // Every mode must print the same answers, whatever the number of threads or size of table.
  for (const char* mode : {"", "--literal", "--threads 1 --hash 1", "--threads 3"}) {
    // From the opening no single move captures, so the stores stay level, all six pits score 256
    // and pit 11 is printed.
    EXPECT_EQ(RunTool(std::string(mode) + " 1 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0").out, "11 256\n");
    EXPECT_EQ(RunTool(std::string(mode) + " 6 1 1 2 4 4 4 4 4 4 4 4 4 2 3 4").out, "11 393\n");
    // Side 0 has no seeds in its row and so no move, which is printed as pit -7 with score 0.
    EXPECT_EQ(RunTool(std::string(mode) + " 3 0 0 0 0 0 0 0 4 4 4 4 4 4 12 12").out, "-7 0\n");
  }
  EXPECT_EQ(RunTool("1 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0").status, 0);
}

// Too few arguments, a depth past 20 and a letter among the pits share one exit status. Stderr is
// dropped by this form of RunTool, so the empty output speaks for stdout.
TEST(SearchToolTest, BadArgumentsExitTwoWithNothingOnStdout) {
  for (const char* args :
       {"", "1 1 4", "21 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", "1 1 a 4 4 4 4 4 4 4 4 4 4 4 0 0"}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
  }
}

TEST(SearchToolTest, MoreSeedsThanAGameHoldsAreRefusedInOneLine) {
  // Every number here is within its own limit; only the sum, 48 + 60 = 108, is too large.
  const char* position = "16 1 4 4 4 4 4 4 4 4 4 4 4 4 30 30";
  const ToolRun run = RunTool(position);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // One run captures one stream, so the tool is started again to read the message.
  const ToolRun message = RunTool(position, true);
  EXPECT_EQ(message.status, 2);
  EXPECT_EQ(message.out,
            "tirsu-search: the pits and stores hold 108 seeds, more than the 48 of a game\n");
}

TEST(SearchToolTest, HelpAndVersionExitZero) {
  const ToolRun help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText());
  // Help is printed even though the numbers after it are incomplete.
  EXPECT_EQ(RunTool("-h 1 2").out, UsageText());
  const ToolRun version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "tirsu-search " + std::string(res::kVersionInfo.productVersionText) + "\n");
}

TEST(SearchToolTest, HelpGivesEveryScoreTheSearchReturns) {
  // Each score a line of its own, the number first as the search defines it.
  const std::string text = UsageText();
  for (const int score :
       {kScoreWin, kScoreLoss, kScoreEven, kScoreNoMove, kScoreCutMin, kScoreCutMax}) {
    // The newline ties the number to the start of a line, and the space after it stops a score
    // from matching the front of a longer one.
    const std::string line = "\n  " + std::to_string(score) + " ";
    EXPECT_NE(text.find(line), std::string::npos) << score;
  }
  EXPECT_NE(text.find("PIT SCORE"), std::string::npos);
  EXPECT_NE(text.find(std::to_string(kScoreEven) +
                      " x (25 - the other side's store) / (25 - SIDE's store)"),
            std::string::npos);
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    // The text must end in a newline. Leaving the test here also keeps npos + 1 from wrapping to
    // 0, which would start the walk over from the first line.
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  }
}

}  // namespace
}  // namespace tirsu
