#pragma once
// The toolbar along the top of the window: one row of 23 x 22 buttons with 16 x 15
// pictures cut from the toolbar strip, and separators. It cannot be moved, and shows
// neither tooltips nor status tips. A checked button is drawn pressed.

#include <QImage>
#include <QList>
#include <QToolBar>

#include <functional>
#include <span>

namespace tirsu {

class CToolBar : public QToolBar {
  Q_OBJECT

 public:
  static constexpr QSize kImageSize{16, 15};
  static constexpr QSize kButtonSize{23, 22};

  explicit CToolBar(QWidget* parent = nullptr);

  // The strip of button pictures, side by side. False for a strip too small for a
  // single picture.
  bool LoadBitmap(const QImage& strip);

  // One button per id, left to right, ID_SEPARATOR giving a separator; each other
  // button shows the next picture and carries out the action `actionOf` gives for its
  // id. False when there are fewer pictures than buttons.
  bool SetButtons(std::span<const int> ids, const std::function<QAction*(int)>& actionOf);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The bar takes the presses and releases between and beside its buttons: they
  // never reach the board beneath it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QList<QImage> m_images;
};

}  // namespace tirsu
