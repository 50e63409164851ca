// Saved games in the window: Save game and Open game through the file dialog's seam,
// a game written and read back, the folder remembered, Qt's own dialog as the game
// sets it up, and files the game refuses: each with one message box in the dialogs'
// colours that names the file and its fault, the game left as it was.

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "control/settings_preferences.h"
#include "engine/literal_search.h"
#include "engine/position.h"
#include "shell/dialog_colors.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

// What the game asked of the file dialog, and what the test answers.
struct Chooser {
  struct Call {
    CSavedGames::FileDialog dialog;
    QString folder;
    QString name;
  };
  std::vector<Call> calls;
  QString answer;

  void Install(CMainFrame& frame) {
    frame.SavedGames().SetFileChooser(
        [this](CSavedGames::FileDialog dialog, const QString& folder, const QString& name) {
          calls.push_back({dialog, folder, name});
          return answer;
        });
  }
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The message box of a file refused: it names the file and its fault, in the dialogs'
// colours.
void ExpectRefusal(const MessageBoxes::Box& box, const char* name, const char* reason) {
  EXPECT_EQ(box.caption, QStringLiteral("Tirsu"));
  EXPECT_EQ(box.text, QStringLiteral("The game %1 cannot be opened.\n%2")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(reason)));
  EXPECT_EQ(box.face, DialogBackgroundColor());
  EXPECT_EQ(box.words, DialogTextColor());
}

class WindowGameFileTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_folder.isValid());
  }

  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

  // The user's move 3 and the computer's answer at Beginner level.
  static void PlayFirstExchange(CRecordingFrame& frame) {
    Key(Qt::Key_3);
    ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
    frame.UpdateCommandUI();  // as the idle step does, before the next key
  }

  QTemporaryDir m_folder;
  Chooser m_chooser;
};

TEST_F(WindowGameFileTest, SavedGameOpensAgainAsItWasLeft) {
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  PlayFirstExchange(frame);
  const Position played = frame.GetGame().ShownPosition();
  const int answer = LiteralSearch().FindBestMove(After(InitialPosition(), 2), 1, 4).pit;
  ASSERT_EQ(played, After(After(InitialPosition(), 2), answer));

  frame.Commands().CommandAction(ID_LEVEL_EXPERT)->trigger();
  m_chooser.answer = PathOf("evening.tirsu");
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(m_chooser.calls.size(), 1u);
  EXPECT_EQ(m_chooser.calls[0].dialog, CSavedGames::FileDialog::kSave);
  EXPECT_EQ(m_chooser.calls[0].name,
            QStringLiteral("tirsu-%1.tirsu").arg(QDate::currentDate().toString(Qt::ISODate)));
  // No folder used yet, and the temporary home has no documents folder.
  EXPECT_EQ(m_chooser.calls[0].folder, QDir::homePath());
  EXPECT_EQ(ReadAll(m_chooser.answer),
            QByteArray("Tirsu game 1\nlevel 12\nmoves 2 ") + QByteArray::number(answer) + "\n");

  // A new game at Beginner, then the saved one: its position, its turn, its record.
  Key(Qt::Key_F2);
  frame.Commands().CommandAction(ID_LEVEL_BEGINNER)->trigger();
  frame.m_texts.clear();
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(m_chooser.calls.size(), 2u);
  EXPECT_EQ(m_chooser.calls[1].dialog, CSavedGames::FileDialog::kOpen);
  EXPECT_EQ(QDir(m_chooser.calls[1].folder), QDir(m_folder.path()));
  EXPECT_EQ(frame.GetGame().ShownPosition(), played);
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{"It's your turn"});
  EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
  EXPECT_FALSE(frame.GetGame().IsGameStart());
  EXPECT_EQ(frame.GetGame().Depth(), 4);  // the file's level is only for the reader
  EXPECT_TRUE(ShowsAFreshPaint(played));
  frame.UpdateCommandUI();
  EXPECT_TRUE(frame.Commands().CommandAction(ID_MOVE_UNDO)->isEnabled());
  EXPECT_FALSE(frame.Commands().CommandAction(ID_MOVE_REDO)->isEnabled());
  EXPECT_FALSE(frame.Commands().CommandAction(ID_GAME_PC_FIRST)->isEnabled());

  // Its moves can be taken back, as if they had been played here.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
}

TEST_F(WindowGameFileTest, OpenedGameWithTheComputerToMoveGoesOn) {
  Write(PathOf("reply.tirsu"), "Tirsu game 1\n# the computer's turn\nmoves 3\n");
  CRecordingFrame& frame = OpenWindow();
  frame.m_texts.clear();
  EXPECT_TRUE(frame.SavedGames().OpenGameFile(PathOf("reply.tirsu")));
  EXPECT_EQ(frame.m_texts.front(), "I'm thinking over...");
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  const Position afterUser = After(InitialPosition(), 3);
  EXPECT_EQ(frame.GetGame().ShownPosition(),
            After(afterUser, LiteralSearch().FindBestMove(afterUser, 1, 4).pit));
}

TEST_F(WindowGameFileTest, CancelledDialogsChangeNothing) {
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  PlayFirstExchange(frame);
  const Position played = frame.GetGame().ShownPosition();
  frame.m_texts.clear();
  MessageBoxes boxes;
  Key(Qt::Key_O, Qt::ControlModifier);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(m_chooser.calls.size(), 2u);
  EXPECT_EQ(frame.GetGame().ShownPosition(), played);
  EXPECT_TRUE(frame.m_texts.empty());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(WindowGameFileTest, RefusedFilesGiveOneMessageAndLeaveTheGame) {
  const QByteArray huge = QByteArray("Tirsu game 1\n") + QByteArray("# padding\n").repeated(7000);
  const struct {
    const char* name;
    QByteArray bytes;  // written to the file; empty: no file at all
    const char* reason;
  } cases[] = {
      {"cut.tirsu", "Tirsu gam",
       "The file is not a Tirsu game: it does not begin with Tirsu game 1."},
      {"cut-move.tirsu", "Tirsu game 1\nlevel 4\nmoves 2 8 3 1",
       "Line 3, move 4: pit 1 is not on the side to move."},
      {"huge.tirsu", huge, "The file is larger than 64 KB."},
      {"picture.tirsu", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "Line 1 is not UTF-8 text."},
      {"twice.tirsu", "Tirsu game 1\nmoves 2 2\n",
       "Line 2, move 2: pit 2 is not on the side to move."},
      {"empty-pit.tirsu", "Tirsu game 1\nmoves 2 8 2\n", "Line 2, move 3: pit 2 is empty."},
      {"later.tirsu", "Tirsu game 2\nmoves 2\n", "The game was saved by a later version of Tirsu."},
      {"missing.tirsu", "", "The file cannot be read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PathOf(c.name);
    if (!c.bytes.isEmpty()) Write(path, c.bytes);
    CRecordingFrame& frame = OpenWindow(kHandInterval);
    m_chooser.Install(frame);
    // A game in progress, its second move in playback.
    Key(Qt::Key_3);
    while (TickTimer(&frame, kHandInterval)) {}
    ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlaybackRunning(); }));
    ASSERT_TRUE(TickTimer(&frame, kHandInterval));
    const Position position = frame.GetGame().ShownPosition();
    const std::vector<std::int16_t> moves(frame.GetGame().Record().Moves().begin(),
                                          frame.GetGame().Record().Moves().end());
    const std::int16_t inHand = frame.GetGame().PlaybackState().InHand();
    frame.m_texts.clear();

    MessageBoxes boxes;
    m_chooser.answer = path;
    frame.Commands().CommandAction(ID_GAME_OPEN)->trigger();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ExpectRefusal(boxes.Shown().front(), c.name, c.reason);

    EXPECT_EQ(frame.GetGame().ShownPosition(), position);
    EXPECT_EQ(std::vector<std::int16_t>(frame.GetGame().Record().Moves().begin(),
                                        frame.GetGame().Record().Moves().end()),
              moves);
    EXPECT_TRUE(frame.GetGame().IsPlaybackRunning());
    EXPECT_EQ(frame.GetGame().PlaybackState().InHand(), inHand);
    EXPECT_TRUE(frame.m_texts.empty());
    App().DestroyMainFrame();
  }
}

// `tirsu FILE`: the application's start-up, then the file opened as Open game...
// opens one, its folder remembered for the dialogs.
TEST_F(WindowGameFileTest, StartUpOpensTheGameGiven) {
  const int answer = LiteralSearch().FindBestMove(After(InitialPosition(), 2), 1, 4).pit;
  const Position played = After(After(InitialPosition(), 2), answer);
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("saved")));
  const QString path = PathOf("saved/evening.tirsu");
  Write(path, QByteArray("Tirsu game 1\nlevel 12\nmoves 2 ") + QByteArray::number(answer) + "\n");

  ASSERT_TRUE(App().InitInstance(path));
  CMainFrame& frame = Frame();
  // The start-up's New game first, on show.
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(Status(), QStringLiteral("New game"));
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  ASSERT_TRUE(WaitFor([&frame, &played] { return frame.GetGame().ShownPosition() == played; }));
  Idle(50);
  // The opened game's text stays: the start-up's wiping of the pane came before.
  EXPECT_EQ(Status(), QStringLiteral("It's your turn"));
  EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
  EXPECT_FALSE(frame.GetGame().IsGameStart());
  EXPECT_EQ(frame.GetGame().Record().Moves().size(), 2u);
  EXPECT_EQ(frame.GetGame().Depth(), 4);
  EXPECT_TRUE(ShowsAFreshPaint(played));
  EXPECT_EQ(QDir(QString::fromStdString(CSettingsPreferences::ReadGameFolder())),
            QDir(PathOf("saved")));
}

// A file refused at start-up: its one message box, in the dialogs' colours, over the
// start-up's new game, which goes on as if no file had been given.
TEST_F(WindowGameFileTest, StartUpKeepsItsNewGameWhenTheFileIsRefused) {
  Write(PathOf("notes.tirsu"), "Tirsu game 1\nmoves 2 2\n");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"notes.tirsu", "Line 2, move 2: pit 2 is not on the side to move."},
      {"missing.tirsu", "The file cannot be read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxes boxes;
    ASSERT_TRUE(App().InitInstance(PathOf(c.name)));
    CMainFrame& frame = Frame();
    ASSERT_TRUE(WaitFor([&boxes] { return !boxes.Shown().empty(); }));
    Idle(50);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ExpectRefusal(boxes.Shown().front(), c.name, c.reason);

    EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    EXPECT_TRUE(frame.GetGame().Record().Moves().empty());
    EXPECT_TRUE(frame.GetGame().IsGameStart());
    EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
    EXPECT_EQ(QDir(QString::fromStdString(CSettingsPreferences::ReadGameFolder())),
              QDir(m_folder.path()));
    // The new game is played as ever.
    Key(Qt::Key_3);
    EXPECT_TRUE(frame.GetGame().IsPlaybackRunning());
    EXPECT_EQ(frame.GetGame().Record().Moves().size(), 1u);
    App().DestroyMainFrame();
    ForgetPreferences();
  }
}

TEST_F(WindowGameFileTest, AFolderIsNoGame) {
  CRecordingFrame& frame = OpenWindow();
  MessageBoxes boxes;
  EXPECT_FALSE(frame.SavedGames().OpenGameFile(m_folder.path()));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown().front().text.endsWith(QStringLiteral("\nThe file cannot be read.")));
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
}

TEST_F(WindowGameFileTest, AGameThatCannotBeWrittenSaysSo) {
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  Key(Qt::Key_2);
  MessageBoxes boxes;
  m_chooser.answer = PathOf("no-such-folder/game.tirsu");
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown().front().text, QStringLiteral("The game cannot be saved in game.tirsu."));
  EXPECT_EQ(boxes.Shown().front().caption, QStringLiteral("Tirsu"));
  EXPECT_FALSE(QFile::exists(m_chooser.answer));
  EXPECT_EQ(frame.GetGame().ShownPosition().pits[1], 0);  // the game goes on
}

TEST_F(WindowGameFileTest, QtsDialogsAreSetUpForGames) {
  CRecordingFrame& frame = OpenWindow();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(documents));
  const struct {
    int command;
    const char* caption;
    QFileDialog::AcceptMode mode;
    QString folder;
  } cases[] = {
      {ID_GAME_SAVE, "Save game", QFileDialog::AcceptSave, documents},
      {ID_GAME_OPEN, "Open game", QFileDialog::AcceptOpen, documents},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    bool seen = false;
    WhenModal([&c, &seen](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(dialog, nullptr);
      seen = true;
      EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
      EXPECT_EQ(dialog->acceptMode(), c.mode);
      EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Tirsu games (*.tirsu)"),
                                                    QStringLiteral("All files (*)")}));
      EXPECT_EQ(QDir(dialog->directory()), QDir(c.folder));
      if (c.mode == QFileDialog::AcceptSave) {
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("tirsu"));
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().front()).fileName(),
                  QStringLiteral("tirsu-%1.tirsu").arg(QDate::currentDate().toString(Qt::ISODate)));
      }
      dialog->reject();
    });
    frame.Commands().CommandAction(c.command)->trigger();
    EXPECT_TRUE(seen);
  }
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
}

}  // namespace
}  // namespace tirsu::test
