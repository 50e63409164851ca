/*
 * Changes how menus draw and behave by answering a few style calls itself and passing the others
 * to the base style. The pieces depend on each other: styleHint lets a greyed item become the
 * active one, and drawControl then handles the selected but disabled state that results.
 */
#include "shell/menustyle.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace tirsu {

CMenuStyle::CMenuStyle(QObject* parent) { setParent(parent); }

void CMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element != PE_IndicatorCheckBox || qobject_cast<const QMenu*>(widget) == nullptr) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  if ((option->state & State_On) == 0) return;

  // A tick in the item's text colour, inside the box the style gives the mark.
  const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
  QPainterPath tick;
  // The tick runs left, bottom, top right. For a 16 by 16 rect at the origin, box spans 1.5 to
  // 14.5, the points are about (1.5, 8.7), (6.4, 13.5) and (14.5, 3.1), and the pen is 13 / 6,
  // about 2.2 wide.
  tick.moveTo(box.left(), box.top() + box.height() * 0.55);
  tick.lineTo(box.left() + box.width() * 0.38, box.bottom() - box.height() * 0.08);
  tick.lineTo(box.right(), box.top() + box.height() * 0.12);
  const bool selected = (option->state & State_Selected) != 0;
  const QColor colour =
      option->palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(
      QPen(colour, std::max(1.5, box.width() / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(tick);
  painter->restore();
}

void CMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const bool greyedHighlight = element == CE_MenuItem && (option->state & State_Selected) != 0 &&
                               (option->state & State_Enabled) == 0 &&
                               qobject_cast<const QMenu*>(widget) != nullptr;
  if (!greyedHighlight) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // Most styles draw no highlight under a greyed item, which they never let be
  // highlighted: the bar goes under its greyed text here.
  painter->fillRect(option->rect, option->palette.brush(QPalette::Active, QPalette::Highlight));
  // The option is const, so a copy loses State_Selected; the base style then draws a plain greyed
  // item over the bar, without highlighted text.
  auto item = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  item.state &= ~State_Selected;
  QProxyStyle::drawControl(element, &item, painter, widget);
}

int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace tirsu
