#pragma once
// The main window as the monkey drives it. Its playback timer and the hint's blink
// never fire on their own: the monkey delivers the ticks by hand, so that a run
// depends on its seed alone. The computer's search (and a hint's) can be held at its
// start, so that input lands in the middle of it. Every move start and move end is
// judged against the rules as it happens, from the state just before it, and so is
// every hint shown and every repaint of the whole board (New game, or Undo, Redo and
// Open game against the monkey's own record of the game); what breaks a rule is kept
// in m_faults for the monkey to report with the event that caused it.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/fast_search.h"
#include "engine/position.h"
#include "engine/search.h"
#include "shell/mainframe.h"

namespace tirsu::test {

// The turn and mode flags at one moment.
struct Flags {
  std::int32_t player = 0;
  std::int32_t computer = 0;
  std::int32_t autoPlay = 0;
  std::int32_t manual = 0;
  std::int32_t gameStart = 0;

  friend bool operator==(const Flags&, const Flags&) = default;
};

std::string Describe(const Flags& flags);
std::string Describe(const Position& position);
std::string Describe(const std::vector<std::int16_t>& moves);

// The cell of `pit` on a board centred in a client area of `client`, worked out here
// from the board's fixed offsets rather than taken from the view.
QRect ExpectedPitCell(int pit, const QSize& client);
// The pit whose cell holds `point`, or -1.
int ExpectedPitAt(const QPoint& point, const QSize& client);

// `position` after the move from `pit` has been played out seed by seed: the origin
// passed over, then every pit taken backwards from the last one while it lies on the
// opponent's row and holds 2 or 3.
Position PlayedOut(Position position, int pit);

// The game record as the monkey keeps it: the moves since New game, each Undo not yet
// redone with what it took back, and the position and turn they give.
struct ModelRecord {
  std::vector<std::int16_t> moves;
  std::vector<std::vector<std::int16_t>> undone;
  bool lookingBack = false;  // gone to a move of the list with more of the line after it

  Position Shown() const;
  bool Over() const;
  int SideToMove() const;  // the Player's in the opening
  // Back to the last position where a side the user plays is to move: the Player's
  // against the computer, either in manual play.
  void Undo(bool manual);
  void Redo();
  // The moves played, then those Redo would put back.
  std::vector<std::int16_t> Line() const;
  // To the position after `count` moves of the line: back as one Undo, forward as far
  // as the Undos to put back reach.
  void GoTo(std::size_t count);
  // The status text once the record is put on show, in manual play or not.
  std::string Text(bool manual) const;
};

// The pits the last move of `moves` captured, worked out from the positions before
// and after it: the other row's pits left empty that held seeds or were sown.
std::vector<std::int16_t> CapturedPits(const std::vector<std::int16_t>& moves);

// What the kept file of the last game holds, as the monkey made it.
struct KeptFile {
  enum class Kind { kMissing, kGame, kNoGame, kUnreadable, kFolder };
  Kind kind = Kind::kMissing;
  std::vector<std::int16_t> moves;
  std::int16_t depth = 0;
};

// What the window knows of the kept file: what it last wrote, read or found there.
struct KeptKnown {
  enum class Kind { kNothing, kGame, kNoGame };
  Kind kind = Kind::kNothing;
  std::vector<std::int16_t> moves;
};

class CMonkeyFrame : public CMainFrame {
 public:
  // The playback timer's interval: far longer than any run, so it never fires. The
  // blink's differs, so that the monkey tells the two apart.
  static constexpr int kHandTimerInterval = 3'600'000;
  static constexpr int kHandBlinkInterval = 3'600'001;

  enum class RecordCommand { kNone, kUndo, kRedo, kOpen, kResume, kGoTo };

  enum class Source { kSearch, kClick, kKey };
  struct MoveStart {
    std::int16_t pit;
    Source source;
  };

  CMonkeyFrame();
  ~CMonkeyFrame() override;

  Flags CurrentFlags() const;

  // Holds the next search at its start until ReleaseSearch (or until the window
  // cancels it).
  void HoldNextSearch(bool hold) { m_bHoldNext = hold; }
  bool IsSearchHeld() const { return m_bGateClosed; }
  void ReleaseSearch() { m_bGateClosed = false; }
  // Holds the hint's search the monkey is about to ask for.
  void HoldHint() { m_bGateClosed = true; }
  // A search that no longer runs has started its move, or was abandoned (Undo, Redo,
  // Open game); true when it was abandoned.
  bool ForgetAbandonedSearch();

  // The record command the monkey gives next (the moves of the game it opens, the row
  // it goes to): the repaint it brings is judged against the monkey's record.
  void Announce(RecordCommand command, std::vector<std::int16_t> opened = {}, std::size_t row = 0) {
    m_announced = command;
    m_opened = std::move(opened);
    m_nRow = row;
  }
  const ModelRecord& Model() const { return m_model; }
  ModelRecord& Model() { return m_model; }

  // The kept file, as the monkey makes it between events, and the window's knowledge.
  KeptFile m_kept;
  KeptKnown m_known;
  // Whether Resume last game is enabled, by the monkey's reckoning.
  bool CanResume() const;
  // The window has just looked at the kept file, as it does when it opens.
  void LookAtKeptFile();

  // The results the monkey counted: won, lost and even at each depth.
  std::map<int, std::array<int, 3>> m_results;

  // What the hooks saw. The monkey empties the first two before every event.
  std::vector<std::string> m_faults;
  std::vector<MoveStart> m_started;  // every StartMove, also for a negative pit
  // Since the window opened.
  int m_nFinished = 0;                    // moves played out to their end
  std::map<std::string, int> m_gameEnds;  // the texts of the moves that ended a game
  int m_nNewGames = 0;
  int m_nRecordRepaints = 0;  // by Undo, Redo and Open game
  int m_nHints = 0;
  int m_nSearches = 0;     // the computer's searches started on the worker thread
  std::string m_lastText;  // the last status text shown

 protected:
  void MoveStarting(std::int16_t pit) override;
  void MoveStarted(std::int16_t pit, bool started) override;
  void MoveFinished(Outcome outcome) override;
  bool PitCellContains(std::int16_t pit, const QPoint& point) const override;
  void SearchAndPlay(std::int16_t side) override;
  void PaintWholeBoard() override;
  void ShowStatusText(const char* text) override;

 private:
  SearchResult WorkerSearch(const Position& position, int side, int depth, const RootStep& step,
                            const std::atomic<bool>* cancel);
  void Fault(const std::string& text) { m_faults.push_back(text); }
  void JudgeSearchMove(std::int16_t pit, const Flags& before);
  void JudgeClickMove(std::int16_t pit, const Flags& before);
  void JudgeKeyMove(std::int16_t pit, const Flags& before);
  void JudgeHint(const std::string& text);
  bool JudgeRecordRepaint();
  void JudgeNewGame();
  void KeepGame();
  void BeginGame();

  // The click test that went just before a move start: the pit it passed for and the
  // release point, or -1.
  mutable std::int16_t m_nClickPit = -1;
  mutable QPoint m_ptClickRelease;

  // The search on its way, from the idle step that began it to its move start.
  bool m_bSearchPending = false;
  std::int16_t m_nSearchSide = 0;
  Position m_searchPosition;
  Flags m_searchFlags;
  std::int16_t m_nSearchDepth = 0;

  // What the worker thread found last, for the search it was given.
  struct WorkerReport {
    SearchResult result;
    int depth = 0;
    int side = -1;
  };
  WorkerReport LastWorkerReport();
  std::mutex m_resultLock;
  WorkerReport m_worker;
  std::int16_t m_nLastSearchScore = 0;  // of the computer's last search

  FastSearch m_search;  // the game's search, run by the worker behind the gate
  std::atomic<bool> m_bHoldNext{false};
  std::atomic<bool> m_bGateClosed{false};

  ModelRecord m_model;
  RecordCommand m_announced = RecordCommand::kNone;
  std::vector<std::int16_t> m_opened;
  std::size_t m_nRow = 0;
  // The game on show for the results: counted already, or left out (Auto or Manual).
  bool m_bCounted = false;
  bool m_bExcluded = false;

  // The move in playback, from its start.
  bool m_bMoveRecorded = false;
  std::int16_t m_nMovePit = 0;
  Position m_moveStart;
};

}  // namespace tirsu::test
