/*
 * Lays out a row of panes with a size grip at its right end. SetIndicators builds the panes from a
 * list of ids: a separator becomes the message label, any other id with a string resource a
 * thinking pane. Until it succeeds both pane pointers are null, and the text and size methods
 * allow for that.
 */
#include "shell/statusbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSizeGrip>

#include <vector>

#include "res/resource_ids.h"
#include "res/strings.h"
#include "shell/thinkingpane.h"
#include "shell/window_accessible.h"

namespace tirsu {

CStatusBar::CStatusBar(QWidget* parent) : QWidget(parent), m_pLayout(new QHBoxLayout(this)) {
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_pLayout->setContentsMargins(0, 2, 0, 1);
  m_pLayout->setSpacing(2);
  m_pLayout->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
}

bool CStatusBar::SetIndicators(std::span<const int> ids) {
  std::vector<QWidget*> panes;
  for (const int id : ids) {
    if (id == res::ID_SEPARATOR) {
      auto* message = new QLabel(this);
      message->setTextFormat(Qt::PlainText);
      message->setFrameShape(QFrame::NoFrame);
      message->setIndent(3);
      // A long text is cut at the pane's edge; it never widens the window.
      message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      m_pMessagePane = message;
      panes.push_back(message);
    } else {
      if (!res::FindString(id)) {
        // These panes are children of the bar but not yet in its layout. They are deleted and both
        // pointers reset, so that no later call reaches a dead pane.
        for (QWidget* pane : panes) delete pane;
        m_pMessagePane = nullptr;
        m_pThinkingPane = nullptr;
        return false;
      }
      m_pThinkingPane = new CThinkingPane(this);
      panes.push_back(m_pThinkingPane);
    }
  }
  int index = 0;
  for (QWidget* pane : panes) {
    // Counting from 0 puts the panes in the order of their ids, before the grip. Stretch 1 gives
    // the message pane the width left over.
    m_pLayout->insertWidget(index++, pane, pane == m_pMessagePane ? 1 : 0);
  }
  return true;
}

void CStatusBar::SetWindowText(const QString& text) {
  if (m_pMessagePane != nullptr) m_pMessagePane->setText(text);
}

void CStatusBar::Announce(const QString& text) {
  const QString previous = m_announcement;
  m_announcement = text;
  ReportAnnouncement(*this, text, previous);
}

QString CStatusBar::WindowText() const {
  return m_pMessagePane != nullptr ? m_pMessagePane->text() : QString();
}

QSize CStatusBar::sizeHint() const {
  const QMargins margins = m_pLayout->contentsMargins();
  const int pane =
      m_pThinkingPane != nullptr ? m_pThinkingPane->sizeHint().height() : fontMetrics().height();
  // The height is the pane's plus the margins: a pane 18 high gives 18 + 2 + 1 = 21.
  return {QWidget::sizeHint().width(), pane + margins.top() + margins.bottom()};
}

// Accepted mouse events stop here; ignored ones would go on to the parent widget.
void CStatusBar::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CStatusBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void CStatusBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tirsu
