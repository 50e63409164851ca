#pragma once
// The main window as assistive technology meets it. The toolbar and the status bar lie
// over the board's edges as child widgets of the board, but to assistive technology
// the board holds only its cells: the bars are the window's children, beside the menu
// bar and the board. The status bar is a status bar, whose message pane reads out each
// text it shows (Qt reports a label's new text as its name changing), and which holds
// one more child, the announcement: a notification whose name and text are the last
// thing the game said (a status text, or what a finished move did), reported as its
// name and text changing and as shown anew each time. That is what reaches AT-SPI
// with Qt 6.4, which has no announcements of its own; from Qt 6.8 on the status bar
// sends each as Qt's announcement too.

class QAccessibleInterface;
class QString;

namespace tirsu {

class CStatusBar;

// Makes Qt ask this program's factory for the board, the window, the toolbar and the
// status bar; once, before any of them is asked for.
void InstallWindowAccessibility();

// Reports `text` as what the game has just said, through the status bar's
// announcement (see above).
void ReportAnnouncement(CStatusBar& statusBar, const QString& text, const QString& previous);

}  // namespace tirsu
