#pragma once
// The status bar's second pane: a sunken box whose inside is an image the thinking
// indicator draws its progress blocks into. Between searches it shows the bar's
// own colour.

#include <QFrame>
#include <QImage>

namespace tirsu {

class CThinkingPane : public QFrame {
  Q_OBJECT

 public:
  // The width of the pane's text area; the borders come on top.
  static constexpr int kTextWidth = 70;
  static constexpr int kBorder = 2;

  explicit CThinkingPane(QWidget* parent = nullptr);

  // The pane's pixels, in its own coordinates, and the pane's rectangle there.
  QImage& Surface() { return m_surface; }
  QRect PaneRect() const { return QRect(QPoint(0, 0), m_surface.size()); }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_surface;
};

}  // namespace tirsu
