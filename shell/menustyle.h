#pragma once
// The look and feel of the menus: a checked item shows a check mark, an unchecked one
// shows nothing where the mark goes (not an empty box), and a greyed item can be
// highlighted like any other (its prompt shows, the arrow keys stop on it) though it
// cannot be chosen. Everything else is the style of the application.

#include <QProxyStyle>

namespace tirsu {

class CMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit CMenuStyle(QObject* parent = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace tirsu
