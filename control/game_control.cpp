#include "control/game_control.h"

#include <cassert>

#include "control/game_file.h"
#include "engine/position.h"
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

CGameControl::CGameControl(std::unique_ptr<IDepthStore> depthStore)
    : m_pDepthStore(std::move(depthStore)) {
  m_nDepth = m_pDepthStore ? DepthFromRecord(m_pDepthStore->ReadDepthRecord()) : kDefaultDepth;
}

CGameControl::~CGameControl() { WriteDepth(); }

void CGameControl::WriteDepth() {
  if (m_pDepthStore) m_pDepthStore->WriteDepthRecord(RecordOfDepth(m_nDepth));
}

// Stored at once, so that a program ended without its window being destroyed (killed,
// or stopped by the session's end) keeps the level chosen.
void CGameControl::SetDepth(std::int16_t depth) {
  if (depth == m_nDepth) return;
  m_nDepth = depth;
  WriteDepth();
}

void CGameControl::ShowStatus(TextId id) { ShowStatusText(m_messagePool.Text(id)); }

void CGameControl::OnNewGame() {
  StopPlayback();
  m_bGameStart = 1;
  m_bPlayerTurn = 1;
  m_bAuto = 0;
  m_bComputerTurn = 0;
  SetShownPosition(InitialPosition());
  m_record = GameRecord();
  PaintWholeBoard();
  ShowStatus(TextId::kStatusNew);
}

void CGameControl::OnUndo() {
  // Disabled with an empty record; a key that arrives before the window has refreshed
  // that state finds nothing to take back.
  if (!m_record.CanUndo()) return;
  AbandonSearch();
  StopPlayback();
  // Automatic play would play again at once what was taken back; with it off the
  // user plays the Player side.
  m_bAuto = 0;
  m_record.Undo(m_bManual ? UserSides::kBoth : UserSides::kPlayer);
  ShowRecordedGame();
}

void CGameControl::OnRedo() {
  if (!m_record.CanRedo()) return;
  AbandonSearch();
  // Every move start empties what Redo could put back: no playback runs now.
  assert(!IsPlaybackRunning());
  m_record.Redo();
  ShowRecordedGame();
}

void CGameControl::OpenGame(const GameRecord& record) {
  AbandonSearch();
  StopPlayback();
  m_bAuto = 0;
  m_record = record;
  ShowRecordedGame();
}

std::string CGameControl::SaveGame() const { return WriteGameFile(SavedGame{m_nDepth, m_record}); }

void CGameControl::ShowHint(std::int16_t pit) {
  assert(pit >= 0 && pit < kRowLength);
  const std::string text = FetchText(TextId::kStatusHint) + " " + static_cast<char>('1' + pit);
  ShowStatusText(text.c_str());
}

void CGameControl::SetUpPosition(const Position& position) {
  SetShownPosition(position);
  m_record = GameRecord(position);
}

// The record's last position on show with the turn of its side to move, as if the
// game had come there move by move; a game that is over shows how it ended.
void CGameControl::ShowRecordedGame() {
  // A playback abandoned in its opening ticks leaves none of them to the next move.
  m_nLiftPhase = 0;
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
    text = TextId::kStatusIthink;
  }
  SetShownPosition(m_record.Current());
  PaintWholeBoard();
  ShowStatus(text);
}

void CGameControl::OnPcFirst() {
  // The command is disabled once a move has started. A key that arrives before the
  // window has refreshed that state must not hand the turn over in mid-move.
  if (!m_bGameStart) return;
  m_bPlayerTurn = 0;
  m_bComputerTurn = 1;
  ShowStatus(TextId::kStatusIthink);
}

void CGameControl::OnAuto() {
  m_bAuto = 1 - m_bAuto;
  m_bManual = 0;
}

void CGameControl::OnManual() {
  m_bManual = 1 - m_bManual;
  m_bAuto = 0;
}

void CGameControl::OnPlayPit(std::int16_t pit) {
  if (pit < 0 || pit >= kRowLength) return;
  if (m_bPlayerTurn && m_pits[pit] != 0) StartMove(pit);
}

void CGameControl::OnLButtonUp(int x, int y) {
  const std::int16_t pit = m_nPressedPit;
  if (pit < 0 || pit >= kPitCount) return;
  if (RowOf(pit) == 0) {
    if (!m_bPlayerTurn || m_bAuto) return;
  } else {
    if (!m_bComputerTurn || !m_bManual) return;
  }
  if (m_pits[pit] == 0) return;
  if (!PitCellContains(pit, x, y)) return;
  StartMove(pit);
}

bool CGameControl::OnIdle() {
  if (m_bComputerTurn && !m_bManual) {
    SearchAndPlay(1);
  } else if (m_bPlayerTurn && m_bAuto) {
    SearchAndPlay(0);
  }
  return false;
}

void CGameControl::SearchAndPlay(std::int16_t side) { StartMove(FindBestMove(side)); }

void CGameControl::AbandonSearch() {}

bool CGameControl::OnMoveStarted(std::int16_t pit) {
  m_bGameStart = 0;
  m_bComputerTurn = 0;
  m_bPlayerTurn = 0;
  if (pit < 0) {
    ShowStatus(TextId::kStatusIllegal);
    return false;
  }
  RecordMove(pit);
  ShowStatus(RowOf(pit) == 1 ? TextId::kStatusIplay : TextId::kStatusYplay);
  return true;
}

// Every move begins here, so the record misses none, whoever chose it.
void CGameControl::RecordMove(std::int16_t pit) {
  const Position shown = ShownPosition();
  assert(shown == m_record.Current() && "the board changed outside the game: see SetUpPosition");
  // Should it happen all the same, the record begins again from the board, so that an
  // Undo never shows a position this game has not had.
  if (shown != m_record.Current()) m_record = GameRecord(shown);
  m_record.Play(pit);
}

bool CGameControl::AreSeedsShown(std::int16_t pit) const {
  return m_bAuto || (RowOf(pit) == 1 && !m_bManual);
}

void CGameControl::OnMoveFinished() {
  // The record worked the move out when it started; the playback must agree.
  assert(ShownPosition() == m_record.Current());
  const Outcome outcome = OutcomeOf(ShownPosition());
  if (outcome != Outcome::kGoingOn) {
    ShowStatus(EndText(outcome));
  } else if (RowOf(m_nOriginPit) == 0) {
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
}

void CGameControl::OnBeginner() { SetDepth(kBeginnerDepth); }
void CGameControl::OnMedium() { SetDepth(kMediumDepth); }
void CGameControl::OnExpert() { SetDepth(kExpertDepth); }
void CGameControl::OnChampion() { SetDepth(kChampionDepth); }

void CGameControl::OnCustomLevel() {
  // The dialog's field holds an unsigned number: the depth widened with its sign.
  auto depth = static_cast<std::uint32_t>(static_cast<std::int32_t>(m_nDepth));
  if (RunLevelDialog(depth) != kIdOk) return;
  const auto chosen = static_cast<std::int16_t>(depth & 0xFFFF);
  // The dialog accepts 1..20 only; a depth outside would run the search off its levels.
  if (chosen < kMinDepth || chosen > kMaxDepth) return;
  SetDepth(chosen);
}

void CGameControl::OnUpdateAuto(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bAuto != 0); }
void CGameControl::OnUpdateManual(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bManual != 0); }

void CGameControl::OnUpdatePcFirst(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_bGameStart != 0); }
void CGameControl::OnUpdateUndo(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_record.CanUndo()); }
void CGameControl::OnUpdateRedo(CCmdUI* pCmdUI) const { Enable(pCmdUI, m_record.CanRedo()); }

void CGameControl::OnUpdateBeginner(CCmdUI* pCmdUI) const {
  SetCheck(pCmdUI, m_nDepth == kBeginnerDepth);
}
void CGameControl::OnUpdateMedium(CCmdUI* pCmdUI) const {
  SetCheck(pCmdUI, m_nDepth == kMediumDepth);
}
void CGameControl::OnUpdateExpert(CCmdUI* pCmdUI) const {
  SetCheck(pCmdUI, m_nDepth == kExpertDepth);
}
void CGameControl::OnUpdateChampion(CCmdUI* pCmdUI) const {
  SetCheck(pCmdUI, m_nDepth == kChampionDepth);
}
void CGameControl::OnUpdateCustomLevel(CCmdUI* pCmdUI) const {
  const bool preset = m_nDepth == kBeginnerDepth || m_nDepth == kMediumDepth ||
                      m_nDepth == kExpertDepth || m_nDepth == kChampionDepth;
  SetCheck(pCmdUI, !preset);
}

}  // namespace tirsu
