/*
 * Supplies the accessible objects for the window, the board and the two bars, and sends the events
 * for a new announcement. Once InstallWindowAccessibility has registered it,
 * WindowAccessibleFactory picks the object by class name. The frame lists the bars after its own
 * children and the bars name the window as their parent, so the tree reads the same in both
 * directions. The status bar creates its announcement child on first request, and
 * ReportAnnouncement raises its events on that same child.
 */
#include "shell/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "shell/accessibility_events.h"
#include "shell/board_accessible.h"
#include "shell/boardwidget.h"
#include "shell/mainframe.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace tirsu {
namespace {

// The order here fixes the bars' places among the window's children, and both child and
// indexOfChild rely on it.
QWidget* BarOf(CMainFrame* frame, int index) {
  if (index == 0) return &frame->ToolBar();
  return &frame->StatusBar();
}

// The window: its own children (the menu bar and the board), then the two bars.
class CFrameAccessible : public QAccessibleWidget {
 public:
  explicit CFrameAccessible(CMainFrame* frame) : QAccessibleWidget(frame, QAccessible::Window) {}

  int childCount() const override { return QAccessibleWidget::childCount() + kBars; }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    // The bars follow the window's own children: with two of those, index 2 is the toolbar and
    // index 3 the status bar. Other indexes go to the base class.
    if (index >= own && index < own + kBars)
      return QAccessible::queryAccessibleInterface(BarOf(Frame(), index - own));
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int own = QAccessibleWidget::childCount();
    for (int bar = 0; child != nullptr && bar < kBars; ++bar) {
      // Compares the widgets behind the interfaces, so it does not matter which interface object
      // the caller holds.
      if (child->object() == BarOf(Frame(), bar)) return own + bar;
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  static constexpr int kBars = 2;
  CMainFrame* Frame() const { return static_cast<CMainFrame*>(widget()); }
};

// A bar, whose parent is the window.
class CBarAccessible : public QAccessibleWidget {
 public:
  CBarAccessible(QWidget* bar, QAccessible::Role role) : QAccessibleWidget(bar, role) {}
  // The base class would name the parent widget, which contradicts CFrameAccessible::child; parent
  // and child must agree for a client to walk the tree.
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(widget()->window());
  }
};

// The last thing the game said.
class CAnnouncementAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
 public:
  explicit CAnnouncementAccessible(CStatusBar* bar) : m_pBar(bar) {}

  bool isValid() const override { return m_pBar != nullptr; }
  // There is no widget or other QObject behind the announcement, so Qt cannot find or drop it
  // through one; CStatusBarAccessible registers it and deletes it by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return m_pBar != nullptr ? m_pBar->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return m_pBar != nullptr ? QAccessible::queryAccessibleInterface(m_pBar.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Where the message pane is.
  QRect rect() const override {
    if (m_pBar == nullptr) return {};
    return QRect(m_pBar->mapToGlobal(QPoint(0, 0)), m_pBar->size());
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (m_pBar == nullptr || !m_pBar->isVisible()) state.invisible = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
  }

  // The text, read only, without a caret or a selection.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    // An end that is negative or too large means the end of the text. With ten characters, (4, -1)
    // gives the last six, while (12, 20) has its end cut to 10, leaving the start beyond it, and
    // gives an empty string.
    if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
    if (startOffset < 0 || startOffset > endOffset) return {};
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    return {};
  }

 private:
  QString Text() const { return m_pBar != nullptr ? m_pBar->Announcement() : QString(); }

  // Becomes null when the status bar is destroyed, since a client may still ask afterwards;
  // isValid then gives false and the text is empty.
  QPointer<CStatusBar> m_pBar;
};

// The status bar: its panes, then the announcement.
class CStatusBarAccessible : public CBarAccessible {
 public:
  explicit CStatusBarAccessible(CStatusBar* bar) : CBarAccessible(bar, QAccessible::StatusBar) {}
  ~CStatusBarAccessible() override {
    // Qt's registry owns the announcement, so it is removed by id and not with delete. An id of 0
    // means none was ever created.
    if (m_announcementId != 0) QAccessible::deleteAccessibleInterface(m_announcementId);
  }

  int childCount() const override { return CBarAccessible::childCount() + 1; }
  QAccessibleInterface* child(int index) const override {
    // The announcement's index is the number of the base class's children, so it moves along when
    // panes are added.
    if (index == CBarAccessible::childCount()) return Announcement();
    return CBarAccessible::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child != nullptr && child == Announcement()) return CBarAccessible::childCount();
    return CBarAccessible::indexOfChild(child);
  }

  // Creates and registers the announcement on the first call and finds it by id afterwards, so the
  // tree and the events refer to one object. The id is mutable because the const methods child and
  // indexOfChild may be the first to ask.
  QAccessibleInterface* Announcement() const {
    if (m_announcementId == 0) {
      m_announcementId = QAccessible::registerAccessibleInterface(
          new CAnnouncementAccessible(static_cast<CStatusBar*>(widget())));
    }
    return QAccessible::accessibleInterface(m_announcementId);
  }

 private:
  mutable QAccessible::Id m_announcementId = 0;
};

template <typename T>
bool IsClass(const QString& className) {
  return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object) {
  // The casts below are static, so they rely on the class name Qt passes being that of the object
  // or of one of its base classes.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (IsClass<CBoardWidget>(className))
    return new CBoardAccessible(static_cast<CBoardWidget*>(object));
  if (IsClass<CMainFrame>(className)) return new CFrameAccessible(static_cast<CMainFrame*>(object));
  if (IsClass<CToolBar>(className))
    return new CBarAccessible(static_cast<QWidget*>(object), QAccessible::ToolBar);
  if (IsClass<CStatusBar>(className))
    return new CStatusBarAccessible(static_cast<CStatusBar*>(object));
  // Null leaves the object to Qt's other factories and its standard interfaces.
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  // The static's initialiser runs once, so further calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(&WindowAccessibleFactory);
    return true;
  }();
  (void)installed;
}

// The announcement reads its text from the bar, not from `text`, so the bar must already hold the
// new text when this is called; a client that asks back on an event would otherwise get the old
// one.
void ReportAnnouncement(CStatusBar& statusBar, const QString& text, const QString& previous) {
  if (!IsAccessibilityListening()) return;
  auto* bar =
      dynamic_cast<CStatusBarAccessible*>(QAccessible::queryAccessibleInterface(&statusBar));
  // The cast gives null when the bar's interface did not come from this factory, for instance
  // because it was not installed before the interface was first asked for.
  if (bar == nullptr) return;
  QAccessibleInterface* announcement = bar->Announcement();
  QAccessibleEvent named(announcement, QAccessible::NameChanged);
  ReportAccessibility(named);
  // Offset 0 with both full texts describes the whole of `previous` being replaced by `text`.
  QAccessibleTextUpdateEvent changed(announcement, 0, previous, text);
  ReportAccessibility(changed);
  QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
  ReportAccessibility(shown);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent announced(&statusBar, text);
  ReportAccessibility(announced);
#endif
}

}  // namespace tirsu
