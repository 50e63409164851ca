// The game kept over a restart: the file in the state folder, written whole or not at
// all and read without ever blocking; what is written when, and Resume last game,
// which brings the kept game back with its moves to take back and its level; kept
// files that are no game (damaged, hostile, no file at all in its place), refused with
// one message box when the command is used and never at start-up, losing nothing.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <string>
#include <vector>

#include "control/file_access.h"
#include "control/game_file.h"
#include "held_search.h"
#include "shell/dialog_colors.h"
#include "shell/file_path.h"
#include "shell/last_game.h"
#include "shell/state_file_io.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;
using Moves = std::vector<std::int16_t>;

QString Kept() { return CLastGame::FilePath(); }

// The files in the state folder, but the kept one.
QStringList OtherFiles() {
  QStringList names =
      QDir(StateFolder())
          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  names.removeAll(QString::fromLatin1(CLastGame::kFileName));
  return names;
}

Moves MovesOf(const Game& game) {
  return {game.Record().Moves().begin(), game.Record().Moves().end()};
}

bool ResumeEnabled(CMainFrame& frame) {
  frame.UpdateCommandUI();
  return frame.Commands().CommandAction(ID_GAME_RESUME)->isEnabled();
}

// --- The file, written whole or not at all --------------------------------------------

class StateFileIo : public WindowTest {};

TEST_F(StateFileIo, TheStateFolderFollowsXdgStateHome) {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  EXPECT_EQ(StateFolder(), QString::fromLocal8Bit(saved) + QStringLiteral("/tirsu"));
  for (const char* value : {"", "relative/state"}) {
    SCOPED_TRACE(value);
    qputenv("XDG_STATE_HOME", value);
    EXPECT_EQ(StateFolder(), QDir::homePath() + QStringLiteral("/.local/state/tirsu"));
  }
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(StateFolder(), QDir::homePath() + QStringLiteral("/.local/state/tirsu"));
  qputenv("XDG_STATE_HOME", saved);
  EXPECT_EQ(Kept(), StateFolder() + QStringLiteral("/last-game.tirsu"));
}

TEST_F(StateFileIo, AWriteReplacesTheFileWholeAndMakesItsFolderForTheUserAlone) {
  const QString path = Kept();
  ASSERT_FALSE(QFileInfo::exists(StateFolder()));
  ASSERT_TRUE(WriteFileAtomically(path, "Tirsu game 1\nmoves 2\n"));
  EXPECT_EQ(ReadAll(path), QByteArray("Tirsu game 1\nmoves 2\n"));
  EXPECT_EQ(
      QFileInfo(StateFolder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
      QFileDevice::Permissions());
  ASSERT_TRUE(WriteFileAtomically(path, "Tirsu game 1\nmoves\n"));
  EXPECT_EQ(ReadAll(path), QByteArray("Tirsu game 1\nmoves\n"));
  EXPECT_TRUE(OtherFiles().isEmpty()) << OtherFiles().join(u' ').toStdString();

  // A link in the file's place is replaced, never written through.
  const QString elsewhere = StateFolder() + QStringLiteral("/../elsewhere.txt");
  Write(elsewhere, "mine");
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::link(elsewhere, path));
  ASSERT_TRUE(WriteFileAtomically(path, "Tirsu game 1\nmoves 3\n"));
  EXPECT_EQ(ReadAll(elsewhere), QByteArray("mine"));
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  QFile::remove(elsewhere);
}

// A write that fails half-way (the file grows beyond what the process may write)
// leaves the file before it whole, and no temporary file behind.
TEST_F(StateFileIo, AFailedWriteLeavesThePreviousContentWhole) {
  const QString path = Kept();
  const QByteArray before = "Tirsu game 1\nlevel 4\nmoves 2 8\n";
  ASSERT_TRUE(WriteFileAtomically(path, before));
  const QByteArray larger =
      "Tirsu game 1\nlevel 4\nmoves" + QByteArray(" 2 8", 2) + QByteArray(4000, '#');
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteFileAtomically(path, larger);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(OtherFiles().isEmpty()) << OtherFiles().join(u' ').toStdString();

  // A folder that cannot be made: nothing is written, and nothing breaks.
  Write(StateFolder() + QStringLiteral("/block"), "a file");
  EXPECT_FALSE(WriteFileAtomically(StateFolder() + QStringLiteral("/block/last-game.tirsu"), "x"));
}

// What a reading of the kept file's place found.
enum class Found { kRead, kMissing, kRefused };

struct ReadCase {
  const char* name;
  std::function<void(const QString& path)> make;
  Found status;
  qsizetype bytes;  // read, for kRead
};

TEST_F(StateFileIo, ReadingNeverBlocksAndTakesRegularFilesOnly) {
  const std::vector<ReadCase> cases = {
      {"no file", [](const QString&) {}, Found::kMissing, 0},
      {"a small file", [](const QString& path) { Write(path, "Tirsu game 1\n"); }, Found::kRead,
       13},
      {"an empty file", [](const QString& path) { Write(path, ""); }, Found::kRead, 0},
      {"a file beyond the limit, read one byte beyond it",
       [](const QString& path) { Write(path, QByteArray(200000, 'x')); }, Found::kRead,
       static_cast<qsizetype>(kMaxGameFileSize) + 1},
      {"a FIFO with no writer",
       [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       },
       Found::kRefused, 0},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, Found::kRefused,
       0},
      {"a link to a device",
       [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
       Found::kRefused, 0},
      {"a link to nothing",
       [](const QString& path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); },
       Found::kMissing, 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(StateFolder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(StateFolder()));
    c.make(Kept());
    QElapsedTimer clock;
    clock.start();
    // As the kept game is read: at most one byte beyond a game's largest size.
    const auto reading = ReadWholeFile(PathBytes(Kept()), kMaxGameFileSize + 1);
    EXPECT_LT(clock.elapsed(), 5000);
    const auto* failure = std::get_if<FileFailure>(&reading);
    const Found found = failure == nullptr                      ? Found::kRead
                        : failure->fault == FileFault::kMissing ? Found::kMissing
                                                                : Found::kRefused;
    EXPECT_EQ(found, c.status);
    if (c.status == Found::kRead) {
      EXPECT_EQ(static_cast<qsizetype>(std::get<std::string>(reading).size()), c.bytes);
    }
  }
}

// --- What is kept, and when ---------------------------------------------------------

class LastGameTest : public WindowTest {
 protected:
  // The user's move from `pit` and the computer's answer, played out.
  static void PlayExchange(CRecordingFrame& frame, Qt::Key key) {
    Key(key);
    ASSERT_TRUE(WaitFor([&frame] {
      return frame.GetGame().IsPlayerTurn() && !frame.GetGame().IsPlaybackRunning();
    }));
    frame.UpdateCommandUI();
  }
  // The kept file read as a game.
  static SavedGame KeptGame() {
    const QByteArray bytes = ReadAll(Kept());
    GameFileReading reading =
        ReadGameFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (std::holds_alternative<GameFileError>(reading)) {
      ADD_FAILURE() << "the kept file is no game: " << bytes.toStdString();
      return SavedGame{std::nullopt, GameRecord()};
    }
    return std::get<SavedGame>(reading);
  }
  static Moves KeptMoves() {
    const SavedGame game = KeptGame();
    return {game.record.Moves().begin(), game.record.Moves().end()};
  }
};

TEST_F(LastGameTest, EveryChangeOfTheRecordIsKeptButNewGame) {
  CRecordingFrame& frame = OpenWindow();
  EXPECT_FALSE(QFileInfo::exists(Kept())) << "the start-up's New game writes nothing";
  EXPECT_FALSE(ResumeEnabled(frame));

  // A move is kept as it starts, before it has been played out.
  frame.SetPlaybackInterval(kHandInterval);
  Key(Qt::Key_3);
  EXPECT_EQ(KeptMoves(), (Moves{2}));
  EXPECT_EQ(KeptGame().level, std::optional<std::int16_t>(4));
  EXPECT_EQ(ReadAll(Kept()), QByteArray(frame.GetGame().SaveGame().c_str()));
  // The rest of the move by hand; the computer's answer at the fast pace.
  frame.SetPlaybackInterval(kFastInterval);
  while (frame.GetGame().IsPlaybackRunning()) ASSERT_TRUE(TickTimer(&frame, kHandInterval));
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.GetGame().IsPlayerTurn() && !frame.GetGame().IsPlaybackRunning(); }));
  frame.UpdateCommandUI();
  const Moves exchange = MovesOf(frame.GetGame());
  ASSERT_EQ(exchange.size(), 2u);
  EXPECT_EQ(KeptMoves(), exchange);
  EXPECT_FALSE(ResumeEnabled(frame)) << "the kept game is the one on the board";

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KeptMoves(), Moves{});
  frame.UpdateCommandUI();
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(KeptMoves(), exchange);

  // New game keeps the game before it until the first move of the new one.
  frame.Commands().CommandAction(ID_LEVEL_EXPERT)->trigger();
  Key(Qt::Key_F2);
  EXPECT_EQ(KeptMoves(), exchange);
  EXPECT_EQ(KeptGame().level, std::optional<std::int16_t>(4));
  EXPECT_TRUE(ResumeEnabled(frame));
  frame.SetPlaybackInterval(kHandInterval);
  Key(Qt::Key_1);
  EXPECT_EQ(KeptMoves(), (Moves{0}));
  EXPECT_EQ(KeptGame().level, std::optional<std::int16_t>(12));
  EXPECT_FALSE(ResumeEnabled(frame));
}

// However the window ended, the next one resumes the game kept, with its moves to take
// back and its level; the game it had on show is gone only once a move follows.
TEST_F(LastGameTest, ResumeBringsTheGameBackAfterARestart) {
  Moves played;
  {
    CRecordingFrame& frame = OpenWindow();
    PlayExchange(frame, Qt::Key_3);
    PlayExchange(frame, Qt::Key_5);
    frame.Commands().CommandAction(ID_LEVEL_MEDIUM)->trigger();
    PlayExchange(frame, Qt::Key_1);
    played = MovesOf(frame.GetGame());
    ASSERT_EQ(played.size(), 6u);
    // Gone without a close: no depth written, the kept file as the last move left it.
    App().DestroyMainFrame();
  }
  ForgetStoredDepth();
  MessageBoxes boxes;
  CRecordingFrame& frame = OpenWindow();
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_EQ(frame.GetGame().Depth(), 4);
  EXPECT_TRUE(ResumeEnabled(frame));
  frame.m_texts.clear();
  frame.Commands().CommandAction(ID_GAME_RESUME)->trigger();
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(MovesOf(frame.GetGame()), played);
  EXPECT_EQ(frame.GetGame().Depth(), 8);
  EXPECT_EQ(frame.m_texts.back(), "It's your turn");
  EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().Record().Current()));
  EXPECT_FALSE(ResumeEnabled(frame));
  // Its moves come back one exchange at a time.
  for (std::size_t size = 4;; size -= 2) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MovesOf(frame.GetGame()),
              Moves(played.begin(), played.begin() + static_cast<long>(size)));
    frame.UpdateCommandUI();
    if (size == 0) break;
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

// Until a move of the new game is made the kept game can come back, also while the
// computer thinks over its first move after PC first: Resume abandons that search.
TEST_F(LastGameTest, ResumeAbandonsTheComputersSearchAsOpenGameDoes) {
  {
    CRecordingFrame& frame = OpenWindow();
    PlayExchange(frame, Qt::Key_2);
    App().DestroyMainFrame();
  }
  const Moves kept = KeptMoves();
  CRecordingFrame& frame = OpenWindow();
  HeldSearch search;
  frame.SetWorkerSearch(search.Search());
  Key(Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&search] { return search.Started() == 1; }));
  EXPECT_TRUE(ResumeEnabled(frame));
  frame.Commands().CommandAction(ID_GAME_RESUME)->trigger();
  EXPECT_TRUE(search.SawCancel());
  EXPECT_FALSE(frame.IsSearching());
  EXPECT_EQ(MovesOf(frame.GetGame()), kept);
  EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
  search.Release();
  Idle(30);
  EXPECT_EQ(MovesOf(frame.GetGame()), kept) << "the abandoned search played nothing";
}

struct RefusalCase {
  const char* name;
  std::function<void(const QString& path)> make;
  const char* reason;
  bool writable;  // a move replaces what is there
};

// Whatever stands in the kept file's place, the start-up says nothing and Resume says
// once why it cannot, leaving the game on the board and the file as they were.
TEST_F(LastGameTest, AKeptFileThatIsNoGameIsRefusedWhenResumedAndLosesNothing) {
  const std::vector<RefusalCase> cases = {
      {"a move from the wrong side",
       [](const QString& path) { Write(path, "Tirsu game 1\nmoves 2 2\n"); },
       "Line 2, move 2: pit 2 (your pit 3) is not on the side to move.", true},
      {"a later version", [](const QString& path) { Write(path, "Tirsu game 9\nmoves 2\n"); },
       "The game was saved by a later version of Tirsu.", true},
      {"binary bytes", [](const QString& path) { Write(path, QByteArray("\x00\xff\xfe\x01", 4)); },
       "Line 1 is not UTF-8 text.", true},
      {"an empty file", [](const QString& path) { Write(path, ""); },
       "The file is not a Tirsu game: it does not begin with Tirsu game 1.", true},
      {"a file too large",
       [](const QString& path) { Write(path, "Tirsu game 1\n" + QByteArray(70000, '#')); },
       "The file is larger than 64 KB.", true},
      {"a FIFO",
       [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       },
       "This is a device or a pipe, not an ordinary file.", true},
      {"a link to a device",
       [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
       "This is a device or a pipe, not an ordinary file.", true},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
       "This is a folder, not a file.", false},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetPreferences();
    ASSERT_TRUE(QDir().mkpath(StateFolder()));
    c.make(Kept());
    const QFileInfo made(Kept());
    const bool regular = made.isFile() && !made.isSymLink();
    const QByteArray bytes = regular ? ReadAll(Kept()) : QByteArray();

    MessageBoxes boxes;
    QElapsedTimer clock;
    clock.start();
    CRecordingFrame& frame = OpenWindow();
    Idle(30);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(boxes.Shown().empty()) << "a box at start-up";
    EXPECT_TRUE(ResumeEnabled(frame));

    frame.Commands().CommandAction(ID_GAME_RESUME)->trigger();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, QStringLiteral("Tirsu"));
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("The last game cannot be resumed from \u201C%1\u201D.\n%2")
                  .arg(Kept(), QString::fromUtf8(c.reason)));
    EXPECT_EQ(boxes.Shown()[0].face, DialogBackgroundColor());
    EXPECT_TRUE(frame.GetGame().Record().IsEmpty());
    EXPECT_TRUE(frame.GetGame().IsGameStart());
    EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
    if (regular) {
      EXPECT_EQ(ReadAll(Kept()), bytes) << "the file is left as it was";
    }
    EXPECT_EQ(QFileInfo(Kept()).isSymLink(), made.isSymLink());
    EXPECT_EQ(QFileInfo(Kept()).isDir(), made.isDir());

    // The game goes on; a move keeps it in the file's place, unless a folder stands there.
    PlayExchange(frame, Qt::Key_4);
    EXPECT_EQ(MovesOf(frame.GetGame()).size(), 2u);
    if (c.writable) {
      EXPECT_EQ(KeptMoves(), MovesOf(frame.GetGame()));
      EXPECT_FALSE(ResumeEnabled(frame));
    } else {
      EXPECT_TRUE(QFileInfo(Kept()).isDir());
    }
    EXPECT_EQ(boxes.Shown().size(), 1u);
    App().DestroyMainFrame();
  }
}

}  // namespace
}  // namespace tirsu::test
