#pragma once
// The status bar along the bottom of the window: the message pane (pane 0), which
// stretches and has no border, then the sunken pane 1 of the thinking indicator, and
// the size grip. Setting the bar's window text replaces the message pane's text.

#include <QString>
#include <QWidget>

#include <span>

class QLabel;
class QMouseEvent;
class QHBoxLayout;

namespace tirsu {

class CThinkingPane;

class CStatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit CStatusBar(QWidget* parent = nullptr);

  // Builds one pane per id, left to right: ID_SEPARATOR gives the message pane, any
  // other id the thinking pane, which needs that id's string in the resources (its
  // first text, never drawn). False when such a string is missing; the bar then has
  // no panes.
  bool SetIndicators(std::span<const int> ids);

  void SetWindowText(const QString& text);
  QString WindowText() const;

  // Tells assistive technology what the game has just said (a status text, what a
  // finished move did), without showing anything (see window_accessible.h).
  void Announce(const QString& text);
  // The last text announced.
  const QString& Announcement() const { return m_announcement; }

  // The pane the thinking indicator draws into; null before SetIndicators.
  CThinkingPane* ThinkingPane() const { return m_pThinkingPane; }

  QSize sizeHint() const override;

 protected:
  // The bar takes the presses and releases on its panes: they never reach the board
  // beneath it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QHBoxLayout* m_pLayout;
  QLabel* m_pMessagePane = nullptr;
  CThinkingPane* m_pThinkingPane = nullptr;
  QString m_announcement;
};

}  // namespace tirsu
