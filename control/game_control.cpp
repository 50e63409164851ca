#include "control/game_control.h"

#include "engine/position.h"
#include "engine/rules.h"
#include "engine/score.h"

namespace tirsu {
namespace {

void SetCheck(CCmdUI* pCmdUI, bool checked) {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(checked ? 1 : 0);
}

}  // namespace

CGameControl::CGameControl(std::unique_ptr<IDepthStore> depthStore)
    : m_pDepthStore(std::move(depthStore)) {
  m_nDepth = m_pDepthStore ? DepthFromRecord(m_pDepthStore->ReadDepthRecord()) : kDefaultDepth;
}

CGameControl::~CGameControl() {
  if (m_pDepthStore) m_pDepthStore->WriteDepthRecord(RecordOfDepth(m_nDepth));
}

void CGameControl::ShowStatus(TextId id) { ShowStatusText(m_messagePool.Text(id)); }

void CGameControl::OnNewGame() {
  StopPlayback();
  m_bGameStart = 1;
  m_bPlayerTurn = 1;
  m_bAuto = 0;
  m_bComputerTurn = 0;
  SetShownPosition(InitialPosition());
  PaintWholeBoard();
  ShowStatus(TextId::kStatusNew);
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

bool CGameControl::OnMoveStarted(std::int16_t pit) {
  m_bGameStart = 0;
  m_bComputerTurn = 0;
  m_bPlayerTurn = 0;
  if (pit < 0) {
    ShowStatus(TextId::kStatusIllegal);
    return false;
  }
  ShowStatus(RowOf(pit) == 1 ? TextId::kStatusIplay : TextId::kStatusYplay);
  return true;
}

bool CGameControl::AreSeedsShown(std::int16_t pit) const {
  return m_bAuto || (RowOf(pit) == 1 && !m_bManual);
}

void CGameControl::OnMoveFinished() {
  const std::int16_t s0 = m_stores[0];
  const std::int16_t s1 = m_stores[1];
  if (s0 >= kWinningStore) {
    ShowStatus(TextId::kStatusLost);
  } else if (s1 >= kWinningStore) {
    ShowStatus(TextId::kStatusWon);
  } else if (s0 + s1 >= kEndTotal) {
    ShowStatus(TextId::kStatusEnd);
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

void CGameControl::OnBeginner() { m_nDepth = kBeginnerDepth; }
void CGameControl::OnMedium() { m_nDepth = kMediumDepth; }
void CGameControl::OnExpert() { m_nDepth = kExpertDepth; }
void CGameControl::OnChampion() { m_nDepth = kChampionDepth; }

void CGameControl::OnCustomLevel() {
  // The dialog's field holds an unsigned number: the depth widened with its sign.
  auto depth = static_cast<std::uint32_t>(static_cast<std::int32_t>(m_nDepth));
  if (RunLevelDialog(depth) != kIdOk) return;
  const auto chosen = static_cast<std::int16_t>(depth & 0xFFFF);
  // The dialog accepts 1..20 only; a depth outside would run the search off its levels.
  if (chosen < kMinDepth || chosen > kMaxDepth) return;
  m_nDepth = chosen;
}

void CGameControl::OnUpdateAuto(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bAuto != 0); }
void CGameControl::OnUpdateManual(CCmdUI* pCmdUI) const { SetCheck(pCmdUI, m_bManual != 0); }

void CGameControl::OnUpdatePcFirst(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(m_bGameStart != 0);
}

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
