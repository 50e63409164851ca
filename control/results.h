#pragma once
// The results of the games played against the computer, counted at each level: won,
// lost or even, from the user's side of the board.
//
// A game counts once, at the first end it reaches: a winner, or the end with 43 seeds
// stored. A game left before its end, one stalled without a move, and one in which
// the computer played the Player's row (Auto) or the user the Computer's (Manual) do
// not count; nor does a game end again after moves were taken back. A game opened
// from a file or resumed counts as a game begun there.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/game.h"
#include "control/game_record.h"
#include "engine/rules.h"

namespace tirsu {

enum class GameResult { kWon, kLost, kEven };

struct LevelResults {
  int won = 0;
  int lost = 0;
  int even = 0;

  bool IsEmpty() const { return won == 0 && lost == 0 && even == 0; }
  friend bool operator==(const LevelResults&, const LevelResults&) = default;
};

// The user's result of a game that ended in `outcome` (not kGoingOn).
GameResult ResultOf(Outcome outcome);

// The results at each depth 1..20.
class ResultsTable {
 public:
  void Add(std::int16_t depth, GameResult result);
  const LevelResults& At(std::int16_t depth) const;
  bool IsEmpty() const;
  void Clear() { m_levels = {}; }

  // As the settings keep it: "depth:won,lost,even" for each depth with a result,
  // separated by ';' ("4:3,1,0;12:0,2,1"); empty for none.
  std::string ToText() const;
  // Reads what ToText wrote. Whatever is not of that form (a depth out of 1..20, a
  // count that is not a number as ToText writes one or is too large, a depth given
  // twice) is left out, and the rest is kept.
  static ResultsTable FromText(std::string_view text);

  friend bool operator==(const ResultsTable&, const ResultsTable&) = default;

 private:
  std::array<LevelResults, kMaxDepth + 1> m_levels{};  // index = depth, 0 unused
};

// Follows the game on show and says when one ends that counts.
class ResultsCounter {
 public:
  // New game, a game opened or resumed: a game begins that has not been counted.
  void OnGameBegun();
  // The game's record has changed: a game begins at New game, Open and Resume.
  void OnRecordChanged(RecordChange change);
  // A move has started with automatic and manual play as given.
  void OnMoveStarted(bool autoPlay, bool manual);
  // A move has ended in `outcome`: the result to count, when the game ends now and
  // counts.
  std::optional<GameResult> OnMoveFinished(Outcome outcome);

 private:
  bool m_bCounted = false;   // this game has been counted
  bool m_bExcluded = false;  // the computer or the user played the other's row
};

}  // namespace tirsu
