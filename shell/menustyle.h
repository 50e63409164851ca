#pragma once
// The look of the menus: a checked item shows a check mark, an unchecked one shows
// nothing where the mark goes (not an empty box). Everything else is the style of
// the application.

#include <QProxyStyle>

namespace tirsu {

class CMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit CMenuStyle(QObject* parent = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tirsu
