#pragma once
// The computer player's search exactly as the game has always played it: depth-first
// minimax with one bound per node, fixed move order, no memory between nodes. It is
// slow at the higher levels; it stays as the reference that any faster search must
// agree with, pit for pit and score for score.

#include <cstdint>

#include "engine/position.h"
#include "engine/score.h"
#include "engine/search.h"

namespace tirsu {

class LiteralSearch {
 public:
  // Chooses the pit for `side` (0 = Player, 1 = Computer) looking `depth` plies ahead
  // (1..20). The Player's search runs on the mirrored position, as if it were the
  // Computer's, and its pit is shifted back by 6 (so no move gives -7).
  SearchResult FindBestMove(const Position& shown, int side, int depth, const RootStep& step = {});

 private:
  std::int16_t SearchNode(const std::int16_t* parentPits, const std::int16_t* parentStores,
                          std::int16_t bound);
  bool ApplyMove(int pit, std::int16_t* pits, std::int16_t* stores);

  std::int16_t m_nDepth = 1;
  std::int16_t m_nPly = 1;   // ply of the move being examined; the root's own moves are ply 1
  std::int16_t m_nSide = 1;  // the side whose move is being applied
  std::int16_t m_nLastScore = 0;
  std::uint64_t m_nodes = 0;

  // Level 0 is the position searched (mirrored for the Player); the move examined at
  // ply p is applied on level p, a copy of level p - 1.
  std::int16_t m_levelPits[kMaxDepth + 1][kPitCount] = {};
  std::int16_t m_levelStores[kMaxDepth + 1][2] = {};
};

}  // namespace tirsu
