// tirsu-search: the computer player's choice for one position, for scripts and analysis.
//   tirsu-search [--literal] [--stats] [--threads N] [--hash MB] DEPTH SIDE P0 P1 ... P11 S0 S1
// prints "PIT SCORE" and exits 0; bad arguments give one line on stderr and exit 2.
// Without --literal the fast search answers, with N threads (0: one per CPU it may use) and MB
// megabytes of memory at most. --help tells more.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "tools/tirsu-search/args.h"

namespace {

void PrintResult(const tirsu::SearchResult& result, double seconds, bool stats) {
  std::printf("%d %d\n", result.pit, result.score);
  std::fflush(stdout);
  if (stats) {
    std::fprintf(stderr, "nodes %llu seconds %.3f\n", static_cast<unsigned long long>(result.nodes),
                 seconds);
  }
}

template <typename Search>
void Run(Search& search, const tirsu::SearchCommand& command) {
  const auto start = std::chrono::steady_clock::now();
  const tirsu::SearchResult result =
      search.FindBestMove(command.position, command.side, command.depth);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  PrintResult(result, elapsed.count(), command.stats);
  // The answer is out: the process ends here, its threads and memory left to the
  // system to take back at once. Taking them down one by one would cost more than the
  // search itself at small depths: each thread gives back its stack as it ends, which
  // makes every core still running another one of them flush its address cache.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  tirsu::SearchCommand command;
  std::string error;
  if (!tirsu::ParseSearchCommand(args, command, error)) {
    std::fprintf(stderr, "tirsu-search: %s\n", error.c_str());
    return 2;
  }
  if (command.help || command.version) {
    std::fputs((command.help ? tirsu::UsageText() : tirsu::VersionText()).c_str(), stdout);
    return 0;
  }
  if (!tirsu::CheckSeedTotal(command, error)) {
    std::fprintf(stderr, "tirsu-search: %s\n", error.c_str());
    return 2;
  }

  if (command.literal) {
    tirsu::LiteralSearch search;
    Run(search, command);
  } else {
    const std::size_t megabytes = command.hashMegabytes > 0
                                      ? static_cast<std::size_t>(command.hashMegabytes)
                                      : tirsu::TranspositionTable::kDefaultMegabytes;
    tirsu::FastSearch search(command.threads, megabytes);
    Run(search, command);
  }
  return 0;
}
