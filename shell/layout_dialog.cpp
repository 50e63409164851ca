/*
 * Turns a table of controls, measured in dialog units, into a Qt dialog with one child widget per
 * entry. The constructor looks the layout up, takes its font and base units, sizes the dialog from
 * them, then creates and colours the controls. When the program shows the dialog, the exchange
 * fills the controls before the dialog is placed and the focus set; OK runs the exchange in the
 * other direction. The pairs in m_controls, kept in layout order, serve the lookup by id, the
 * mnemonics, the colours and the first focus.
 */
#include "shell/layout_dialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "shell/dialog_colors.h"
#include "shell/message_box.h"
#include "shell/modal_loop.h"
#include "shell/multiline_edit.h"
#include "shell/text_decoding.h"

namespace tirsu {
namespace {

// Tab stops of a multi-line field lie every 32 dialog units.
constexpr int kTabStopUnits = 32;

// Every bit of `bits` must be set, not just one. The type fields of statics and buttons hold a
// number rather than flags, so they are masked and compared instead.
bool HasStyle(std::uint32_t style, std::uint32_t bits) { return (style & bits) == bits; }

QRect UnitsRect(const res::DialogControl& control) {
  return QRect(control.x, control.y, control.cx, control.cy);
}

Qt::Alignment StaticAlignment(std::uint32_t style) {
  switch (style & res::kSsTypeMask) {
    case res::kSsCenter:
      return Qt::AlignHCenter | Qt::AlignTop;
    case res::kSsRight:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Where the owner's client area begins on the screen: below the menu bar of a
// main window, at its central widget when it has one.
QPoint ClientOrigin(const QWidget* owner) {
  if (owner == nullptr) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().topLeft() : QPoint();
  }
  if (const auto* frame = qobject_cast<const QMainWindow*>(owner)) {
    if (const QWidget* central = frame->centralWidget()) return central->mapToGlobal(QPoint(0, 0));
    if (const QWidget* menu = frame->menuWidget(); menu != nullptr && !menu->isHidden()) {
      // bottom() is the last row inside the menu bar, hence the 1: a bar 22 pixels high at the top
      // has bottom() 21, and the client area begins at 22. A hidden bar falls through to the
      // window's own origin.
      return frame->mapToGlobal(QPoint(0, menu->geometry().bottom() + 1));
    }
  }
  return owner->mapToGlobal(QPoint(0, 0));
}

}  // namespace

CLayoutDialog::CLayoutDialog(int layoutId, QWidget* owner)
    : QDialog(owner), m_pLayout(res::FindDialog(layoutId)), m_pOwner(owner) {
  // A caption with a close box, no resizing: the modal frame of the layouts.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The steps below read the layout, so an unknown id leaves an empty dialog, which DoModal
  // refuses to run.
  if (m_pLayout == nullptr) return;

  // The order matters: the base units are measured from the font just set, and the dialog's size
  // and the controls' rectangles are scaled with them.
  setFont(MakeDialogFont(m_pLayout->font, ScreenDpi()));
  m_baseUnits = MeasureBaseUnits(font());
  setFixedSize(MapDialogRect(QRect(0, 0, m_pLayout->cx, m_pLayout->cy), m_baseUnits).size());
  CreateControls();
  ApplyColors();
}

int CLayoutDialog::DoModal() {
  if (m_pLayout == nullptr) return -1;
  // Its loop can still deliver an event after the dialog has closed, before the
  // command that ran it goes on.
  const ModalLoop loop;
  const int result = exec();
  // Esc and the close box end the loop as a rejection too, so they come back as IDCANCEL.
  return result == QDialog::Accepted ? res::IDOK : res::IDCANCEL;
}

QWidget* CLayoutDialog::GetDlgItem(int id) const {
  // With duplicate ids the first in layout order is found.
  for (const auto& [controlId, widget] : m_controls) {
    if (controlId == id) return widget;
  }
  return nullptr;
}

void CLayoutDialog::CreateControls() {
  QWidget* previousTabStop = nullptr;
  for (const res::DialogControl& control : m_pLayout->controls) {
    const QRect rect = MapDialogRect(UnitsRect(control), m_baseUnits);
    const bool tabStop = HasStyle(control.style, res::kWsTabStop);
    QWidget* widget = nullptr;

    switch (control.controlClass) {
      case res::ControlClass::kStatic: {
        auto* label = new QLabel(this);
        if ((control.style & res::kSsTypeMask) == res::kSsIcon) {
          // An icon static takes the size of its icon, at the layout's position.
          const QPixmap icon = QPixmap::fromImage(res::LoadIconImage());
          label->setPixmap(icon);
          label->setGeometry(QRect(rect.topLeft(), icon.size()));
        } else {
          label->setTextFormat(Qt::PlainText);
          label->setAlignment(StaticAlignment(control.style));
          label->setWordWrap(true);
          label->setGeometry(rect);
        }
        label->setFocusPolicy(Qt::NoFocus);
        widget = label;
        break;
      }
      case res::ControlClass::kButton: {
        auto* button = new QPushButton(this);
        // Auto-default lets Enter press whichever button has the focus; the layout's default
        // button takes Enter when no button has it.
        button->setAutoDefault(true);
        button->setDefault((control.style & res::kBsTypeMask) == res::kBsDefPushButton);
        button->setGeometry(rect);
        // Only these two ids are connected here. The lambdas call virtual methods, so a derived
        // dialog's override is the one that runs.
        if (control.id == res::IDOK)
          connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
        if (control.id == res::IDCANCEL)
          connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
        widget = button;
        break;
      }
      case res::ControlClass::kEdit: {
        if (HasStyle(control.style, res::kEsMultiline)) {
          auto* edit = new CMultiLineEdit(this);
          edit->setReadOnly(HasStyle(control.style, res::kEsReadOnly));
          // Read-only text can still be selected and copied, with the mouse and the keys.
          if (edit->isReadOnly()) {
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
          }
          edit->setVerticalScrollBarPolicy(HasStyle(control.style, res::kWsVScroll)
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
          edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          if (HasStyle(control.exStyle, res::kWsExStaticEdge)) {
            edit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            edit->setLineWidth(1);
          } else if (HasStyle(control.style, res::kWsBorder)) {
            edit->setFrameStyle(QFrame::Box | QFrame::Plain);
            edit->setLineWidth(1);
          } else {
            edit->setFrameStyle(QFrame::NoFrame);
          }
          edit->setTabStopDistance(res::DialogUnitsToPixelsX(kTabStopUnits, m_baseUnits.x));
          widget = edit;
        } else {
          auto* edit = new QLineEdit(this);
          edit->setFrame(HasStyle(control.style, res::kWsBorder));
          widget = edit;
        }
        widget->setGeometry(rect);
        // Without a tab stop the field can still be clicked into, but Tab and FirstTabStop pass
        // over it.
        if (!tabStop) widget->setFocusPolicy(Qt::ClickFocus);
        break;
      }
    }

    // Linking each tab stop to the one before makes the Tab key follow the layout's order.
    if (tabStop) {
      widget->setFocusPolicy(Qt::StrongFocus);
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    widget->setVisible(HasStyle(control.style, res::kWsVisible));
    m_controls.emplace_back(control.id, widget);
  }

  // A static's mnemonic moves the focus to the next control with a tab stop.
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(m_controls[i].second);
    if (label == nullptr || !label->pixmap().isNull()) continue;
    // The search starts after the label and wraps round the end without reaching the label itself:
    // with 5 controls and the label at index 3, it tries 4, 0, 1 and 2. It needs all the controls
    // to exist, since the target may come later in the layout.
    for (std::size_t k = 1; k < m_controls.size(); ++k) {
      QWidget* next = m_controls[(i + k) % m_controls.size()].second;
      if ((next->focusPolicy() & Qt::TabFocus) != 0) {
        label->setBuddy(next);
        break;
      }
    }
  }
}

void CLayoutDialog::ApplyColors() {
  ApplyDialogColors(*this);
  const QColor background = DialogBackgroundColor();
  const QColor text = DialogTextColor();

  // Read-only fields are drawn like the statics; editable ones keep the system's colours.
  for (const auto& [id, widget] : m_controls) {
    auto* edit = qobject_cast<CMultiLineEdit*>(widget);
    if (edit == nullptr || !edit->isReadOnly()) continue;
    QPalette field = edit->palette();
    field.setColor(QPalette::Base, background);
    field.setColor(QPalette::Text, text);
    edit->setPalette(field);
    // The scroll bar is the system's.
    edit->verticalScrollBar()->setPalette(QGuiApplication::palette());
  }
}

QWidget* CLayoutDialog::FirstTabStop() const {
  for (const auto& [id, widget] : m_controls) {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() && !widget->isHidden()) {
      return widget;
    }
  }
  return nullptr;
}

void CLayoutDialog::PlaceOverOwner() {
  const QWidget* owner = m_pOwner != nullptr ? m_pOwner->window() : nullptr;
  // A layout position of 0, 0 stands for no position and leads to the centring below; any other is
  // an offset from the owner's client area and is not kept within the screen.
  if (m_pLayout->x != 0 || m_pLayout->y != 0) {
    move(ClientOrigin(owner) + QPoint(res::DialogUnitsToPixelsX(m_pLayout->x, m_baseUnits.x),
                                      res::DialogUnitsToPixelsY(m_pLayout->y, m_baseUnits.y)));
    return;
  }

  // Centred over the owner, kept on its screen. Before the dialog is first shown its
  // frame is not known; the owner's frame is the best guess.
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  const QRect over = owner != nullptr ? owner->frameGeometry() : area;
  QSize outer = frameGeometry().size();
  // Equal sizes mean the frame is not counted yet, so the owner's borders are added: 800 by 600
  // inside a frame of 802 by 632 adds 2 and 32.
  if (outer == size() && owner != nullptr) outer += owner->frameGeometry().size() - owner->size();
  QPoint topLeft = over.topLeft() +
                   QPoint((over.width() - outer.width()) / 2, (over.height() - outer.height()) / 2);
  if (!area.isEmpty()) {
    // right() is the last column inside, hence the 1: on an area from 0 to 999, a dialog 300 wide
    // may start at 700 at most. For one 1200 wide that limit would be -200; the inner max raises
    // it to 0, because std::clamp needs an upper bound no less than the lower, and the left edge
    // stays in view.
    topLeft.setX(std::clamp(topLeft.x(), area.left(),
                            std::max(area.left(), area.right() + 1 - outer.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(),
                            std::max(area.top(), area.bottom() + 1 - outer.height())));
  }
  move(topLeft);
}

void CLayoutDialog::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, as when a minimised window is restored;
  // filling the controls then would overwrite what the user has typed.
  if (!event->spontaneous() && m_pLayout != nullptr) {
    DoDataExchange(false);
    // move() marks the dialog as positioned, so QDialog::showEvent, called last, does not centre
    // it again.
    PlaceOverOwner();
    if (QWidget* first = FirstTabStop()) {
      first->setFocus(Qt::TabFocusReason);
      // Done after the exchange, so that the selection covers the text just loaded and typing
      // replaces it.
      if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }
  }
  QDialog::showEvent(event);
}

void CLayoutDialog::ShowMessageBox(const QString& text, const QString& caption) {
  ShowWarningBox(this, text, caption);
}

void CLayoutDialog::SetDlgItemText(int id, std::string_view bytes) {
  // An id that is not in the layout gives nullptr, which the casts below pass on as nullptr, so
  // the call then does nothing.
  QWidget* widget = GetDlgItem(id);
  const QString text = DecodeCatalogueText(bytes);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(ToSingleLine(text));
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(ToSingleLine(text));
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    edit->setPlainText(text);
  }
}

void CLayoutDialog::SetWindowText(std::string_view bytes) {
  // "[*]" in a caption stands for the modified mark; doubling shows it as written.
  QString caption = ToSingleLine(DecodeCatalogueText(bytes));
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption);
}

bool CLayoutDialog::Fail(int id) {
  // Only a single-line field has its text selected; another control just gets the focus, and an
  // unknown id changes nothing but still gives false.
  if (QWidget* widget = GetDlgItem(id)) {
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  }
  return false;
}

void CLayoutDialog::OnOK() {
  if (DoDataExchange(true)) accept();
}

void CLayoutDialog::OnCancel() { reject(); }

}  // namespace tirsu
