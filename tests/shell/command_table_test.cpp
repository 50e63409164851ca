// The window's command table: every command of the resources has its row, the rows
// name texts of the right sections and keys Qt reads, each key is bound once; and a
// table with commands beside the game's (a popup of their own, an item placed in the
// Game popup, keys of their own, texts from other catalogue keys) gives the window
// those commands without disturbing the menu, the shortcut table or the toolbar.

#include <QToolButton>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "res/accelerators.h"
#include "res/menu.h"
#include "res/shortcut_keys.h"
#include "res/toolbar.h"
#include "shell/command_table.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

const CommandTable& Table() { return MainCommands(); }

std::set<int> ResourceMenuIds() {
  std::set<int> ids;
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (item.kind == MenuItemKind::kCommand) ids.insert(item.id);
    }
  }
  return ids;
}

QList<QKeySequence> OwnKeys(const CommandRow& row) {
  if (row.keys == nullptr) return {};
  return QKeySequence::listFromString(QString::fromUtf8(row.keys), QKeySequence::PortableText);
}

TEST(CommandTable, EveryCommandOfTheResourcesHasOneRow) {
  std::map<int, int> rows;
  for (const CommandRow& row : Table().commands) ++rows[row.id];
  for (const auto& [id, count] : rows) EXPECT_EQ(count, 1) << id;

  std::set<int> offered = ResourceMenuIds();
  for (const Accelerator& accelerator : kAccelerators) offered.insert(accelerator.command);
  for (const int id : kToolbarButtons) {
    if (id != ID_SEPARATOR) offered.insert(id);
  }
  for (const int id : offered) EXPECT_EQ(rows.count(id), 1u) << id;
  // And a row offers its command somewhere.
  for (const CommandRow& row : Table().commands) {
    EXPECT_TRUE(offered.count(row.id) != 0 || row.menu || row.keys != nullptr) << row.id;
  }
}

TEST(CommandTable, RowsNameTextsOfTheirSections) {
  for (const CommandRow& row : Table().commands) {
    SCOPED_TRACE(row.id);
    if (row.label != kNoText) {
      EXPECT_STREQ(EntryOf(row.label).section, "menu");
      EXPECT_NE(EntryOf(row.label).capacity, kCallerRoom);
    }
    if (row.prompt != kNoText) {
      EXPECT_STREQ(EntryOf(row.prompt).section, "prompt");
      // Beyond the message pool a prompt is read with the room of its row.
      const bool pooled = static_cast<std::size_t>(row.prompt) < kPoolTextCount;
      EXPECT_TRUE(pooled || EntryOf(row.prompt).capacity != kCallerRoom);
    }
    // An item with a check mark needs someone to set it.
    if (row.checkable) {
      EXPECT_NE(row.update, nullptr);
    }
  }
  // The menu items that carry a label, those of the resource and those the rows
  // place; the pits have only their keys.
  std::set<int> labelled;
  std::set<int> items = ResourceMenuIds();
  for (const CommandRow& row : Table().commands) {
    if (row.label != kNoText) labelled.insert(row.id);
    if (row.menu) items.insert(row.id);
  }
  EXPECT_EQ(labelled, items);
}

void ExpectEveryKeyBoundOnce(const CommandTable& table) {
  std::map<QString, int> bound;  // key sequence -> command
  for (const Accelerator& accelerator : kAccelerators) {
    for (const QKeySequence& key : ShortcutKeys(accelerator)) {
      EXPECT_TRUE(
          bound.emplace(key.toString(QKeySequence::PortableText), accelerator.command).second)
          << key.toString().toStdString();
    }
  }
  for (const CommandRow& row : table.commands) {
    if (row.keys == nullptr) continue;
    SCOPED_TRACE(row.keys);
    const QList<QKeySequence> keys = OwnKeys(row);
    ASSERT_FALSE(keys.isEmpty());
    QStringList written;
    for (const QKeySequence& key : keys) {
      EXPECT_FALSE(key.isEmpty());
      written << key.toString(QKeySequence::PortableText);
      EXPECT_TRUE(bound.emplace(written.back(), row.id).second);
    }
    // What Qt reads back is what the row says: no key lost to a misspelling.
    EXPECT_EQ(written.join(QStringLiteral("; ")), QString::fromUtf8(row.keys));
  }
}

TEST(CommandTable, OwnKeysAreQtSequencesAndEveryKeyIsBoundOnce) {
  ExpectEveryKeyBoundOnce(Table());
}

TEST(CommandTable, PopupsKeepTheResourceOrderAndRowsPlaceOnlyWhatItLacks) {
  std::vector<int> resourcePopups;
  std::set<Popup> popups;
  for (const PopupRow& popup : Table().popups) {
    EXPECT_TRUE(popups.insert(popup.popup).second);
    if (popup.resourceIndex != PopupRow::kAdded) resourcePopups.push_back(popup.resourceIndex);
  }
  std::vector<int> all(std::size(kMainMenu));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  EXPECT_EQ(resourcePopups, all);

  const std::set<int> resourceItems = ResourceMenuIds();
  for (const CommandRow& row : Table().commands) {
    if (!row.menu) continue;
    SCOPED_TRACE(row.id);
    EXPECT_EQ(resourceItems.count(row.id), 0u) << "the menu resource holds it already";
    EXPECT_EQ(popups.count(row.menu->popup), 1u);
    EXPECT_NE(row.label, kNoText);
    if (row.menu->after != MenuPlace::kAtEnd) {
      EXPECT_NE(Table().Find(row.menu->after), nullptr);
    }
  }
}

// A table with two commands beside the game's: one placed after New game, one in a
// popup of its own between Game and View, each with texts from keys that are not
// [menu] or [prompt] keys at all.
constexpr int ID_TEST_PLACED = 40001;
constexpr int ID_TEST_OWN_POPUP = 40002;
constexpr Popup kTestPopup = static_cast<Popup>(200);

int g_placedRuns = 0;
int g_ownRuns = 0;
bool g_ownEnabled = true;
bool g_ownChecked = false;

const CommandTable& ExtendedTable() {
  static const std::vector<PopupRow> popups = [] {
    std::vector<PopupRow> rows(Table().popups.begin(), Table().popups.end());
    rows.insert(rows.begin() + 1, {kTestPopup, PopupRow::kAdded, TextId::kLevelTitle});
    return rows;
  }();
  static const std::vector<CommandRow> commands = [] {
    std::vector<CommandRow> rows(Table().commands.begin(), Table().commands.end());
    rows.push_back({.id = ID_TEST_PLACED,
                    .handler = [](CMainFrame&) { ++g_placedRuns; },
                    .label = TextId::kAboutTitle,
                    .prompt = TextId::kRulesTitle,
                    .menu = MenuPlace{Popup::kGame, ID_GAME_NEW}});
    rows.push_back({.id = ID_TEST_OWN_POPUP,
                    .handler = [](CMainFrame&) { ++g_ownRuns; },
                    .update =
                        [](const CMainFrame&, CCmdUI* pCmdUI) {
                          pCmdUI->Enable(g_ownEnabled);
                          pCmdUI->SetCheck(g_ownChecked ? 1 : 0);
                        },
                    .label = TextId::kRulesTitle,
                    .checkable = true,
                    .keys = "Ctrl+T; Ctrl+Shift+Y",
                    .menu = MenuPlace{kTestPopup}});
    return rows;
  }();
  static const CommandTable table{popups, commands};
  return table;
}

using WindowCommandTableTest = WindowTest;

TEST_F(WindowCommandTableTest, CommandsBesideTheGamesLeaveItsMenuKeysAndToolbarAlone) {
  g_placedRuns = 0;
  g_ownRuns = 0;
  g_ownEnabled = true;
  g_ownChecked = false;
  ExpectEveryKeyBoundOnce(ExtendedTable());
  CRecordingFrame& frame = OpenWindow(kFastInterval, ExtendedTable());

  // The bar: the game's popups with the added one after Game.
  ASSERT_EQ(frame.Commands().Popups().size(), 5u);
  EXPECT_EQ(frame.Commands().Popups()[0]->title(), QStringLiteral("&Game"));
  EXPECT_EQ(frame.Commands().Popups()[1]->title(), QStringLiteral("Level"));
  EXPECT_EQ(frame.Commands().Popups()[2]->title(), QStringLiteral("&Move"));
  EXPECT_EQ(frame.Commands().Popups()[3]->title(), QStringLiteral("&View"));
  EXPECT_EQ(frame.Commands().Popups()[4]->title(), QStringLiteral("&?"));
  EXPECT_EQ(frame.Commands().PopupMenu(kTestPopup), frame.Commands().Popups()[1]);
  EXPECT_EQ(frame.Commands().PopupMenu(Popup::kView), frame.Commands().Popups()[3]);
  // Placed after New game, behind the game's own items placed there.
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(Popup::kGame)),
            (std::vector<int>{32778, ID_GAME_OPEN, ID_GAME_SAVE, ID_GAME_RESUME, ID_TEST_PLACED, 0,
                              32769, 32787, 32776, 0, 32771, 32772, 32773, 32777, 32774, 0,
                              ID_GAME_RESULTS, 0, 57665}));
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(kTestPopup)), std::vector<int>{ID_TEST_OWN_POPUP});
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(Popup::kView)),
            (std::vector<int>{59392, 59393, 0, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT,
                              ID_VIEW_ACTUAL_SIZE, ID_VIEW_FIT_BOARD, 0, ID_VIEW_FULL_SCREEN, 0,
                              ID_VIEW_MOVE_LIST, ID_VIEW_LAST_MOVE}));
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(Popup::kHelp)), (std::vector<int>{32775, 0, 57664}));
  EXPECT_EQ(frame.Commands().CommandAction(ID_TEST_PLACED)->text(), QStringLiteral("About Tirsu"));
  // A label without a key text of its own shows the row's first key after a tab.
  EXPECT_EQ(frame.Commands().CommandAction(ID_TEST_OWN_POPUP)->text(),
            QStringLiteral("Rules of Tirsu\tCtrl+T"));
  EXPECT_EQ(frame.Commands().CommandAction(ID_GAME_NEW)->text(), QStringLiteral("&New Game\tF2"));

  // The toolbar is the resource's.
  const QList<QAction*> buttons = frame.ToolBar().actions();
  ASSERT_EQ(buttons.size(), 5);
  EXPECT_EQ(buttons[0], frame.Commands().CommandAction(ID_GAME_NEW));
  EXPECT_EQ(buttons[4], frame.Commands().CommandAction(ID_APP_ABOUT));

  // The prompt of the placed item, from a key beyond the message pool.
  frame.Commands().OnMenuSelect(ID_TEST_PLACED, 0);
  EXPECT_EQ(Status(), QStringLiteral("Rules of Tirsu"));
  frame.Commands().OnMenuSelect(ID_TEST_OWN_POPUP, 0);  // it has none
  EXPECT_EQ(Status(), QStringLiteral("Rules of Tirsu"));

  // Its own keys carry the command out; the shortcut table's keys still do theirs.
  Key(Qt::Key_T, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g_ownRuns, 2);
  Key(Qt::Key_3);
  EXPECT_EQ(frame.GetGame().ShownPosition().pits[2], 0);
  Key(Qt::Key_F2);
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());

  // Its update handler sets its check mark, and a disabled command is not carried out
  // from its keys nor from its item.
  g_ownChecked = true;
  g_ownEnabled = false;
  frame.UpdateCommandUI();
  EXPECT_TRUE(frame.Commands().CommandAction(ID_TEST_OWN_POPUP)->isChecked());
  EXPECT_FALSE(frame.Commands().CommandAction(ID_TEST_OWN_POPUP)->isEnabled());
  Key(Qt::Key_T, Qt::ControlModifier);
  frame.OnCommand(ID_TEST_OWN_POPUP);
  EXPECT_EQ(g_ownRuns, 2);

  frame.Commands().CommandAction(ID_TEST_PLACED)->trigger();
  EXPECT_EQ(g_placedRuns, 1);
}

}  // namespace
}  // namespace tirsu::test
