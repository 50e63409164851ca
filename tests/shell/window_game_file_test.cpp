// Saved games in the window: Save game and Open game through the file dialog's seam,
// a game written and read back, the folder remembered once a game is opened or saved,
// Qt's own dialog as the game sets it up, and files the game refuses or cannot write:
// each with one message box in the dialogs' colours that names the file, as plain text
// whatever its name, and the reason, the game left as it was, and an old file whole.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "control/settings_preferences.h"
#include "engine/literal_search.h"
#include "engine/position.h"
#include "shell/command_line.h"
#include "shell/dialog_colors.h"
#include "shell/file_path.h"
#include "tests/file_size_limit.h"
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

// The message box of a file refused: it names the file and its fault, as plain text,
// in the dialogs' colours.
void ExpectRefusal(const MessageBoxes::Box& box, const char* name, const char* reason) {
  EXPECT_EQ(box.caption, QStringLiteral("Tirsu"));
  EXPECT_EQ(box.text, QStringLiteral("The game \u201C%1\u201D cannot be opened.\n%2")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(reason)));
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_EQ(box.face, DialogBackgroundColor());
  EXPECT_EQ(box.words, DialogTextColor());
}

// The same for a game that could not be saved.
void ExpectSaveFailure(const MessageBoxes::Box& box, const char* name, const char* reason) {
  EXPECT_EQ(box.caption, QStringLiteral("Tirsu"));
  EXPECT_EQ(box.text, QStringLiteral("The game cannot be saved in \u201C%1\u201D.\n%2")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(reason)));
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_EQ(box.face, DialogBackgroundColor());
}

// The names of the folder: what a save may leave beside its file shows here.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes a file whose name holds bytes that are no UTF-8: Qt could not name it.
void WriteBytesNamed(const std::string& path, const QByteArray& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())), bytes.size());
  ::close(fd);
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
       "Line 3, move 4: pit 1 (your pit 2) is not on the side to move."},
      {"huge.tirsu", huge, "The file is larger than 64 KB."},
      {"picture.tirsu", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "Line 1 is not UTF-8 text."},
      {"twice.tirsu", "Tirsu game 1\nmoves 2 2\n",
       "Line 2, move 2: pit 2 (your pit 3) is not on the side to move."},
      {"empty-pit.tirsu", "Tirsu game 1\nmoves 2 8 2\n",
       "Line 2, move 3: pit 2 (your pit 3) is empty."},
      {"computer-twice.tirsu", "Tirsu game 1\nmoves 2 8 9\n",
       "Line 2, move 3: pit 9 (the computer's pit 4) is not on the side to move."},
      {"later.tirsu", "Tirsu game 2\nmoves 2\n", "The game was saved by a later version of Tirsu."},
      {"missing.tirsu", "", "The file does not exist."},
      // Never opened: nothing waits for the pipe's other end.
      {"pipe.tirsu", "", "This is a device or a pipe, not an ordinary file."},
      {"saved", "", "This is a folder, not a file."},
  };
  ASSERT_EQ(::mkfifo(PathOf("pipe.tirsu").toLocal8Bit().constData(), 0644), 0);
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("saved")));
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
      {"notes.tirsu", "Line 2, move 2: pit 2 (your pit 3) is not on the side to move."},
      {"missing.tirsu", "The file does not exist."},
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
    // The folder of a game that did not open is not the one to start the dialogs in.
    EXPECT_EQ(CSettingsPreferences::ReadGameFolder(), std::string());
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
  EXPECT_TRUE(
      boxes.Shown().front().text.endsWith(QStringLiteral("\nThis is a folder, not a file.")));
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
}

TEST_F(WindowGameFileTest, AGameThatCannotBeWrittenSaysSo) {
  static const std::string kLongName = std::string(300, 'n') + ".tirsu";
  Write(PathOf("notes.tirsu"), "kept\n");
  ASSERT_EQ(::mkfifo(PathOf("pipe.tirsu").toLocal8Bit().constData(), 0644), 0);
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("saved")));
  const struct {
    const char* path;
    const char* name;
    const char* reason;
  } cases[] = {
      {"no-such-folder/game.tirsu", "game.tirsu", "The folder does not exist."},
      {"notes.tirsu/game.tirsu", "game.tirsu", "The folder does not exist."},
      {"saved", "saved", "This is a folder, not a file."},
      {"pipe.tirsu", "pipe.tirsu", "This is a device or a pipe, not an ordinary file."},
      {kLongName.c_str(), kLongName.c_str(), "The name is too long."},
  };
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  Key(Qt::Key_2);
  const QStringList before = Entries(m_folder.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    MessageBoxes boxes;
    m_chooser.answer = PathOf(c.path);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ExpectSaveFailure(boxes.Shown().front(), c.name, c.reason);
    EXPECT_EQ(Entries(m_folder.path()), before);
    EXPECT_EQ(CSettingsPreferences::ReadGameFolder(), std::string());
  }
  EXPECT_EQ(ReadAll(PathOf("notes.tirsu")), QByteArray("kept\n"));
  EXPECT_EQ(frame.GetGame().ShownPosition().pits[1], 0);  // the game goes on
}

// A disk with no room left is met here as a limit on the size of files (the way an
// unprivileged test can): the save fails part-way through its write, as on a full
// disk, and the old game must come through whole.
TEST_F(WindowGameFileTest, AFullDiskKeepsTheOldGameAndSaysSo) {
  const QByteArray old = "Tirsu game 1\nlevel 4\nmoves 2\n";
  Write(PathOf("old.tirsu"), old);
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  PlayFirstExchange(frame);
  frame.Commands().CommandAction(ID_LEVEL_CHAMPION)->trigger();
  m_chooser.answer = PathOf("old.tirsu");
  for (const rlim_t limit : {rlim_t{0}, rlim_t{16}}) {
    SCOPED_TRACE(limit);
    MessageBoxes boxes;
    {
      const FileSizeLimit lowered(limit);
      Key(Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ExpectSaveFailure(boxes.Shown().front(), "old.tirsu", "The disk is full.");
    EXPECT_EQ(ReadAll(PathOf("old.tirsu")), old);
    EXPECT_EQ(Entries(m_folder.path()), QStringList{QStringLiteral("old.tirsu")});
    EXPECT_EQ(CSettingsPreferences::ReadGameFolder(), std::string());
  }
  // With room again, the same command saves the game in its place.
  MessageBoxes boxes;
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(ReadAll(PathOf("old.tirsu")).startsWith("Tirsu game 1\nlevel 16\nmoves 2 "));
  EXPECT_EQ(Entries(m_folder.path()), QStringList{QStringLiteral("old.tirsu")});
  EXPECT_EQ(QDir(QString::fromStdString(CSettingsPreferences::ReadGameFolder())),
            QDir(m_folder.path()));
}

// Unblocks every reader that waits on the pipe `path` once the test has run for
// `patience`: a fault then fails the test instead of hanging it.
class PipeWatch {
 public:
  PipeWatch(std::string path, std::chrono::seconds patience)
      : m_thread([this, path = std::move(path), patience] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (m_done.wait_for(lock, patience, [this] { return m_finished; })) return;
          // A label opens what its text names again at each layout.
          do {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
              m_unblocked = true;
              ::close(fd);
            }
          } while (
              !m_done.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_finished; }));
        }) {}
  ~PipeWatch() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_thread.join();
  }
  bool Unblocked() const { return m_unblocked; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::atomic<bool> m_unblocked = false;
  std::thread m_thread;
};

// A name is shown as it is written, never read as markup: a picture it names is not
// loaded, and a pipe it names not opened, which would freeze the window for good.
TEST_F(WindowGameFileTest, NamesAreShownAsPlainText) {
  const QString pipe = QDir::current().filePath(QStringLiteral("fifo.tirsu"));
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
  CRecordingFrame& frame = OpenWindow();
  m_chooser.Install(frame);
  const char* names[] = {
      "<b>x.tirsu",      "x<img src=pic.png>.tirsu", "x<img src=fifo.tirsu>.tirsu",
      "&lt;b&gt;.tirsu", "<!-- x -->.tirsu",         " "};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const PipeWatch watch(pipe.toStdString(), std::chrono::seconds(10));
    MessageBoxes boxes;
    EXPECT_FALSE(frame.SavedGames().OpenGameFile(PathOf(name)));
    m_chooser.answer = PathOf((std::string("no-such-folder/") + name).c_str());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(watch.Unblocked()) << "a message box opened the pipe its text names";
    ASSERT_EQ(boxes.Shown().size(), 2u);
    ExpectRefusal(boxes.Shown()[0], name, "The file does not exist.");
    ExpectSaveFailure(boxes.Shown()[1], name, "The folder does not exist.");
  }
  QFile::remove(pipe);
}

// Qt's file dialog has message boxes of its own that name a file: an existing file to
// replace, a file to open that is not there. They show the name as plain text too.
TEST_F(WindowGameFileTest, QtsOwnBoxesShowNamesAsPlainText) {
  const QString pipe = QDir::current().filePath(QStringLiteral("fifo.tirsu"));
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
  const QString name = QStringLiteral("x<img src=fifo.tirsu>.tirsu");
  Write(PathOf("x<img src=fifo.tirsu>.tirsu"), "Tirsu game 1\n");
  CRecordingFrame& frame = OpenWindow();
  const struct {
    int command;
    const char* chosen;  // in the folder
    const char* words;   // of Qt's text, after the name
  } cases[] = {
      {ID_GAME_SAVE, "x<img src=fifo.tirsu>.tirsu", " already exists."},
      {ID_GAME_OPEN, "<b>missing</b>.tirsu", "\nFile not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    const PipeWatch watch(pipe.toStdString(), std::chrono::seconds(10));
    std::vector<std::pair<Qt::TextFormat, QString>> shown;
    // Answers Qt's box inside the dialog: No, or OK.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      shown.emplace_back(box->textFormat(), box->text());
      QAbstractButton* answer = box->button(QMessageBox::No);
      if (answer == nullptr) answer = box->button(QMessageBox::Ok);
      if (answer != nullptr) answer->click();
    });
    poll.start();
    const QString chosen = PathOf(c.chosen);
    WhenModal([&chosen](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(chosen);
      static_cast<QDialog*>(dialog)->accept();  // Qt's box, answered by the poll
      dialog->reject();
    });
    frame.Commands().CommandAction(c.command)->trigger();
    EXPECT_FALSE(watch.Unblocked()) << "Qt's box opened the pipe its text names";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, Qt::PlainText);
    EXPECT_TRUE(shown[0].second.contains(QFileInfo(chosen).fileName() + QString::fromUtf8(c.words)))
        << shown[0].second.toStdString();
  }
  EXPECT_EQ(ReadAll(PathOf("x<img src=fifo.tirsu>.tirsu")), QByteArray("Tirsu game 1\n"));
  QFile::remove(pipe);
}

// A name of bytes that are no UTF-8 (Latin-1 here) names its file to the end: on the
// command line, opened, refused and saved, and shown in its Latin-1 letters.
TEST_F(WindowGameFileTest, ANameThatIsNotUtf8KeepsItsBytes) {
  const std::string folder = PathBytes(m_folder.path());
  const std::string cafe = folder + "/caf\xE9.tirsu";
  const std::string tea = folder + "/th\xE9.tirsu";
  const std::string summer = folder + "/partie-\xE9t\xE9.tirsu";
  // Qt could not remove them with the folder.
  const struct Remover {
    std::vector<std::string> paths;
    ~Remover() {
      for (const std::string& path : paths) ::unlink(path.c_str());
    }
  } remover{{cafe, tea, summer}};
  WriteBytesNamed(cafe, "Tirsu game 1\nmoves 2\n");
  WriteBytesNamed(tea, "Tirsu game 1\nmoves 2 2\n");

  // As main() hands the command line on.
  char program[] = "tirsu";
  std::string argument = cafe;
  char* argv[] = {program, argument.data(), nullptr};
  const CommandLineAnswer answer = ReadCommandLine(ArgumentsFromBytes(2, argv));
  ASSERT_EQ(answer.kind, CommandLineAnswer::Kind::kPlay);
  EXPECT_EQ(PathBytes(answer.gameFile), cafe);
  MessageBoxes boxes;
  ASSERT_TRUE(App().InitInstance(answer.gameFile));
  CMainFrame& frame = Frame();
  ASSERT_TRUE(WaitFor([&frame, &boxes] {
    return frame.GetGame().Record().Moves().size() == 1 || !boxes.Shown().empty();
  }));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(frame.GetGame().ShownPosition(), After(InitialPosition(), 2));

  EXPECT_FALSE(frame.SavedGames().OpenGameFile(PathFromBytes(tea)));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  ExpectRefusal(boxes.Shown().front(), "th\u00E9.tirsu",
                "Line 2, move 2: pit 2 (your pit 3) is not on the side to move.");

  EXPECT_TRUE(frame.SavedGames().SaveGameFile(PathFromBytes(summer)));
  struct stat info {};
  EXPECT_EQ(::stat(summer.c_str(), &info), 0);
  EXPECT_TRUE(frame.SavedGames().OpenGameFile(PathFromBytes(summer)));
  EXPECT_EQ(boxes.Shown().size(), 1u);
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
