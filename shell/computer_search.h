#pragma once
// The computer's searches as the window runs them: on a worker thread (the search
// runner, with the game's search of its own), on a copy of the position, while the
// window goes on painting, with the wait cursor and the six progress blocks of the
// status bar's thinking pane. The computer's move and a hint are the same search for
// different ends. Input given meanwhile is held back until the result has been
// applied, and runs then in the order it came.

#include <QObject>

#include <cstdint>
#include <functional>

#include "control/search_runner.h"
#include "engine/position.h"
#include "engine/search.h"

namespace tirsu {

class CBoardView;
class CStatusBar;

class CComputerSearch {
 public:
  // What the search is for.
  enum class Purpose { kMove, kHint };
  // The result of a search that ran to its end, on the window's thread; the progress
  // blocks and the wait cursor are gone by then.
  using Found = std::function<void(Purpose purpose, const SearchResult& result)>;

  // The reports of the worker come back as queued calls to `owner`.
  CComputerSearch(QObject& owner, CBoardView& view, CStatusBar& statusBar);
  ~CComputerSearch();
  CComputerSearch(const CComputerSearch&) = delete;
  CComputerSearch& operator=(const CComputerSearch&) = delete;

  void OnFound(Found found) { m_found = std::move(found); }
  // A search of one's own instead of the game's (tests).
  void SetSearch(SearchRunner::Search search) { m_runner.SetSearch(std::move(search)); }

  // Starts the search for `side` at `depth` on a copy of `position`. False, and
  // nothing starts, while one runs.
  bool Start(Purpose purpose, const Position& position, std::int16_t side, std::int16_t depth);
  // Stops the search at once and drops the input held back. True when one ran.
  bool Cancel();
  // Stops the search for `command`, which then runs after the input held back before
  // it; the clicks and keys held back for the board are dropped, since they were meant
  // for the position being left.
  void AbandonFor(std::function<void()> command);

  bool IsRunning() const { return m_runner.IsRunning(); }
  bool IsHintRunning() const { return IsRunning() && m_purpose == Purpose::kHint; }

  // Keeps `input` until the result has been applied; only while a search runs. Input
  // `forTheBoard` (a click, a key 1 to 6) is dropped when a command abandons the search.
  void HoldBack(std::function<void()> input, bool forTheBoard = false);
  // Runs the held-back input in order, until none is left or one of them has started
  // another search: the rest then waits for that one.
  void ReplayHeldBackInput() { m_runner.ReplayHeldBackInput(); }

 private:
  void BeginThinking();
  void DrawThinkingStep();
  void EndThinking();
  void OnFinished(const SearchResult& result);

  CBoardView& m_view;
  CStatusBar& m_statusBar;
  SearchRunner m_runner;
  Found m_found;
  Purpose m_purpose = Purpose::kMove;
  bool m_bWaitCursor = false;
  bool m_bDropBoardInput = false;  // the held-back clicks and keys are being dropped
};

}  // namespace tirsu
