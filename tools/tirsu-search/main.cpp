// tirsu-search: the computer player's choice for one position, for scripts and analysis.
//   tirsu-search [--literal] [--stats] DEPTH SIDE P0 P1 ... P11 S0 S1
// prints "PIT SCORE" and exits 0; bad arguments give one line on stderr and exit 2.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/literal_search.h"
#include "tools/tirsu-search/args.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  tirsu::SearchCommand command;
  std::string error;
  if (!tirsu::ParseSearchCommand(args, command, error)) {
    std::fprintf(stderr, "tirsu-search: %s\n", error.c_str());
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  tirsu::LiteralSearch search;
  const tirsu::SearchResult result = search.FindBestMove(command.position, command.side, command.depth);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::printf("%d %d\n", result.pit, result.score);
  if (command.stats) {
    std::fprintf(stderr, "nodes %llu seconds %.3f\n",
                 static_cast<unsigned long long>(result.nodes), elapsed.count());
  }
  return 0;
}
