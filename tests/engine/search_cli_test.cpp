#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tirsu-search/args.h"

namespace tirsu {
namespace {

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
      {"8 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0 --threads 0", true},  // 0: one per core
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
    EXPECT_EQ(error.empty(), c.ok) << c.line << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(SearchArgsTest, ControlBytesOfABadArgumentAreEscapedInTheMessage) {
  const std::vector<std::string> start(14, "4");
  const struct {
    std::vector<std::string> head;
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
    for (const char byte : error) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << error;
  }
}

TEST(SearchArgsTest, ReadsTheSearchOptions) {
  SearchCommand command;
  std::string error;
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
  ASSERT_TRUE(
      ParseSearchCommand(Split("--literal 7 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14"), command, error));
  EXPECT_TRUE(command.literal);
  EXPECT_FALSE(command.stats);
  EXPECT_EQ(command.threads, 0);
  EXPECT_EQ(command.hashMegabytes, 0);
  EXPECT_EQ(command.depth, 7);
  EXPECT_EQ(command.side, 0);
  for (int p = 0; p < 12; ++p) EXPECT_EQ(command.position.pits[p], p + 1);
  EXPECT_EQ(command.position.stores[0], 13);
  EXPECT_EQ(command.position.stores[1], 14);
}

struct ToolRun {
  int status;
  std::string out;
};

ToolRun RunTool(const std::string& args) {
  const std::string command = std::string(TIRSU_SEARCH_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, {}};
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(SearchToolTest, PrintsOneLineAndExitsZero) {
  for (const char* mode : {"", "--literal", "--threads 1 --hash 1", "--threads 3"}) {
    EXPECT_EQ(RunTool(std::string(mode) + " 1 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0").out, "11 256\n");
    EXPECT_EQ(RunTool(std::string(mode) + " 6 1 1 2 4 4 4 4 4 4 4 4 4 2 3 4").out, "11 393\n");
    EXPECT_EQ(RunTool(std::string(mode) + " 3 0 0 0 0 0 0 0 4 4 4 4 4 4 12 12").out, "-7 0\n");
  }
  EXPECT_EQ(RunTool("1 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0").status, 0);
}

TEST(SearchToolTest, BadArgumentsExitTwoWithNothingOnStdout) {
  for (const char* args :
       {"", "1 1 4", "21 1 4 4 4 4 4 4 4 4 4 4 4 4 0 0", "1 1 a 4 4 4 4 4 4 4 4 4 4 4 0 0"}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
  }
}

}  // namespace
}  // namespace tirsu
