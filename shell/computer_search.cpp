/*
 * Ties one search runner to the signs that a search is on: Start puts up the wait cursor and the
 * progress blocks, progress reports redraw them, and EndThinking takes them down, whether the
 * search finishes, is cancelled or is abandoned. A finished result goes to the m_found callback
 * with the purpose stored by Start. Held-back input waits in the runner as closures that look at
 * m_bDropBoardInput only when they are replayed.
 */
#include "shell/computer_search.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <utility>

#include "shell/statusbar.h"
#include "shell/thinkingpane.h"
#include "view/board_view.h"

namespace tirsu {

CComputerSearch::CComputerSearch(QObject& owner, CBoardView& view, CStatusBar& statusBar)
    : m_view(view),
      m_statusBar(statusBar),
      // The worker's reports come back as queued calls, so everything they show is
      // drawn on the window's thread.
      m_runner([&owner](std::function<void()> report) {
        QMetaObject::invokeMethod(&owner, std::move(report), Qt::QueuedConnection);
      }) {
  m_runner.OnProgress([this] { DrawThinkingStep(); });
  m_runner.OnFinished([this](const SearchResult& result) { OnFinished(result); });
}

CComputerSearch::~CComputerSearch() {
  // A search still running reports to this object.
  m_runner.Cancel();
  // Qt keeps override cursors on an application-wide stack, so one left here would outlast this
  // object.
  if (m_bWaitCursor) QGuiApplication::restoreOverrideCursor();
}

bool CComputerSearch::Start(Purpose purpose, const Position& position, std::int16_t side,
                            std::int16_t depth) {
  // Leaves before m_purpose changes, so a refused start cannot relabel the running search.
  if (IsRunning()) return false;
  m_purpose = purpose;
  BeginThinking();
  return m_runner.Start(position, side, depth);
}

void CComputerSearch::OnFinished(const SearchResult& result) {
  // Comes before the callback, which may start another search whose cursor and blocks must stay.
  EndThinking();
  if (m_found) m_found(m_purpose, result);
}

bool CComputerSearch::Cancel() {
  if (!m_runner.Cancel()) return false;
  EndThinking();
  return true;
}

void CComputerSearch::AbandonFor(std::function<void()> command) {
  // Queued while the search still runs, and so behind all earlier input. With a click for the
  // board and then a menu command already held, the replay skips the click, runs the menu command
  // and then `command`.
  HoldBack(std::move(command));
  if (m_runner.CancelKeepingInput()) EndThinking();
  m_bDropBoardInput = true;
  m_runner.ReplayHeldBackInput();
  m_bDropBoardInput = false;
}

void CComputerSearch::HoldBack(std::function<void()> input, bool forTheBoard) {
  m_runner.HoldBack([this, input = std::move(input), forTheBoard] {
    if (!forTheBoard || !m_bDropBoardInput) input();
  });
}

void CComputerSearch::BeginThinking() {
  if (!m_bWaitCursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  m_bWaitCursor = true;
  if (CThinkingPane* pane = m_statusBar.ThinkingPane()) {
    m_view.BeginThinking(pane->Surface(), pane->PaneRect());
    pane->update();
  }
}

void CComputerSearch::DrawThinkingStep() {
  m_view.DrawThinkingStep();
  if (CThinkingPane* pane = m_statusBar.ThinkingPane()) pane->update();
}

void CComputerSearch::EndThinking() {
  m_view.EndThinking();
  if (CThinkingPane* pane = m_statusBar.ThinkingPane()) pane->update();
  if (m_bWaitCursor) QGuiApplication::restoreOverrideCursor();
  m_bWaitCursor = false;
}

}  // namespace tirsu
