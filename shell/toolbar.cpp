#include "shell/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

#include "res/resource_ids.h"

namespace tirsu {
namespace {

// The pictures are drawn on the classic light grey button face; that grey becomes
// transparent, so the buttons show the face of the current style, pressed or not.
QImage OnButtonFace(const QImage& picture) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb face = qRgb(192, 192, 192);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xFFFFFFu) == (face & 0xFFFFFFu)) line[x] = 0;
    }
  }
  return image;
}

}  // namespace

CToolBar::CToolBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setAutoFillBackground(true);
  setIconSize(kImageSize);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setContentsMargins(2, 2, 2, 2);
}

bool CToolBar::LoadBitmap(const QImage& strip) {
  m_images.clear();
  if (strip.width() < kImageSize.width() || strip.height() < kImageSize.height()) return false;
  // The strip's bottom row lies outside the pictures.
  for (int x = 0; x + kImageSize.width() <= strip.width(); x += kImageSize.width()) {
    m_images.push_back(OnButtonFace(strip.copy(QRect(QPoint(x, 0), kImageSize))));
  }
  return true;
}

bool CToolBar::SetButtons(std::span<const int> ids, const std::function<QAction*(int)>& actionOf) {
  clear();
  qsizetype picture = 0;
  for (const int id : ids) {
    if (id == res::ID_SEPARATOR) {
      addSeparator();
      continue;
    }
    if (picture >= m_images.size()) return false;
    QAction* action = actionOf(id);
    if (action == nullptr) return false;
    action->setIcon(QIcon(QPixmap::fromImage(m_images[picture++])));
    action->setIconVisibleInMenu(false);  // the menu item it shares the action with shows none
    addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
      button->setFixedSize(kButtonSize);
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoRaise(false);
      button->installEventFilter(this);
    }
  }
  return true;
}

QSize CToolBar::sizeHint() const {
  QSize size = QToolBar::sizeHint();
  size.setHeight(kButtonSize.height() + contentsMargins().top() + contentsMargins().bottom() + 2);
  return size;
}

// The buttons carry the menu's actions, whose texts Qt would show as tooltips and
// whose status tips would reach the message pane; neither is part of this toolbar.
bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::WhatsThis:
      return true;
    default:
      return QToolBar::eventFilter(watched, event);
  }
}

void CToolBar::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CToolBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void CToolBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tirsu
