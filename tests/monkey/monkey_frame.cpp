/*
 * Plays the window's own hooks against an independent model of the game and reports a fault
 * wherever the two differ. Free functions replay moves and compute cells from the rules alone, and
 * ModelRecord keeps the moves played and undone. The frame overrides the window's hooks: each one
 * judges the flags, texts and positions first and then, as a rule, hands on to CMainFrame. A move
 * passes through SearchAndPlay or a click or key, then MoveStarting, MoveStarted and MoveFinished,
 * and each stage relies on what the one before stored. Searches run on a worker thread, which
 * leaves its report under a lock for the judging hooks to read.
 */
#include "monkey/monkey_frame.h"

#include <QApplication>
#include <QThread>

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/literal_search.h"
#include "engine/score.h"

namespace tirsu::test {
namespace {

// The reference search takes a moment only at small depths; deeper moves are judged
// by their legality alone.
constexpr int kLiteralCheckDepth = 4;

// The side of a pit's square cell in pixels. It is written out here rather than taken from the
// window, so that the expected layout stays an independent check.
constexpr int kCell = 90;

bool RowEmpty(const Position& position, int side) {
  for (int pit = side * kRowLength; pit < (side + 1) * kRowLength; ++pit) {
    if (position.pits[pit] != 0) return false;
  }
  return true;
}

}  // namespace

std::string Describe(const Flags& flags) {
  std::ostringstream out;
  out << "player " << flags.player << " computer " << flags.computer << " auto " << flags.autoPlay
      << " manual " << flags.manual << " gameStart " << flags.gameStart;
  return out.str();
}

std::string Describe(const Position& position) {
  std::ostringstream out;
  out << "pits";
  for (const std::int16_t count : position.pits) out << ' ' << count;
  out << " stores " << position.stores[0] << ' ' << position.stores[1];
  return out.str();
}

std::string Describe(const std::vector<std::int16_t>& moves) {
  std::ostringstream out;
  out << "{";
  for (const std::int16_t pit : moves) out << ' ' << pit;
  out << " }";
  return out.str();
}

// The board is centred on the client area, three columns to each side, with row 0 below the middle
// line running left to right and row 1 above it running right to left. In a client of 600 by 400,
// pit 0 covers x 30..119 and y 200..289, and pit 11 lies right above it.
QRect ExpectedPitCell(int pit, const QSize& client) {
  const int ox = client.width() / 2;
  const int oy = client.height() / 2;
  const int column = pit % kRowLength;
  if (RowOf(pit) == 0) return QRect(ox + kCell * (column - 3), oy, kCell, kCell);
  return QRect(ox + kCell * (2 - column), oy - kCell, kCell, kCell);
}

// The cells do not overlap, so at most one pit matches; -1 means the point is off the pits.
int ExpectedPitAt(const QPoint& point, const QSize& client) {
  for (int pit = 0; pit < kPitCount; ++pit) {
    if (ExpectedPitCell(pit, client).contains(point)) return pit;
  }
  return -1;
}

// Works on a copy of the position and returns it. An empty pit sows nothing: the walk stays on the
// mover's own row, so nothing is captured and the position comes back unchanged.
Position PlayedOut(Position position, int pit) {
  const int mover = RowOf(pit);
  int inHand = position.pits[pit];
  position.pits[pit] = 0;
  int at = pit;
  while (inHand > 0) {
    // The pit of origin is passed over on every lap. Twelve seeds from pit 0 put one in each of
    // the eleven others and the twelfth in pit 1, and pit 0 stays empty.
    do {
      at = NextPit(at);
    } while (at == pit);
    ++position.pits[at];
    --inHand;
  }
  // Captures run backwards from the last pit sown and stop at the first pit that holds neither 2
  // nor 3, or on reaching the mover's own row. A last seed on the mover's row therefore takes
  // nothing.
  while (RowOf(at) != mover && (position.pits[at] == 2 || position.pits[at] == 3)) {
    position.stores[mover] = static_cast<std::int16_t>(position.stores[mover] + position.pits[at]);
    position.pits[at] = 0;
    at = at == 0 ? kPitCount - 1 : at - 1;
  }
  return position;
}

// The position is not stored but replayed from the start each time, so it cannot drift from the
// list of moves.
Position ModelRecord::Shown() const {
  Position position = InitialPosition();
  for (const std::int16_t pit : moves) position = PlayedOut(position, pit);
  return position;
}

// Either store above 24 decides the game, and so does a total above 42: stores of 20 and 23 end it
// with no winner, as 43 seeds are out of play.
bool ModelRecord::Over() const {
  const Position position = Shown();
  return position.stores[0] > 24 || position.stores[1] > 24 ||
         position.stores[0] + position.stores[1] > 42;
}

// Taken from the row of the last move, not from the number of moves; side 0 opens the game.
int ModelRecord::SideToMove() const { return moves.empty() ? 0 : 1 - RowOf(moves.back()); }

// Needs at least one move. With manual off, moves are taken back until side 0 is to move or none
// are left: after one move by each side, both go. They are kept as one group, so that a single
// Redo brings them back together.
void ModelRecord::Undo(bool manual) {
  std::vector<std::int16_t> taken;
  do {
    // Inserting at the front keeps the group in the order it was played, though the moves are
    // taken off last first.
    taken.insert(taken.begin(), moves.back());
    moves.pop_back();
  } while (!manual && !moves.empty() && SideToMove() == 1);
  undone.push_back(std::move(taken));
}

// Needs an undone group. The group undone last is the one that continues the current moves, so it
// is taken from the back.
void ModelRecord::Redo() {
  moves.insert(moves.end(), undone.back().begin(), undone.back().end());
  undone.pop_back();
}

std::vector<std::int16_t> ModelRecord::Line() const {
  std::vector<std::int16_t> line = moves;
  // The groups are read from the back because the last one undone comes next in play: moves 1 2
  // with undone {5 6} {3 4} give 1 2 3 4 5 6. The index is tested before it is lowered, so the
  // unsigned count does not wrap inside the loop.
  for (std::size_t i = undone.size(); i-- > 0;)
    line.insert(line.end(), undone[i].begin(), undone[i].end());
  return line;
}

// Count must not exceed the length of the whole line, or the groups run out. Going back turns the
// cut tail into one new group; going forward uses up groups from the back.
void ModelRecord::GoTo(std::size_t count) {
  if (count < moves.size()) {
    undone.emplace_back(moves.begin() + static_cast<long>(count), moves.end());
    moves.resize(count);
  }
  while (moves.size() < count) {
    std::vector<std::int16_t>& next = undone.back();
    // A row inside a group splits it: with 2 moves shown and a group of 3, going to row 4 takes
    // two and leaves one still undone.
    const std::size_t wanted = std::min(count - moves.size(), next.size());
    moves.insert(moves.end(), next.begin(), next.begin() + static_cast<long>(wanted));
    next.erase(next.begin(), next.begin() + static_cast<long>(wanted));
    if (next.empty()) undone.pop_back();
  }
  lookingBack = !undone.empty();
}

// The stores are looked at before Over(), since Over() is also true for a won game and would hide
// the winner's text.
std::string ModelRecord::Text(bool manual) const {
  const Position position = Shown();
  if (position.stores[0] > 24) return "I lost";
  if (position.stores[1] > 24) return "I've won!";
  if (Over()) return "The game is finished";
  if (SideToMove() == 0) return "It's your turn";
  return lookingBack && !manual ? "My move waits while you look back" : "I'm thinking over...";
}

// Compares the position before and after the last move. A pit that is empty now counts as captured
// only if it held seeds or received some, so one that was empty all along is left out.
std::vector<std::int16_t> CapturedPits(const std::vector<std::int16_t>& moves) {
  if (moves.empty()) return {};
  Position before = InitialPosition();
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) before = PlayedOut(before, moves[i]);
  const int pit = moves.back();
  const Position after = PlayedOut(before, pit);
  std::vector<std::int16_t> captured;
  const int other = 1 - RowOf(pit);
  for (int q = other * kRowLength; q < (other + 1) * kRowLength; ++q) {
    // The sowing reaches q once every eleven seeds, from its distance on.
    const int distance = (q - pit + kPitCount) % kPitCount;
    // A lap is eleven pits, as the origin is skipped. For 17 seeds and distance 6 this gives (17 -
    // 6) / 11 + 1 = 2, one seed on each lap; with fewer seeds than the distance, none arrive.
    const int sown = before.pits[pit] >= distance ? (before.pits[pit] - distance) / 11 + 1 : 0;
    if (after.pits[q] == 0 && before.pits[q] + sown > 0)
      captured.push_back(static_cast<std::int16_t>(q));
  }
  return captured;
}

CMonkeyFrame::CMonkeyFrame() {
  m_search.Prepare(kMaxDepth);
  SetPlaybackInterval(kHandTimerInterval);
  Hint().SetBlinkInterval(kHandBlinkInterval);
  // The callback holds a pointer to this object and is called on the worker thread, so no search
  // may outlive the members it uses.
  SetWorkerSearch([this](const Position& position, int side, int depth, const RootStep& step,
                         const std::atomic<bool>* cancel) {
    return WorkerSearch(position, side, depth, step, cancel);
  });
}

CMonkeyFrame::~CMonkeyFrame() {
  // A search still on its worker uses the members below: the window stops it first.
  m_bGateClosed = false;
  // Members of this class are destroyed before the base destructor runs, so leaving the stop to
  // the base would be too late.
  close();
}

Flags CMonkeyFrame::CurrentFlags() const {
  const Game& game = GetGame();
  return Flags{game.IsPlayerTurn(), game.IsComputerTurn(), game.IsAuto(), game.IsManual(),
               game.IsGameStart()};
}

// Runs on the worker thread. The closed gate holds the search back so that input can arrive while
// it is under way; a cancel also ends the wait.
SearchResult CMonkeyFrame::WorkerSearch(const Position& position, int side, int depth,
                                        const RootStep& step, const std::atomic<bool>* cancel) {
  while (m_bGateClosed && !cancel->load())
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  const SearchResult result = m_search.FindBestMove(position, side, depth, step, cancel);
  // The report is stored before the result is returned, so whoever acts on the result finds the
  // matching report. Depth and side are kept as the worker received them, to be compared with what
  // the window asked for.
  const std::lock_guard<std::mutex> lock(m_resultLock);
  m_worker = {result, depth, side};
  return result;
}

CMonkeyFrame::WorkerReport CMonkeyFrame::LastWorkerReport() {
  const std::lock_guard<std::mutex> lock(m_resultLock);
  return m_worker;
}

// Gives true when a search ended without its move being played. The pending mark has to go then,
// or MoveStarting would judge the next click or key as that search's move.
bool CMonkeyFrame::ForgetAbandonedSearch() {
  if (IsSearching()) return false;
  m_bGateClosed = false;
  const bool abandoned = m_bSearchPending;
  m_bSearchPending = false;
  return abandoned;
}

void CMonkeyFrame::SearchAndPlay(std::int16_t side) {
  const Flags before = CurrentFlags();
  // Side 1 is searched on the computer's turn unless play is manual, side 0 only when the Player's
  // moves are played automatically.
  const bool due = side == 1 ? before.computer && !before.manual : before.player && before.autoPlay;
  if (!due)
    Fault("a search for side " + std::to_string(side) + " started with " + Describe(before));
  if (GetGame().IsPlaybackRunning()) Fault("a search started during a playback");
  if (QApplication::activeModalWidget() != nullptr) Fault("a search started under a modal dialog");
  // The monkey runs no event loop of its own, it processes events: a loop here is a
  // dialog's, also after the dialog has closed.
  if (QThread::currentThread()->loopLevel() > 0) Fault("a search started inside a dialog's loop");

  if (GetGame().IsLookingBack()) Fault("a search started while the game is looked back at");
  if (IsSearching()) {
    // The window ignores it; the search on its way stays as it is.
    CMainFrame::SearchAndPlay(side);
    return;
  }
  // The exchange uses up the request to hold, so it applies to one search only.
  m_bGateClosed = m_bHoldNext.exchange(false);  // before the worker starts
  // Position, flags and depth are noted before the base call, which may start the worker;
  // JudgeSearchMove later compares against them to see that nothing changed meanwhile.
  m_searchPosition = GetGame().ShownPosition();
  m_searchFlags = before;
  m_nSearchDepth = GetGame().Depth();
  CMainFrame::SearchAndPlay(side);
  if (IsSearching()) {
    m_bSearchPending = true;
    m_nSearchSide = side;
    ++m_nSearches;
  } else {
    // No search is on its way, so the gate is opened again and cannot hold up a later one.
    m_bGateClosed = false;
  }
}

// Notes the last cell tested and the point, though the method is const. MoveStarting uses this to
// tell a click from a key; a miss leaves -1.
bool CMonkeyFrame::PitCellContains(std::int16_t pit, const QPoint& point) const {
  const bool inside = CMainFrame::PitCellContains(pit, point);
  m_nClickPit = inside ? pit : -1;
  m_ptClickRelease = point;
  return inside;
}

void CMonkeyFrame::MoveStarting(std::int16_t pit) {
  const Flags before = CurrentFlags();
  // Kept before the move changes the board: MoveFinished plays it out from here to get the
  // expected end.
  m_moveStart = GetGame().ShownPosition();
  if (GetGame().IsPlaybackRunning())
    Fault("a move from pit " + std::to_string(pit) + " started during a playback");
  if (QApplication::activeModalWidget() != nullptr) Fault("a move started under a modal dialog");
  if (IsSearching()) Fault("a move from pit " + std::to_string(pit) + " started during a search");

  Source source = Source::kKey;
  // The pending search is tested first because its move may have any pit, even -1 for no move, and
  // could equal the pit last clicked.
  if (m_bSearchPending && !IsSearching()) {
    source = Source::kSearch;
    JudgeSearchMove(pit, before);
  } else if (m_nClickPit >= 0 && m_nClickPit == pit) {
    source = Source::kClick;
    JudgeClickMove(pit, before);
  } else {
    JudgeKeyMove(pit, before);
  }
  // Cleared so that a later key for the same pit is not taken for a click.
  m_nClickPit = -1;
  m_started.push_back({pit, source});
  CMainFrame::MoveStarting(pit);
}

void CMonkeyFrame::MoveStarted(std::int16_t pit, bool started) {
  // A pit of 0 or more must start and a negative one must be refused.
  if (started != (pit >= 0))
    Fault("the move start answered " + std::to_string(started) + " for pit " + std::to_string(pit));
  const Flags after = CurrentFlags();
  if (after.player || after.computer || after.gameStart)
    Fault("after a move start: " + Describe(after));
  const char* expected = pit < 0           ? "Sorry, illegal move"
                         : RowOf(pit) == 1 ? "I'm playing"
                                           : "You're playing";
  if (m_lastText != expected)
    Fault("a move start from pit " + std::to_string(pit) + " showed \"" + m_lastText + "\"");
  if (started) {
    m_bMoveRecorded = true;
    m_nMovePit = pit;
    // A new move drops whatever was undone, as there is nothing left to redo. The model is brought
    // up to date before KeepGame, which copies its moves.
    m_model.moves.push_back(pit);
    m_model.undone.clear();
    m_model.lookingBack = false;
    KeepGame();
    // Once set, this lasts until BeginGame, so a single move under auto play or manual play keeps
    // the whole game out of the results.
    if (after.autoPlay || after.manual) m_bExcluded = true;
  }
  CMainFrame::MoveStarted(pit, started);
}

void CMonkeyFrame::JudgeSearchMove(std::int16_t pit, const Flags& before) {
  m_bSearchPending = false;
  const WorkerReport worker = LastWorkerReport();
  const SearchResult& result = worker.result;
  const int workerDepth = worker.depth;
  const int workerSide = worker.side;
  const std::string what = "the search's move for side " + std::to_string(m_nSearchSide) +
                           " from pit " + std::to_string(pit) + ": ";
  const Position position = GetGame().ShownPosition();
  if (pit != result.pit) Fault(what + "the search chose pit " + std::to_string(result.pit));
  if (GetGame().LastScore() != result.score)
    Fault(what + "the last score " + std::to_string(GetGame().LastScore()) +
          ", the search scored " + std::to_string(result.score));
  // JudgeHint later checks that a hint has left this score as it is.
  m_nLastSearchScore = result.score;
  if (workerSide != m_nSearchSide)
    Fault(what + "the worker searched for side " + std::to_string(workerSide));
  if (workerDepth != m_nSearchDepth || m_nSearchDepth < kMinDepth || m_nSearchDepth > kMaxDepth) {
    Fault(what + "searched at depth " + std::to_string(workerDepth) + " with m_nDepth " +
          std::to_string(m_nSearchDepth));
  }
  if (position != m_searchPosition)
    Fault(what + "the position changed during the search: " + Describe(position));
  if (before != m_searchFlags)
    Fault(what + "the flags changed during the search: " + Describe(before));
  const bool allowed =
      m_nSearchSide == 1 ? before.computer && !before.manual : before.player && before.autoPlay;
  if (!allowed) Fault(what + "not that side's search turn: " + Describe(before));
  // No move is a valid answer only when the searched side's row is empty.
  if (pit < 0) {
    if (!RowEmpty(position, m_nSearchSide))
      Fault(what + "no move found with seeds on the row: " + Describe(position));
  } else if (RowOf(pit) != m_nSearchSide || position.pits[pit] == 0) {
    Fault(what + "not a legal pit in " + Describe(position));
  }
  if (m_nSearchDepth <= kLiteralCheckDepth) {
    // The reference starts from the position noted when the search began, and must give the same
    // pit and the same score.
    const SearchResult reference =
        LiteralSearch().FindBestMove(m_searchPosition, m_nSearchSide, m_nSearchDepth);
    if (reference.pit != result.pit || reference.score != result.score) {
      Fault(what + "the reference search gives pit " + std::to_string(reference.pit) + " score " +
            std::to_string(reference.score) + ", the game's pit " + std::to_string(result.pit) +
            " score " + std::to_string(result.score) + " at depth " +
            std::to_string(m_nSearchDepth) + " in " + Describe(m_searchPosition));
    }
  }
}

void CMonkeyFrame::JudgeClickMove(std::int16_t pit, const Flags& before) {
  const std::string what = "a click move from pit " + std::to_string(pit) + ": ";
  if (GetGame().PressedPit() != pit)
    Fault(what + "the pressed pit is " + std::to_string(GetGame().PressedPit()));
  if (!ExpectedPitCell(pit, View().Surface().size()).contains(m_ptClickRelease)) {
    Fault(what + "released outside its cell at " + std::to_string(m_ptClickRelease.x()) + "," +
          std::to_string(m_ptClickRelease.y()));
  }
  // A click may play the Player's row on the Player's turn without auto play, and the other row
  // only in manual play.
  const bool allowed =
      RowOf(pit) == 0 ? before.player && !before.autoPlay : before.computer && before.manual;
  if (!allowed) Fault(what + "not allowed with " + Describe(before));
  if (GetGame().ShownPosition().pits[pit] == 0) Fault(what + "the pit is empty");
}

void CMonkeyFrame::JudgeKeyMove(std::int16_t pit, const Flags& before) {
  const std::string what = "a key move from pit " + std::to_string(pit) + ": ";
  if (pit < 0 || pit >= kRowLength) {
    Fault(what + "a key plays only the Player's row");
    // Stops here because the pit is used as an index below.
    return;
  }
  if (!before.player) Fault(what + "not the Player's turn: " + Describe(before));
  if (GetGame().ShownPosition().pits[pit] == 0) Fault(what + "the pit is empty");
}

void CMonkeyFrame::MoveFinished(Outcome outcome) {
  const Game& game = GetGame();
  const Position position = game.ShownPosition();
  if (!m_bMoveRecorded) {
    Fault("a move ended that had not started");
  } else {
    const Position expected = PlayedOut(m_moveStart, m_nMovePit);
    if (position != expected) {
      Fault("the move from pit " + std::to_string(m_nMovePit) + " of " + Describe(m_moveStart) +
            " ended in " + Describe(position) + ", not " + Describe(expected));
    }
  }
  const std::int16_t inHand = game.PlaybackState().InHand();
  if (inHand != 0) Fault("a move ended with " + std::to_string(inHand) + " seeds in hand");
  if (game.IsPlaybackRunning()) Fault("a move ended with the playback running");
  m_bMoveRecorded = false;
  ++m_nFinished;

  if (outcome != OutcomeOf(position)) Fault("a move ended with the wrong outcome");

  const Flags after = CurrentFlags();
  const int s0 = position.stores[0];
  const int s1 = position.stores[1];
  std::string text;
  // Starts from the flags found, so that only the two turn flags are judged; the others match
  // themselves.
  Flags expected = after;
  expected.player = 0;
  expected.computer = 0;
  if (s0 > 24 || s1 > 24 || s0 + s1 > 42) {
    text = s0 > 24 ? "I lost" : s1 > 24 ? "I've won!" : "The game is finished";
    ++m_gameEnds[text];
    // Index 0 is a game won by the Player, 1 one lost and 2 neither. Each game counts once:
    // undoing its end and finishing it again adds nothing, as only BeginGame clears the mark.
    if (!m_bCounted && !m_bExcluded) ++m_results[game.Depth()][s0 > 24 ? 0 : s1 > 24 ? 1 : 2];
    m_bCounted = true;
  } else if (RowOf(game.PlaybackState().OriginPit()) == 0) {
    text = "I'm thinking over...";
    expected.computer = 1;
  } else {
    text = game.LastScore() == kScoreWin    ? "I'M GOING TO WIN"
           : game.LastScore() == kScoreLoss ? "I'll loose"
           : game.IsAuto()                  ? "You're thinking over..."
                                            : "It's your turn";
    expected.player = 1;
  }
  if (after != expected || m_lastText != text) {
    Fault("the end of the move from pit " + std::to_string(game.PlaybackState().OriginPit()) +
          " with stores " + std::to_string(s0) + "," + std::to_string(s1) + " gave \"" +
          m_lastText + "\" and " + Describe(after) + ", not \"" + text + "\"");
  }
  CMainFrame::MoveFinished(outcome);
}

// The whole board is repainted by New game, and by Undo, Redo and Open game once they
// have put the record's position on show.
void CMonkeyFrame::PaintWholeBoard() {
  if (GetGame().IsPlaybackRunning()) Fault("a repaint left the playback running");
  if (IsSearching()) Fault("a repaint during a search");
  if (Hint().IsBlinking()) Fault("a repaint during the hint's blink");
  // The record command is tried first; a repaint that does not fit it is then judged as a New
  // game.
  if (!JudgeRecordRepaint()) JudgeNewGame();
  m_bMoveRecorded = false;
  CMainFrame::PaintWholeBoard();
}

void CMonkeyFrame::JudgeNewGame() {
  const Flags flags = CurrentFlags();
  const Game& game = GetGame();
  if (game.ShownPosition() != InitialPosition())
    Fault("New game set up " + Describe(game.ShownPosition()));
  if (flags.player != 1 || flags.computer != 0 || flags.autoPlay != 0 || flags.gameStart != 1) {
    Fault("New game set " + Describe(flags));
  }
  if (!game.Record().IsEmpty() || game.Record().CanRedo())
    Fault("New game kept moves in its record");
  if (game.IsLookingBack()) Fault("New game looks back at the game");
  // The model starts afresh too, but the kept file is not touched: New game alone writes nothing.
  m_model = ModelRecord();
  BeginGame();
  ++m_nNewGames;
}

void CMonkeyFrame::BeginGame() {
  m_bCounted = false;
  m_bExcluded = false;
}

// The window writes its game as it stands; a folder in the file's place refuses it.
void CMonkeyFrame::KeepGame() {
  if (m_kept.kind == KeptFile::Kind::kFolder) return;
  m_kept = {KeptFile::Kind::kGame, m_model.moves, GetGame().Depth()};
  m_known = {KeptKnown::Kind::kGame, m_model.moves};
}

// A file known to hold no game still offers the command; a known game does so only if it has moves
// and differs from the one shown.
bool CMonkeyFrame::CanResume() const {
  if (m_known.kind == KeptKnown::Kind::kNoGame) return true;
  return m_known.kind == KeptKnown::Kind::kGame && !m_known.moves.empty() &&
         m_known.moves != m_model.moves;
}

// Brings what the window knows of the file in line with what the file now holds. The default case
// takes in a folder and any other content that is no game.
void CMonkeyFrame::LookAtKeptFile() {
  switch (m_kept.kind) {
    case KeptFile::Kind::kMissing:
      m_known = {};
      break;
    case KeptFile::Kind::kGame:
      m_known = {KeptKnown::Kind::kGame, m_kept.moves};
      break;
    default:
      m_known = {KeptKnown::Kind::kNoGame, {}};
      break;
  }
}

// Whether the repaint is that of the record command announced, judged against the
// monkey's record. Replayed input held back by a search (a New game) may come first.
bool CMonkeyFrame::JudgeRecordRepaint() {
  if (m_announced == RecordCommand::kNone) return false;
  // A command with nothing to do is not carried out and repaints nothing.
  if ((m_announced == RecordCommand::kUndo && m_model.moves.empty()) ||
      (m_announced == RecordCommand::kRedo && m_model.undone.empty())) {
    return false;
  }
  // The change is tried on a copy, and m_model takes it over only once the repaint has matched.
  // Looking back is cleared first, so only GoTo can set it.
  ModelRecord expected = m_model;
  expected.lookingBack = false;
  const char* name = "Open game";
  if (m_announced == RecordCommand::kUndo) {
    name = "Undo";
    if (!expected.moves.empty()) expected.Undo(GetGame().IsManual());
  } else if (m_announced == RecordCommand::kRedo) {
    name = "Redo";
    if (!expected.undone.empty()) expected.Redo();
  } else if (m_announced == RecordCommand::kGoTo) {
    name = "A row of the move list";
    expected.GoTo(m_nRow);
  } else {
    if (m_announced == RecordCommand::kResume) name = "Resume last game";
    expected = ModelRecord{m_opened, {}};
  }
  const GameRecord& record = GetGame().Record();
  const std::vector<std::int16_t> moves(record.Moves().begin(), record.Moves().end());
  const Position position = GetGame().ShownPosition();
  if (moves != expected.moves || record.Line() != expected.Line() ||
      record.CanRedo() != !expected.undone.empty() || position != expected.Shown()) {
    const bool newGame = moves.empty() && !record.CanRedo() && position == InitialPosition();
    if (!newGame) {
      Fault(std::string(name) + " shows the moves " + Describe(moves) + " in " +
            Describe(position) + ", the record gives " + Describe(expected.moves) + " in " +
            Describe(expected.Shown()));
    }
    // The announcement stays in place, so the command can still be matched by a later repaint once
    // a New game has gone first.
    return false;
  }
  const Flags flags = CurrentFlags();
  Flags turn = flags;
  turn.player = !expected.Over() && expected.SideToMove() == 0;
  turn.computer = !expected.Over() && expected.SideToMove() == 1;
  turn.gameStart = expected.moves.empty();
  // Redo alone leaves auto play as it was; the other commands must switch it off.
  if (m_announced != RecordCommand::kRedo) turn.autoPlay = 0;
  if (flags != turn)
    Fault(std::string(name) + " set " + Describe(flags) + ", not " + Describe(turn));
  if (GetGame().PlaybackState().LiftPhase() != 0)
    Fault(std::string(name) + " left lift ticks to the next move");
  if (GetGame().IsLookingBack() != expected.lookingBack)
    Fault(std::string(name) + (expected.lookingBack ? " does not look back" : " looks back"));
  // The depth is compared only when the kept file holds one that is in use, that is at least
  // kMinDepth.
  if (m_announced == RecordCommand::kResume && m_kept.depth >= kMinDepth &&
      GetGame().Depth() != m_kept.depth)
    Fault("Resume last game left depth " + std::to_string(GetGame().Depth()) + ", not " +
          std::to_string(m_kept.depth));
  m_model = expected;
  if (m_announced == RecordCommand::kOpen || m_announced == RecordCommand::kResume) BeginGame();
  if (m_announced == RecordCommand::kResume) {
    // Resuming reads the kept game and writes none, so only the knowledge of it changes; the other
    // commands have the game written again.
    m_known = {KeptKnown::Kind::kGame, m_model.moves};
  } else {
    KeepGame();
  }
  m_announced = RecordCommand::kNone;
  ++m_nRecordRepaints;
  return true;
}

// The hint: the pit the worker found for the Player at the current depth, with the
// game as it stood, no move started and the computer's score left alone.
void CMonkeyFrame::JudgeHint(const std::string& text) {
  ++m_nHints;
  const std::string what = "the hint \"" + text + "\": ";
  // Keys are numbered from 1 and pits from 0, so "Hint: play 3" stands for pit 2. The length test
  // below rules out a second digit.
  const int pit = text.back() - '1';
  const WorkerReport worker = LastWorkerReport();
  const Flags flags = CurrentFlags();
  if (text.size() != std::string("Hint: play 1").size() || pit < 0 || pit >= kRowLength) {
    Fault(what + "not a key of the Player's row");
    return;
  }
  const Game& game = GetGame();
  if (worker.side != 0 || worker.depth != game.Depth() || worker.result.pit != pit) {
    Fault(what + "the worker found pit " + std::to_string(worker.result.pit) + " for side " +
          std::to_string(worker.side) + " at depth " + std::to_string(worker.depth) +
          ", the level is " + std::to_string(game.Depth()));
  }
  if (!flags.player || flags.autoPlay || game.IsPlaybackRunning())
    Fault(what + "shown with " + Describe(flags));
  if (game.ShownPosition().pits[pit] == 0) Fault(what + "an empty pit");
  if (game.LastScore() != m_nLastSearchScore) Fault(what + "it changed the last score");
  if (game.Depth() <= kLiteralCheckDepth) {
    const SearchResult reference =
        LiteralSearch().FindBestMove(game.ShownPosition(), 0, game.Depth());
    // Only the pit is compared, since a hint shows no score.
    if (reference.pit != pit) {
      Fault(what + "the reference search gives pit " + std::to_string(reference.pit) + " in " +
            Describe(game.ShownPosition()));
    }
  }
}

void CMonkeyFrame::ShowStatusText(const char* text) {
  // The text is kept because MoveStarted and MoveFinished compare it with the one they expect, so
  // it must be shown before they are called.
  m_lastText = text != nullptr ? text : "";
  if (m_lastText.rfind("Hint: play ", 0) == 0) JudgeHint(m_lastText);
  CMainFrame::ShowStatusText(text);
}

}  // namespace tirsu::test
