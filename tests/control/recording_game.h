#pragma once
// A game whose window is a record of what it was asked to show, with a fake playback
// timer ticked by hand, pit cells on a simple grid, a scripted level dialog, and an
// idle step that answers the computer's turn at once with a search that can be told
// what to answer.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/game.h"
#include "engine/fast_search.h"
#include "engine/position.h"
#include "engine/score.h"

namespace tirsu::test {

// The store's contents outlive the game, so a test can look at what was written.
struct StoredDepth {
  std::optional<DepthRecord> record;
  bool writable = true;
  int reads = 0;
  int writes = 0;
};

class FakeDepthStore : public IDepthStore {
 public:
  explicit FakeDepthStore(std::shared_ptr<StoredDepth> stored) : m_stored(std::move(stored)) {}
  std::optional<DepthRecord> ReadDepthRecord() override {
    ++m_stored->reads;
    return m_stored->record;
  }
  bool WriteDepthRecord(const DepthRecord& record) override {
    ++m_stored->writes;
    if (!m_stored->writable) return false;
    m_stored->record = record;
    return true;
  }

 private:
  std::shared_ptr<StoredDepth> m_stored;
};

// What an update handler set: its enabled state and its check mark, if it set them.
struct CmdState : CCmdUI {
  std::optional<bool> enabled;
  std::optional<int> check;
  void Enable(bool bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { check = nCheck; }
};

// What the game reported, in order.
class RecordingEvents : public GameEvents {
 public:
  std::vector<std::string> statusTexts;  // every text shown, in order
  std::vector<std::string> calls;        // every drawing and timer call, in order
  int paints = 0;
  bool timerRunning = false;
  int startedMoves = 0;
  int finishedMoves = 0;

  std::string Status() const { return statusTexts.empty() ? std::string() : statusTexts.back(); }

 protected:
  void ShowStatusText(const char* text) override { statusTexts.emplace_back(text); }
  void PaintWholeBoard() override { ++paints; }
  void SetTimer(int id, int interval) override {
    calls.push_back("timer on " + std::to_string(id) + " " + std::to_string(interval));
    timerRunning = true;
  }
  void KillTimer(int id) override {
    calls.push_back("timer off " + std::to_string(id));
    timerRunning = false;
  }
  void DrawMoveStart(std::int16_t pit, std::int16_t n, bool shown) override {
    calls.push_back("start " + std::to_string(pit) + " " + std::to_string(n) +
                    (shown ? " shown" : ""));
  }
  void DrawLiftTick(std::int16_t pit, std::int16_t n, std::int16_t phase) override {
    calls.push_back("lift " + std::to_string(pit) + " " + std::to_string(n) + " " +
                    std::to_string(phase));
  }
  void DrawSeedSown(std::int16_t pit, std::int16_t count) override {
    calls.push_back("sow " + std::to_string(pit) + " " + std::to_string(count));
  }
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t c,
                       std::int16_t store) override {
    calls.push_back("capture " + std::to_string(pit) + " " + std::to_string(side) + " " +
                    std::to_string(c) + " " + std::to_string(store));
  }
  void MoveStarting(std::int16_t pit) override {
    calls.push_back("started " + std::to_string(pit));
    ++startedMoves;
  }
  void MoveFinished(Outcome) override {
    calls.push_back("finished");
    ++finishedMoves;
  }
};

class RecordingGame : public RecordingEvents, public Game {
 public:
  // Cells are 90 x 90 on a 100-pixel grid: the Computer's row at y 0..89 with pit 11
  // at the left, the Player's row at y 100..189 with pit 0 at the left.
  static constexpr int kCellStep = 100;
  static constexpr int kCellSize = 90;

  struct Search {
    std::int16_t side;
    int depth;
  };

  explicit RecordingGame(std::unique_ptr<IDepthStore> store = nullptr)
      : Game(static_cast<RecordingEvents&>(*this), std::move(store)) {}

  std::vector<Search> searches;
  // Answers of the search, taken in order; when none is left the real search runs.
  std::deque<std::pair<std::int16_t, std::int16_t>> scriptedSearch;  // pit, score
  int levelDialogResult = kIdOk;
  std::uint32_t levelDialogDepth = 0;             // what OK hands back
  std::optional<std::uint32_t> levelDialogShown;  // what the dialog was opened with

  static std::pair<int, int> CellCentre(int pit) {
    const int column = RowOf(pit) == 0 ? pit : kPitCount - 1 - pit;
    const int top = RowOf(pit) == 0 ? kCellStep : 0;
    return {column * kCellStep + kCellSize / 2, top + kCellSize / 2};
  }
  static bool CellContains(int pit, int x, int y) {
    const auto [cx, cy] = CellCentre(pit);
    const int left = cx - kCellSize / 2;
    const int top = cy - kCellSize / 2;
    return x >= left && x < left + kCellSize && y >= top && y < top + kCellSize;
  }

  // A release at (x, y) on the grid.
  void OnLButtonUp(int x, int y) {
    Game::OnLButtonUp([x, y](std::int16_t pit) { return CellContains(pit, x, y); });
  }
  // A press over `pressed` and a release over the centre of `released`'s cell.
  void Click(std::int16_t pressed, int released) {
    OnLButtonDown(pressed);
    const auto [x, y] = CellCentre(released);
    OnLButtonUp(x, y);
  }
  void Click(std::int16_t pit) { Click(pit, pit); }

  // Ticks the fake timer until the playback stops; returns the number of ticks.
  int TickUntilFinished(int limit = 200) {
    int ticks = 0;
    while (timerRunning && ticks < limit) {
      OnTimer(kPlaybackTimerId);
      ++ticks;
    }
    return ticks;
  }

  void SetBoard(const std::array<std::int16_t, kPitCount>& pits, std::int16_t store0,
                std::int16_t store1) {
    Position position;
    position.pits = pits;
    position.stores = {store0, store1};
    SetUpPosition(position);
  }

  // The window's idle step, with the search answering at once: when the game says the
  // computer is to move, the move found is played. Returns false, as the window's does.
  bool OnIdle() {
    const std::optional<std::int16_t> side = ComputerToMove();
    if (!side) return false;
    searches.push_back({*side, Depth()});
    SearchResult result;
    if (scriptedSearch.empty()) {
      if (!m_pSearch) m_pSearch = std::make_unique<FastSearch>();
      result = m_pSearch->FindBestMove(ShownPosition(), *side, Depth());
    } else {
      result.pit = scriptedSearch.front().first;
      result.score = scriptedSearch.front().second;
      scriptedSearch.pop_front();
    }
    PlayComputerMove(result.pit, result.score);
    return false;
  }

  // A board of the opening with `pit` emptied, set up by hand.
  void EmptyPit(int pit) {
    Position position = ShownPosition();
    position.pits[pit] = 0;
    SetUpPosition(position);
  }

  // The computer's last search scored `score`: it opened a game after PC first with
  // that score, and New game followed, which keeps it.
  void LeaveLastScore(std::int16_t score) {
    OnNewGame();
    OnPcFirst();
    scriptedSearch = {{6, score}};
    OnIdle();
    TickUntilFinished();
    OnNewGame();
  }

  // Custom level... as the window runs it: the dialog opened with the depth, closed
  // as scripted.
  void OnCustomLevel() {
    const std::uint32_t field = LevelDialogField(Depth());
    levelDialogShown = field;
    OnCustomLevelClosed(levelDialogResult, levelDialogResult == kIdOk ? levelDialogDepth : field);
  }
  // The depth `depth` (1..20), chosen by Custom level... and OK.
  void ChooseDepth(std::int16_t depth) {
    levelDialogResult = kIdOk;
    levelDialogDepth = static_cast<std::uint32_t>(depth);
    OnCustomLevel();
  }

 private:
  std::unique_ptr<FastSearch> m_pSearch;
};

}  // namespace tirsu::test
