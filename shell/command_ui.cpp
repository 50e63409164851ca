#include "shell/command_ui.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>
#include <string_view>

#include "res/accelerators.h"
#include "res/menu.h"
#include "res/resource_ids.h"
#include "res/shortcut_keys.h"
#include "shell/cmdui_action.h"
#include "shell/computer_search.h"
#include "shell/hint.h"
#include "shell/mainframe.h"
#include "shell/menustyle.h"
#include "shell/popup_title_watch.h"
#include "shell/text_decoding.h"

namespace tirsu {
namespace {

using namespace res;

// The prompt of each item of the window menu.
struct Prompt {
  int id;
  TextId text;
};

// Under X11 and Wayland the window menu belongs to the window manager, which does not
// tell the program what is highlighted in it: these prompts show only where the
// platform reports that highlight.
constexpr Prompt kWindowMenuPrompts[] = {
    {CCommandUI::SC_RESTORE, TextId::kPromptRestore},
    {CCommandUI::SC_MOVE, TextId::kPromptMove},
    {CCommandUI::SC_SIZE, TextId::kPromptSize},
    {CCommandUI::SC_MINIMIZE, TextId::kPromptMinimize},
    {CCommandUI::SC_MAXIMIZE, TextId::kPromptMaximize},
    {CCommandUI::SC_CLOSE, TextId::kPromptQuit},
};

const Prompt* FindWindowMenuPrompt(int id) {
  for (const Prompt& prompt : kWindowMenuPrompts) {
    if (prompt.id == id) return &prompt;
  }
  return nullptr;
}

// The modifiers a key text names, as the catalogue names them.
struct Modifier {
  std::string_view portable;  // in Qt's portable text, with its '+'
  TextId name;
};
constexpr Modifier kModifiers[] = {
    {"Ctrl+", TextId::kMenuKeyCtrl},
    {"Shift+", TextId::kMenuKeyShift},
    {"Alt+", TextId::kMenuKeyAlt},
};

// The first key sequence of `keys` ("Ctrl+Shift+Z; Ctrl+Y" gives "Ctrl+Shift+Z"), its
// modifiers in the catalogue's words.
QString KeyText(const char* keys) {
  std::string_view first(keys);
  first = first.substr(0, first.find(';'));
  while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
  QString text;
  for (bool more = true; more;) {
    more = false;
    for (const Modifier& modifier : kModifiers) {
      if (first.size() > modifier.portable.size() && first.starts_with(modifier.portable)) {
        text += CatalogueText(modifier.name) + u'+';
        first.remove_prefix(modifier.portable.size());
        more = true;
      }
    }
  }
  return text + QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()));
}

}  // namespace

QString MenuLabel(const CommandRow& row) {
  QString text = CatalogueText(row.label);
  if (!text.contains(u'\t') && row.keys != nullptr) text += u'\t' + KeyText(row.keys);
  return text;
}

CCommandUI::CCommandUI(CMainFrame& frame, const CommandTable& commands)
    : m_frame(frame), m_commands(commands) {}

// --- The menu and the keys ---------------------------------------------------------------

void CCommandUI::Build() {
  QMenuBar* bar = m_frame.menuBar();
  // Made after the menu bar, so that it outlives the menus when the window goes.
  m_pMenuStyle = new CMenuStyle(&m_frame);
  for (const PopupRow& popup : m_commands.popups) {
    const bool fromResource = popup.resourceIndex != PopupRow::kAdded;
    const std::string_view title =
        fromResource ? kMainMenu[popup.resourceIndex].title : std::string_view();
    QMenu* menu =
        bar->addMenu(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    menu->setStyle(m_pMenuStyle);
    menu->setToolTipsVisible(false);
    m_popups.push_back(menu);
    if (fromResource) {
      for (const MenuItem& item : kMainMenu[popup.resourceIndex].items) {
        if (item.kind == MenuItemKind::kSeparator) {
          menu->addSeparator();
          continue;
        }
        AddMenuItem(menu, item.id, item.checked);
        AddPlacedItems(menu, popup.popup, item.id);
      }
    }
    AddPlacedItems(menu, popup.popup, MenuPlace::kAtEnd);
    // A popup opening: its title is highlighted (which empties the message pane) and
    // its items get their states from the update handlers.
    QObject::connect(menu, &QMenu::aboutToShow, &m_frame, [this] {
      OnMenuSelect(0, kMfPopup);
      UpdateCommandUI();
    });
    // QMenu also reports the hover of a toolbar button that shares one of its actions;
    // only a highlight in the open menu shows a prompt.
    QObject::connect(menu, &QMenu::hovered, &m_frame, [this, menu](QAction* action) {
      if (!menu->isVisible()) return;
      if (action->menu() != nullptr) {
        OnMenuSelect(0, kMfPopup);
      } else if (!action->isSeparator()) {
        OnMenuSelect(action->data().toInt(), 0);
      }
    });
    QObject::connect(menu, &QMenu::aboutToHide, &m_frame,
                     [this] { OnMenuSelect(0, kMenuClosed, false); });
    // The highlight back on the popup's title from one of its items.
    new PopupTitleWatch(menu, bar, [this] { OnMenuSelect(0, kMfPopup); });
  }

  // The shortcut table first, in its order, then the keys the rows bring of their own.
  for (const Accelerator& accelerator : kAccelerators) {
    AddShortcut(accelerator.command, ShortcutKeys(accelerator));
  }
  for (const CommandRow& row : m_commands.commands) {
    if (row.keys == nullptr) continue;
    AddShortcut(row.id, QKeySequence::listFromString(QString::fromUtf8(row.keys),
                                                     QKeySequence::PortableText));
  }
}

// The items of the commands placed `after` an item (or at the end) of `popup`, in the
// order of their rows; each may have items placed after it in turn.
void CCommandUI::AddPlacedItems(QMenu* menu, Popup popup, int after) {
  for (const CommandRow& row : m_commands.commands) {
    if (row.menu && row.menu->popup == popup && row.menu->after == after) {
      if (row.menu->separated) menu->addSeparator();
      AddMenuItem(menu, row.id, false);
      AddPlacedItems(menu, popup, row.id);
    }
  }
}

void CCommandUI::AddMenuItem(QMenu* menu, int id, bool checked) {
  const CommandRow* row = m_commands.Find(id);
  assert(row != nullptr && "every item of the menu has its row");
  QAction* action = menu->addAction(QString());
  action->setData(id);
  action->setMenuRole(QAction::NoRole);
  if ((row != nullptr && row->checkable) || checked) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
  QObject::connect(action, &QAction::triggered, &m_frame, [this, id] { OnCommand(id); });
  m_commandActions.emplace(id, action);
}

void CCommandUI::AddShortcut(int id, const QList<QKeySequence>& keys) {
  auto* action = new QAction(&m_frame);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, &m_frame, [this, id] { OnCommand(id); });
  m_frame.addAction(action);
  m_shortcutActions.emplace_back(id, action);
}

void CCommandUI::RelabelMenu() {
  for (std::size_t i = 0; i < m_popups.size(); ++i) {
    const TextId title = m_commands.popups[i].title;
    if (title != kNoText) m_popups[i]->setTitle(CatalogueText(title));
  }
  for (const CommandRow& row : m_commands.commands) {
    if (row.label == kNoText) continue;
    if (QAction* action = CommandAction(row.id)) action->setText(MenuLabel(row));
  }
}

QAction* CCommandUI::CommandAction(int id) const {
  const auto found = m_commandActions.find(id);
  return found != m_commandActions.end() ? found->second : nullptr;
}

QMenu* CCommandUI::PopupMenu(Popup popup) const {
  for (std::size_t i = 0; i < m_popups.size(); ++i) {
    if (m_commands.popups[i].popup == popup) return m_popups[i];
  }
  return nullptr;
}

// --- States --------------------------------------------------------------------------------

void CCommandUI::RunUpdateHandler(int id, CCmdUI* pCmdUI) const {
  const CommandRow* row = m_commands.Find(id);
  if (row != nullptr && row->update != nullptr) row->update(m_frame, pCmdUI);
}

bool CCommandUI::IsCommandEnabled(int id) const {
  CStateCmdUI state;
  RunUpdateHandler(id, &state);
  return state.m_bEnabled;
}

void CCommandUI::UpdateCommandUI() {
  for (const auto& [id, action] : m_commandActions) {
    CActionCmdUI cmdUI(action);
    RunUpdateHandler(id, &cmdUI);
  }
  for (const auto& [id, action] : m_shortcutActions) {
    // A key follows the enabled state of its command; keys show no check mark.
    action->setEnabled(IsCommandEnabled(id));
  }
}

// --- Routing -------------------------------------------------------------------------------

void CCommandUI::OnCommand(int id) {
  const CommandRow* row = m_commands.Find(id);
  const DuringSearch during = row != nullptr ? row->duringSearch : DuringSearch::kHeldBack;
  CComputerSearch& search = m_frame.Search();
  if (during == DuringSearch::kRefused && search.IsRunning()) {
    UpdateCommandUI();
    return;
  }
  // A hint gives way to whatever the user does next.
  m_frame.Hint().Abandon();
  if (search.IsRunning() && during != DuringSearch::kAtOnce) {
    if (during == DuringSearch::kAbandons) {
      if (IsCommandEnabled(id)) {
        search.AbandonFor([this, id] { OnCommand(id); });
        if (!m_frame.IsClosing()) UpdateCommandUI();
        return;
      }
    } else if (during != DuringSearch::kRefused) {
      search.HoldBack([this, id] { OnCommand(id); }, during == DuringSearch::kHeldBackForBoard);
    }
    UpdateCommandUI();  // a checkable item toggled itself when chosen
    return;
  }
  // A disabled command is not carried out, whichever way it was given.
  if (row != nullptr && row->handler != nullptr && IsCommandEnabled(id)) row->handler(m_frame);
  if (!m_frame.IsClosing()) UpdateCommandUI();
}

// --- Prompts -------------------------------------------------------------------------------

void CCommandUI::OnMenuSelect(int id, unsigned flags, bool menuOpen) {
  if (flags == kMenuClosed && !menuOpen) return;  // the message pane keeps its text
  if ((flags & kMfPopup) != 0) {
    m_frame.ShowPrompt("");
    return;
  }
  if ((flags & kMfSysMenu) != 0) {
    if (const Prompt* prompt = FindWindowMenuPrompt(id)) ShowPrompt(prompt->text);
    return;
  }
  const CommandRow* row = m_commands.Find(id);
  if (row != nullptr && row->prompt != kNoText) ShowPrompt(row->prompt);
}

// The prompts of the game's commands come from the message pool, read once; a prompt
// beyond the pool is read from the catalogue when it is shown.
void CCommandUI::ShowPrompt(TextId text) {
  if (static_cast<std::size_t>(text) < kPoolTextCount) {
    m_frame.ShowPrompt(m_frame.GetGame().MessagePool().Text(text));
    return;
  }
  const std::string fetched = FetchText(text);
  m_frame.ShowPrompt(fetched.c_str());
}

}  // namespace tirsu
