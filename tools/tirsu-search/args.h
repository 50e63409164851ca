#pragma once
// Command line of tirsu-search:
//   [--literal] [--stats] [--threads N] [--hash MB] DEPTH SIDE P0 .. P11 S0 S1.

#include <string>
#include <vector>

#include "engine/position.h"

namespace tirsu {

struct SearchCommand {
  bool literal = false;   // run the reference search instead of the fast one
  bool stats = false;     // nodes and seconds on stderr
  int threads = 0;        // threads of the fast search; 0: one per core
  int hashMegabytes = 0;  // memory of the fast search; 0: its default
  int depth = 0;
  int side = 0;
  Position position;
};

// Parses the arguments after the program name. On failure returns false and puts a
// one-line reason (without newline) into `error`.
bool ParseSearchCommand(const std::vector<std::string>& args, SearchCommand& command,
                        std::string& error);

}  // namespace tirsu
