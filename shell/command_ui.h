#pragma once
// The window's commands as the user meets them, all read from the command table: the
// menu bar with its labels (and the key text each item shows), the shortcut keys, the
// enable and check states from the update handlers, the prompt shown while an item is
// highlighted, and the routing of a command to its handler, with what the row says
// becomes of it during the computer's search.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <map>
#include <utility>
#include <vector>

#include "control/cmd_ui.h"
#include "shell/command_table.h"
#include "text/catalogue.h"

class QAction;
class QMenu;
class QStyle;

namespace tirsu {

class CMainFrame;

class CCommandUI {
 public:
  // What a highlight in a menu reports to OnMenuSelect.
  static constexpr unsigned kMfPopup = 0x0010;     // the item opens a popup
  static constexpr unsigned kMfSysMenu = 0x2000;   // an item of the window menu
  static constexpr unsigned kMenuClosed = 0xFFFF;  // with no menu: the menu has closed

  // The window menu's commands.
  static constexpr int SC_SIZE = 0xF000;
  static constexpr int SC_MOVE = 0xF010;
  static constexpr int SC_MINIMIZE = 0xF020;
  static constexpr int SC_MAXIMIZE = 0xF030;
  static constexpr int SC_CLOSE = 0xF060;
  static constexpr int SC_RESTORE = 0xF120;

  // The rows of `commands` must outlive the window.
  CCommandUI(CMainFrame& frame, const CommandTable& commands);

  // The menu bar and the shortcut keys of the window, unlabelled.
  void Build();
  // Gives the popups and items their labels from the catalogue.
  void RelabelMenu();

  // Carries out command `id` from the menu, the toolbar or a key. A command whose
  // update handler disables it is not carried out. During the computer's search it
  // does what its row says (held back until the computer's move has started, carried
  // out at once after abandoning the search, refused, or carried out at once); a
  // command during a hint abandons the hint first.
  void OnCommand(int id);
  // Whether the update handler of `id` leaves it enabled (true without a handler).
  bool IsCommandEnabled(int id) const;
  // Runs every update handler on the actions: the menu items, the toolbar buttons and
  // the shortcut keys.
  void UpdateCommandUI();
  // The highlight moved in a menu: shows the item's prompt (see kMf...).
  void OnMenuSelect(int id, unsigned flags, bool menuOpen = true);

  // The menu's action of command `id` (the toolbar shares it), or nullptr.
  QAction* CommandAction(int id) const;
  // The popups of the menu bar, left to right; one of them by its name, or nullptr.
  const std::vector<QMenu*>& Popups() const { return m_popups; }
  QMenu* PopupMenu(Popup popup) const;

 private:
  void AddPlacedItems(QMenu* menu, Popup popup, int after);
  void AddMenuItem(QMenu* menu, int id, bool checked);
  void AddShortcut(int id, const QList<QKeySequence>& keys);
  void RunUpdateHandler(int id, CCmdUI* pCmdUI) const;
  void ShowPrompt(TextId text);

  CMainFrame& m_frame;
  CommandTable m_commands;
  QStyle* m_pMenuStyle = nullptr;  // owned by the window
  std::vector<QMenu*> m_popups;
  std::map<int, QAction*> m_commandActions;                 // menu items, shared by the toolbar
  std::vector<std::pair<int, QAction*>> m_shortcutActions;  // the shortcut table
};

// The text a command's menu item shows: its label from the catalogue and, unless the
// label brings a key text of its own after a tab, a tab and the first of the row's
// keys, its modifiers named by the catalogue.
QString MenuLabel(const CommandRow& row);

}  // namespace tirsu
