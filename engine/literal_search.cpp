/*
 * Picks a move by depth-first minimax over a fixed stack of board levels. FindBestMove turns the
 * position so that the searched side is side 1, tries pits 6 to 11 in order, and passes each move
 * that neither ends the game even nor reaches the last ply to SearchNode, which recurses with the
 * sides alternating. The ply and the side to move are members shared by all levels, so a node must
 * put them back before it returns.
 */
#include "engine/literal_search.h"

#include <algorithm>
#include <cstring>

namespace tirsu {

namespace {

void CopyLevel(const std::int16_t* fromPits, const std::int16_t* fromStores, std::int16_t* toPits,
               std::int16_t* toStores) {
  std::memcpy(toPits, fromPits, sizeof(std::int16_t) * kPitCount);
  toStores[0] = fromStores[0];
  toStores[1] = fromStores[1];
}

}  // namespace

bool LiteralSearch::ApplyMove(int pit, std::int16_t* pits, std::int16_t* stores) {
  ++m_nodes;
  return tirsu::ApplyMove(pit, m_nSide, pits, stores);
}

SearchResult LiteralSearch::FindBestMove(const Position& shown, int side, int depth,
                                         const RootStep& step) {
  // The levels end at 20; a depth outside 1..20 never reaches here from the game.
  m_nDepth = static_cast<std::int16_t>(std::clamp(depth, kMinDepth, kMaxDepth));
  m_nodes = 0;

  const Position root = side == 0 ? Mirrored(shown) : shown;
  std::copy(root.pits.begin(), root.pits.end(), m_levelPits[0]);
  std::copy(root.stores.begin(), root.stores.end(), m_levelStores[0]);

  m_nLastScore = kScoreNoMove;
  m_nPly = 1;
  m_nSide = 1;
  std::int16_t result = -1;
  SearchResult found;

  for (int pit = kRowLength; pit < kPitCount; ++pit) {
    if (m_levelPits[0][pit] != 0) {
      CopyLevel(m_levelPits[0], m_levelStores[0], m_levelPits[1], m_levelStores[1]);
      std::int16_t value;
      if (ApplyMove(pit, m_levelPits[1], m_levelStores[1])) {
        value = kScoreEven;
      } else if (m_nPly == m_nDepth) {
        value = LeafScore(m_levelStores[1]);
      } else {
        value = SearchNode(m_levelPits[1], m_levelStores[1], m_nLastScore);
      }
      found.rootValues[pit - kRowLength] = value;
      // A tie between moves scored right here goes to the later pit. Deeper down it does not: with
      // 300 as the bound, a reply worth 300 makes SearchNode return 1, and the earlier pit stays.
      if (value >= m_nLastScore) {
        m_nLastScore = value;
        result = static_cast<std::int16_t>(pit);
      }
    }
    if (step) step();
  }

  if (side == 0) result = static_cast<std::int16_t>(result - kRowLength);
  found.pit = result;
  found.score = m_nLastScore;
  found.nodes = m_nodes;
  return found;
}

std::int16_t LiteralSearch::SearchNode(const std::int16_t* parentPits,
                                       const std::int16_t* parentStores, std::int16_t bound) {
  const std::int16_t cameFrom = m_nSide;
  const std::int16_t side = static_cast<std::int16_t>(1 - m_nSide);
  m_nSide = side;
  ++m_nPly;
  std::int16_t* pits = m_levelPits[m_nPly];
  std::int16_t* stores = m_levelStores[m_nPly];
  std::int16_t best = side == 0 ? kScoreUnset : kScoreNoMove;

  const int first = kRowLength * side;
  for (int pit = first; pit < first + kRowLength; ++pit) {
    if (parentPits[pit] == 0) continue;
    // Sibling moves share one level, so each starts from a fresh copy of the parent.
    CopyLevel(parentPits, parentStores, pits, stores);
    std::int16_t value;
    if (ApplyMove(pit, pits, stores)) {
      value = kScoreEven;
    } else if (m_nPly == m_nDepth) {
      value = LeafScore(stores);
    } else {
      value = SearchNode(pits, stores, best);
    }
    // Equality cuts on both sides; a cut never returns the value that caused it.
    if (value == bound || (side == 1 && value > bound) || (side == 0 && value < bound)) {
      // The marker loses at the parent: side 1 meeting 320 against a bound of 300 returns 28671,
      // which the side-0 parent holding 300 does not take.
      best = side == 1 ? kScoreCutMax : kScoreCutMin;
      break;
    }
    if ((side == 1 && value >= best) || (side == 0 && value < best)) best = value;
  }

  --m_nPly;
  m_nSide = cameFrom;
  // Every move's value is below kScoreUnset, so it survives only when the row was empty. Side 1
  // already starts from kScoreNoMove.
  if (side == 0 && best == kScoreUnset) return kScoreNoMove;
  return best;
}

}  // namespace tirsu
