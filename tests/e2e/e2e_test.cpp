// The game as a user gets it: the real program on an X display, started in an empty
// home and a working folder holding the English catalogue, played with keys typed
// through xdotool and watched through screenshots. The board on the screen is
// compared, cell by cell, with the board view's own painting of the position the
// rules give after each move.
//
// Runs under xvfb-run (run_under_xvfb.sh), with the program and the catalogue named
// by the build.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/literal_search.h"
#include "engine/position.h"
#include "res/colors.h"
#include "tests/qt_app_environment.h"
#include "view/board_view.h"

namespace tirsu::test {
namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kPollMs = 100;

// Runs a tool to its end; its exit code, -1 when it did not end in time.
int RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (output != nullptr) *output = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// What the client area of `size` shows for `position`, painted the way the game does
// on a screen of `ratio` pixels to the logical one, each way.
struct Painting {
  QImage client;
  std::vector<QRect> cells;       // pits 0..11, then stores 0 and 1
  std::vector<QRect> countAreas;  // where each cell's count may be drawn, in the same order
};

Painting Paint(const Position& position, const QSize& size, int ratio = 1) {
  CBoardView view;
  view.Resize(size, position, ratio);
  Painting painting{view.Surface().copy(), {}, {}};
  for (int pit = 0; pit < kPitCount; ++pit) {
    painting.cells.push_back(view.PitCell(pit));
    painting.countAreas.push_back(view.CacheArea(view.PitLabel(pit)));
  }
  for (int store = 0; store < 2; ++store) {
    painting.cells.push_back(view.StoreCell(store));
    painting.countAreas.push_back(view.CacheArea(view.StoreLabel(store)));
  }
  return painting;
}

// The same at a zoom of the View menu, on a screen of ratio 1: the cells and count
// areas in the client area's pixels.
Painting PaintZoomed(const Position& position, const QSize& size, double zoom) {
  CBoardView view;
  view.Resize(size, position, 1, {zoom, {}});
  Painting painting{view.Surface().copy(), {}, {}};
  for (int pit = 0; pit < kPitCount; ++pit) {
    painting.cells.push_back(view.SurfaceRect(view.PitCell(pit)));
    painting.countAreas.push_back(view.SurfaceCacheArea(view.PitLabel(pit)));
  }
  for (int store = 0; store < 2; ++store) {
    painting.cells.push_back(view.SurfaceRect(view.StoreCell(store)));
    painting.countAreas.push_back(view.SurfaceCacheArea(view.StoreLabel(store)));
  }
  return painting;
}

Position After(Position position, int pit) {
  ApplyMove(pit, RowOf(pit), position.pits.data(), position.stores.data());
  return position;
}

// Pixel by pixel, whatever colour space the screenshot's file names.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if ((lineA[x] ^ lineB[x]) & 0xFFFFFFu) return false;
    }
  }
  return true;
}

// At `scale` device pixels to the logical pixel: whether every pixel of `shot` is the
// `scale` x `scale` block of its pixel in `logical`, outside `skipped` (logical
// coordinates): the picture enlarged without smoothing.
bool SameBlocks(const QImage& shot, const QImage& logical, int scale, const QRect& skipped) {
  if (shot.size() != logical.size() * scale) return false;
  for (int y = 0; y < logical.height(); ++y) {
    for (int x = 0; x < logical.width(); ++x) {
      if (skipped.contains(x, y)) continue;
      const QRgb want = logical.pixel(x, y) & 0xFFFFFFu;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if ((shot.pixel(x * scale + dx, y * scale + dy) & 0xFFFFFFu) != want) return false;
        }
      }
    }
  }
  return true;
}

// Whether every `scale` x `scale` block of `image` is of one colour: a picture
// enlarged without smoothing, with no detail finer than its pixels.
bool OnlyBlocks(const QImage& image, int scale) {
  for (int y = 0; y + scale <= image.height(); y += scale) {
    for (int x = 0; x + scale <= image.width(); x += scale) {
      const QRgb first = image.pixel(x, y) & 0xFFFFFFu;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if ((image.pixel(x + dx, y + dy) & 0xFFFFFFu) != first) return false;
        }
      }
    }
  }
  return true;
}

std::string CellName(std::size_t cell) {
  return cell < kPitCount ? "pit " + std::to_string(cell)
                          : "store " + std::to_string(cell - kPitCount);
}

// The program played: the one the build made, or another (an installed one) named by
// TIRSU_E2E_PROGRAM.
QString Program() {
  return qEnvironmentVariable("TIRSU_E2E_PROGRAM", QStringLiteral(TIRSU_EXECUTABLE));
}

// One run of the program.
class Game {
 public:
  // `language`, when given, is the user's locale (LANG), and the only one; `extra`
  // adds variables of its own.
  Game(const QString& home, const QString& work, const QString& language = {},
       const QProcessEnvironment& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // No catalogue installed elsewhere on this machine is seen.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), home + QStringLiteral("/no-data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!language.isEmpty()) {
      for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
      environment.insert(QStringLiteral("LANG"), language);
    }
    environment.insert(extra);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(work);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
  }

  ~Game() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  // Starts the program with `arguments` and waits for its window.
  ::testing::AssertionResult Start(const QStringList& arguments = {}) {
    m_process.start(Program(), arguments);
    return WaitForWindow();
  }

  // Starts the program with one argument of exactly these bytes, which need not be
  // UTF-8 (QProcess would pass text): through the shell's printf.
  ::testing::AssertionResult StartWithBytes(const QByteArray& argument) {
    QString octal;
    for (const char c : argument)
      octal += QStringLiteral("\\0%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    m_process.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""),
                     Program(), octal});
    return WaitForWindow();
  }

  // Ends the program as a kill or the session's end does: no destructor runs.
  void Kill(bool hard) {
    if (hard) {
      m_process.kill();
    } else {
      m_process.terminate();
    }
    m_process.waitForFinished();
  }

  ::testing::AssertionResult WaitForWindow() {
    if (!m_process.waitForStarted())
      return ::testing::AssertionFailure() << "the program did not start";
    m_window = FindWindow(QStringLiteral("Tirsu - Quorvel"));
    if (m_window.isEmpty())
      return ::testing::AssertionFailure() << "no window titled \"Tirsu - Quorvel\" appeared";
    return ::testing::AssertionSuccess();
  }

  // Waits for a visible window titled `title` of the program's and gives it the focus;
  // its id, or empty when none came.
  QString FindWindow(const QString& title) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMs && m_process.state() != QProcess::NotRunning) {
      QByteArray found;
      if (RunTool(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')},
                  &found) == 0) {
        const QString window = QString::fromLatin1(found.split('\n').front().trimmed());
        if (!window.isEmpty() && Focus(window)) return window;
      }
      QThread::msleep(kPollMs);
    }
    return {};
  }

  // Chooses `path` in the file dialog titled `title`: the whole name field replaced by
  // the path, then Return.
  ::testing::AssertionResult ChooseInFileDialog(const QString& title, const QString& path) {
    const QString dialog = FindWindow(title);
    if (dialog.isEmpty())
      return ::testing::AssertionFailure() << "no dialog \"" << title.toStdString() << "\"";
    const bool typed =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"),
                                            QStringLiteral("80"), QStringLiteral("ctrl+a")}) == 0 &&
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                            QStringLiteral("20"), path}) == 0 &&
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}) == 0;
    if (!typed) return ::testing::AssertionFailure() << "xdotool could not type into the dialog";
    return ::testing::AssertionSuccess();
  }

  // Types keys, one after the other, as xdotool names them ("3", "Escape", "alt+g"),
  // into the game's window or the window `window` of its own.
  void Type(const QStringList& keys, const QString& window = {}) {
    Focus(window.isEmpty() ? m_window : window);
    EXPECT_EQ(RunTool(QStringLiteral("xdotool"),
                      QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                  QStringLiteral("80")} +
                          keys),
              0)
        << keys.join(u' ').toStdString();
  }

  // Moves the pointer to `point` of the game's window and clicks the left button there.
  void Click(const QPoint& point) {
    Focus(m_window);
    EXPECT_EQ(RunTool(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
                       QString::number(point.x()), QString::number(point.y()),
                       QStringLiteral("click"), QStringLiteral("1")}),
              0);
  }

  // The pixels of the game's window, or of its window `window`.
  QImage Shot(const QString& window = {}) {
    QByteArray geometry;
    if (RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                 window.isEmpty() ? m_window : window},
                &geometry) != 0) {
      return {};
    }
    QRect area;
    for (const QByteArray& line : geometry.split('\n')) {
      const QList<QByteArray> pair = line.split('=');
      if (pair.size() != 2) continue;
      const int value = pair[1].toInt();
      if (pair[0] == "X") area.moveLeft(value);
      if (pair[0] == "Y") area.moveTop(value);
      if (pair[0] == "WIDTH") area.setWidth(value);
      if (pair[0] == "HEIGHT") area.setHeight(value);
    }
    QByteArray png;
    if (RunTool(QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")},
                &png) != 0) {
      return {};
    }
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32).copy(area);
  }

  bool WaitForExit(int timeoutMs = kTimeoutMs) {
    if (!m_process.waitForFinished(timeoutMs)) return false;
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
  }

  // Ends the program at once with SIGKILL, as a crash or a power cut would: nothing of
  // it runs any more.
  void Kill() {
    m_process.kill();
    m_process.waitForFinished(kTimeoutMs);
  }

 private:
  static bool Focus(const QString& window) {
    return RunTool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}) == 0;
  }

  QProcess m_process;
  QString m_window;
};

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    ASSERT_TRUE(m_work.isValid());
    ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("runtime")));
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The English catalogue, as in the folder the README starts the game from.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIRSU_CATALOGUE),
                            m_work.filePath(QStringLiteral("language.ini"))));
  }

  std::unique_ptr<Game> Launch() { return Launch(m_work.path()); }
  std::unique_ptr<Game> Launch(const QString& work, const QString& language = {},
                               const QProcessEnvironment& extra = {},
                               const QStringList& arguments = {}) {
    auto game = std::make_unique<Game>(m_home.path(), work, language, extra);
    EXPECT_TRUE(game->Start(arguments));
    return game;
  }
  // The game started in the working folder with `arguments`.
  std::unique_ptr<Game> LaunchWith(const QStringList& arguments) {
    return Launch(m_work.path(), {}, {}, arguments);
  }

  // The stored depth record, as the settings file holds it.
  QByteArray StoredDepth() const {
    const QSettings settings(m_home.filePath(QStringLiteral(".config/Quorvel/tovik.conf")),
                             QSettings::IniFormat);
    return settings.value(QStringLiteral("depth")).toByteArray();
  }

  // Compares the board in `shot` with the painting of `position`; the client area
  // starts `clientTop` pixels below the window's top, and the board's part of it is
  // `boardWidth` wide (the whole window's width unless told). Names the cells that
  // differ.
  static std::vector<std::string> DifferentCells(const QImage& shot, int clientTop,
                                                 const Position& position, int boardWidth = 0) {
    const QSize client(boardWidth > 0 ? boardWidth : shot.width(), shot.height() - clientTop);
    if (client.height() <= 0) return {"the whole board"};
    const Painting painting = Paint(position, client);
    std::vector<std::string> different;
    for (std::size_t cell = 0; cell < painting.cells.size(); ++cell) {
      const QRect rect = painting.cells[cell];
      if (!SamePixels(shot.copy(rect.translated(0, clientTop)), painting.client.copy(rect))) {
        different.push_back(CellName(cell));
      }
    }
    return different;
  }

  // Where the client area begins: the menu bar's height, found by the offset at
  // which the board of `position` (the opening one unless told) matches the screen.
  std::optional<int> FindClientTop(Game& game, const Position& position = InitialPosition()) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMs) {
      const QImage shot = game.Shot();
      for (int top = 0; !shot.isNull() && top < 80; ++top) {
        if (DifferentCells(shot, top, position).empty()) return top;
      }
      m_lastShot = shot;
      QThread::msleep(kPollMs);
    }
    Save(m_lastShot, "e2e-no-board.png");
    return std::nullopt;
  }

  // Waits until the board shows `position` in the cells `wanted` (all when empty).
  ::testing::AssertionResult WaitForBoard(Game& game, int clientTop, const Position& position,
                                          const char* shotName,
                                          std::vector<std::string> wanted = {},
                                          int boardWidth = 0) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> different;
    while (clock.elapsed() < kTimeoutMs) {
      m_lastShot = game.Shot();
      different = DifferentCells(m_lastShot, clientTop, position, boardWidth);
      if (!wanted.empty()) {
        std::erase_if(different, [&wanted](const std::string& cell) {
          return std::find(wanted.begin(), wanted.end(), cell) == wanted.end();
        });
      }
      if (different.empty()) {
        Save(m_lastShot, shotName);
        return ::testing::AssertionSuccess();
      }
      QThread::msleep(kPollMs);
    }
    Save(m_lastShot, shotName);
    auto failure = ::testing::AssertionFailure()
                   << "the board never showed the position; differing:";
    for (const std::string& cell : different) failure << ' ' << cell;
    return failure << " (see " << shotName << ")";
  }

  static void Save(const QImage& image, const char* name) {
    if (!image.isNull()) image.save(QDir::current().filePath(QString::fromLatin1(name)));
  }

  QTemporaryDir m_home;
  QTemporaryDir m_work;
  QImage m_lastShot;
};

TEST_F(EndToEndTest, UserMoveThenTheComputersAnswer) {
  auto game = Launch();
  const std::optional<int> clientTop = FindClientTop(*game);
  ASSERT_TRUE(clientTop) << "the opening board was not found on the screen (see e2e-no-board.png)";

  // Key 3 plays pit 2: it is left as a bare hollow, pits 3 to 6 get a fifth seed.
  game->Type({QStringLiteral("3")});
  const Position afterUser = After(InitialPosition(), 2);
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, afterUser, "e2e-user-move.png",
                           {"pit 2", "pit 3", "pit 4", "pit 5"}));

  // Then the computer answers with the pit the search chooses at the Beginner level.
  const SearchResult answer = LiteralSearch().FindBestMove(afterUser, 1, 4);
  ASSERT_GE(answer.pit, 6);
  EXPECT_TRUE(
      WaitForBoard(*game, *clientTop, After(afterUser, answer.pit), "e2e-computer-move.png"));

  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
  EXPECT_EQ(StoredDepth(), QByteArray("\x04\x00", 2));
}

TEST_F(EndToEndTest, LevelSurvivesARestart) {
  {
    auto game = Launch();
    ASSERT_TRUE(FindClientTop(*game));
    game->Type({QStringLiteral("alt+g"), QStringLiteral("e")});  // Game, Expert
    game->Type({QStringLiteral("Escape")});
    ASSERT_TRUE(game->WaitForExit());
  }
  EXPECT_EQ(StoredDepth(), QByteArray("\x0C\x00", 2));

  // Started again, the computer answers at depth 12: a pit the Beginner would not play.
  auto game = Launch();
  const std::optional<int> clientTop = FindClientTop(*game);
  ASSERT_TRUE(clientTop);
  game->Type({QStringLiteral("4")});
  const Position afterUser = After(InitialPosition(), 3);
  const SearchResult expert = LiteralSearch().FindBestMove(afterUser, 1, 12);
  ASSERT_NE(expert.pit, LiteralSearch().FindBestMove(afterUser, 1, 4).pit);
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, After(afterUser, expert.pit), "e2e-expert-move.png"));

  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
  EXPECT_EQ(StoredDepth(), QByteArray("\x0C\x00", 2));
}

// The level chosen is stored at once: a program killed, or stopped as the session ends,
// keeps it for the next start.
TEST_F(EndToEndTest, TheLevelChosenSurvivesAKill) {
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "SIGKILL" : "SIGTERM");
    QFile::remove(m_home.filePath(QStringLiteral(".config/Quorvel/tovik.conf")));
    auto game = Launch();
    ASSERT_TRUE(FindClientTop(*game));
    game->Type({QStringLiteral("alt+g"), QStringLiteral("c")});  // Game, Champion
    QElapsedTimer clock;
    clock.start();
    while (StoredDepth() != QByteArray("\x10\x00", 2) && clock.elapsed() < 5000)
      QThread::msleep(kPollMs);
    game->Kill(hard);
    EXPECT_EQ(StoredDepth(), QByteArray("\x10\x00", 2));
  }
}

// What a kill or a hand may leave in the settings folder holds up neither the start
// nor the exit: a pipe in place of the settings file (neither read nor written then),
// or the lock a program killed just after making it leaves, empty or garbled.
TEST_F(EndToEndTest, NothingInTheSettingsFolderHoldsUpTheStartOrTheExit) {
  const QString folder = m_home.filePath(QStringLiteral(".config/Quorvel"));
  const QString file = folder + QStringLiteral("/tovik.conf");
  const struct {
    const char* name;
    std::function<bool()> leave;
    QByteArray stored;  // the depth after the run
  } cases[] = {
      {"a pipe in place of the file",
       [&file] { return ::mkfifo(file.toLocal8Bit().constData(), 0600) == 0; }, QByteArray()},
      {"an empty lock",
       [&file] { return QFile(file + QStringLiteral(".lock")).open(QIODevice::WriteOnly); },
       QByteArray("\x0C\x00", 2)},
      {"a garbled lock",
       [&file] {
         QFile lock(file + QStringLiteral(".lock"));
         return lock.open(QIODevice::WriteOnly) && lock.write("\x01garbled") > 0;
       },
       QByteArray("\x0C\x00", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(c.leave());
    QElapsedTimer clock;
    clock.start();
    auto game = Launch();
    ASSERT_TRUE(FindClientTop(*game));
    EXPECT_LT(clock.elapsed(), 10000) << "the start waited";
    game->Type({QStringLiteral("alt+g"), QStringLiteral("e")});  // Expert
    clock.restart();
    game->Type({QStringLiteral("Escape")});
    EXPECT_TRUE(game->WaitForExit(5000)) << "the exit waited";
    if (c.stored.isEmpty()) {
      EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile());
    } else {
      EXPECT_EQ(StoredDepth(), c.stored);
    }
  }
}

// Started in a folder without a catalogue, the game speaks the user's language from
// the catalogues installed with it, else English; a catalogue in the starting folder
// is used whatever the language. Seen through the Game menu's mnemonics, which each
// catalogue gives letters of its own: a level chosen with them is the stored depth
// (Expert 12, Champion 16), where the English letters would choose another or none.
TEST_F(EndToEndTest, SpeaksTheUsersLanguageWhereverItStarts) {
  const QTemporaryDir foreign;
  ASSERT_TRUE(foreign.isValid());
  const QByteArray expert("\x0C\x00", 2);
  const QByteArray champion("\x10\x00", 2);
  const struct {
    const char* name;
    QString language;
    QString folder;
    QStringList keys;  // the Game menu, then a level
    QByteArray depth;
  } cases[] = {
      {"French user in a foreign folder",
       QStringLiteral("fr_FR.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+j"), QStringLiteral("e")},
       expert},
      {"English user in a foreign folder",
       QStringLiteral("en_US.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+g"), QStringLiteral("e")},
       expert},
      {"German user",
       QStringLiteral("de_DE.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+s"), QStringLiteral("i")},
       champion},
      {"Spanish user",
       QStringLiteral("es_ES.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+j"), QStringLiteral("c")},
       champion},
      {"Italian user",
       QStringLiteral("it_IT.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+g"), QStringLiteral("o")},
       champion},
      {"Brazilian user",
       QStringLiteral("pt_BR.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+j"), QStringLiteral("p")},
       champion},
      {"Dutch user",
       QStringLiteral("nl_NL.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+s"), QStringLiteral("k")},
       champion},
      {"Polish user",
       QStringLiteral("pl_PL.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+g"), QStringLiteral("m")},
       champion},
      {"a language with no catalogue",
       QStringLiteral("sv_SE.UTF-8"),
       foreign.path(),
       {QStringLiteral("alt+g"), QStringLiteral("e")},
       expert},
      {"French user in the English catalogue's folder",
       QStringLiteral("fr_FR.UTF-8"),
       m_work.path(),
       {QStringLiteral("alt+g"), QStringLiteral("e")},
       expert},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(m_home.filePath(QStringLiteral(".config/Quorvel/tovik.conf")));
    auto game = Launch(c.folder, c.language);
    ASSERT_TRUE(FindClientTop(*game));
    game->Type(c.keys);
    game->Type({QStringLiteral("Escape")});
    EXPECT_TRUE(game->WaitForExit());
    EXPECT_EQ(StoredDepth(), c.depth);
  }
}

// What one run at a scale factor shows: the window, the menu bar above the board,
// the board, and the Game menu opened.
struct ScaledRun {
  QSize window;
  int menuBar = 0;
  QImage shot;
  QRect gameMenu;  // where the screen changed when the menu opened
};

// The bounding box of the pixels that differ between two shots of one size.
QRect Changed(const QImage& before, const QImage& after) {
  QRect box;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if ((before.pixel(x, y) ^ after.pixel(x, y)) & 0xFFFFFFu) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// At a device pixel ratio of 2 everything is twice as large: the window, its menu bar
// and menus, the board. The board's pictures stay sharp, each logical pixel a block of
// 2 x 2 device pixels, as the board painted at its logical size shows it; the counts
// are drawn at the screen's resolution.
TEST_F(EndToEndTest, AtScaleTwoTheWindowIsTwiceAsLargeAndTheBoardSharp) {
  std::vector<ScaledRun> runs;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    auto game = Launch(m_work.path(), {}, extra);
    ScaledRun run;
    // The menu bar's height: the offset at which the board matches the painting.
    QElapsedTimer clock;
    clock.start();
    std::optional<int> top;
    while (!top && clock.elapsed() < kTimeoutMs) {
      run.shot = game->Shot();
      const QSize client(run.shot.width() / scale, run.shot.height() / scale);
      for (int y = 0; !run.shot.isNull() && y < 80 * scale && !top; y += scale) {
        const Painting painting = Paint(InitialPosition(), client - QSize(0, y / scale));
        bool same = true;
        for (std::size_t cell = 0; cell < painting.cells.size() && same; ++cell) {
          const QRect rect = painting.cells[cell];
          const QRect device(rect.topLeft() * scale + QPoint(0, y), rect.size() * scale);
          same = SameBlocks(run.shot.copy(device), painting.client.copy(rect), scale,
                            painting.countAreas[cell].translated(-rect.topLeft()));
        }
        if (same) top = y;
      }
      if (!top) QThread::msleep(kPollMs);
    }
    Save(run.shot, scale == 1 ? "e2e-scale-1.png" : "e2e-scale-2.png");
    ASSERT_TRUE(top) << "the board was not found as the painting enlarged " << scale << " times";
    run.window = run.shot.size();
    run.menuBar = *top;

    // The counts stand in their boxes, in the count colour, drawn at the screen's
    // resolution: as the view paints them at the screen's ratio, and at scale 2 with
    // edges finer than the 2 x 2 blocks of an enlargement.
    const QSize client = QSize(run.window.width(), run.window.height() - *top) / scale;
    const Painting painting = Paint(InitialPosition(), client, scale);
    for (int pit = 0; pit < kPitCount; ++pit) {
      const QRect area = painting.countAreas[pit];
      const QRect pixels(area.topLeft() * scale, area.size() * scale);
      const QImage box = run.shot.copy(pixels.translated(0, *top));
      int ink = 0;
      for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) ink += (box.pixel(x, y) & 0xFFFFFFu) == 0x1F1100u;
      }
      EXPECT_GT(ink, 0) << "no count in pit " << pit;
      EXPECT_TRUE(SamePixels(box, painting.client.copy(pixels)))
          << "pit " << pit << "'s count is not the view's at ratio " << scale;
      if (scale == 2) {
        EXPECT_FALSE(OnlyBlocks(box, 2)) << "pit " << pit << "'s count is enlarged";
      }
    }

    // The Game menu, opened over the board.
    game->Type({QStringLiteral("alt+g")});
    clock.restart();
    while (run.gameMenu.isEmpty() && clock.elapsed() < kTimeoutMs) {
      QThread::msleep(kPollMs);
      const QImage opened = game->Shot();
      if (opened.size() == run.shot.size()) run.gameMenu = Changed(run.shot, opened);
    }
    // Escape closes the menu, then leaves the menu bar; once the window is as it was,
    // Escape quits.
    for (int presses = 0; presses < 3 && !SamePixels(game->Shot(), run.shot); ++presses) {
      game->Type({QStringLiteral("Escape")});
      QThread::msleep(10 * kPollMs);
    }
    game->Type({QStringLiteral("Escape")});
    EXPECT_TRUE(game->WaitForExit());
    runs.push_back(run);
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].window, QSize(680, 510));
  EXPECT_EQ(runs[1].window, runs[0].window * 2);
  EXPECT_GT(runs[0].menuBar, 0);
  EXPECT_EQ(runs[1].menuBar, runs[0].menuBar * 2);
  ASSERT_FALSE(runs[0].gameMenu.isEmpty());
  EXPECT_LE(std::abs(runs[1].gameMenu.width() - 2 * runs[0].gameMenu.width()), 2)
      << runs[0].gameMenu.width() << " then " << runs[1].gameMenu.width();
  EXPECT_LE(std::abs(runs[1].gameMenu.height() - 2 * runs[0].gameMenu.height()), 2)
      << runs[0].gameMenu.height() << " then " << runs[1].gameMenu.height();
}

// The cells of `position` that the client area of `shot` (from `clientTop` down) does
// not show as the board at `zoom` is drawn.
std::vector<std::string> DifferentZoomedCells(const QImage& shot, int clientTop,
                                              const Position& position, double zoom) {
  const QSize client(shot.width(), shot.height() - clientTop);
  if (client.height() <= 0) return {"the whole board"};
  const Painting painting = PaintZoomed(position, client, zoom);
  std::vector<std::string> different;
  for (std::size_t cell = 0; cell < painting.cells.size(); ++cell) {
    const QRect rect = painting.cells[cell];
    if (!SamePixels(shot.copy(rect.translated(0, clientTop)), painting.client.copy(rect)))
      different.push_back(CellName(cell));
  }
  return different;
}

// The board through the View menu's zoom keys. At 200 % it is the board of 100 % in
// 2 x 2 blocks, the counts aside, the window grown by what the board grew; at 150 % a
// click on a pit as it is drawn plays that pit; and the zoom is there again after a
// restart.
TEST_F(EndToEndTest, ZoomedBoardsAreTheBoardEnlargedAndAClickPlaysThePitUnderThePointer) {
  const QSize actualSize(680, 510);
  const QSize twiceSize(680 + 540, 510 + 360);
  const QSize halfAgainSize(680 + 270, 510 + 180);
  std::optional<int> top;
  {
    auto game = Launch();
    top = FindClientTop(*game);
    ASSERT_TRUE(top) << "the opening board was not found on the screen (see e2e-no-board.png)";
    EXPECT_EQ(game->Shot().size(), actualSize);

    game->Type({QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+equal"),
                QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+equal")});
    // The board at 200 %: every cell the cell of the board at 100 % on the client area's
    // logical pixels, in blocks of 2 x 2. The menu bar's height, which the board of 100 %
    // tells only to within a pixel, is found again.
    QElapsedTimer clock;
    clock.start();
    bool enlarged = false;
    while (!enlarged && clock.elapsed() < kTimeoutMs) {
      m_lastShot = game->Shot();
      for (int y = *top - 2; m_lastShot.size() == twiceSize && y <= *top + 2 && !enlarged; ++y) {
        const QSize client(twiceSize.width(), twiceSize.height() - y);
        // The client area's logical pixels, half its pixels rounded up.
        const QSize logical((client.width() + 1) / 2, (client.height() + 1) / 2);
        const Painting painting = Paint(InitialPosition(), logical);
        enlarged = true;
        for (std::size_t cell = 0; cell < painting.cells.size() && enlarged; ++cell) {
          const QRect rect = painting.cells[cell];
          const QRect device(rect.topLeft() * 2 + QPoint(0, y), rect.size() * 2);
          enlarged = SameBlocks(m_lastShot.copy(device), painting.client.copy(rect), 2,
                                painting.countAreas[cell].translated(-rect.topLeft()));
        }
        if (enlarged) top = y;
      }
      if (!enlarged) QThread::msleep(kPollMs);
    }
    Save(m_lastShot, "e2e-zoom-200.png");
    ASSERT_TRUE(enlarged) << "the board at 200 % is not the board of 100 % in 2 x 2 blocks "
                             "(see e2e-zoom-200.png; the window is "
                          << m_lastShot.width() << " x " << m_lastShot.height() << ")";

    // 150 %, where the board is scaled smoothly; the user plays pit 2 with the mouse.
    game->Type({QStringLiteral("ctrl+minus"), QStringLiteral("ctrl+minus")});
    clock.restart();
    while (clock.elapsed() < kTimeoutMs &&
           (game->Shot().size() != halfAgainSize ||
            !DifferentZoomedCells(game->Shot(), *top, InitialPosition(), 1.5).empty())) {
      QThread::msleep(kPollMs);
    }
    m_lastShot = game->Shot();
    Save(m_lastShot, "e2e-zoom-150.png");
    ASSERT_EQ(m_lastShot.size(), halfAgainSize);
    ASSERT_TRUE(DifferentZoomedCells(m_lastShot, *top, InitialPosition(), 1.5).empty())
        << "the board at 150 % differs from the view's (see e2e-zoom-150.png)";

    const QSize client(halfAgainSize.width(), halfAgainSize.height() - *top);
    CBoardView view;
    view.Resize(client, InitialPosition(), 1, {1.5, {}});
    const auto pitPoint = [&view, &top](int pit) {
      // Towards a corner of the drawn cell, where the cell of 100 % would not be.
      const QRect cell = view.SurfaceRect(view.PitCell(pit));
      return cell.topLeft() + QPoint(cell.width() * 4 / 5, cell.height() * 4 / 5 + *top);
    };
    game->Click(pitPoint(2));
    const Position afterUser = After(InitialPosition(), 2);
    const SearchResult answer = LiteralSearch().FindBestMove(afterUser, 1, 4);
    ASSERT_GE(answer.pit, 6);
    const Position afterAnswer = After(afterUser, answer.pit);
    clock.restart();
    std::vector<std::string> different;
    while (clock.elapsed() < kTimeoutMs) {
      m_lastShot = game->Shot();
      different = DifferentZoomedCells(m_lastShot, *top, afterAnswer, 1.5);
      if (different.empty()) break;
      QThread::msleep(kPollMs);
    }
    Save(m_lastShot, "e2e-zoom-click.png");
    EXPECT_TRUE(different.empty())
        << "the click on pit 2 at 150 % and the answer were not played (see e2e-zoom-click.png)";

    // A second click, on the first pit of the Player's holding seeds.
    int pit = 0;
    while (pit < kRowLength && afterAnswer.pits[pit] == 0) ++pit;
    ASSERT_LT(pit, kRowLength);
    game->Click(pitPoint(pit));
    const Position second = After(afterAnswer, pit);
    clock.restart();
    while (clock.elapsed() < kTimeoutMs) {
      m_lastShot = game->Shot();
      different = DifferentZoomedCells(m_lastShot, *top, second, 1.5);
      std::erase_if(different, [pit](const std::string& cell) { return cell != CellName(pit); });
      if (different.empty()) break;
      QThread::msleep(kPollMs);
    }
    EXPECT_TRUE(different.empty()) << "the click on pit " << pit << " at 150 % was not played";

    game->Type({QStringLiteral("Escape")});
    ASSERT_TRUE(game->WaitForExit());
  }

  // Started again: 150 %, the window of that zoom.
  auto game = Launch();
  QElapsedTimer clock;
  clock.start();
  bool shown = false;
  while (!shown && clock.elapsed() < kTimeoutMs) {
    m_lastShot = game->Shot();
    shown = m_lastShot.size() == halfAgainSize &&
            DifferentZoomedCells(m_lastShot, *top, InitialPosition(), 1.5).empty();
    if (!shown) QThread::msleep(kPollMs);
  }
  Save(m_lastShot, "e2e-zoom-restart.png");
  EXPECT_TRUE(shown) << "after a restart the board is not at 150 % (see e2e-zoom-restart.png)";
  // Ctrl+0 gives the board and the window of 100 % back, as ever.
  game->Type({QStringLiteral("ctrl+0")});
  clock.restart();
  while (clock.elapsed() < kTimeoutMs && game->Shot().size() != actualSize)
    QThread::msleep(kPollMs);
  EXPECT_TRUE(WaitForBoard(*game, *top, InitialPosition(), "e2e-zoom-actual.png"));
  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
}

// A game saved with Ctrl+S in Qt's file dialog and the program quit; started again,
// with the file named on the command line (from the folder it starts in) or opened
// with Ctrl+O, the board shows the game as it was left, and the game goes on.
TEST_F(EndToEndTest, SavedGameOpensAgainAfterARestart) {
  const QString path = m_work.filePath(QStringLiteral("evening.tirsu"));
  const Position afterUser = After(InitialPosition(), 2);
  const SearchResult answer = LiteralSearch().FindBestMove(afterUser, 1, 4);
  ASSERT_GE(answer.pit, 6);
  const Position played = After(afterUser, answer.pit);
  {
    auto game = Launch();
    const std::optional<int> clientTop = FindClientTop(*game);
    ASSERT_TRUE(clientTop);
    game->Type({QStringLiteral("3")});
    ASSERT_TRUE(WaitForBoard(*game, *clientTop, played, "e2e-before-saving.png"));
    game->Type({QStringLiteral("ctrl+s")});
    ASSERT_TRUE(game->ChooseInFileDialog(QStringLiteral("Save game"), path));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < kTimeoutMs) QThread::msleep(kPollMs);
    game->Type({QStringLiteral("Escape")});
    ASSERT_TRUE(game->WaitForExit());
  }
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(),
            QByteArray("Tirsu game 1\nlevel 4\nmoves 2 ") + QByteArray::number(answer.pit) + "\n");

  for (const bool onTheCommandLine : {true, false}) {
    SCOPED_TRACE(onTheCommandLine ? "tirsu evening.tirsu" : "Ctrl+O");
    std::unique_ptr<Game> game;
    std::optional<int> clientTop;
    if (onTheCommandLine) {
      game = LaunchWith({QStringLiteral("evening.tirsu")});
      clientTop = FindClientTop(*game, played);
      ASSERT_TRUE(clientTop) << "the saved game was not found on the screen (see e2e-no-board.png)";
    } else {
      game = Launch();
      clientTop = FindClientTop(*game);
      ASSERT_TRUE(clientTop);
      game->Type({QStringLiteral("ctrl+o")});
      ASSERT_TRUE(game->ChooseInFileDialog(QStringLiteral("Open game"), path));
      EXPECT_TRUE(WaitForBoard(*game, *clientTop, played, "e2e-opened.png"));
    }
    // The opened game goes on: the user's next move.
    game->Type({QStringLiteral("6")});
    EXPECT_TRUE(WaitForBoard(*game, *clientTop, After(played, 5), "e2e-after-opening.png",
                             {"pit 5", "pit 6", "pit 7", "pit 8"}));
    game->Type({QStringLiteral("Escape")});
    EXPECT_TRUE(game->WaitForExit());
  }
}

// A saved game whose name is not UTF-8 (Latin-1, as an older system wrote it) opens
// from the command line.
TEST_F(EndToEndTest, AGameNamedInLatin1OpensFromTheCommandLine) {
  const Position afterUser = After(InitialPosition(), 2);
  const SearchResult answer = LiteralSearch().FindBestMove(afterUser, 1, 4);
  const Position played = After(afterUser, answer.pit);
  const QByteArray name = "caf\xE9.tirsu";
  const QByteArray path = QFile::encodeName(m_work.path()) + '/' + name;
  const QByteArray bytes = "Tirsu game 1\nmoves 2 " + QByteArray::number(answer.pit) + "\n";
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())), bytes.size());
  ::close(fd);

  Game game(m_home.path(), m_work.path());
  ASSERT_TRUE(game.StartWithBytes(name));
  EXPECT_TRUE(FindClientTop(game, played))
      << "the saved game was not found on the screen (see e2e-no-board.png)";
  game.Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game.WaitForExit());
  ::unlink(path.constData());  // Qt could not remove it with the folder
}

// A file named on the command line that is no game: one message box, in the dialogs'
// colours, and once it is closed the start-up's new game, which plays as ever.
TEST_F(EndToEndTest, RefusedGameOnTheCommandLineLeavesTheNewGame) {
  QFile notes(m_work.filePath(QStringLiteral("notes.tirsu")));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  ASSERT_EQ(notes.write("Tirsu game 1\nmoves 2 2\n"), 23);
  notes.close();

  auto game = LaunchWith({QStringLiteral("notes.tirsu")});
  const QString box = game->FindWindow(QStringLiteral("Tirsu"));
  ASSERT_FALSE(box.isEmpty()) << "no message box titled \"Tirsu\" appeared";
  const QImage face = game->Shot(box);
  Save(face, "e2e-refused-file.png");
  ASSERT_FALSE(face.isNull());
  const QRgb background = res::kDialogBackground.Argb() & 0xFFFFFFu;
  qsizetype shown = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) shown += (face.pixel(x, y) & 0xFFFFFFu) == background;
  }
  EXPECT_GT(shown, face.width() * face.height() / 2)
      << "the message box is not in the dialogs' colours (see e2e-refused-file.png)";
  // One box: OK closes it, and no other comes.
  game->Type({QStringLiteral("Return")}, box);
  const std::optional<int> clientTop = FindClientTop(*game);
  ASSERT_TRUE(clientTop) << "the new game was not found on the screen (see e2e-no-board.png)";
  QByteArray found;
  EXPECT_NE(RunTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("^Tirsu$")},
                    &found),
            0)
      << "a message box is still up";

  game->Type({QStringLiteral("3")});
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, After(InitialPosition(), 2), "e2e-after-refusal.png",
                           {"pit 2", "pit 3", "pit 4", "pit 5"}));
  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
}

// Killed with SIGKILL in the middle of a move, the program has kept the game: started
// again it shows a new game, and Game > Resume last game brings back the one killed,
// the move in playback played out, its moves to take back one exchange at a time.
TEST_F(EndToEndTest, AGameKilledMidMoveIsResumedAfterARestart) {
  const Position first = After(InitialPosition(), 2);
  const int firstAnswer = LiteralSearch().FindBestMove(first, 1, 4).pit;
  ASSERT_GE(firstAnswer, 6);
  const Position exchanged = After(first, firstAnswer);
  const int second = exchanged.pits[4] > 0 ? 4 : 0;
  const Position killedIn = After(exchanged, second);
  {
    auto game = Launch();
    const std::optional<int> clientTop = FindClientTop(*game);
    ASSERT_TRUE(clientTop);
    game->Type({QStringLiteral("3")});
    ASSERT_TRUE(WaitForBoard(*game, *clientTop, exchanged, "e2e-before-the-kill.png"));
    // The computer's move ends on the tick after its last step: the user's turn then.
    QThread::msleep(1000);
    game->Type({QString::number(second + 1)});
    // The move has begun: its pit is bare. Killed there, a good while before its end.
    ASSERT_TRUE(WaitForBoard(*game, *clientTop, killedIn, "e2e-killed.png",
                             {CellName(static_cast<std::size_t>(second))}));
    game->Kill();
  }
  QFile kept(m_home.filePath(QStringLiteral(".local/state/tirsu/last-game.tirsu")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "no game kept in the state folder";
  EXPECT_EQ(kept.readAll(), QByteArray("Tirsu game 1\nlevel 4\nmoves 2 ") +
                                QByteArray::number(firstAnswer) + ' ' + QByteArray::number(second) +
                                '\n');

  auto game = Launch();
  const std::optional<int> clientTop = FindClientTop(*game);
  ASSERT_TRUE(clientTop) << "the start-up shows no new game (see e2e-no-board.png)";
  game->Type({QStringLiteral("alt+g"), QStringLiteral("r")});  // Game, Resume last game
  // The move killed in is played out; the computer answers it.
  const int answer = LiteralSearch().FindBestMove(killedIn, 1, 4).pit;
  ASSERT_GE(answer, 6);
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, After(killedIn, answer), "e2e-resumed.png"));
  // Its moves to take back: the answer with the move, then the first exchange.
  game->Type({QStringLiteral("ctrl+z")});
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, exchanged, "e2e-resumed-undo.png"));
  game->Type({QStringLiteral("ctrl+z")});
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, InitialPosition(), "e2e-resumed-undo-2.png"));
  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
}

// A saved game named on the command line, stepped through in the move list: each
// position in turn, from the start to the last move, the window widened by the list
// and the board left where it was.
TEST_F(EndToEndTest, ASavedGameIsSteppedThroughInTheMoveList) {
  const std::vector<int> moves = {2, 8, 3, 11, 0, 7};
  QByteArray text = "Tirsu game 1\nmoves";
  std::vector<Position> positions = {InitialPosition()};
  for (const int pit : moves) {
    text += ' ' + QByteArray::number(pit);
    positions.push_back(After(positions.back(), pit));
  }
  QFile file(m_work.filePath(QStringLiteral("review.tirsu")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(text + '\n'), text.size() + 1);
  file.close();

  auto game = LaunchWith({QStringLiteral("review.tirsu")});
  const std::optional<int> clientTop = FindClientTop(*game, positions.back());
  ASSERT_TRUE(clientTop) << "the saved game was not found on the screen (see e2e-no-board.png)";
  const int boardWidth = game->Shot().width();
  game->Type({QStringLiteral("alt+v"), QStringLiteral("m")});  // View, Move list
  QElapsedTimer clock;
  clock.start();
  while (game->Shot().width() <= boardWidth && clock.elapsed() < kTimeoutMs)
    QThread::msleep(kPollMs);
  ASSERT_GT(game->Shot().width(), boardWidth) << "the window did not widen for the list";
  EXPECT_TRUE(
      WaitForBoard(*game, *clientTop, positions.back(), "e2e-list-shown.png", {}, boardWidth));

  // Into the list, then from its first row down.
  game->Click(QPoint(boardWidth + 40, *clientTop + 60));
  game->Type({QStringLiteral("Home")});
  for (std::size_t count = 0; count < positions.size(); ++count) {
    SCOPED_TRACE(count);
    if (count > 0) game->Type({QStringLiteral("Down")});
    EXPECT_TRUE(
        WaitForBoard(*game, *clientTop, positions[count], "e2e-stepped.png", {}, boardWidth));
  }
  // Back up, at a position where the computer is to move: it waits.
  game->Type({QStringLiteral("Up")});
  EXPECT_TRUE(WaitForBoard(*game, *clientTop, positions[moves.size() - 1], "e2e-stepped-back.png",
                           {}, boardWidth));
  QThread::msleep(1500);
  EXPECT_TRUE(
      DifferentCells(game->Shot(), *clientTop, positions[moves.size() - 1], boardWidth).empty())
      << "the computer played while the game was looked back at";
  game->Type({QStringLiteral("Escape")});
  EXPECT_TRUE(game->WaitForExit());
}

// The test draws its expected boards offscreen; the program it starts uses the display.
[[maybe_unused]] const ::testing::Environment* const kOffscreenPainting =
    ::testing::AddGlobalTestEnvironment(
        new QtAppEnvironment<QGuiApplication>("e2e_test", "offscreen"));

}  // namespace
}  // namespace tirsu::test
