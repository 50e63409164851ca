#pragma once
// The record of the game on show: the pits played since New game, in order, with the
// position each one leaves, and the moves taken back that Redo can put back.
//
// The rules never give a side two moves in a row, so the pits alone give every
// position: the first pit may be a Computer pit (PC first), and from then on the
// rows alternate. A move enters the record when its playback starts, so a move being
// played out is already the last move.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/playback.h"
#include "engine/position.h"
#include "engine/rules.h"

namespace tirsu {

// How a position stands once a move has been played out, judged in this order.
enum class Outcome {
  kGoingOn,      // the other side moves next
  kPlayerWon,    // the Player's store is above 24
  kComputerWon,  // else the Computer's store is above 24
  kEven,         // else more than 42 seeds are stored
};
Outcome OutcomeOf(const Position& position);

// Why a pit cannot be the next move of a record.
enum class MoveFault {
  kNone,
  kNotAPit,    // outside 0..11
  kAfterEnd,   // the game is over
  kWrongSide,  // a pit of the side that has just moved
  kEmptyPit,   // the pit holds no seed
};

// The sides the user plays, to which Undo goes back.
enum class UserSides {
  kPlayer,  // against the computer (also in automatic play, once Auto is off)
  kBoth,    // manual play
};

class GameRecord {
 public:
  // An empty record from `start`: the initial position after New game, or a position
  // set up by hand.
  explicit GameRecord(const Position& start = InitialPosition());

  std::span<const std::int16_t> Moves() const { return m_moves; }
  std::size_t Size() const { return m_moves.size(); }
  bool IsEmpty() const { return m_moves.empty(); }

  const Position& Start() const { return m_positions.front(); }
  const Position& Current() const { return m_positions.back(); }
  // The position after the first `count` moves (0..Size()).
  const Position& PositionAfter(std::size_t count) const;

  // The side whose turn it is: the other row than the last move's, the Player's in
  // the opening (where PC first may hand the first move to the Computer instead).
  int SideToMove() const;
  bool IsOver() const { return OutcomeOf(Current()) != Outcome::kGoingOn; }

  // Whether `pit` may be played next: a non-empty pit of the side to move (of either
  // side for the first move) while the game goes on.
  MoveFault Check(int pit) const;

  // Adds a move that Check allows; the moves taken back can no longer be put back.
  // The turn controller never starts a move after the end, but on a board set up by
  // hand the game may be over before the first move: that one is taken too.
  void Play(std::int16_t pit);

  // Takes moves back to the last position where a side the user plays is to move:
  // the last move, and then more while the side to move is one the user leaves to the
  // computer. An empty record is the opening, where the Player is to move. Returns
  // the number of moves taken back (0 for an empty record).
  std::size_t Undo(UserSides sides);
  bool CanUndo() const { return !m_moves.empty(); }

  // Puts back what the most recent Undo not yet redone took back.
  void Redo();
  bool CanRedo() const { return !m_undone.empty(); }

  // The line of the game: the moves played, then those Redo can put back, in the order
  // they were first played. A move list shows all of it.
  std::vector<std::int16_t> Line() const;
  std::size_t LineSize() const;
  // Goes to the position after the first `count` moves of the line (at most
  // LineSize()): moves taken back go as one Undo, which Redo puts back whole; moves
  // put back are Redo's, as far as `count`, and the rest of the line stays to be put
  // back.
  void GoTo(std::size_t count);

 private:
  void Append(std::int16_t pit);

  std::vector<std::int16_t> m_moves;
  std::vector<Position> m_positions;  // before the first move, then after each one
  // What each Undo took back, in the order the moves were played; the last Undo last.
  std::vector<std::vector<std::int16_t>> m_undone;
};

}  // namespace tirsu
