#include "control/game.h"

#include <cassert>

#include "control/game_file.h"
#include "engine/rules.h"
#include "engine/score.h"

namespace tirsu {
namespace {

void SetCheck(CCmdUI* pCmdUI, bool checked) {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(checked ? 1 : 0);
}

void Enable(CCmdUI* pCmdUI, bool enabled) {
  if (pCmdUI != nullptr) pCmdUI->Enable(enabled);
}

// The text of a game that is over.
TextId EndText(Outcome outcome) {
  assert(outcome != Outcome::kGoingOn);
  switch (outcome) {
    case Outcome::kPlayerWon:
      return TextId::kStatusLost;
    case Outcome::kComputerWon:
      return TextId::kStatusWon;
    default:
      return TextId::kStatusEnd;
  }
}

}  // namespace

std::uint32_t LevelDialogField(std::int16_t depth) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(depth));
}

std::optional<std::int16_t> DepthOfLevelDialogField(std::uint32_t field) {
  const auto depth = static_cast<std::int16_t>(field & 0xFFFF);
  // The dialog accepts 1..20 only; a depth outside would run the search off its levels.
  if (depth < kMinDepth || depth > kMaxDepth) return std::nullopt;
  return depth;
}

Game::Game(GameEvents& events, std::unique_ptr<IDepthStore> depthStore)
    : m_events(events), m_pDepthStore(std::move(depthStore)) {
  m_nDepth = m_pDepthStore ? DepthFromRecord(m_pDepthStore->ReadDepthRecord()) : kDefaultDepth;
}

Game::~Game() { WriteDepth(); }

void Game::WriteDepth() {
  if (m_pDepthStore) m_pDepthStore->WriteDepthRecord(RecordOfDepth(m_nDepth));
}

// The game's own texts come from the pool, read once; a later one is read when shown.
void Game::ShowStatus(TextId id) {
  if (static_cast<std::size_t>(id) < kPoolTextCount) {
    m_events.ShowStatusText(m_messagePool.Text(id));
    return;
  }
  const std::string text = FetchText(id);
  m_events.ShowStatusText(text.c_str());
}

// --- Game commands ---------------------------------------------------------------------

void Game::OnNewGame() {
  StopPlayback();
  m_bGameStart = 1;
  m_bPlayerTurn = 1;
  m_bAuto = 0;
  m_bComputerTurn = 0;
  m_bLookingBack = false;
  m_position = InitialPosition();
  m_record = GameRecord();
  m_events.PaintWholeBoard();
  ShowStatus(TextId::kStatusNew);
  m_events.RecordChanged(RecordChange::kNewGame);
}

void Game::OnPcFirst() {
  // The command is disabled once a move has started. A key that arrives before the
  // window has refreshed that state must not hand the turn over in mid-move.
  if (!m_bGameStart) return;
  m_bLookingBack = false;
  m_bPlayerTurn = 0;
  m_bComputerTurn = 1;
  ShowStatus(TextId::kStatusIthink);
}

void Game::OnAuto() {
  m_bLookingBack = false;
  m_bAuto = 1 - m_bAuto;
  m_bManual = 0;
}

void Game::OnManual() {
  m_bLookingBack = false;
  m_bManual = 1 - m_bManual;
  m_bAuto = 0;
}

void Game::OnPlayPit(std::int16_t pit) {
  if (pit < 0 || pit >= kRowLength) return;
  if (m_bPlayerTurn && m_position.pits[pit] != 0) StartMove(pit);
}

// --- The record --------------------------------------------------------------------------

void Game::OnUndo() {
  // Disabled with an empty record; a key that arrives before the window has refreshed
  // that state finds nothing to take back.
  if (!m_record.CanUndo()) return;
  StopPlayback();
  // Automatic play would play again at once what was taken back; with it off the
  // user plays the Player side.
  m_bAuto = 0;
  m_record.Undo(m_bManual ? UserSides::kBoth : UserSides::kPlayer);
  m_bLookingBack = false;
  ShowRecordedGame();
  m_events.RecordChanged(RecordChange::kUndo);
}

void Game::OnRedo() {
  if (!m_record.CanRedo()) return;
  // Every move start empties what Redo could put back: no playback runs now.
  assert(!m_bPlaybackRunning);
  m_record.Redo();
  m_bLookingBack = false;
  ShowRecordedGame();
  m_events.RecordChanged(RecordChange::kRedo);
}

void Game::OpenGame(const GameRecord& record) { ReplaceRecord(record, RecordChange::kOpened); }

void Game::ResumeGame(const GameRecord& record, std::optional<std::int16_t> level) {
  if (level) SetDepth(*level);
  ReplaceRecord(record, RecordChange::kResumed);
}

void Game::ReplaceRecord(const GameRecord& record, RecordChange change) {
  StopPlayback();
  m_bAuto = 0;
  m_record = record;
  m_bLookingBack = false;
  ShowRecordedGame();
  m_events.RecordChanged(change);
}

void Game::GoToMove(std::size_t count) {
  if (count > m_record.LineSize()) return;
  if (count == m_record.Size() && !m_bPlaybackRunning) return;
  StopPlayback();
  m_bAuto = 0;
  m_record.GoTo(count);
  m_bLookingBack = m_record.CanRedo();
  ShowRecordedGame();
  m_events.RecordChanged(RecordChange::kWent);
}

std::string Game::SaveGame() const { return WriteGameFile(SavedGame{m_nDepth, m_record}); }

void Game::SetUpPosition(const Position& position) {
  m_bLookingBack = false;
  m_position = position;
  m_record = GameRecord(position);
  m_events.RecordChanged(RecordChange::kNewGame);
}

// The record's last position on show with the turn of its side to move, as if the
// game had come there move by move; a game that is over shows how it ended.
void Game::ShowRecordedGame() {
  // A playback abandoned in its opening ticks leaves none of them to the next move.
  m_playback.ClearLiftTicks();
  m_bGameStart = m_record.IsEmpty() ? 1 : 0;
  m_bPlayerTurn = 0;
  m_bComputerTurn = 0;
  TextId text = TextId::kStatusReady;
  const Outcome outcome = OutcomeOf(m_record.Current());
  if (outcome != Outcome::kGoingOn) {
    text = EndText(outcome);
  } else if (m_record.SideToMove() == 0) {
    m_bPlayerTurn = 1;
  } else {
    m_bComputerTurn = 1;
    // Looked back at, the computer's turn waits: it is not thinking.
    text = m_bLookingBack && !m_bManual ? TextId::kStatusReview : TextId::kStatusIthink;
  }
  m_position = m_record.Current();
  m_events.PaintWholeBoard();
  ShowStatus(text);
}

// --- Levels ------------------------------------------------------------------------------

// Stored at once, so that a program ended without its window being destroyed (killed,
// or stopped by the session's end) keeps the level chosen.
void Game::SetDepth(std::int16_t depth) {
  assert(depth >= kMinDepth && depth <= kMaxDepth);
  if (depth == m_nDepth) return;
  m_nDepth = depth;
  WriteDepth();
}

void Game::OnBeginner() { SetDepth(kBeginnerDepth); }
void Game::OnMedium() { SetDepth(kMediumDepth); }
void Game::OnExpert() { SetDepth(kExpertDepth); }
void Game::OnChampion() { SetDepth(kChampionDepth); }

void Game::OnCustomLevelClosed(int result, std::uint32_t field) {
  if (result != kIdOk) return;
  if (const auto depth = DepthOfLevelDialogField(field)) SetDepth(*depth);
}

// --- Update handlers ---------------------------------------------------------------------

void Game::OnUpdateAuto(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bAuto != 0); }
void Game::OnUpdateManual(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bManual != 0); }
void Game::OnUpdatePcFirst(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_bGameStart != 0); }
void Game::OnUpdateUndo(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_record.CanUndo()); }
void Game::OnUpdateRedo(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_record.CanRedo()); }

void Game::OnUpdateBeginner(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_nDepth == kBeginnerDepth); }
void Game::OnUpdateMedium(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_nDepth == kMediumDepth); }
void Game::OnUpdateExpert(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_nDepth == kExpertDepth); }
void Game::OnUpdateChampion(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_nDepth == kChampionDepth); }
void Game::OnUpdateCustomLevel(CCmdUI* pCmdUI) const {
  const bool preset = m_nDepth == kBeginnerDepth || m_nDepth == kMediumDepth ||
                      m_nDepth == kExpertDepth || m_nDepth == kChampionDepth;
  SetCheck(pCmdUI, !preset);
}

// --- The board ---------------------------------------------------------------------------

void Game::OnLButtonDown(std::int16_t pit) {
  assert(pit >= -1 && pit < kPitCount);
  m_nPressedPit = pit;
}

// The pit of the last press when the turn rules let the user play it by a click.
std::optional<std::int16_t> Game::PitToRelease() const {
  if (!CanUserPlay(m_nPressedPit)) return std::nullopt;
  return m_nPressedPit;
}

bool Game::CanUserPlay(std::int16_t pit) const {
  if (pit < 0 || pit >= kPitCount) return false;
  if (RowOf(pit) == 0) {
    if (!m_bPlayerTurn || m_bAuto) return false;
  } else {
    if (!m_bComputerTurn || !m_bManual) return false;
  }
  return m_position.pits[pit] != 0;
}

void Game::OnUserPlaysPit(std::int16_t pit) {
  if (CanUserPlay(pit)) StartMove(pit);
}

std::optional<std::int16_t> Game::UserRow() const {
  if (!m_bManual) return std::int16_t{0};
  if (m_bComputerTurn) return std::int16_t{1};
  if (m_bPlayerTurn) return std::int16_t{0};
  return std::nullopt;
}

// --- The computer's turn -----------------------------------------------------------------

std::optional<std::int16_t> Game::ComputerToMove() const {
  if (m_bLookingBack) return std::nullopt;
  if (m_bComputerTurn && !m_bManual) return std::int16_t{1};
  if (m_bPlayerTurn && m_bAuto) return std::int16_t{0};
  return std::nullopt;
}

void Game::PlayComputerMove(std::int16_t pit, std::int16_t score) {
  assert(ComputerToMove().has_value() && !m_bPlaybackRunning);
  m_nLastScore = score;
  StartMove(pit);
}

// --- The hint ----------------------------------------------------------------------------

bool Game::CanGiveHint() const {
  if (!m_bPlayerTurn || m_bAuto || m_bPlaybackRunning) return false;
  // Without a seed on the Player's row there is nothing to advise.
  for (std::int16_t pit = 0; pit < kRowLength; ++pit) {
    if (m_position.pits[pit] != 0) return true;
  }
  return false;
}

void Game::ShowHint(std::int16_t pit) {
  assert(pit >= 0 && pit < kRowLength);
  const std::string text = FetchText(TextId::kStatusHint) + " " + static_cast<char>('1' + pit);
  m_events.ShowStatusText(text.c_str());
}

// --- The playback ------------------------------------------------------------------------

void Game::StartMove(std::int16_t pit) {
  assert(pit < kPitCount);
  assert(!m_bPlaybackRunning);
  m_events.MoveStarting(pit);
  const bool started = OnMoveStarted(pit);
  m_events.MoveStarted(pit, started);
  if (!started) return;
  m_events.RecordChanged(RecordChange::kMove);
  const bool shown = AreSeedsShown(pit);
  const std::int16_t inHand = m_playback.Start(m_position, pit, shown);
  m_events.DrawMoveStart(pit, inHand, shown);
  m_bPlaybackRunning = true;
  m_events.SetTimer(kPlaybackTimerId, kPlaybackInterval);
}

void Game::OnTimer(int id) {
  if (id != kPlaybackTimerId || !m_bPlaybackRunning) return;
  const PlaybackStep step = m_playback.Step(m_position);
  switch (step.kind) {
    case PlaybackStep::Kind::kLift:
      m_events.DrawLiftTick(step.pit, step.count, step.phase);
      return;
    case PlaybackStep::Kind::kSow:
      m_events.DrawSeedSown(step.pit, step.count);
      return;
    case PlaybackStep::Kind::kCapture:
      m_events.DrawPitCaptured(step.pit, step.side, step.count, step.store);
      return;
    case PlaybackStep::Kind::kEnd:
      StopPlayback();
      OnMoveFinished();
      return;
  }
}

void Game::StopPlayback() {
  m_events.KillTimer(kPlaybackTimerId);
  m_bPlaybackRunning = false;
}

// --- The turn controller's part of a move ------------------------------------------------

bool Game::OnMoveStarted(std::int16_t pit) {
  m_bGameStart = 0;
  m_bComputerTurn = 0;
  m_bPlayerTurn = 0;
  if (pit < 0) {
    ShowStatus(TextId::kStatusIllegal);
    return false;
  }
  assert(m_position.pits[pit] >= 1);
  RecordMove(pit);
  ShowStatus(RowOf(pit) == 1 ? TextId::kStatusIplay : TextId::kStatusYplay);
  return true;
}

// Every move begins here, so the record misses none, whoever chose it. Only the game
// changes the board, so the record always ends on the position on show.
void Game::RecordMove(std::int16_t pit) {
  assert(m_position == m_record.Current());
  m_record.Play(pit);
  m_bLookingBack = false;
}

bool Game::AreSeedsShown(std::int16_t pit) const {
  return m_bAuto || (RowOf(pit) == 1 && !m_bManual);
}

void Game::OnMoveFinished() {
  // The record worked the move out when it started; the playback must agree.
  assert(m_position == m_record.Current());
  const Outcome outcome = OutcomeOf(m_position);
  if (outcome != Outcome::kGoingOn) {
    ShowStatus(EndText(outcome));
  } else if (RowOf(m_playback.OriginPit()) == 0) {
    ShowStatus(TextId::kStatusIthink);
    m_bComputerTurn = 1;
  } else {
    TextId text = TextId::kStatusReady;
    if (m_nLastScore == kScoreWin) {
      text = TextId::kStatusWinning;
    } else if (m_nLastScore == kScoreLoss) {
      text = TextId::kStatusLoosing;
    } else if (m_bAuto) {
      text = TextId::kStatusYthink;
    }
    ShowStatus(text);
    m_bPlayerTurn = 1;
  }
  m_events.MoveFinished(outcome);
}

}  // namespace tirsu
