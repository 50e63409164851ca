// The window as it starts, its menu with the labels, check marks and prompts, the
// toolbar, the two bars shown and hidden, and its size limits.

#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

QMenu* PopupOf(Popup popup) {
  QMenu* menu = Frame().Commands().PopupMenu(popup);
  EXPECT_NE(menu, nullptr);
  return menu;
}

QAction* Action(int id) {
  QAction* action = Frame().Commands().CommandAction(id);
  EXPECT_NE(action, nullptr) << id;
  return action;
}

// Opens `popup` with a click on its title, as a user does.
QMenu* OpenPopup(Popup popup) {
  QMenuBar* bar = Frame().menuBar();
  QMenu* menu = PopupOf(popup);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(menu->menuAction()).center());
  EXPECT_TRUE(WaitFor([menu] { return menu->isVisible(); }, 5000));
  return menu;
}

void Highlight(QMenu* menu, QAction* action) {
  QTest::mouseMove(menu, menu->actionGeometry(action).center());
  if (action->isSeparator()) {
    Idle(20);  // a separator is never highlighted
  } else {
    EXPECT_TRUE(WaitFor([menu, action] { return menu->activeAction() == action; }, 2000));
  }
}

void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

QAction* SeparatorOf(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) return action;
  }
  return nullptr;
}

QAction* ShortcutFor(Qt::Key key) {
  for (QAction* action : Frame().actions()) {
    if (action->shortcuts().contains(QKeySequence(key))) return action;
  }
  return nullptr;
}

// Which level items carry the check mark, after the update handlers have run.
std::vector<int> CheckedLevels() {
  Frame().UpdateCommandUI();
  std::vector<int> checked;
  for (const int id :
       {ID_LEVEL_BEGINNER, ID_LEVEL_MEDIUM, ID_LEVEL_EXPERT, ID_LEVEL_CHAMPION, ID_LEVEL_CUSTOM}) {
    if (Frame().Commands().CommandAction(id)->isChecked()) checked.push_back(id);
  }
  return checked;
}

using WindowStartTest = WindowTest;

TEST_F(WindowStartTest, OpensAsTheApplicationStartsIt) {
  ASSERT_TRUE(App().InitInstance());
  CMainFrame& frame = Frame();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Tirsu - Quorvel"));
  EXPECT_TRUE(frame.isVisible());
  // New game has shown its text; the first turn of the event loop empties the pane.
  EXPECT_EQ(Status(), QStringLiteral("New game"));
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  Idle(50);
  EXPECT_EQ(Status(), QString());
  EXPECT_EQ(frame.frameGeometry().size(), QSize(680, 510));

  // The built-in labels, and the states the update handlers give at idle.
  EXPECT_EQ(PopupOf(Popup::kGame)->title(), QStringLiteral("&Game"));
  EXPECT_EQ(PopupOf(Popup::kView)->title(), QStringLiteral("&View"));
  EXPECT_EQ(PopupOf(Popup::kHelp)->title(), QStringLiteral("&?"));
  EXPECT_EQ(Action(ID_GAME_NEW)->text(), QStringLiteral("&New Game\tF2"));
  EXPECT_EQ(Action(ID_HELP_RULES)->text(), QStringLiteral("&Rules...\tF1"));
  EXPECT_EQ(Action(ID_APP_ABOUT)->text(), QStringLiteral("&About Tirsu..."));
  // The labels of the commands with keys of their own show the first of them.
  EXPECT_EQ(Action(ID_MOVE_UNDO)->text(), QStringLiteral("&Undo\tCtrl+Z"));
  EXPECT_EQ(Action(ID_MOVE_REDO)->text(), QStringLiteral("&Redo\tCtrl+Shift+Z"));
  EXPECT_EQ(Action(ID_MOVE_HINT)->text(), QStringLiteral("&Hint\tH"));
  EXPECT_EQ(Action(ID_GAME_OPEN)->text(), QStringLiteral("&Open game...\tCtrl+O"));
  EXPECT_EQ(Action(ID_GAME_SAVE)->text(), QStringLiteral("&Save game...\tCtrl+S"));
  EXPECT_EQ(Action(ID_MOVE_QUICK)->text(), QStringLiteral("&Quick sowing"));
  EXPECT_EQ(CheckedLevels(), std::vector<int>{ID_LEVEL_BEGINNER});
  EXPECT_TRUE(Action(ID_GAME_PC_FIRST)->isEnabled());
  EXPECT_FALSE(Action(ID_GAME_AUTO)->isChecked());
  EXPECT_FALSE(Action(ID_GAME_MANUAL)->isChecked());
  EXPECT_TRUE(Action(ID_VIEW_TOOLBAR)->isChecked());
  EXPECT_TRUE(Action(ID_VIEW_STATUS_BAR)->isChecked());
  // The computer waits for the user.
  Idle();
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_FALSE(frame.IsSearching());
}

TEST_F(WindowStartTest, StoredLevelShowsItsCheckMark) {
  const struct {
    DepthRecord stored;
    int checked;
  } cases[] = {
      {{0x0C, 0x00}, ID_LEVEL_EXPERT},
      {{0x14, 0x00}, ID_LEVEL_CUSTOM},
      {{0x19, 0x00}, ID_LEVEL_CUSTOM},
  };
  for (const auto& c : cases) {
    StoreDepth(c.stored);
    OpenWindow();
    EXPECT_EQ(CheckedLevels(), std::vector<int>{c.checked});
    App().DestroyMainFrame();
  }
}

TEST_F(WindowStartTest, MenuLabelsComeFromTheCatalogue) {
  const ScopedCatalogue catalogue(
      "[menu]\n"
      "game=\n"
      "view=&Affichage\n"
      "new=&Nouvelle partie\tF2\n"
      "quit=&Quitter sans plus attendre le moindre instant\n"
      "about=\xC3\x80 &propos de Tirsu...\n"
      "undo=&Annuler\n"
      "redo=&R\xC3\xA9tablir\n"
      "hint=&Indice\tI\n"
      "shift=Maj\n");
  OpenWindow();
  EXPECT_EQ(PopupOf(Popup::kGame)->title(), QString());
  EXPECT_EQ(PopupOf(Popup::kView)->title(), QStringLiteral("&Affichage"));
  EXPECT_EQ(PopupOf(Popup::kHelp)->title(), QStringLiteral("&?"));
  EXPECT_EQ(Action(ID_GAME_NEW)->text(), QStringLiteral("&Nouvelle partie\tF2"));
  // Cut to 29 bytes.
  EXPECT_EQ(Action(ID_APP_EXIT)->text(), QStringLiteral("&Quitter sans plus attendre l"));
  EXPECT_EQ(Action(ID_APP_ABOUT)->text(), QString::fromUtf8("\xC3\x80 &propos de Tirsu..."));
  EXPECT_EQ(Action(ID_GAME_AUTO)->text(), QStringLiteral("&Auto"));
  // A key text made from the row's keys names its modifiers in the catalogue's words;
  // a label that brings its own key text keeps it.
  EXPECT_EQ(Action(ID_MOVE_UNDO)->text(), QStringLiteral("&Annuler\tCtrl+Z"));
  EXPECT_EQ(Action(ID_MOVE_REDO)->text(), QString::fromUtf8("&R\xC3\xA9tablir\tCtrl+Maj+Z"));
  EXPECT_EQ(Action(ID_MOVE_HINT)->text(), QStringLiteral("&Indice\tI"));
}

using WindowMenuTest = WindowTest;

TEST_F(WindowMenuTest, PromptsFollowTheHighlight) {
  CRecordingFrame& frame = OpenWindow();
  Idle(20);

  QMenu* game = OpenPopup(Popup::kGame);
  EXPECT_EQ(Status(), QString());  // the popup's title is highlighted
  Highlight(game, Action(ID_LEVEL_EXPERT));
  EXPECT_EQ(Status(), QStringLiteral("Expert level"));
  Highlight(game, SeparatorOf(game));
  EXPECT_EQ(Status(), QStringLiteral("Expert level"));
  QTest::keyClick(game, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([game] { return !game->isVisible(); }, 5000));
  EXPECT_EQ(Status(), QStringLiteral("Expert level"));

  QMenu* view = OpenPopup(Popup::kView);
  EXPECT_EQ(Status(), QString());
  Highlight(view, Action(ID_VIEW_STATUS_BAR));
  EXPECT_EQ(Status(), QStringLiteral("Show or hide the status bar"));
  CloseMenus();

  // Choosing New game shows its text twice over: as the prompt, then as the status.
  game = OpenPopup(Popup::kGame);
  frame.m_texts.clear();
  Highlight(game, Action(ID_GAME_NEW));
  EXPECT_EQ(frame.m_texts, (std::vector<std::string>{"New game"}));  // the prompt
  frame.m_texts.clear();
  QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier,
                    game->actionGeometry(Action(ID_GAME_NEW)).center());
  ASSERT_FALSE(frame.m_texts.empty());
  EXPECT_EQ(frame.m_texts.back(), "New game");  // the status text
  EXPECT_EQ(Status(), QStringLiteral("New game"));
}

TEST_F(WindowMenuTest, BackOnItsPopupsTitleThePaneEmpties) {
  CRecordingFrame& frame = OpenWindow();
  QMenuBar* bar = frame.menuBar();
  QMenu* game = OpenPopup(Popup::kGame);
  Highlight(game, Action(ID_LEVEL_EXPERT));
  EXPECT_EQ(Status(), QStringLiteral("Expert level"));

  // The highlight goes back onto the title of the open popup, once.
  frame.m_texts.clear();
  const QRect title = bar->actionGeometry(game->menuAction());
  QTest::mouseMove(bar, title.center());
  QTest::mouseMove(bar, title.center() + QPoint(3, 1));
  EXPECT_TRUE(WaitFor([] { return Status().isEmpty(); }, 2000));
  EXPECT_TRUE(game->isVisible());
  Idle(20);
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{""});

  // And down onto the same item again.
  EXPECT_EQ(game->activeAction(), nullptr);
  Highlight(game, Action(ID_LEVEL_EXPERT));
  EXPECT_EQ(Status(), QStringLiteral("Expert level"));
  CloseMenus();
}

TEST_F(WindowMenuTest, GreyedPcFirstIsHighlightedWithItsPrompt) {
  CRecordingFrame& frame = OpenWindow();
  // Once a move has started PC first is greyed; the computer has answered it.
  Key(Qt::Key_2);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  QMenu* game = OpenPopup(Popup::kGame);
  ASSERT_FALSE(Action(ID_GAME_PC_FIRST)->isEnabled());

  Highlight(game, Action(ID_GAME_PC_FIRST));
  EXPECT_EQ(Status(), QStringLiteral("The PC begin the game"));
  // The highlight bar lies under its greyed text.
  const QImage shot = game->grab().toImage();
  const QRect row = game->actionGeometry(Action(ID_GAME_PC_FIRST));
  const QRgb bar = game->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  EXPECT_EQ(shot.pixel(row.left() + 2, row.center().y()), bar);
  EXPECT_EQ(shot.pixel(row.right() - 2, row.center().y()), bar);
  // Chosen, it is still not carried out.
  QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier,
                    game->actionGeometry(Action(ID_GAME_PC_FIRST)).center());
  EXPECT_FALSE(frame.GetGame().IsComputerTurn());

  // The arrow keys stop on it too.
  Highlight(game, Action(ID_GAME_MANUAL));
  QTest::keyClick(game, Qt::Key_Down);
  EXPECT_EQ(game->activeAction(), Action(ID_GAME_PC_FIRST));
  EXPECT_EQ(Status(), QStringLiteral("The PC begin the game"));
  QTest::keyClick(game, Qt::Key_Down);
  EXPECT_EQ(game->activeAction(), Action(ID_LEVEL_BEGINNER));
  QTest::keyClick(game, Qt::Key_Up);
  EXPECT_EQ(game->activeAction(), Action(ID_GAME_PC_FIRST));
  CloseMenus();
}

TEST_F(WindowMenuTest, PromptTables) {
  OpenWindow();
  const struct {
    int id;
    unsigned flags;
    const char* shown;  // nullptr: the pane keeps its text
  } cases[] = {
      {ID_GAME_PC_FIRST, 0, "The PC begin the game"},
      {ID_LEVEL_CUSTOM, 0, "Select the analyse depth"},
      {ID_APP_EXIT, 0, "Quit the game"},
      {ID_APP_ABOUT, 0, "Display program information, version number and copyright"},
      {ID_PLAY_PIT1, 0, nullptr},
      {ID_SEPARATOR, 0, nullptr},
      {CCommandUI::SC_CLOSE, CCommandUI::kMfSysMenu, "Quit the game"},
      {CCommandUI::SC_MAXIMIZE, CCommandUI::kMfSysMenu, "Enlarge the window to full size"},
      {ID_GAME_NEW, CCommandUI::kMfSysMenu, nullptr},
      {ID_GAME_NEW, CCommandUI::kMfPopup, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Frame().StatusBar().SetWindowText(QStringLiteral("before"));
    Frame().Commands().OnMenuSelect(c.id, c.flags);
    EXPECT_EQ(Status(), c.shown != nullptr ? QString::fromUtf8(c.shown) : QStringLiteral("before"));
  }
  Frame().StatusBar().SetWindowText(QStringLiteral("before"));
  Frame().Commands().OnMenuSelect(0, CCommandUI::kMenuClosed, false);
  EXPECT_EQ(Status(), QStringLiteral("before"));
}

TEST_F(WindowMenuTest, ToolbarButtonsShowNoPrompt) {
  OpenWindow();
  Frame().StatusBar().SetWindowText(QStringLiteral("before"));
  // What a toolbar button does when the mouse enters it.
  Action(ID_APP_ABOUT)->hover();
  Action(ID_GAME_AUTO)->hover();
  EXPECT_EQ(Status(), QStringLiteral("before"));
}

TEST_F(WindowMenuTest, CheckMarksAndPcFirst) {
  CMainFrame& frame = OpenWindow();
  QMenu* game = OpenPopup(Popup::kGame);
  EXPECT_EQ(CheckedLevels(), std::vector<int>{ID_LEVEL_BEGINNER});
  QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier,
                    game->actionGeometry(Action(ID_LEVEL_EXPERT)).center());
  EXPECT_EQ(frame.GetGame().Depth(), 12);
  EXPECT_EQ(CheckedLevels(), std::vector<int>{ID_LEVEL_EXPERT});

  // PC first stays enabled until a move starts, then neither its item nor Space works.
  Idle(20);
  QAction* space = ShortcutFor(Qt::Key_Space);
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(Action(ID_GAME_PC_FIRST)->isEnabled());
  EXPECT_TRUE(space->isEnabled());
  Key(Qt::Key_2);
  Idle(20);
  EXPECT_FALSE(Action(ID_GAME_PC_FIRST)->isEnabled());
  EXPECT_FALSE(space->isEnabled());
  EXPECT_FALSE(frame.Commands().IsCommandEnabled(ID_GAME_PC_FIRST));
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  const Position position = frame.GetGame().ShownPosition();
  Key(Qt::Key_Space);
  frame.OnCommand(ID_GAME_PC_FIRST);
  EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
  EXPECT_FALSE(frame.GetGame().IsComputerTurn());
  Idle();
  EXPECT_EQ(frame.GetGame().ShownPosition(), position);
  EXPECT_FALSE(frame.IsSearching());
}

TEST_F(WindowMenuTest, AutoAndManualButtonsDrawnPressedWhileChecked) {
  CMainFrame& frame = OpenWindow();
  auto* autoButton =
      qobject_cast<QToolButton*>(frame.ToolBar().widgetForAction(Action(ID_GAME_AUTO)));
  auto* manualButton =
      qobject_cast<QToolButton*>(frame.ToolBar().widgetForAction(Action(ID_GAME_MANUAL)));
  ASSERT_NE(autoButton, nullptr);
  ASSERT_NE(manualButton, nullptr);

  QTest::mouseClick(manualButton, Qt::LeftButton);
  EXPECT_TRUE(frame.GetGame().IsManual());
  EXPECT_TRUE(manualButton->isChecked());
  EXPECT_FALSE(autoButton->isChecked());
  QTest::mouseClick(autoButton, Qt::LeftButton);
  EXPECT_TRUE(frame.GetGame().IsAuto());
  EXPECT_FALSE(frame.GetGame().IsManual());
  EXPECT_TRUE(autoButton->isChecked());
  EXPECT_FALSE(manualButton->isChecked());
  QTest::mouseClick(autoButton, Qt::LeftButton);
  EXPECT_FALSE(frame.GetGame().IsAuto());
  EXPECT_FALSE(autoButton->isChecked());
}

TEST_F(WindowMenuTest, ToolbarHasFiveButtonsWithoutTooltips) {
  CMainFrame& frame = OpenWindow();
  const QList<QAction*> actions = frame.ToolBar().actions();
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions[0], Action(ID_GAME_NEW));
  EXPECT_EQ(actions[1], Action(ID_GAME_AUTO));
  EXPECT_EQ(actions[2], Action(ID_GAME_MANUAL));
  EXPECT_TRUE(actions[3]->isSeparator());
  EXPECT_EQ(actions[4], Action(ID_APP_ABOUT));
  EXPECT_FALSE(frame.ToolBar().isMovable());
  for (const int index : {0, 1, 2, 4}) {
    auto* button = qobject_cast<QToolButton*>(frame.ToolBar().widgetForAction(actions[index]));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(23, 22));
    EXPECT_EQ(frame.ToolBar().iconSize(), QSize(16, 15));
    EXPECT_FALSE(actions[index]->icon().isNull());
    QHelpEvent help(QEvent::ToolTip, button->rect().center(),
                    button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &help);
    EXPECT_FALSE(QToolTip::isVisible()) << index;
  }
  // The menu shows no pictures.
  EXPECT_FALSE(Action(ID_GAME_NEW)->isIconVisibleInMenu());

  // The New game button starts a new game.
  Key(Qt::Key_1);
  QTest::mouseClick(frame.ToolBar().widgetForAction(actions[0]), Qt::LeftButton);
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_EQ(Status(), QStringLiteral("New game"));
}

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, HidingABarLeavesTheBoardWhereItIs) {
  CMainFrame& frame = OpenWindow();
  const QPoint origin = frame.View().Origin();
  const QRect toolStrip = frame.ToolBar().geometry();
  const QRect statusStrip = frame.StatusBar().geometry();
  ASSERT_EQ(toolStrip.top(), 0);
  ASSERT_EQ(statusStrip.bottom(), frame.ClientWidget()->height() - 1);

  Action(ID_VIEW_TOOLBAR)->trigger();
  Action(ID_VIEW_STATUS_BAR)->trigger();
  EXPECT_TRUE(frame.ToolBar().isHidden());
  EXPECT_TRUE(frame.StatusBar().isHidden());
  frame.UpdateCommandUI();
  EXPECT_FALSE(Action(ID_VIEW_TOOLBAR)->isChecked());
  EXPECT_FALSE(Action(ID_VIEW_STATUS_BAR)->isChecked());
  EXPECT_EQ(frame.View().Origin(), origin);
  // The strips the bars leave show the board.
  const QImage client =
      frame.ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const QRect& strip : {toolStrip, statusStrip}) {
    EXPECT_EQ(client.copy(strip), frame.View().Surface().copy(strip));
  }

  // A text set while the status bar is hidden shows when it is back.
  Key(Qt::Key_6);
  Action(ID_VIEW_STATUS_BAR)->trigger();
  EXPECT_FALSE(frame.StatusBar().isHidden());
  EXPECT_EQ(Status(), QStringLiteral("You're playing"));
}

TEST_F(WindowLayoutTest, CannotBeMadeSmallerThanItStarts) {
  CMainFrame& frame = OpenWindow();
  // The whole window, with the frame the platform draws around it.
  const QSize margins = frame.frameGeometry().size() - frame.size();
  EXPECT_EQ(frame.frameGeometry().size(), QSize(680, 510));
  EXPECT_EQ(frame.minimumSize(), QSize(680, 510) - margins);
  frame.resize(500, 300);
  EXPECT_EQ(frame.frameGeometry().size(), QSize(680, 510));

  // Larger: the board is re-centred in the client area and painted to its edges.
  frame.resize(901, 700);
  ASSERT_TRUE(WaitFor([&frame] { return frame.ClientWidget()->width() == 901; }, 5000));
  const QSize client = frame.ClientWidget()->size();
  EXPECT_EQ(frame.View().Surface().size(), client);
  EXPECT_EQ(frame.View().Origin(), QPoint(client.width() / 2, client.height() / 2));
  EXPECT_EQ(frame.StatusBar().geometry().bottom(), client.height() - 1);
  EXPECT_EQ(frame.ToolBar().width(), client.width());
}

}  // namespace
}  // namespace tirsu::test
