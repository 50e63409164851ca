#pragma once
// The game on show: the position, the seed-by-seed playback of a move and the
// computer player's choice. The window and the turn controller derive from this class
// and answer its hooks; nothing here knows about a toolkit.

#include <array>
#include <cstdint>

#include "engine/fast_search.h"
#include "engine/position.h"
#include "engine/search.h"

namespace tirsu {

class CGameEngine {
 public:
  static constexpr int kPlaybackTimerId = 1;
  static constexpr int kPlaybackInterval = 500;  // ms between two playback steps

  CGameEngine();
  virtual ~CGameEngine();
  CGameEngine(const CGameEngine&) = delete;
  CGameEngine& operator=(const CGameEngine&) = delete;

  // Begins the playback of the move from `pit`: a pit holding at least one seed, or a
  // negative pit (the search found no move), which is reported to the turn controller
  // and starts nothing. No playback may be running.
  void StartMove(std::int16_t pit);

  // One playback step per tick of timer 1: the lift ticks of a computer-played move,
  // then one seed, then one captured pit; the tick after the last step ends the move.
  void OnTimer(int id);

  // Stops a playback where it stands (New game); the playback members keep their values.
  void StopPlayback();
  bool IsPlaybackRunning() const { return m_bPlaybackRunning; }

  // Chooses the pit for `side` at depth m_nDepth, with the progress hooks around it;
  // sets m_nLastScore. The position on show is left as it is.
  std::int16_t FindBestMove(std::int16_t side);

  Position ShownPosition() const;
  void SetShownPosition(const Position& position);

  // The search behind FindBestMove. A window that keeps painting while the computer
  // thinks runs it on a worker thread instead, on a copy of the position:
  // GetSearch().FindBestMove(ShownPosition(), side, m_nDepth, step, &cancel), with
  // step called on that worker once per root pit and cancel set to stop it.
  FastSearch& GetSearch() { return m_search; }

  // The position on show (level 0 of the search).
  std::array<std::int16_t, kPitCount> m_pits{};
  std::array<std::int16_t, 2> m_stores{};

  // Playback state.
  std::int16_t m_nOriginPit = 0;  // pit the move started from
  std::int16_t m_nSowPit =
      0;  // pit that got the last seed; during the capture, the next to look at
  std::int16_t m_nInHand = 0;     // seeds lifted and not yet sown
  std::int16_t m_nLiftPhase = 0;  // opening ticks left of a computer-played move: 2, 1, 0

  std::int16_t m_nDepth = kDefaultDepth;  // plies the search looks ahead, 1..20
  std::int16_t m_nLastScore = 0;          // score of the pit chosen by the last search

 protected:
  // The turn controller.
  virtual bool OnMoveStarted(std::int16_t pit) = 0;
  virtual void OnMoveFinished() = 0;
  // Whether the seeds in hand are shown (a move the computer plays): two lift ticks.
  virtual bool AreSeedsShown(std::int16_t pit) const = 0;

  // The window: its playback timer and the four drawing steps.
  virtual void SetTimer(int id, int intervalMs) = 0;
  virtual void KillTimer(int id) = 0;
  virtual void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown);
  virtual void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase);
  virtual void DrawSeedSown(std::int16_t pit, std::int16_t count);
  virtual void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                               std::int16_t store);

  // The thinking indicator around a search.
  virtual void BeginThinking();
  virtual void DrawThinkingStep();
  virtual void EndThinking();

  // The search behind FindBestMove.
  virtual SearchResult RunSearch(const Position& position, int side, int depth,
                                 const RootStep& step);

 private:
  bool m_bPlaybackRunning = false;
  FastSearch m_search;
};

}  // namespace tirsu
