#pragma once
// Command line of tirsu-search:
//   [--literal] [--stats] [--threads N] [--hash MB] DEPTH SIDE P0 .. P11 S0 S1,
//   or --help (-h), or --version.

#include <string>
#include <vector>

#include "engine/position.h"

namespace tirsu {

struct SearchCommand {
  bool help = false;      // --help or -h: the usage text, nothing else
  bool version = false;   // --version: the version, nothing else
  bool literal = false;   // run the reference search instead of the fast one
  bool stats = false;     // nodes and seconds on stderr
  int threads = 0;        // threads of the fast search; 0: one per usable CPU
  int hashMegabytes = 0;  // memory of the fast search; 0: its default
  int depth = 0;
  int side = 0;
  Position position;
};

// Parses the arguments after the program name. On failure returns false and puts a
// one-line reason (without newline) into `error`. With --help (or -h) anywhere, or else
// --version, the other arguments are not looked at.
bool ParseSearchCommand(const std::vector<std::string>& args, SearchCommand& command,
                        std::string& error);

// Whether the position of a parsed command is one a game can hold: at most 48 seeds in
// the pits and stores together. If not, false and a one-line reason in `error`.
bool CheckSeedTotal(const SearchCommand& command, std::string& error);

// What --help prints, and --version.
std::string UsageText();
std::string VersionText();

}  // namespace tirsu
