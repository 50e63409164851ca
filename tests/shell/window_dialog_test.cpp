// The dialogs as the window and the application run them: the custom level through
// its menu item, About from the toolbar and the menu, Rules from F1, and the idle
// step held back while a dialog is open.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/literal_search.h"
#include "res/version.h"
#include "shell/aboutdlg.h"
#include "shell/leveldlg.h"
#include "shell/multiline_edit.h"
#include "shell/rulesdlg.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

// Types `text` into the level dialog's field and presses `button`.
void AnswerLevelDialog(const QString& text, int button, QString* shownFirst) {
  WhenModal([text, button, shownFirst](QWidget* widget) {
    auto* dialog = qobject_cast<CLevelDlg*>(widget);
    ASSERT_NE(dialog, nullptr);
    auto* field = qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_DEPTH));
    ASSERT_NE(field, nullptr);
    *shownFirst = field->text();
    field->setText(text);
    auto* push = qobject_cast<QPushButton*>(dialog->GetDlgItem(button));
    ASSERT_NE(push, nullptr);
    QTest::mouseClick(push, Qt::LeftButton);
  });
}

int CheckedLevel() {
  Frame().UpdateCommandUI();
  for (const int id :
       {ID_LEVEL_BEGINNER, ID_LEVEL_MEDIUM, ID_LEVEL_EXPERT, ID_LEVEL_CHAMPION, ID_LEVEL_CUSTOM}) {
    if (Frame().Commands().CommandAction(id)->isChecked()) return id;
  }
  return 0;
}

using WindowDialogTest = WindowTest;

TEST_F(WindowDialogTest, CustomLevelThroughItsMenuItem) {
  CMainFrame& frame = OpenWindow();
  QAction* custom = frame.Commands().CommandAction(ID_LEVEL_CUSTOM);
  QString shown;

  AnswerLevelDialog(QStringLiteral("12"), IDOK, &shown);
  custom->trigger();
  EXPECT_EQ(shown, QStringLiteral("4"));
  EXPECT_EQ(frame.GetGame().Depth(), 12);
  EXPECT_EQ(CheckedLevel(), ID_LEVEL_EXPERT);

  AnswerLevelDialog(QStringLiteral("15"), IDCANCEL, &shown);
  custom->trigger();
  EXPECT_EQ(shown, QStringLiteral("12"));
  EXPECT_EQ(frame.GetGame().Depth(), 12);

  AnswerLevelDialog(QStringLiteral("7"), IDOK, &shown);
  custom->trigger();
  EXPECT_EQ(frame.GetGame().Depth(), 7);
  EXPECT_EQ(CheckedLevel(), ID_LEVEL_CUSTOM);

  App().DestroyMainFrame();
  EXPECT_EQ(StoredDepth(), (DepthRecord{7, 0}));
}

TEST_F(WindowDialogTest, AboutAndRulesWithoutACatalogue) {
  CMainFrame& frame = OpenWindow();
  std::vector<QString> captions;
  const auto closeAbout = [&captions](QWidget* widget) {
    auto* dialog = qobject_cast<CAboutDlg*>(widget);
    ASSERT_NE(dialog, nullptr);
    captions.push_back(dialog->windowTitle());
    auto* version = qobject_cast<QLabel*>(dialog->GetDlgItem(IDC_ABOUT_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(),
              QStringLiteral("Tirsu Version %1\nA sowing and earning allegory")
                  .arg(QString::fromLatin1(res::kVersionText.data(),
                                           static_cast<qsizetype>(res::kVersionText.size()))));
    dialog->reject();
  };

  // The question mark of the toolbar and About in the menu open the same dialog.
  WhenModal(closeAbout);
  QTest::mouseClick(frame.ToolBar().widgetForAction(frame.Commands().CommandAction(ID_APP_ABOUT)),
                    Qt::LeftButton);
  WhenModal(closeAbout);
  frame.Commands().CommandAction(ID_APP_ABOUT)->trigger();
  EXPECT_EQ(captions,
            (std::vector<QString>{QStringLiteral("About Tirsu"), QStringLiteral("About Tirsu")}));

  // F1 and Rules in the menu open the rules.
  int rulesShown = 0;
  const auto closeRules = [&rulesShown](QWidget* widget) {
    auto* dialog = qobject_cast<CRulesDlg*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rules of Tirsu"));
    ASSERT_NE(dialog->m_editRules, nullptr);
    EXPECT_EQ(dialog->m_editRules->toPlainText().count(QStringLiteral("Rules unavailable")), 40);
    ++rulesShown;
    QTest::keyClick(dialog, Qt::Key_Escape);
  };
  WhenModal(closeRules);
  Key(Qt::Key_F1);
  WhenModal(closeRules);
  frame.Commands().CommandAction(ID_HELP_RULES)->trigger();
  EXPECT_EQ(rulesShown, 2);
}

TEST_F(WindowDialogTest, PlaybackGoesOnUnderADialogButTheComputerWaits) {
  CRecordingFrame& frame = OpenWindow(20);
  Key(Qt::Key_1);
  bool computerWaited = false;
  WhenModal([&frame, &computerWaited](QWidget* dialog) {
    // The user's move plays out under the dialog...
    EXPECT_TRUE(WaitFor([&frame] { return frame.GetGame().IsComputerTurn() != 0; }));
    EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
    // ...but the computer's turn, taken at idle, waits until the dialog is closed.
    Idle(200);
    computerWaited = frame.GetGame().IsComputerTurn() && !frame.IsSearching() &&
                     !Contains(frame.m_texts, "I'm playing");
    dialog->close();
  });
  frame.OnCommand(ID_APP_ABOUT);
  EXPECT_TRUE(computerWaited);
  EXPECT_TRUE(WaitFor([] { return Status() == QStringLiteral("It's your turn"); }));
}

// The computer's turn falls due while the level dialog is open; the dialog's loop
// still runs an event or two after OK has closed it. The search waits for the
// command to finish, so it looks as deep as the user has just asked.
TEST_F(WindowDialogTest, ComputerDueUnderTheLevelDialogSearchesAtTheDepthChosen) {
  CRecordingFrame& frame = OpenWindow();
  std::vector<int> depths;
  frame.SetWorkerSearch([&depths](const Position& position, int side, int depth,
                                  const RootStep& step, const std::atomic<bool>*) {
    depths.push_back(depth);
    return LiteralSearch().FindBestMove(position, side, depth, step);
  });
  Key(Qt::Key_Space);  // PC first: the computer is to move at the next idle step
  WhenModal([](QWidget* widget) {
    auto* dialog = qobject_cast<CLevelDlg*>(widget);
    ASSERT_NE(dialog, nullptr);
    qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_DEPTH))->setText(QStringLiteral("3"));
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK)), Qt::LeftButton);
    // What the dialog's loop may still deliver before it returns.
    QCoreApplication::processEvents();
  });
  frame.Commands().CommandAction(ID_LEVEL_CUSTOM)->trigger();
  EXPECT_EQ(frame.GetGame().Depth(), 3);
  ASSERT_TRUE(WaitFor(
      [&frame] { return Status() == QStringLiteral("It's your turn") && !frame.IsSearching(); }));
  EXPECT_EQ(depths, std::vector<int>{3});
}

}  // namespace
}  // namespace tirsu::test
