#include "shell/hint.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QWidget>

#include <cassert>

#include "control/game.h"
#include "shell/computer_search.h"
#include "shell/mainframe.h"
#include "shell/marks.h"

namespace tirsu {

CHint::CHint(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
  // A key that is no command reaches the widget with the focus, wherever it is.
  QCoreApplication::instance()->installEventFilter(this);
}

// A click anywhere in the window ends the hint, and so does a key. The keys of the
// window's commands go through the commands, which end the hint when they are carried
// out; a command greyed out does nothing, as from its menu item.
bool CHint::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
       type == QEvent::MouseButtonDblClick) &&
      IsActive() && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &m_frame &&
      (type != QEvent::KeyPress || !IsCommandKey(*static_cast<QKeyEvent*>(event)))) {
    Abandon();
  }
  return QObject::eventFilter(watched, event);
}

bool CHint::IsCommandKey(const QKeyEvent& event) const {
  // A modifier pressed on its own is the start of a key of a command, or nothing yet.
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
      return true;
    default:
      break;
  }
  const QKeySequence typed(event.keyCombination());
  const QKeySequence plain(
      QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event.key())));
  for (const QAction* action : m_frame.actions()) {
    for (const QKeySequence& key : action->shortcuts()) {
      if (key == typed || key == plain) return true;
    }
  }
  return false;
}

bool CHint::IsSearching() const { return m_frame.Search().IsHintRunning(); }

bool CHint::CanGiveHint() const {
  return m_frame.GetGame().CanGiveHint() && !m_frame.Search().IsRunning();
}

void CHint::OnUpdateHint(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(CanGiveHint());
}

// The hint leaves the game's last score to the computer's searches, whose texts it
// chooses.
void CHint::OnHint() {
  if (!CanGiveHint() || m_frame.IsClosing()) return;
  StopBlink();
  const Game& game = m_frame.GetGame();
  m_frame.Search().Start(CComputerSearch::Purpose::kHint, game.ShownPosition(), 0, game.Depth());
}

void CHint::OnFound(const SearchResult& result) {
  // Whatever could have changed the position abandoned the hint first.
  const Game& game = m_frame.GetGame();
  const bool found =
      result.pit >= 0 && result.pit < kRowLength && game.ShownPosition().pits[result.pit] != 0;
  assert(found && "the hint was asked with a seed on the Player's row");
  if (found) {
    m_frame.GetGame().ShowHint(result.pit);
    StartBlink(result.pit);
  }
  m_frame.UpdateCommandUI();
}

void CHint::Abandon() {
  if (IsSearching()) m_frame.Search().Cancel();
  StopBlink();
}

std::int16_t CHint::PitShownMarked() const {
  return IsBlinking() && m_nBlinkStep % 2 == 0 ? m_nBlinkPit : std::int16_t{-1};
}

void CHint::StartBlink(std::int16_t pit) {
  m_nBlinkPit = pit;
  m_nBlinkStep = 0;
  DrawBlinkStep();
  m_nBlinkTimer =
      startTimer(m_nBlinkInterval > 0 ? m_nBlinkInterval : kBlinkInterval, Qt::PreciseTimer);
}

void CHint::timerEvent(QTimerEvent* event) {
  if (m_nBlinkTimer == 0 || event->timerId() != m_nBlinkTimer) {
    QObject::timerEvent(event);
    return;
  }
  ++m_nBlinkStep;
  DrawBlinkStep();
  if (m_nBlinkStep == kBlinkSteps - 1) StopBlink();
}

// The marks draw the pit again with its ring, or without, and leave it as a full
// paint does.
void CHint::DrawBlinkStep() {
  m_frame.Marks().SetHintPit(m_nBlinkStep % 2 == 0 ? m_nBlinkPit : std::int16_t{-1});
}

// The pit is left without the hint's mark, whatever step the blink was at.
void CHint::StopBlink() {
  if (m_nBlinkTimer == 0) return;
  killTimer(m_nBlinkTimer);
  m_nBlinkTimer = 0;
  m_nBlinkPit = -1;
  m_frame.Marks().SetHintPit(-1);
}

}  // namespace tirsu
