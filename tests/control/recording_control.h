#pragma once
// A turn controller whose window is a record of what it was asked to show, with a
// fake playback timer ticked by hand, pit cells on a simple grid, a scripted level
// dialog, and a search that can be told what to answer.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/game_control.h"
#include "engine/position.h"
#include "engine/score.h"

namespace tirsu::test {

// The store's contents outlive the controller, so a test can look at what was written.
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

class RecordingControl : public CGameControl {
 public:
  // Cells are 90 x 90 on a 100-pixel grid: the Computer's row at y 0..89 with pit 11
  // at the left, the Player's row at y 100..189 with pit 0 at the left.
  static constexpr int kCellStep = 100;
  static constexpr int kCellSize = 90;

  struct Search {
    std::int16_t side;
    int depth;
  };

  explicit RecordingControl(std::unique_ptr<IDepthStore> store = nullptr)
      : CGameControl(std::move(store)) {}

  std::vector<std::string> statusTexts;  // every text shown, in order
  int paints = 0;
  bool timerRunning = false;
  std::vector<Search> searches;
  // Answers of the search, taken in order; when none is left the real search runs.
  std::deque<std::pair<std::int16_t, std::int16_t>> scriptedSearch;  // pit, score
  int levelDialogResult = kIdOk;
  std::uint32_t levelDialogDepth = 0;             // what OK hands back
  std::optional<std::uint32_t> levelDialogShown;  // what the dialog was opened with

  std::string Status() const { return statusTexts.empty() ? std::string() : statusTexts.back(); }

  static std::pair<int, int> CellCentre(int pit) {
    const int column = RowOf(pit) == 0 ? pit : kPitCount - 1 - pit;
    const int top = RowOf(pit) == 0 ? kCellStep : 0;
    return {column * kCellStep + kCellSize / 2, top + kCellSize / 2};
  }

  // A press over `pressed` and a release over the centre of `released`'s cell.
  void Click(std::int16_t pressed, int released) {
    m_nPressedPit = pressed;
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

 protected:
  void ShowStatusText(const char* text) override { statusTexts.emplace_back(text); }
  void PaintWholeBoard() override { ++paints; }
  bool PitCellContains(std::int16_t pit, int x, int y) const override {
    const auto [cx, cy] = CellCentre(pit);
    const int left = cx - kCellSize / 2;
    const int top = cy - kCellSize / 2;
    return x >= left && x < left + kCellSize && y >= top && y < top + kCellSize;
  }
  int RunLevelDialog(std::uint32_t& depth) override {
    levelDialogShown = depth;
    if (levelDialogResult == kIdOk) depth = levelDialogDepth;
    return levelDialogResult;
  }
  void SetTimer(int id, int) override {
    if (id == kPlaybackTimerId) timerRunning = true;
  }
  void KillTimer(int id) override {
    if (id == kPlaybackTimerId) timerRunning = false;
  }
  SearchResult RunSearch(const Position& position, int side, int depth,
                         const RootStep& step) override {
    searches.push_back({static_cast<std::int16_t>(side), depth});
    if (scriptedSearch.empty()) return CGameControl::RunSearch(position, side, depth, step);
    SearchResult result;
    result.pit = scriptedSearch.front().first;
    result.score = scriptedSearch.front().second;
    scriptedSearch.pop_front();
    return result;
  }
};

}  // namespace tirsu::test
