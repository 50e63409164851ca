#include "shell/mainframe.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QTimerEvent>

#include <utility>

#include "control/settings_depth_store.h"
#include "control/settings_preferences.h"
#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "res/toolbar.h"
#include "shell/boardwidget.h"
#include "shell/client_area.h"
#include "shell/leveldlg.h"
#include "shell/modal_loop.h"
#include "shell/move_list.h"
#include "shell/text_decoding.h"
#include "shell/window_accessible.h"

namespace tirsu {

using namespace res;

CMainFrame::CMainFrame() : CMainFrame(std::make_unique<CSettingsDepthStore>()) {}

CMainFrame::CMainFrame(std::unique_ptr<IDepthStore> depthStore, const CommandTable& commands)
    : m_game(*this, std::move(depthStore)),
      m_search(*this, m_view, m_wndStatusBar),
      m_commandUI(*this, commands),
      m_hint(*this),
      m_savedGames(*this),
      m_access(*this),
      m_zoom(*this),
      m_frameSize(*this, m_zoom),
      m_lastGame(*this),
      m_marks(*this),
      m_results(*this) {
  setObjectName(QStringLiteral("CMainFrame"));
  InstallWindowAccessibility();
  m_bQuickSowing = CSettingsPreferences::ReadQuickSowing();
  m_search.OnFound([this](CComputerSearch::Purpose purpose, const SearchResult& result) {
    OnSearchFound(purpose, result);
  });
}

// The board outlives the window's parts (Qt deletes it with the window): its
// accessible cells no longer ask them, and its signals (a focus lost as the window
// goes) no longer reach them.
CMainFrame::~CMainFrame() {
  if (m_pClient == nullptr) return;
  m_pClient->SetAccess(nullptr);
  m_pClient->disconnect(this);
}

// --- Creation ----------------------------------------------------------------------------

bool CMainFrame::LoadFrame() {
  m_frameSize.SetInitial();
  setWindowTitle(
      QString::fromUtf8(kWindowTitle.data(), static_cast<qsizetype>(kWindowTitle.size())));
  setWindowIcon(QIcon(QPixmap::fromImage(LoadIconImage())));
  m_commandUI.Build();
  if (OnCreate() == -1) return false;
  show();
  return true;
}

int CMainFrame::OnCreate() {
  // The client area: the board, with the two bars over its edges, and the move list
  // beside it when it is shown.
  m_pClient = new CBoardWidget(m_view);
  m_pMoveList = new CMoveList(*this, nullptr);
  m_pArea = new CClientArea(m_pClient, m_pMoveList, this);
  setCentralWidget(m_pArea);
  m_frameSize.SetArea(m_pArea);
  connect(m_pClient, &CBoardWidget::leftButtonPressed, this,
          [this](QPoint point) { OnLButtonDown(point); });
  connect(m_pClient, &CBoardWidget::leftButtonReleased, this,
          [this](QPoint point) { OnLButtonUp(point); });
  m_access.Attach(*m_pClient);
  // The board takes the keys; nothing shows it until a focus key is used.
  m_pClient->setFocus(Qt::OtherFocusReason);
  connect(m_pClient, &CBoardWidget::resized, this, [this] { LayOutBoard(); });

  m_wndToolBar.setParent(m_pClient);
  if (!m_wndToolBar.LoadBitmap(LoadBitmap(IDR_MAINFRAME))) return -1;
  if (!m_wndToolBar.SetButtons(kToolbarButtons,
                               [this](int id) { return m_commandUI.CommandAction(id); }))
    return -1;

  m_wndStatusBar.setParent(m_pClient);
  constexpr int kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.SetIndicators(kIndicators)) return -1;

  m_commandUI.RelabelMenu();
  if (m_pMoveList->IsWanted()) ShowSidePanel(true);

  // Once the event loop runs, the message pane shows the idle message; there is no
  // such string, so whatever the start-up put there is wiped.
  QMetaObject::invokeMethod(
      this, [this] { ShowIdleMessage(); }, Qt::QueuedConnection);
  RecalcLayout();
  return 0;
}

void CMainFrame::ShowIdleMessage() {
  const auto idle = FindString(AFX_IDS_IDLEMESSAGE);
  m_wndStatusBar.SetWindowText(
      idle ? QString::fromUtf8(idle->data(), static_cast<qsizetype>(idle->size())) : QString());
}

// --- The window's own commands -----------------------------------------------------------

void CMainFrame::OnBarCheck(int id) {
  QWidget* bar = id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(&m_wndToolBar) : &m_wndStatusBar;
  bar->setVisible(bar->isHidden());
  // A board fitted between the bars takes the strip a hidden bar leaves.
  if (m_zoom.IsFitting()) LayOutBoard();
}

void CMainFrame::OnUpdateControlBarMenu(int id, CCmdUI* pCmdUI) const {
  const QWidget* bar =
      id == ID_VIEW_TOOLBAR ? static_cast<const QWidget*>(&m_wndToolBar) : &m_wndStatusBar;
  if (pCmdUI != nullptr) pCmdUI->SetCheck(bar->isHidden() ? 0 : 1);
}

void CMainFrame::OnCustomLevel() {
  CLevelDlg dialog(this);
  dialog.m_nDepth = LevelDialogField(m_game.Depth());
  const int result = dialog.DoModal();
  m_game.OnCustomLevelClosed(result == IDOK ? kIdOk : result, dialog.m_nDepth);
}

void CMainFrame::OnQuickSowing() {
  m_bQuickSowing = !m_bQuickSowing;
  CSettingsPreferences::WriteQuickSowing(m_bQuickSowing);
  // A move in playback takes its next step at the new pace.
  if (m_nPlaybackTimer != 0) SetTimer(Game::kPlaybackTimerId, Game::kPlaybackInterval);
}

void CMainFrame::OnUpdateQuickSowing(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_bQuickSowing ? 1 : 0);
}

void CMainFrame::ShowSidePanel(bool shown) {
  m_frameSize.SetSideWidth(shown ? m_pMoveList->width() : 0);
}

// --- The board -----------------------------------------------------------------------------

// During the computer's search a click waits until its move has started; it is dropped
// when a command abandons the search.
bool CMainFrame::HoldsBackBoardInput(std::function<void()> input) {
  m_hint.Abandon();
  if (!m_search.IsRunning()) return false;
  m_search.HoldBack(std::move(input), true);
  return true;
}

void CMainFrame::OnLButtonDown(const QPoint& point) {
  if (HoldsBackBoardInput([this, point] { OnLButtonDown(point); })) return;
  m_game.OnLButtonDown(m_view.HitTestPress(m_view.ToLogical(point)));
}

void CMainFrame::OnLButtonUp(const QPoint& point) {
  if (HoldsBackBoardInput([this, point] { OnLButtonUp(point); })) return;
  m_game.OnLButtonUp([this, point](std::int16_t pit) { return PitCellContains(pit, point); });
}

bool CMainFrame::PitCellContains(std::int16_t pit, const QPoint& point) const {
  return m_view.HitTestRelease(pit, m_view.ToLogical(point));
}

void CMainFrame::OnPaint() {
  if (m_view.Surface().isNull()) return;  // the first resize paints
  m_view.OnPaint(m_game.ShownPosition());
  m_marks.OnBoardPainted();
  if (m_pClient != nullptr) Presented();
}

// A drawing of the game's is on the surface: the window shows it, and assistive
// technology learns what changed.
void CMainFrame::Presented() {
  m_pClient->update();
  m_access.Refresh();
}

void CMainFrame::LayOutBoard() {
  if (m_pClient == nullptr) return;
  m_view.Resize(m_pClient->size(), m_game.ShownPosition(), m_pClient->devicePixelRatio(),
                m_zoom.Placement());
  m_marks.OnBoardPainted();
  RecalcLayout();
  m_pClient->update();
}

// --- The computer's turn -----------------------------------------------------------------

bool CMainFrame::OnIdle() {
  if (ModalLoop::IsRunning() || m_bClosing || m_search.IsRunning()) return false;
  if (const auto side = m_game.ComputerToMove()) SearchAndPlay(*side);
  return false;
}

// The search works on a copy of the position while the window goes on painting;
// clicks, keys and commands given meanwhile wait until the computer's move has
// started.
void CMainFrame::SearchAndPlay(std::int16_t side) {
  m_search.Start(CComputerSearch::Purpose::kMove, m_game.ShownPosition(), side, m_game.Depth());
}

// The input given during the search then goes through the same rules as ever. One of
// them may open a dialog or even start another search (none does today); what is
// left waits for that.
void CMainFrame::OnSearchFound(CComputerSearch::Purpose purpose, const SearchResult& result) {
  if (purpose == CComputerSearch::Purpose::kHint) {
    m_hint.OnFound(result);
    return;
  }
  m_game.PlayComputerMove(result.pit, result.score);
  m_search.ReplayHeldBackInput();
  UpdateCommandUI();
}

void CMainFrame::AbandonSearch() {
  m_hint.Abandon();
  m_search.Cancel();
}

// --- The game's events -------------------------------------------------------------------

void CMainFrame::ShowStatusText(const char* text) {
  m_wndStatusBar.SetWindowText(ToSingleLine(DecodeCatalogueText(text != nullptr ? text : "")));
  m_access.OnStatusText(text, m_bShowingPrompt);
}

void CMainFrame::ShowPrompt(const char* text) {
  m_bShowingPrompt = true;
  ShowStatusText(text);
  m_bShowingPrompt = false;
}

void CMainFrame::PaintWholeBoard() { OnPaint(); }

void CMainFrame::SetTimer(int id, int intervalMs) {
  if (id != Game::kPlaybackTimerId) return;
  KillTimer(id);
  int interval = m_bQuickSowing ? kQuickPlaybackInterval : intervalMs;
  if (m_nPlaybackInterval > 0) interval = m_nPlaybackInterval;
  m_nPlaybackTimer = startTimer(interval, Qt::PreciseTimer);
}

void CMainFrame::KillTimer(int id) {
  if (id != Game::kPlaybackTimerId || m_nPlaybackTimer == 0) return;
  killTimer(m_nPlaybackTimer);
  m_nPlaybackTimer = 0;
}

void CMainFrame::DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) {
  m_view.DrawMoveStart(pit, inHand, shown);
  Presented();
}

void CMainFrame::DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) {
  m_view.DrawLiftTick(pit, inHand, phase);
  Presented();
}

void CMainFrame::DrawSeedSown(std::int16_t pit, std::int16_t count) {
  m_view.DrawSeedSown(pit, count);
  Presented();
}

void CMainFrame::DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                                 std::int16_t store) {
  m_view.DrawPitCaptured(pit, side, captured, store);
  Presented();
}

// The parts that follow the game: assistive technology, the marks, the results, the
// kept game, the move list.
void CMainFrame::MoveStarted(std::int16_t /*pit*/, bool started) {
  m_access.Refresh();
  if (started) m_marks.OnMoveStarted();
  m_results.OnMoveStarted(started);
}

void CMainFrame::MoveFinished(Outcome outcome) {
  m_marks.Update();
  m_results.OnMoveFinished(outcome);
  m_access.OnMoveFinished();
}

void CMainFrame::RecordChanged(RecordChange change) {
  m_results.OnRecordChanged(change);
  m_lastGame.OnRecordChanged(change);
  if (m_pMoveList != nullptr) m_pMoveList->Refresh();
}

// --- Qt's events and the frame -----------------------------------------------------------

// The bars lie over the client area's edges: the board never moves when one is
// hidden, and the strip it leaves shows the board.
void CMainFrame::RecalcLayout() {
  if (m_pClient == nullptr) return;
  const int width = m_pClient->width();
  const int toolHeight = m_wndToolBar.sizeHint().height();
  m_wndToolBar.setGeometry(0, 0, width, toolHeight);
  const int statusHeight = m_wndStatusBar.sizeHint().height();
  m_wndStatusBar.setGeometry(0, m_pClient->height() - statusHeight, width, statusHeight);
  m_wndToolBar.raise();
  m_wndStatusBar.raise();
}

bool CMainFrame::event(QEvent* event) {
  // Qt's own status tips of the menus and toolbar never reach the message pane.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

// The frame is known only once the window is on screen, and a size set while it is
// being shown does not hold: the fit waits for the event loop.
void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  QMetaObject::invokeMethod(
      this, [this] { m_frameSize.Fit(); }, Qt::QueuedConnection);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  QMetaObject::invokeMethod(
      this, [this] { m_frameSize.Fit(); }, Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // No question is asked; a search is stopped at once and a playback where it is.
  m_bClosing = true;
  AbandonSearch();
  m_game.StopPlayback();
  QMainWindow::closeEvent(event);
}

void CMainFrame::timerEvent(QTimerEvent* event) {
  if (m_nPlaybackTimer != 0 && event->timerId() == m_nPlaybackTimer) {
    m_game.OnTimer(Game::kPlaybackTimerId);
    return;
  }
  QMainWindow::timerEvent(event);
}

}  // namespace tirsu
