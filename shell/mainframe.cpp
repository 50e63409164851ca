#include "shell/mainframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimerEvent>

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "control/file_access.h"
#include "control/file_name.h"
#include "control/game_file.h"
#include "control/settings_depth_store.h"
#include "control/settings_preferences.h"
#include "res/accelerators.h"
#include "res/load_picture.h"
#include "res/menu.h"
#include "res/resource_ids.h"
#include "res/shortcut_keys.h"
#include "res/strings.h"
#include "res/toolbar.h"
#include "shell/boardwidget.h"
#include "shell/cmdui_action.h"
#include "shell/command_table.h"
#include "shell/file_path.h"
#include "shell/gameapp.h"
#include "shell/layout_dialog.h"
#include "shell/leveldlg.h"
#include "shell/menustyle.h"
#include "shell/message_box.h"
#include "shell/popup_title_watch.h"
#include "shell/text_decoding.h"
#include "shell/thinkingpane.h"
#include "text/catalogue.h"

namespace tirsu {
namespace {

using namespace res;

// The prompt of each item of the window menu.
struct Prompt {
  int id;
  TextId text;
};

// Under X11 and Wayland the window menu belongs to the window manager, which does not
// tell the program what is highlighted in it: these prompts show only where the
// platform reports that highlight.
constexpr Prompt kWindowMenuPrompts[] = {
    {CMainFrame::SC_RESTORE, TextId::kPromptRestore},
    {CMainFrame::SC_MOVE, TextId::kPromptMove},
    {CMainFrame::SC_SIZE, TextId::kPromptSize},
    {CMainFrame::SC_MINIMIZE, TextId::kPromptMinimize},
    {CMainFrame::SC_MAXIMIZE, TextId::kPromptMaximize},
    {CMainFrame::SC_CLOSE, TextId::kPromptQuit},
};

const Prompt* FindWindowMenuPrompt(int id) {
  for (const Prompt& prompt : kWindowMenuPrompts) {
    if (prompt.id == id) return &prompt;
  }
  return nullptr;
}

QString DecodedText(TextId id) { return DecodeCatalogueText(FetchText(id)); }

// The commands that abandon the computer's search instead of waiting for its move.
bool AbandonsTheSearch(int id) {
  return id == ID_MOVE_UNDO || id == ID_MOVE_REDO || id == ID_GAME_OPEN;
}

// Counts a dialog's loop for as long as it runs.
class ModalLoop {
 public:
  explicit ModalLoop(int& loops) : m_loops(loops) { ++m_loops; }
  ~ModalLoop() { --m_loops; }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  int& m_loops;
};

bool IsPitCommand(int id) {
  return std::find(std::begin(kPlayPitCommands), std::end(kPlayPitCommands), id) !=
         std::end(kPlayPitCommands);
}

// A file dialog's caption: its command's label without the mnemonic, the key hint and
// the dots ("&Open game...\tCtrl+O" gives "Open game").
QString DialogCaption(TextId label) {
  QString text = DecodedText(label);
  text.truncate(text.indexOf(u'\t') >= 0 ? text.indexOf(u'\t') : text.size());
  text = text.trimmed();
  while (text.endsWith(u'.') || text.endsWith(QChar(0x2026))) text.chop(1);
  QString caption;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&&" stands for one '&'
    caption += text[i];
  }
  return caption.trimmed();
}

}  // namespace

CMainFrame::CMainFrame() : CMainFrame(std::make_unique<CSettingsDepthStore>()) {}

CMainFrame::CMainFrame(std::unique_ptr<IDepthStore> depthStore, const CommandTable& commands)
    : CGameControl(std::move(depthStore)),
      m_commands(commands),
      m_searchRunner(
          [this](const Position& position, int side, int depth, const RootStep& step,
                 const std::atomic<bool>* cancel) {
            return GetSearch().FindBestMove(position, side, depth, step, cancel);
          },
          // The worker's reports come back as queued calls, so everything they show is
          // drawn on this thread.
          [this](std::function<void()> report) {
            QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
          }) {
  setObjectName(QStringLiteral("CMainFrame"));
  m_bQuickSowing = CSettingsPreferences::ReadQuickSowing();
  m_searchRunner.OnProgress([this] { OnSearchStep(); });
  m_searchRunner.OnFinished([this](const SearchResult& result) { OnSearchDone(result); });
}

CMainFrame::~CMainFrame() {
  // A search still running uses this object's search and reports to it.
  m_searchRunner.Cancel();
  if (m_bWaitCursor) QGuiApplication::restoreOverrideCursor();
}

// --- Creation ---------------------------------------------------------------------------

bool CMainFrame::LoadFrame() {
  PreCreateWindow();
  setWindowTitle(
      QString::fromUtf8(kWindowTitle.data(), static_cast<qsizetype>(kWindowTitle.size())));
  setWindowIcon(QIcon(QPixmap::fromImage(LoadIconImage())));
  BuildMenu();
  AddShortcutKeys();
  if (OnCreate() == -1) return false;
  show();
  return true;
}

void CMainFrame::PreCreateWindow() {
  setMinimumSize(kFrameSize);
  resize(kFrameSize);
}

int CMainFrame::OnCreate() {
  // The client area: the board, with the two bars over its edges.
  m_pClient = new CBoardWidget(m_view, this);
  setCentralWidget(m_pClient);
  connect(m_pClient, &CBoardWidget::leftButtonPressed, this,
          [this](QPoint point) { OnLButtonDown(point); });
  connect(m_pClient, &CBoardWidget::leftButtonReleased, this,
          [this](QPoint point) { OnLButtonUp(point); });
  connect(m_pClient, &CBoardWidget::resized, this, [this](QSize size, qreal devicePixelRatio) {
    m_view.Resize(size, ShownPosition(), devicePixelRatio);
    // The full paint has shown the hint's pit with its seeds, whichever step is due.
    if (IsBlinking()) DrawBlinkStep();
    RecalcLayout();
    m_pClient->update();
  });

  m_wndToolBar.setParent(m_pClient);
  if (!m_wndToolBar.LoadBitmap(LoadBitmap(IDR_MAINFRAME))) return -1;
  if (!m_wndToolBar.SetButtons(kToolbarButtons, [this](int id) { return CommandAction(id); }))
    return -1;

  m_wndStatusBar.setParent(m_pClient);
  constexpr int kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.SetIndicators(kIndicators)) return -1;

  RelabelMenu();

  // Once the event loop runs, the message pane shows the idle message; there is no
  // such string, so whatever the start-up put there is wiped.
  QMetaObject::invokeMethod(
      this, [this] { ShowIdleMessage(); }, Qt::QueuedConnection);
  RecalcLayout();
  return 0;
}

void CMainFrame::BuildMenu() {
  QMenuBar* bar = menuBar();
  // Made after the menu bar, so that it outlives the menus when the window goes.
  m_pMenuStyle = new CMenuStyle(this);
  for (const PopupRow& popup : m_commands.popups) {
    const bool fromResource = popup.resourceIndex != PopupRow::kAdded;
    const std::string_view title =
        fromResource ? kMainMenu[popup.resourceIndex].title : std::string_view();
    QMenu* menu =
        bar->addMenu(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    menu->setStyle(m_pMenuStyle);
    menu->setToolTipsVisible(false);
    m_popups.push_back(menu);
    if (fromResource) {
      for (const MenuItem& item : kMainMenu[popup.resourceIndex].items) {
        if (item.kind == MenuItemKind::kSeparator) {
          menu->addSeparator();
          continue;
        }
        AddMenuItem(menu, item.id, item.checked);
        AddPlacedItems(menu, popup.popup, item.id);
      }
    }
    AddPlacedItems(menu, popup.popup, MenuPlace::kAtEnd);
    // A popup opening: its title is highlighted (which empties the message pane) and
    // its items get their states from the update handlers.
    connect(menu, &QMenu::aboutToShow, this, [this] {
      OnMenuSelect(0, kMfPopup);
      UpdateCommandUI();
    });
    // QMenu also reports the hover of a toolbar button that shares one of its actions;
    // only a highlight in the open menu shows a prompt.
    connect(menu, &QMenu::hovered, this, [this, menu](QAction* action) {
      if (!menu->isVisible()) return;
      if (action->menu() != nullptr) {
        OnMenuSelect(0, kMfPopup);
      } else if (!action->isSeparator()) {
        OnMenuSelect(action->data().toInt(), 0);
      }
    });
    connect(menu, &QMenu::aboutToHide, this, [this] { OnMenuSelect(0, kMenuClosed, false); });
    // The highlight back on the popup's title from one of its items.
    new PopupTitleWatch(menu, bar, [this] { OnMenuSelect(0, kMfPopup); });
  }
}

// The items of the commands placed `after` an item (or at the end) of `popup`, in the
// order of their rows; each may have items placed after it in turn.
void CMainFrame::AddPlacedItems(QMenu* menu, Popup popup, int after) {
  for (const CommandRow& row : m_commands.commands) {
    if (row.menu && row.menu->popup == popup && row.menu->after == after) {
      if (row.menu->separated) menu->addSeparator();
      AddMenuItem(menu, row.id, false);
      AddPlacedItems(menu, popup, row.id);
    }
  }
}

void CMainFrame::AddMenuItem(QMenu* menu, int id, bool checked) {
  const CommandRow* row = m_commands.Find(id);
  assert(row != nullptr && "every item of the menu has its row");
  QAction* action = menu->addAction(QString());
  action->setData(id);
  action->setMenuRole(QAction::NoRole);
  if ((row != nullptr && row->checkable) || checked) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  m_commandActions.emplace(id, action);
}

void CMainFrame::RelabelMenu() {
  for (std::size_t i = 0; i < m_popups.size(); ++i) {
    const TextId title = m_commands.popups[i].title;
    if (title != kNoText) m_popups[i]->setTitle(DecodedText(title));
  }
  for (const CommandRow& row : m_commands.commands) {
    if (row.label == kNoText) continue;
    if (QAction* action = CommandAction(row.id)) action->setText(DecodedText(row.label));
  }
}

// The shortcut table first, in its order, then the keys the rows bring of their own.
void CMainFrame::AddShortcutKeys() {
  for (const Accelerator& accelerator : kAccelerators) {
    AddShortcut(accelerator.command, ShortcutKeys(accelerator));
  }
  for (const CommandRow& row : m_commands.commands) {
    if (row.keys == nullptr) continue;
    AddShortcut(row.id, QKeySequence::listFromString(QString::fromUtf8(row.keys),
                                                     QKeySequence::PortableText));
  }
}

void CMainFrame::AddShortcut(int id, const QList<QKeySequence>& keys) {
  auto* action = new QAction(this);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  addAction(action);
  m_shortcutActions.emplace_back(id, action);
}

// --- Commands ---------------------------------------------------------------------------

QAction* CMainFrame::CommandAction(int id) const {
  const auto found = m_commandActions.find(id);
  return found != m_commandActions.end() ? found->second : nullptr;
}

void CMainFrame::RunUpdateHandler(int id, CCmdUI* pCmdUI) const {
  const CommandRow* row = m_commands.Find(id);
  if (row != nullptr && row->update != nullptr) row->update(*this, pCmdUI);
}

QMenu* CMainFrame::PopupMenu(Popup popup) const {
  for (std::size_t i = 0; i < m_popups.size(); ++i) {
    if (m_commands.popups[i].popup == popup) return m_popups[i];
  }
  return nullptr;
}

bool CMainFrame::IsCommandEnabled(int id) const {
  CStateCmdUI state;
  RunUpdateHandler(id, &state);
  return state.m_bEnabled;
}

void CMainFrame::UpdateCommandUI() {
  for (const auto& [id, action] : m_commandActions) {
    CActionCmdUI cmdUI(action);
    RunUpdateHandler(id, &cmdUI);
  }
  for (const auto& [id, action] : m_shortcutActions) {
    // A key follows the enabled state of its command; keys show no check mark.
    action->setEnabled(IsCommandEnabled(id));
  }
}

void CMainFrame::OnCommand(int id) {
  // Hint is disabled while a search runs, its own included: held back, it would
  // advise on a position gone by then.
  if (id == ID_MOVE_HINT && IsSearching()) {
    UpdateCommandUI();
    return;
  }
  // A hint gives way to whatever the user does next.
  if (IsHintActive()) AbandonHint();
  // Quit closes the window at once, also during a search, which it cancels.
  if (id != ID_APP_EXIT && IsSearching()) {
    if (AbandonsTheSearch(id) && IsCommandEnabled(id)) {
      AbandonSearchFor(id);
      return;
    }
    if (!AbandonsTheSearch(id)) {
      const bool board = IsPitCommand(id);
      m_searchRunner.HoldBack([this, id, board] {
        if (!board || !m_bDropBoardInput) OnCommand(id);
      });
    }
    UpdateCommandUI();  // a checkable item toggled itself when chosen
    return;
  }
  // A disabled command is not carried out, whichever way it was given.
  if (IsCommandEnabled(id) && !OnCmdMsg(id)) {
    if (auto* app = qobject_cast<CGameApp*>(QCoreApplication::instance())) app->OnCmdMsg(id);
  }
  if (!m_bClosing) UpdateCommandUI();
}

bool CMainFrame::OnCmdMsg(int id) {
  const CommandRow* row = m_commands.Find(id);
  if (row == nullptr || row->handler == nullptr) return false;
  row->handler(*this);
  return true;
}

void CMainFrame::OnBarCheck(int id) {
  QWidget* bar = id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(&m_wndToolBar) : &m_wndStatusBar;
  bar->setVisible(bar->isHidden());
}

void CMainFrame::OnUpdateControlBarMenu(int id, CCmdUI* pCmdUI) const {
  const QWidget* bar =
      id == ID_VIEW_TOOLBAR ? static_cast<const QWidget*>(&m_wndToolBar) : &m_wndStatusBar;
  if (pCmdUI != nullptr) pCmdUI->SetCheck(bar->isHidden() ? 0 : 1);
}

// --- Window messages --------------------------------------------------------------------

void CMainFrame::OnLButtonDown(const QPoint& point) {
  if (IsHintActive()) AbandonHint();
  if (IsSearching()) {
    m_searchRunner.HoldBack([this, point] {
      if (!m_bDropBoardInput) OnLButtonDown(point);
    });
    return;
  }
  m_nPressedPit = m_view.HitTestPress(point);
}

void CMainFrame::OnLButtonUp(const QPoint& point) {
  if (IsHintActive()) AbandonHint();
  if (IsSearching()) {
    m_searchRunner.HoldBack([this, point] {
      if (!m_bDropBoardInput) OnLButtonUp(point);
    });
    return;
  }
  CGameControl::OnLButtonUp(point.x(), point.y());
}

void CMainFrame::OnMenuSelect(int id, unsigned flags, bool menuOpen) {
  if (flags == kMenuClosed && !menuOpen) return;  // the message pane keeps its text
  if ((flags & kMfPopup) != 0) {
    ShowStatusText("");
    return;
  }
  if ((flags & kMfSysMenu) != 0) {
    if (const Prompt* prompt = FindWindowMenuPrompt(id)) ShowPrompt(prompt->text);
    return;
  }
  const CommandRow* row = m_commands.Find(id);
  if (row != nullptr && row->prompt != kNoText) ShowPrompt(row->prompt);
}

// The prompts of the game's commands come from the message pool, read once; a prompt
// beyond the pool is read from the catalogue when it is shown.
void CMainFrame::ShowPrompt(TextId text) {
  if (static_cast<std::size_t>(text) < kPoolTextCount) {
    ShowStatusText(MessagePool().Text(text));
    return;
  }
  const std::string fetched = FetchText(text);
  ShowStatusText(fetched.c_str());
}

void CMainFrame::OnPaint() {
  if (m_view.Surface().isNull()) return;  // the first resize paints
  m_view.OnPaint(ShownPosition());
  if (m_pClient != nullptr) m_pClient->update();
}

void CMainFrame::ShowIdleMessage() {
  const auto idle = FindString(AFX_IDS_IDLEMESSAGE);
  m_wndStatusBar.SetWindowText(
      idle ? QString::fromUtf8(idle->data(), static_cast<qsizetype>(idle->size())) : QString());
}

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

// The size belongs to the whole window: once the window manager's frame is known,
// the window is made smaller by it, unless the user has resized it meanwhile.
void CMainFrame::FitFrame() {
  if (!isVisible()) return;
  const QSize margins = frameGeometry().size() - size();
  if (margins == m_szFrameMargins || margins.width() < 0 || margins.height() < 0) return;
  const QSize previous = kFrameSize - m_szFrameMargins;
  m_szFrameMargins = margins;
  const QSize inner = (kFrameSize - margins).expandedTo(QSize(1, 1));
  setMinimumSize(inner);
  if (size() == previous && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
    resize(inner);
  }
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
      this, [this] { FitFrame(); }, Qt::QueuedConnection);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  QMetaObject::invokeMethod(
      this, [this] { FitFrame(); }, Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // No question is asked; a search is stopped at once and a playback where it is.
  m_bClosing = true;
  AbandonHint();
  CancelSearch();
  StopPlayback();
  QMainWindow::closeEvent(event);
}

void CMainFrame::timerEvent(QTimerEvent* event) {
  if (m_nPlaybackTimer != 0 && event->timerId() == m_nPlaybackTimer) {
    OnTimer(kPlaybackTimerId);
    return;
  }
  if (m_nBlinkTimer != 0 && event->timerId() == m_nBlinkTimer) {
    OnBlinkTick();
    return;
  }
  QMainWindow::timerEvent(event);
}

// --- The game's hooks -------------------------------------------------------------------

void CMainFrame::ShowStatusText(const char* text) {
  m_wndStatusBar.SetWindowText(ToSingleLine(DecodeCatalogueText(text != nullptr ? text : "")));
}

void CMainFrame::PaintWholeBoard() { OnPaint(); }

bool CMainFrame::PitCellContains(std::int16_t pit, int x, int y) const {
  return m_view.PitCell(pit).contains(QPoint(x, y));
}

int CMainFrame::RunLevelDialog(std::uint32_t& depth) {
  CLevelDlg dialog(this);
  dialog.m_nDepth = depth;
  const int result = dialog.DoModal();
  if (result != IDOK) return result;
  depth = dialog.m_nDepth;
  return kIdOk;
}

void CMainFrame::SetTimer(int id, int intervalMs) {
  if (id != kPlaybackTimerId) return;
  KillTimer(id);
  int interval = m_bQuickSowing ? kQuickPlaybackInterval : intervalMs;
  if (m_nPlaybackInterval > 0) interval = m_nPlaybackInterval;
  m_nPlaybackTimer = startTimer(interval, Qt::PreciseTimer);
}

void CMainFrame::KillTimer(int id) {
  if (id != kPlaybackTimerId || m_nPlaybackTimer == 0) return;
  killTimer(m_nPlaybackTimer);
  m_nPlaybackTimer = 0;
}

void CMainFrame::DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) {
  m_view.DrawMoveStart(pit, inHand, shown);
  m_pClient->update();
}

void CMainFrame::DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) {
  m_view.DrawLiftTick(pit, inHand, phase);
  m_pClient->update();
}

void CMainFrame::DrawSeedSown(std::int16_t pit, std::int16_t count) {
  m_view.DrawSeedSown(pit, count);
  m_pClient->update();
}

void CMainFrame::DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                                 std::int16_t store) {
  m_view.DrawPitCaptured(pit, side, captured, store);
  m_pClient->update();
}

void CMainFrame::BeginThinking() {
  if (!m_bWaitCursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  m_bWaitCursor = true;
  if (CThinkingPane* pane = m_wndStatusBar.ThinkingPane()) {
    m_view.BeginThinking(pane->Surface(), pane->PaneRect());
    pane->update();
  }
}

void CMainFrame::DrawThinkingStep() {
  m_view.DrawThinkingStep();
  if (CThinkingPane* pane = m_wndStatusBar.ThinkingPane()) pane->update();
}

void CMainFrame::EndThinking() {
  m_view.EndThinking();
  if (CThinkingPane* pane = m_wndStatusBar.ThinkingPane()) pane->update();
  if (m_bWaitCursor) QGuiApplication::restoreOverrideCursor();
  m_bWaitCursor = false;
}

// --- The search on the worker thread ----------------------------------------------------

void CMainFrame::SetWorkerSearch(WorkerSearch search) {
  m_searchRunner.SetSearch(std::move(search));
}

// The search works on a copy of the position while the window goes on painting;
// clicks, keys and commands given meanwhile wait until the computer's move has
// started. The turn flags stay set until then, so the idle calls that arrive
// meanwhile must not start another search.
void CMainFrame::SearchAndPlay(std::int16_t side) {
  if (IsSearching() || m_bClosing) return;
  BeginThinking();
  m_searchRunner.Start(ShownPosition(), side, m_nDepth);
}

void CMainFrame::OnSearchStep() { DrawThinkingStep(); }

// The input given during the search then goes through the same rules as ever. One of
// them may open a dialog or even start another search (none does today); what is
// left waits for that.
void CMainFrame::OnSearchDone(const SearchResult& result) {
  if (m_bHintSearch) {
    OnHintFound(result);
    return;
  }
  m_nLastScore = result.score;
  EndThinking();
  StartMove(result.pit);
  m_searchRunner.ReplayHeldBackInput();
  UpdateCommandUI();
}

void CMainFrame::CancelSearch() {
  if (m_searchRunner.Cancel()) EndThinking();
  m_bHintSearch = false;
}

// Undo, Redo and Open game take the game elsewhere: the computer's move would come too
// late. The commands given before them still go first, as they would have without the
// search; the clicks and keys on the board were meant for the position being left.
void CMainFrame::AbandonSearchFor(int id) {
  m_searchRunner.HoldBack([this, id] { OnCommand(id); });
  if (m_searchRunner.CancelKeepingInput()) EndThinking();
  m_bDropBoardInput = true;
  m_searchRunner.ReplayHeldBackInput();
  m_bDropBoardInput = false;
  if (!m_bClosing) UpdateCommandUI();
}

void CMainFrame::AbandonSearch() {
  AbandonHint();
  CancelSearch();
}

bool CMainFrame::OnIdle() { return m_nModalLoops > 0 ? false : CGameControl::OnIdle(); }

// --- The hint ---------------------------------------------------------------------------

bool CMainFrame::CanGiveHint() const {
  if (!m_bPlayerTurn || m_bAuto || IsPlaybackRunning() || IsSearching()) return false;
  // Without a seed on the Player's row there is nothing to advise.
  for (std::int16_t pit = 0; pit < kRowLength; ++pit) {
    if (m_pits[pit] != 0) return true;
  }
  return false;
}

void CMainFrame::OnUpdateHint(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(CanGiveHint());
}

// The search a hint runs is the one the computer would run for the Player in
// automatic play; the window stays live meanwhile. The hint leaves m_nLastScore to
// the computer's searches, whose texts it chooses.
void CMainFrame::OnHint() {
  if (!CanGiveHint() || m_bClosing) return;
  StopBlink();
  m_bHintSearch = true;
  BeginThinking();
  m_searchRunner.Start(ShownPosition(), 0, m_nDepth);
}

void CMainFrame::OnHintFound(const SearchResult& result) {
  m_bHintSearch = false;
  EndThinking();
  // Whatever could have changed the position abandoned the hint first.
  const bool found = result.pit >= 0 && result.pit < kRowLength && m_pits[result.pit] != 0;
  assert(found && "the hint was asked with a seed on the Player's row");
  if (found) {
    ShowHint(result.pit);
    StartBlink(result.pit);
  }
  UpdateCommandUI();
}

void CMainFrame::AbandonHint() {
  if (m_bHintSearch) CancelSearch();
  StopBlink();
}

std::int16_t CMainFrame::HintPitShownEmpty() const {
  return IsBlinking() && m_nBlinkStep % 2 == 0 ? m_nBlinkPit : std::int16_t{-1};
}

void CMainFrame::StartBlink(std::int16_t pit) {
  m_nBlinkPit = pit;
  m_nBlinkStep = 0;
  DrawBlinkStep();
  m_nBlinkTimer =
      startTimer(m_nBlinkInterval > 0 ? m_nBlinkInterval : kBlinkInterval, Qt::PreciseTimer);
}

void CMainFrame::OnBlinkTick() {
  ++m_nBlinkStep;
  DrawBlinkStep();
  if (m_nBlinkStep == kBlinkSteps - 1) StopBlink();
}

// Each step draws the pit as a playback does: emptied, as at a move's start; then
// filled again seed by seed, as the sowing fills a pit, so that it ends exactly as a
// full paint leaves it, its label cache included.
void CMainFrame::DrawBlinkStep() {
  const std::int16_t pit = m_nBlinkPit;
  const std::int16_t seeds = m_pits[pit];
  m_view.DrawMoveStart(pit, seeds, false);
  if (m_nBlinkStep % 2 == 1) {
    for (std::int16_t count = 1; count <= seeds; ++count) m_view.DrawSeedSown(pit, count);
  }
  m_pClient->update();
}

// The pit shows its seeds again, whatever step the blink was at.
void CMainFrame::StopBlink() {
  if (m_nBlinkTimer == 0) return;
  killTimer(m_nBlinkTimer);
  m_nBlinkTimer = 0;
  if (m_nBlinkStep % 2 == 0) {
    m_nBlinkStep = kBlinkSteps - 1;
    DrawBlinkStep();
  }
  m_nBlinkPit = -1;
}

// --- The pace of the playback -----------------------------------------------------------

void CMainFrame::OnQuickSowing() {
  m_bQuickSowing = !m_bQuickSowing;
  CSettingsPreferences::WriteQuickSowing(m_bQuickSowing);
  // A move in playback takes its next step at the new pace.
  if (m_nPlaybackTimer != 0) SetTimer(kPlaybackTimerId, kPlaybackInterval);
}

void CMainFrame::OnUpdateQuickSowing(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_bQuickSowing ? 1 : 0);
}

// --- Saved games ------------------------------------------------------------------------

void CMainFrame::OnUpdateOpenGame(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(QApplication::activeModalWidget() == nullptr);
}

// A search would end under the dialog. The computer's starts again at the next idle
// step unless a game is opened.
void CMainFrame::OnOpenGame() {
  AbandonSearch();
  const QString path = ChooseFile(FileDialog::kOpen, QString());
  if (!path.isEmpty()) OpenChosenGame(path);
}

void CMainFrame::OnSaveGame() {
  const QString name = QStringLiteral("tirsu-") + QDate::currentDate().toString(Qt::ISODate) +
                       QString::fromLatin1(kGameFileSuffix);
  const QString path = ChooseFile(FileDialog::kSave, name);
  if (!path.isEmpty() && SaveGameFile(path)) RememberGameFolder(path);
}

void CMainFrame::OpenChosenGame(const QString& path) {
  if (OpenGameFile(path)) RememberGameFolder(path);
}

bool CMainFrame::OpenGameFile(const QString& path) {
  // The message box is modal as well.
  AbandonSearch();
  const std::string file = PathBytes(path);
  const GameFileReading reading = ReadGameFileAt(file);
  if (const auto* error = std::get_if<GameFileError>(&reading)) {
    ShowFileMessage(GameFileMessage(*error, ShownFileName(file)));
    return false;
  }
  OpenGame(std::get<SavedGame>(reading).record);
  if (!m_bClosing) UpdateCommandUI();
  return true;
}

bool CMainFrame::SaveGameFile(const QString& path) {
  const std::string file = PathBytes(path);
  const std::optional<FileFailure> failure = WriteWholeFile(file, SaveGame());
  if (failure) ShowFileMessage(SaveFailedMessage(failure->fault, ShownFileName(file)));
  return !failure;
}

QString CMainFrame::ChooseFile(FileDialog dialog, const QString& name) {
  const QString folder = GameFolder();
  if (m_fileChooser) return m_fileChooser(dialog, folder, name);
  const bool save = dialog == FileDialog::kSave;
  const QString filter = DecodedText(TextId::kBoxGameFiles) + QStringLiteral(" (*") +
                         QString::fromLatin1(kGameFileSuffix) + QStringLiteral(");;") +
                         DecodedText(TextId::kBoxAllFiles) + QStringLiteral(" (*)");
  QFileDialog box(this, DialogCaption(save ? TextId::kMenuSave : TextId::kMenuOpen), folder,
                  filter);
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save) {
    box.setDefaultSuffix(QString::fromLatin1(kGameFileSuffix).mid(1));
    box.selectFile(name);
  }
  const ModalLoop loop(m_nModalLoops);
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
  return box.selectedFiles().front();
}

// The folder of the last game opened or saved, else the documents folder.
QString CMainFrame::GameFolder() const {
  const QString last = QString::fromStdString(CSettingsPreferences::ReadGameFolder());
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CMainFrame::RememberGameFolder(const QString& path) {
  CSettingsPreferences::WriteGameFolder(QFileInfo(path).absolutePath().toStdString());
}

void CMainFrame::ShowFileMessage(const std::string& message) {
  const ModalLoop loop(m_nModalLoops);
  ShowWarningBox(this, DecodeCatalogueText(message), QString::fromLatin1(kApplicationName));
}

}  // namespace tirsu
