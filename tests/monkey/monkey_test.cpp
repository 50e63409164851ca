// A monkey at the window: tens of thousands of random events from one seed, as a
// restless user would give them, on the offscreen window. Clicks anywhere (often on
// pits, sometimes pressed on one pit and released on another), the keys 1 to 6 of
// both keyboards, Space, F1, F2, the menu's and the toolbar's commands, New game in
// the middle of a playback or of a search, levels and the custom level dialog with
// random entries, About and Rules, the bars, resizes, quitting and starting again,
// Undo and Redo, hints (their search sometimes held, their blink ticked by hand),
// quick sowing, games saved and opened again through the file dialog's seam along
// with files the game must refuse, the game kept over a restart resumed (its file now
// and then spoiled: junk, a FIFO, a folder, or gone), the move list shown and hidden
// and its rows chosen by click and by key, the marks of the last move switched on and
// off, the Results dialog (now and then cleared), playback ticks, and the event loop
// let run so that the computer takes its turns (sometimes held at the start of its
// search while input arrives).
//
// After every event: 48 seeds on the board and in hand, the turn and mode flags
// consistent, a timer exactly while a move plays and one while a hint blinks, the
// depth in 1..20, no wait cursor or progress blocks without a search, the game's
// record equal to the monkey's own, every move started and ended as the rules allow
// and every hint and repaint as the rules and the record give (see CMonkeyFrame),
// what each event should have done when it was handled at once, every saved file
// holding the game as the monkey writes it, the results kept as the monkey counts
// them, and, whenever the board shows the position alone (with the hint's pit and the
// last move's pits marked as the monkey works them out), the window surface equal to
// a fresh full paint of it with those marks.
//
// TIRSU_MONKEY_SEED and TIRSU_MONKEY_EVENTS override the seed and the number of events
// (20000; fewer in a sanitizer build, see monkey.cmake). The seed is printed and the
// run depends on it alone (the playback ticks come by hand, a search is waited for or
// held), so that a failing run can be repeated.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeWidget>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "control/depth_store.h"
#include "control/results.h"
#include "control/settings_depth_store.h"
#include "control/settings_preferences.h"
#include "engine/position.h"
#include "monkey/monkey_frame.h"
#include "res/resource_ids.h"
#include "shell/aboutdlg.h"
#include "shell/boardwidget.h"
#include "shell/gameapp.h"
#include "shell/last_game.h"
#include "shell/leveldlg.h"
#include "shell/move_list.h"
#include "shell/resultsdlg.h"
#include "shell/rulesdlg.h"
#include "shell/thinkingpane.h"
#include "view/board_view.h"

namespace tirsu::test {
namespace {

using namespace res;

constexpr std::uint64_t kDefaultSeed = 0x7157'5eed;
#ifdef TIRSU_MONKEY_DEFAULT_EVENTS
constexpr long long kDefaultEvents = TIRSU_MONKEY_DEFAULT_EVENTS;
#else
constexpr long long kDefaultEvents = 20000;
#endif

// Searches run only at depths this small, so that they finish at once; a deeper level
// chosen by the monkey is brought back down before the computer may think again.
constexpr int kSearchDepthLimit = 6;
// How often a search is held at its start while the monkey goes on giving input.
constexpr double kHoldChance = 0.35;

long long EnvNumber(const char* name, long long fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  char* end = nullptr;
  const long long number = std::strtoll(value, &end, 0);
  return end != nullptr && *end == '\0' ? number : fallback;
}

CGameApp& App() { return *qobject_cast<CGameApp*>(QCoreApplication::instance()); }

// A board painted afresh with marks on it, for comparison with the window's surface.
class CPaintedBoard {
 public:
  const QImage& Paint(const Position& position, const QSize& size, const CMarks::Marks& marks) {
    if (!m_bValid || position != m_position || size != m_size || marks != m_marks) {
      if (m_view.Surface().size() != size) {
        m_view.Resize(size, position);
      } else {
        m_view.OnPaint(position);
      }
      for (const auto& [pit, mark] : marks) m_view.DrawPitMark(pit, position.pits[pit], mark);
      m_position = position;
      m_size = size;
      m_marks = marks;
      m_bValid = true;
    }
    return m_view.Surface();
  }

 private:
  CBoardView m_view;
  bool m_bValid = false;
  Position m_position;
  QSize m_size;
  CMarks::Marks m_marks;
};

// The level dialog's reading of its field: blanks, an optional '+', digits, blanks.
enum class Entry { kNotANumber, kOutOfRange, kDepth };
Entry ReadEntry(const QString& field, int* depth) {
  const QString text = field.left(31);
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i < text.size() && text[i] == u'+') ++i;
  const qsizetype digits = i;
  unsigned long long value = 0;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
    value = std::min<unsigned long long>(value * 10 + (text[i].unicode() - u'0'), 1ull << 40);
  }
  if (i == digits) return Entry::kNotANumber;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i != text.size()) return Entry::kNotANumber;
  if (value < 1 || value > 20) return Entry::kOutOfRange;
  *depth = static_cast<int>(value);
  return Entry::kDepth;
}

// A game file the monkey may open: one it saved, or one the game must refuse.
struct GameFile {
  QString path;
  std::vector<std::int16_t> moves;
  const char* reason = nullptr;  // the second line of the refusal, nullptr for a game
};

// Files the game refuses, written once for the run; no bytes: no file at all.
struct RefusedFile {
  const char* name;
  QByteArray bytes;
  const char* reason;
};

std::vector<RefusedFile> RefusedFiles() {
  return {
      {"cut.tirsu", "Tirsu gam",
       "The file is not a Tirsu game: it does not begin with Tirsu game 1."},
      {"later.tirsu", "Tirsu game 7\nmoves 1\n", "The game was saved by a later version of Tirsu."},
      {"binary.tirsu", QByteArray("\0\x01\xff\xfe", 4), "Line 1 is not UTF-8 text."},
      {"twice.tirsu", "Tirsu game 1\nmoves 2 2\n",
       "Line 2, move 2: pit 2 (your pit 3) is not on the side to move."},
      {"huge.tirsu", QByteArray("Tirsu game 1\n") + QByteArray(70000, '#'),
       "The file is larger than 64 KB."},
      {"missing.tirsu", QByteArray(), "The file does not exist."},
  };
}

// The file the game writes for `moves` at `depth`, as the monkey writes it.
QByteArray GameBytes(const std::vector<std::int16_t>& moves, int depth) {
  QByteArray bytes = "Tirsu game 1\nlevel " + QByteArray::number(depth) + "\nmoves";
  for (const std::int16_t pit : moves) bytes += " " + QByteArray::number(pit);
  return bytes + "\n";
}

bool RowHasSeeds(const Position& position, int side) {
  for (int pit = side * kRowLength; pit < (side + 1) * kRowLength; ++pit) {
    if (position.pits[pit] != 0) return true;
  }
  return false;
}

class Monkey : public QObject {
 public:
  explicit Monkey(std::uint64_t seed) : m_rng(seed) {
    QCoreApplication::instance()->installEventFilter(this);
    for (const RefusedFile& refused : RefusedFiles()) {
      const QString path = m_files.filePath(QString::fromLatin1(refused.name));
      if (!refused.bytes.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(refused.bytes) != refused.bytes.size())
          ADD_FAILURE() << "cannot write " << refused.name;
      }
      m_gameFiles.push_back({path, {}, refused.reason});
    }
  }
  ~Monkey() override { QCoreApplication::instance()->removeEventFilter(this); }

  // Opens the window as the application does and plays `events` events on it.
  void Run(long long events);
  std::string Summary() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Kind {
    kPress,
    kRelease,
    kKey,
    kSpace,
    kNewGame,
    kAuto,
    kManual,
    kPcFirst,
    kPreset,
    kCustom,
    kAbout,
    kRules,
    kBar,
    kResize,
    kTicks,
    kRunLoop,
    kQuit,
    kUndo,
    kRedo,
    kHint,
    kQuick,
    kOpen,
    kSave,
    kResume,
    kSpoilKeptFile,
    kResults,
    kMoveList,
    kChooseRow,
    kLastMove,
  };

  // What the window held just before an event.
  struct Snapshot {
    Flags flags;
    Position position;
    bool playing = false;
    bool searching = false;
    std::int16_t depth = 0;
    std::int16_t lastScore = 0;
    std::int16_t originPit = 0;
    std::int16_t sowPit = 0;
    std::int16_t inHand = 0;
    std::int16_t liftPhase = 0;
    std::int16_t pressedPit = -1;
    bool toolbar = false;
    bool statusBar = false;
    int newGames = 0;
    int finished = 0;
    int searches = 0;
    bool hintSearching = false;
    bool blinking = false;
    bool quick = false;
    ModelRecord record;
    int recordRepaints = 0;
    int hints = 0;
    int chooserCalls = 0;
    bool listShown = false;
    bool lastMove = false;
    QSize window;
    QSize surface;
  };

  // How a game is played.
  enum class Style { kRestless, kAutomatic, kBothSides };

  Snapshot Take() const;
  int ModeWeight(Style mode, bool on) const;
  Kind Choose();
  void Perform(Kind kind);
  void Expect(Kind kind, const Snapshot& before);
  void ExpectRecordCommand(Kind kind, const Snapshot& before, const Snapshot& after);
  void ExpectHint(const Snapshot& before, const Snapshot& after);
  void CheckSavedFiles();
  void CheckResults(const std::string& when);
  CMarks::Marks ExpectedMarks() const;

  // The window, opened as the application opens it, the kept file and the results
  // as the monkey made them so far.
  bool Open(const KeptFile& kept = {}, const std::map<int, std::array<int, 3>>& results = {});

  // The events.
  void Quit();
  void Press();
  void Release();
  void KeyPit();
  void Command(int id, bool fromToolbar);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Preset();
  void Resize();
  void Ticks();
  bool Tick();
  bool BlinkTick();
  void RunLoop();
  // Gives command `id` from its key or its menu item, as the state on show lets it
  // through; m_bReached tells whether it reached the window.
  void Fire(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Hint();
  void SpoilKeptFile();
  void ChooseRow();
  QString ChooseFile(CSavedGames::FileDialog dialog, const QString& folder, const QString& name);

  // The dialogs, answered from inside their own loops.
  void OnDialog(QDialog* dialog);
  void AnswerInformation(QDialog* dialog);
  void AnswerLevel(CLevelDlg* dialog);
  void AnswerMessageBox(QMessageBox* box);
  void AnswerResults(CResultsDlg* dialog);
  QString RandomEntry();

  // Checks.
  void Check(const std::string& when);
  void CheckScreen();
  void CheckCommandStates();
  bool PaneShowsBlocks() const;
  void Fail(const std::string& text);
  int PlaybackTimers(int* id) const;
  int TimersAt(QObject* object, int interval, int* id) const;

  // Random choices.
  bool Chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
  QPoint PointIn(const QRect& rect) {
    return {Uniform(rect.left(), rect.right()), Uniform(rect.top(), rect.bottom())};
  }
  QPoint RandomPressPoint();
  QPoint RandomReleasePoint(const QPoint& press);
  QSize ClientSize() const { return m_pFrame->View().Surface().size(); }

  void Note(const std::string& text);

  CMonkeyFrame* m_pFrame = nullptr;  // the application's main window
  std::mt19937_64 m_rng;
  CPaintedBoard m_painted;

  long long m_nEvent = 0;
  std::deque<std::string> m_recent;  // the last events, for a report
  bool m_bFailed = false;
  bool m_bInRunLoop = false;

  // The left button, while the monkey holds it down.
  QPointer<QWidget> m_pPressTarget;
  QPoint m_ptPressed;  // in the client area's coordinates
  std::optional<QPoint> m_boardPress;
  std::optional<QPoint> m_boardRelease;

  // The dialogs of the current event.
  int m_nDialogs = 0;
  std::vector<QString> m_boxTexts;
  std::optional<int> m_expectedDepth;
  int m_nCommand = 0;  // the command of the current event
  int m_nKeyPit = 0;   // the pit of the current key
  std::optional<int> m_presetDepth;
  QSize m_requestedSize;

  Style m_style = Style::kRestless;
  int m_nStyleGame = -1;  // the game the style was chosen for

  // Commands given by key or menu item, and the games saved and opened.
  bool m_bReached = false;
  bool m_bInputHeld = false;  // input waits for the running search
  QTemporaryDir m_files;
  std::vector<GameFile> m_gameFiles;
  struct PendingSave {
    QString path;
    std::vector<std::int16_t> moves;
    QByteArray bytes;
  };
  std::vector<PendingSave> m_pendingSaves;
  std::optional<GameFile> m_opening;  // the file chosen to open in this event
  int m_nChooserCalls = 0;
  bool m_bFolderKnown = false;   // a game opened or saved: the dialog starts in its folder
  bool m_bResumable = false;     // Resume last game enabled, by the monkey's reckoning
  std::size_t m_nChosenRow = 0;  // the row of the move list chosen in this event
  bool m_bRowGiven = false;      // a click or a key that moved the list's current row

  std::map<std::string, long long> m_counts;  // what happened, for the summary
  std::map<std::string, int> m_endsOfClosedWindows;
};

// --- The run ------------------------------------------------------------------------

void Monkey::Run(long long events) {
  if (!Open()) return;
  Check("at the start");
  for (m_nEvent = 0; m_nEvent < events && !m_bFailed; ++m_nEvent) {
    const Snapshot before = Take();
    m_pFrame->m_faults.clear();
    m_pFrame->m_started.clear();
    m_boardPress.reset();
    m_boardRelease.reset();
    m_nDialogs = 0;
    m_boxTexts.clear();
    m_expectedDepth.reset();
    m_presetDepth.reset();

    m_opening.reset();
    if (!before.searching) m_bInputHeld = false;

    const Kind kind = Choose();
    Perform(kind);
    if (m_bFailed) break;
    m_pFrame->Announce(CMonkeyFrame::RecordCommand::kNone);
    // Only Undo, Redo and Open game abandon the computer's search.
    const bool recordCommand = kind == Kind::kUndo || kind == Kind::kRedo || kind == Kind::kOpen ||
                               kind == Kind::kResume || kind == Kind::kChooseRow;
    if (m_pFrame->ForgetAbandonedSearch() && !recordCommand)
      Fail("the computer's search ended without its move");
    Check("after the event");
    CheckSavedFiles();
    if (m_bFailed) break;
    Expect(kind, before);
  }
  // Let go of the button and of a held search before the window goes.
  if (m_pPressTarget) QTest::mouseRelease(m_pPressTarget, Qt::LeftButton);
  m_pFrame->ReleaseSearch();
}

Monkey::Snapshot Monkey::Take() const {
  Snapshot s;
  s.flags = m_pFrame->CurrentFlags();
  s.position = m_pFrame->GetGame().ShownPosition();
  s.playing = m_pFrame->GetGame().IsPlaybackRunning();
  s.searching = m_pFrame->IsSearching();
  s.depth = m_pFrame->GetGame().Depth();
  s.lastScore = m_pFrame->GetGame().LastScore();
  s.originPit = m_pFrame->GetGame().PlaybackState().OriginPit();
  s.sowPit = m_pFrame->GetGame().PlaybackState().SowPit();
  s.inHand = m_pFrame->GetGame().PlaybackState().InHand();
  s.liftPhase = m_pFrame->GetGame().PlaybackState().LiftPhase();
  s.pressedPit = m_pFrame->GetGame().PressedPit();
  s.toolbar = !m_pFrame->ToolBar().isHidden();
  s.statusBar = !m_pFrame->StatusBar().isHidden();
  s.newGames = m_pFrame->m_nNewGames;
  s.finished = m_pFrame->m_nFinished;
  s.searches = m_pFrame->m_nSearches;
  s.hintSearching = m_pFrame->Hint().IsSearching();
  s.blinking = m_pFrame->Hint().IsBlinking();
  s.quick = m_pFrame->IsQuickSowing();
  s.record = m_pFrame->Model();
  s.recordRepaints = m_pFrame->m_nRecordRepaints;
  s.hints = m_pFrame->m_nHints;
  s.chooserCalls = m_nChooserCalls;
  s.listShown = m_pFrame->MoveList()->isVisible();
  s.lastMove = m_pFrame->Marks().IsShowingLastMove();
  s.window = m_pFrame->size();
  s.surface = m_pFrame->View().Surface().size();
  return s;
}

// How often Auto or Manual is given: now and then in a restless game; in a game
// played in that mode, soon switched on and seldom off again.
int Monkey::ModeWeight(Style mode, bool on) const {
  if (m_style == Style::kRestless) return 28;
  if (m_style != mode) return on ? 30 : 1;
  return on ? 1 : 30;
}

Monkey::Kind Monkey::Choose() {
  // Each game gets its style: restless input, the search on both sides, or the user
  // on both sides; so that games also run to their ends, won by either side.
  if (m_pFrame->m_nNewGames != m_nStyleGame) {
    m_nStyleGame = m_pFrame->m_nNewGames;
    m_style = static_cast<Style>(Uniform(0, 2));
  }
  if (m_pPressTarget && Chance(0.6)) return Kind::kRelease;
  const bool playing = m_pFrame->GetGame().IsPlaybackRunning();
  const Flags flags = m_pFrame->CurrentFlags();
  const bool over = !playing && !m_pFrame->IsSearching() && !flags.player && !flags.computer;
  const bool computerDue =
      !playing && (flags.computer ? !flags.manual : flags.player && flags.autoPlay);

  struct Weight {
    Kind kind;
    int weight;
  };
  const Weight weights[] = {
      {Kind::kPress, m_pPressTarget ? 0 : 200},
      {Kind::kKey, 110},
      {Kind::kSpace, 20},
      {Kind::kNewGame, over                                                                  ? 150
                       : m_style == Style::kRestless && (playing || m_pFrame->IsSearching()) ? 8
                                                                                             : 1},
      {Kind::kAuto, ModeWeight(Style::kAutomatic, flags.autoPlay != 0)},
      {Kind::kManual, ModeWeight(Style::kBothSides, flags.manual != 0)},
      {Kind::kPcFirst, 10},
      {Kind::kPreset, 16},
      {Kind::kCustom, 8},
      {Kind::kAbout, 5},
      {Kind::kRules, 5},
      {Kind::kBar, 12},
      {Kind::kResize, 20},
      {Kind::kTicks, playing                         ? 300
                     : m_pFrame->Hint().IsBlinking() ? 400
                                                     : 0},
      {Kind::kRunLoop, computerDue || m_pFrame->IsSearching() ? 220 : 60},
      {Kind::kQuit, m_pPressTarget || m_style != Style::kRestless ? 0 : 1},
      {Kind::kUndo, over ? 60 : 22},
      {Kind::kRedo, m_pFrame->Model().undone.empty() ? 4 : 30},
      {Kind::kHint, flags.player && !flags.autoPlay ? 30 : 6},
      {Kind::kQuick, 4},
      {Kind::kOpen, 6},
      {Kind::kSave, 6},
      {Kind::kResume, m_pFrame->CanResume() ? 12 : 3},
      {Kind::kSpoilKeptFile, 2},
      {Kind::kResults, 3},
      {Kind::kMoveList, 5},
      {Kind::kChooseRow, m_pFrame->MoveList()->isVisible() ? 40 : 0},
      {Kind::kLastMove, 6},
  };
  int total = 0;
  for (const Weight& w : weights) total += w.weight;
  int roll = Uniform(0, total - 1);
  Kind kind = Kind::kRunLoop;
  for (const Weight& w : weights) {
    if (roll < w.weight) {
      kind = w.kind;
      break;
    }
    roll -= w.weight;
  }
  // Before the computer may think again, a deep level comes back down.
  if (kind == Kind::kRunLoop && m_pFrame->GetGame().Depth() > kSearchDepthLimit &&
      !m_pFrame->IsSearching()) {
    kind = Chance(0.5) ? Kind::kPreset : Kind::kCustom;
  }
  return kind;
}

void Monkey::Perform(Kind kind) {
  switch (kind) {
    case Kind::kPress:
      Press();
      break;
    case Kind::kRelease:
      Release();
      break;
    case Kind::kKey:
      KeyPit();
      break;
    case Kind::kSpace:
      Note("Space");
      Key(Qt::Key_Space);
      break;
    case Kind::kNewGame:
      if (Chance(0.4)) {
        Note("F2");
        Key(Qt::Key_F2);
      } else {
        Command(ID_GAME_NEW, Chance(0.5));
      }
      break;
    case Kind::kAuto:
      Command(ID_GAME_AUTO, Chance(0.5));
      break;
    case Kind::kManual:
      Command(ID_GAME_MANUAL, Chance(0.5));
      break;
    case Kind::kPcFirst:
      Command(ID_GAME_PC_FIRST, false);
      break;
    case Kind::kPreset:
      Preset();
      break;
    case Kind::kCustom:
      Command(ID_LEVEL_CUSTOM, false);
      break;
    case Kind::kAbout:
      Command(ID_APP_ABOUT, Chance(0.5));
      break;
    case Kind::kRules:
      if (Chance(0.5)) {
        Note("F1");
        Key(Qt::Key_F1);
      } else {
        Command(ID_HELP_RULES, false);
      }
      break;
    case Kind::kBar:
      Command(Chance(0.5) ? ID_VIEW_TOOLBAR : ID_VIEW_STATUS_BAR, false);
      break;
    case Kind::kResize:
      Resize();
      break;
    case Kind::kQuit:
      Quit();
      break;
    case Kind::kTicks:
      Ticks();
      break;
    case Kind::kRunLoop:
      RunLoop();
      break;
    case Kind::kUndo:
      m_pFrame->Announce(CMonkeyFrame::RecordCommand::kUndo);
      Fire(ID_MOVE_UNDO, Qt::Key_Z, Qt::ControlModifier);
      break;
    case Kind::kRedo:
      m_pFrame->Announce(CMonkeyFrame::RecordCommand::kRedo);
      if (Chance(0.5)) {
        Fire(ID_MOVE_REDO, Qt::Key_Y, Qt::ControlModifier);
      } else {
        Fire(ID_MOVE_REDO, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      }
      break;
    case Kind::kHint:
      Hint();
      break;
    case Kind::kQuick:
      Fire(ID_MOVE_QUICK, Qt::Key_unknown);
      break;
    case Kind::kOpen:
      Fire(ID_GAME_OPEN, Qt::Key_O, Qt::ControlModifier);
      break;
    case Kind::kSave:
      Fire(ID_GAME_SAVE, Qt::Key_S, Qt::ControlModifier);
      break;
    case Kind::kResume: {
      const KeptFile kept = m_pFrame->m_kept;
      m_bResumable = m_pFrame->CanResume();
      if (kept.kind == KeptFile::Kind::kGame)
        m_pFrame->Announce(CMonkeyFrame::RecordCommand::kResume, kept.moves);
      Fire(ID_GAME_RESUME, Qt::Key_unknown);
      // Refused, the file is known for what it is.
      if (m_bReached && m_bResumable && kept.kind != KeptFile::Kind::kGame) {
        m_pFrame->m_known = {kept.kind == KeptFile::Kind::kMissing ? KeptKnown::Kind::kNothing
                                                                   : KeptKnown::Kind::kNoGame,
                             {}};
      }
      break;
    }
    case Kind::kSpoilKeptFile:
      SpoilKeptFile();
      break;
    case Kind::kResults:
      Command(ID_GAME_RESULTS, false);
      break;
    case Kind::kMoveList:
      Fire(ID_VIEW_MOVE_LIST, Qt::Key_unknown);
      break;
    case Kind::kChooseRow:
      ChooseRow();
      break;
    case Kind::kLastMove:
      Fire(ID_VIEW_LAST_MOVE, Qt::Key_unknown);
      break;
  }
}

// --- The window ---------------------------------------------------------------------

bool Monkey::Open(const KeptFile& kept, const std::map<int, std::array<int, 3>>& results) {
  auto frame = std::make_unique<CMonkeyFrame>();
  m_pFrame = frame.get();
  m_pFrame->m_kept = kept;
  m_pFrame->m_results = results;
  m_pFrame->LookAtKeptFile();
  App().SetMainFrame(std::move(frame));
  if (!m_pFrame->LoadFrame()) {
    Fail("the window could not be created");
    return false;
  }
  m_pFrame->GetGame().OnNewGame();
  if (!QTest::qWaitForWindowActive(m_pFrame)) {
    Fail("the window did not become active");
    return false;
  }
  m_pFrame->SavedGames().SetFileChooser(
      [this](CSavedGames::FileDialog dialog, const QString& folder, const QString& name) {
        return ChooseFile(dialog, folder, name);
      });
  connect(m_pFrame->ClientWidget(), &CBoardWidget::leftButtonPressed, this,
          [this](QPoint point) { m_boardPress = point; });
  connect(m_pFrame->ClientWidget(), &CBoardWidget::leftButtonReleased, this,
          [this](QPoint point) { m_boardRelease = point; });
  m_nStyleGame = -1;
  return true;
}

// Quit, also in the middle of a move or of a search, then the program started again:
// the depth must have been stored and read back.
void Monkey::Quit() {
  const std::int16_t depth = m_pFrame->GetGame().Depth();
  const bool quick = m_pFrame->IsQuickSowing();
  const bool listShown = m_pFrame->MoveList()->isVisible();
  const bool lastMove = m_pFrame->Marks().IsShowingLastMove();
  const KeptFile kept = m_pFrame->m_kept;
  const auto results = m_pFrame->m_results;
  switch (Uniform(0, 2)) {
    case 0:
      Note("Esc");
      Key(Qt::Key_Escape);
      break;
    case 1:
      Command(ID_APP_EXIT, false);
      break;
    default:
      Note("the close box");
      m_pFrame->close();
      break;
  }
  std::ostringstream problems;
  if (m_pFrame->isVisible()) problems << " the window is still shown;";
  if (m_pFrame->GetGame().IsPlaybackRunning() || PlaybackTimers(nullptr) != 0)
    problems << " the playback goes on;";
  if (m_pFrame->IsSearching()) problems << " the search goes on;";
  if (QGuiApplication::overrideCursor() != nullptr) problems << " the wait cursor stays;";
  for (const auto& [text, count] : m_pFrame->m_gameEnds) m_endsOfClosedWindows[text] += count;
  App().DestroyMainFrame();
  m_pFrame = nullptr;
  if (CSettingsDepthStore().ReadDepthRecord() != RecordOfDepth(depth))
    problems << " the depth was not stored;";
  if (!problems.str().empty()) {
    Fail("after Quit:" + problems.str());
    return;
  }
  if (!Open(kept, results)) return;
  if (m_pFrame->GetGame().Depth() != depth)
    Fail("the window started at depth " + std::to_string(m_pFrame->GetGame().Depth()));
  if (m_pFrame->IsQuickSowing() != quick) Fail("quick sowing was not kept");
  if (m_pFrame->MoveList()->isVisible() != listShown) Fail("the move list was not kept");
  if (m_pFrame->Marks().IsShowingLastMove() != lastMove) Fail("Show last move was not kept");
  ++m_counts["restarts"];
}

// --- The events ---------------------------------------------------------------------

QPoint Monkey::RandomPressPoint() {
  const QSize client = m_pFrame->ClientWidget()->size();
  const int choice = Uniform(0, 99);
  if (choice < 55) return PointIn(ExpectedPitCell(Uniform(0, kPitCount - 1), ClientSize()));
  if (choice < 70) return ExpectedPitCell(Uniform(0, kPitCount - 1), ClientSize()).center();
  if (choice < 80) return PointIn(m_pFrame->View().StoreCell(Uniform(0, 1)));
  return PointIn(QRect(QPoint(0, 0), client));
}

QPoint Monkey::RandomReleasePoint(const QPoint& press) {
  const QSize client = m_pFrame->ClientWidget()->size();
  const int choice = Uniform(0, 99);
  if (choice < 55) return press;
  const int pit = ExpectedPitAt(press, ClientSize());
  if (choice < 70 && pit >= 0) return PointIn(ExpectedPitCell(pit, ClientSize()));
  if (choice < 85) return PointIn(ExpectedPitCell(Uniform(0, kPitCount - 1), ClientSize()));
  if (choice < 95) return PointIn(QRect(QPoint(0, 0), client));
  return PointIn(QRect(-50, -50, client.width() + 100, client.height() + 100));
}

// QTest takes the point (0, 0) for the widget's centre.
QPoint NotNull(QPoint point) { return point.isNull() ? QPoint(1, 0) : point; }

void Monkey::Press() {
  QWidget* client = m_pFrame->ClientWidget();
  const QPoint point = RandomPressPoint();
  QWidget* target = client->childAt(point);
  if (target == nullptr) target = client;
  const QPoint local = NotNull(target->mapFrom(client, point));
  m_ptPressed = target->mapTo(client, local);
  m_pPressTarget = target;
  std::ostringstream note;
  note << "press at " << m_ptPressed.x() << "," << m_ptPressed.y() << " on "
       << target->metaObject()->className();
  Note(note.str());
  if (Chance(0.05)) {
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier,
                       local);  // the second press of a double click
  } else {
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
  }
}

void Monkey::Release() {
  QWidget* client = m_pFrame->ClientWidget();
  QWidget* target = m_pPressTarget;
  m_pPressTarget = nullptr;
  if (target == nullptr) return;
  // The widget that took the press takes the release, wherever it is.
  const QPoint local = NotNull(target->mapFrom(client, RandomReleasePoint(m_ptPressed)));
  const QPoint point = target->mapTo(client, local);
  std::ostringstream note;
  note << "release at " << point.x() << "," << point.y();
  Note(note.str());
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
}

void Monkey::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // The shortcuts answer only in the active window.
  if (QApplication::activeWindow() != m_pFrame) QApplication::setActiveWindow(m_pFrame);
  QTest::keyClick(m_pFrame, key, modifiers);
}

void Monkey::KeyPit() {
  const int pit = Uniform(0, kRowLength - 1);
  const bool keypad = Chance(0.3);
  Note(std::string("key ") + char('1' + pit) + (keypad ? " (keypad)" : ""));
  m_nKeyPit = pit;
  Key(static_cast<Qt::Key>(Qt::Key_1 + pit), keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

void Monkey::Command(int id, bool fromToolbar) {
  m_nCommand = id;
  QAction* action = m_pFrame->Commands().CommandAction(id);
  if (action == nullptr) {
    Fail("no action for command " + std::to_string(id));
    return;
  }
  QWidget* button = m_pFrame->ToolBar().widgetForAction(action);
  if (fromToolbar && button != nullptr && button->isVisible()) {
    Note("toolbar " + action->text().toStdString());
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    Note("menu " + action->text().toStdString());
    action->trigger();
  }
}

void Monkey::Preset() {
  // During a search the command waits; only a depth that searches at once is chosen
  // then, and when a deep level is to come down.
  static constexpr struct {
    int id;
    int depth;
  } kPresets[] = {
      {ID_LEVEL_BEGINNER, 4}, {ID_LEVEL_MEDIUM, 8}, {ID_LEVEL_EXPERT, 12}, {ID_LEVEL_CHAMPION, 16}};
  const bool low = m_pFrame->IsSearching() || m_pFrame->GetGame().Depth() > kSearchDepthLimit;
  const auto& preset = low || Chance(0.6) ? kPresets[0] : kPresets[Uniform(1, 3)];
  m_presetDepth = preset.depth;
  Command(preset.id, false);
}

void Monkey::Resize() {
  m_requestedSize = QSize();
  if (Chance(0.1)) {
    const bool maximized = m_pFrame->isMaximized();
    Note(maximized ? "restore the window" : "maximize the window");
    if (maximized) {
      m_pFrame->showNormal();
    } else {
      m_pFrame->showMaximized();
    }
    return;
  }
  const QSize minimum = m_pFrame->minimumSize();
  const int choice = Uniform(0, 9);
  QSize size;
  if (choice < 2) {
    size = minimum;
  } else if (choice < 4) {
    size = QSize(minimum.width() - Uniform(1, 200), minimum.height() - Uniform(-100, 200));
  } else {
    size = QSize(minimum.width() + Uniform(0, 500), minimum.height() + Uniform(0, 400));
  }
  m_requestedSize = size;
  std::ostringstream note;
  note << "resize to " << size.width() << "x" << size.height();
  Note(note.str());
  m_pFrame->resize(size);
}

// The timers running on `object` at `interval`: the playback's on the window, the
// blink's on its hint.
int Monkey::TimersAt(QObject* object, int interval, int* id) const {
  int count = 0;
  const QList<QAbstractEventDispatcher::TimerInfo> timers =
      QAbstractEventDispatcher::instance()->registeredTimers(object);
  for (const auto& timer : timers) {
    if (timer.interval == interval) {
      ++count;
      if (id != nullptr) *id = timer.timerId;
    }
  }
  return count;
}

int Monkey::PlaybackTimers(int* id) const {
  return TimersAt(m_pFrame, CMonkeyFrame::kHandTimerInterval, id);
}

// One tick of the playback timer, delivered as the timer delivers it.
bool Monkey::Tick() {
  int id = 0;
  if (!m_pFrame->GetGame().IsPlaybackRunning() || PlaybackTimers(&id) != 1) return false;
  QTimerEvent event(id);
  QCoreApplication::sendEvent(m_pFrame, &event);
  ++m_counts["ticks"];
  return true;
}

// One step of the hint's blink, delivered as its timer delivers it.
bool Monkey::BlinkTick() {
  int id = 0;
  if (!m_pFrame->Hint().IsBlinking() ||
      TimersAt(&m_pFrame->Hint(), CMonkeyFrame::kHandBlinkInterval, &id) != 1)
    return false;
  QTimerEvent event(id);
  QCoreApplication::sendEvent(&m_pFrame->Hint(), &event);
  ++m_counts["blink steps"];
  return true;
}

void Monkey::Ticks() {
  if (!m_pFrame->GetGame().IsPlaybackRunning()) {
    const int steps = Uniform(1, CHint::kBlinkSteps);
    Note("blink steps x" + std::to_string(steps));
    for (int i = 0; i < steps && !m_bFailed && BlinkTick(); ++i)
      Check("after blink step " + std::to_string(i + 1));
    return;
  }
  const int ticks = Chance(0.4) ? 100 : Uniform(1, 6);  // 100: to the end of the move
  Note("ticks x" + std::to_string(ticks));
  for (int i = 0; i < ticks && !m_bFailed && Tick(); ++i)
    Check("after tick " + std::to_string(i + 1));
}

void Monkey::Fire(int id, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  m_nCommand = id;
  // As a menu opening or the idle step does, mostly; otherwise the states are those
  // the window last gave its actions.
  if (Chance(0.7)) m_pFrame->UpdateCommandUI();
  QAction* action = m_pFrame->Commands().CommandAction(id);
  if (action == nullptr) {
    Fail("no action for command " + std::to_string(id));
    return;
  }
  const QKeySequence sequence(QKeyCombination(modifiers, key));
  QAction* shortcut = nullptr;
  for (QAction* candidate : m_pFrame->actions()) {
    if (key != Qt::Key_unknown && candidate->shortcuts().contains(sequence)) shortcut = candidate;
  }
  if (shortcut != nullptr && Chance(0.5)) {
    m_bReached = shortcut->isEnabled();
    Note("key " + sequence.toString().toStdString());
    Key(key, modifiers);
  } else {
    m_bReached = action->isEnabled();
    Note("menu " + action->text().toStdString());
    action->trigger();
  }
}

// Now and then the hint's search is held at its start, for input to land in it.
void Monkey::Hint() {
  if (!m_pFrame->IsSearching() && Chance(kHoldChance)) m_pFrame->HoldHint();
  Fire(ID_MOVE_HINT, Qt::Key_H);
}

// The kept file of the last game, spoiled from outside between two events: junk the
// game must refuse, a FIFO or a folder in its place, or no file at all.
void Monkey::SpoilKeptFile() {
  const QString path = CLastGame::FilePath();
  QDir(path).removeRecursively();
  QFile::remove(path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  KeptFile& kept = m_pFrame->m_kept;
  switch (Uniform(0, 3)) {
    case 0: {
      Note("the kept file spoiled with junk");
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write("Tirsu game 1\nmoves 2 2\n") != 23)
        Fail("cannot spoil the kept file");
      kept = {KeptFile::Kind::kNoGame, {}, 0};
      break;
    }
    case 1:
      Note("a FIFO in the kept file's place");
      if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) Fail("cannot make a FIFO");
      kept = {KeptFile::Kind::kUnreadable, {}, 0};
      break;
    case 2:
      Note("a folder in the kept file's place");
      if (!QDir().mkpath(path)) Fail("cannot make a folder");
      kept = {KeptFile::Kind::kFolder, {}, 0};
      break;
    default:
      Note("the kept file removed");
      kept = {};
      break;
  }
}

// A row of the move list, chosen by a click on it or by a key in the list; the list
// goes to it once its own handling is over.
void Monkey::ChooseRow() {
  CMoveList* list = m_pFrame->MoveList();
  QTreeWidget* rows = list->Rows();
  if (!list->isVisible() || rows->topLevelItemCount() == 0) return;
  std::size_t target = 0;
  bool given = true;
  if (Chance(0.5)) {
    const int row = Uniform(0, rows->topLevelItemCount() - 1);
    QTreeWidgetItem* item = rows->topLevelItem(row);
    rows->scrollToItem(item);
    const QRect place = rows->visualItemRect(item);
    Note("click on row " + std::to_string(row) + " of the move list");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    target = static_cast<std::size_t>(row);
  } else {
    static constexpr Qt::Key kKeys[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                        Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
    rows->setFocus();
    Note("key " + QKeySequence(key).toString().toStdString() + " in the move list");
    const QTreeWidgetItem* before = rows->currentItem();
    QTest::keyClick(rows, key);
    // A key that leaves the current row where it is chooses nothing.
    given = rows->currentItem() != before;
    target = static_cast<std::size_t>(std::max(0, rows->indexOfTopLevelItem(rows->currentItem())));
  }
  m_nChosenRow = target;
  m_bRowGiven = given;
  m_pFrame->Announce(CMonkeyFrame::RecordCommand::kGoTo, {}, target);
  m_bReached = true;
  // Only the list's own queued calls: the idle step waits for the event loop.
  QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
}

QString Monkey::ChooseFile(CSavedGames::FileDialog dialog, const QString& folder,
                           const QString& name) {
  ++m_nChooserCalls;
  if (QApplication::activeModalWidget() != nullptr) Fail("a file dialog over another dialog");
  if (m_bFolderKnown && QDir(folder) != QDir(m_files.path()))
    Fail("the file dialog starts in " + folder.toStdString() + ", not in the last one used");
  if (Chance(0.1)) {
    Note("file dialog cancelled");
    return {};
  }
  if (dialog == CSavedGames::FileDialog::kSave) {
    // Every save into the monkey's folder succeeds, and its folder is remembered.
    m_bFolderKnown = true;
    const QString proposed =
        QStringLiteral("tirsu-%1.tirsu").arg(QDate::currentDate().toString(Qt::ISODate));
    if (name != proposed) Fail("the save dialog proposes " + name.toStdString());
    const QString path = m_files.filePath(QStringLiteral("game-%1.tirsu").arg(m_gameFiles.size()));
    const std::vector<std::int16_t>& moves = m_pFrame->Model().moves;
    m_pendingSaves.push_back({path, moves, GameBytes(moves, m_pFrame->GetGame().Depth())});
    Note("save as " + path.toStdString());
    return path;
  }
  // Mostly a game saved before, when there is one.
  std::vector<const GameFile*> saved;
  for (const GameFile& file : m_gameFiles) {
    if (file.reason == nullptr) saved.push_back(&file);
  }
  const GameFile& file =
      !saved.empty() && Chance(0.7)
          ? *saved[static_cast<std::size_t>(Uniform(0, static_cast<int>(saved.size()) - 1))]
          : m_gameFiles[static_cast<std::size_t>(
                Uniform(0, static_cast<int>(m_gameFiles.size()) - 1))];
  m_opening = file;
  // Only a game that opens makes its folder the one to start in.
  if (file.reason == nullptr) m_bFolderKnown = true;
  if (file.reason == nullptr) m_pFrame->Announce(CMonkeyFrame::RecordCommand::kOpen, file.moves);
  Note("open " + file.path.toStdString());
  return file.path;
}

// A save runs as soon as the window carries it out: by the end of the event its file
// holds the game as the monkey writes it.
void Monkey::CheckSavedFiles() {
  for (const PendingSave& save : m_pendingSaves) {
    QFile file(save.path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes != save.bytes) {
      Fail("the saved file " + save.path.toStdString() + " holds \"" + bytes.toStdString() +
           "\", not \"" + save.bytes.toStdString() + "\"");
      return;
    }
    m_gameFiles.push_back({save.path, save.moves, nullptr});
    ++m_counts["games saved"];
  }
  m_pendingSaves.clear();
}

// Lets the event loop run until nothing is left to do: the idle step, and the search it
// starts, waited for unless it is held. A held search is let go first.
void Monkey::RunLoop() {
  const bool released = m_pFrame->IsSearchHeld();
  m_pFrame->ReleaseSearch();
  const bool hold = Chance(kHoldChance);
  m_pFrame->HoldNextSearch(hold);
  Note(std::string("run the event loop") + (released ? ", the held search let go" : "") +
       (hold ? ", holding the next search" : ""));
  m_bInRunLoop = true;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  int quiet = 0;
  for (int round = 0; quiet < 2 && !m_bFailed; ++round) {
    bool busy = dispatcher->processEvents(QEventLoop::AllEvents);
    if (m_pFrame->IsSearching() && !m_pFrame->IsSearchHeld()) {
      QElapsedTimer clock;
      clock.start();
      QTimer wake;  // so that the wait looks at the clock now and then
      wake.start(20);
      // The search's move may bring on the next search, which may be held.
      const auto waiting = [this] { return m_pFrame->IsSearching() && !m_pFrame->IsSearchHeld(); };
      while (waiting() && clock.elapsed() < 60000)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
      if (waiting()) Fail("a search did not finish within a minute");
      busy = true;
    }
    quiet = busy ? 0 : quiet + 1;
    if (round > 2000) Fail("the event loop does not settle");
  }
  m_bInRunLoop = false;
  m_pFrame->HoldNextSearch(false);
  if (m_pFrame->IsSearchHeld()) ++m_counts["held searches"];
}

// --- The dialogs --------------------------------------------------------------------

bool Monkey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow() && !dialog->property("monkey").toBool()) {
      dialog->setProperty("monkey", true);
      // Answered once its own loop runs.
      QPointer<QDialog> guarded(dialog);
      QTimer::singleShot(0, dialog, [this, guarded] {
        if (guarded) OnDialog(guarded);
      });
    }
  }
  return false;
}

void Monkey::OnDialog(QDialog* dialog) {
  ++m_nDialogs;
  if (QApplication::activeModalWidget() != dialog)
    Fail("a dialog is open that is not the modal one");
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    AnswerMessageBox(box);
  } else if (auto* results = qobject_cast<CResultsDlg*>(dialog)) {
    AnswerResults(results);
  } else if (auto* level = qobject_cast<CLevelDlg*>(dialog)) {
    AnswerLevel(level);
  } else if (qobject_cast<CAboutDlg*>(dialog) != nullptr ||
             qobject_cast<CRulesDlg*>(dialog) != nullptr) {
    AnswerInformation(dialog);
  } else {
    Fail(std::string("an unexpected dialog: ") + dialog->metaObject()->className());
  }
  // After a failure the run ends; the dialog must not keep it waiting.
  if (dialog->isVisible()) dialog->reject();
}

void Monkey::AnswerMessageBox(QMessageBox* box) {
  ++m_counts["message boxes"];
  m_boxTexts.push_back(box->text());
  switch (Uniform(0, 3)) {
    case 0:
      box->button(QMessageBox::Ok)->click();
      break;
    case 1:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case 2:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    default:
      box->close();
      break;
  }
  if (box->isVisible()) Fail("the message box stayed open");
}

// Results: the table shows the games the monkey counted; cleared and confirmed, they
// are gone.
void Monkey::AnswerResults(CResultsDlg* dialog) {
  ++m_counts["results dialogs"];
  QTableWidget* table = dialog->Table();
  const auto& results = m_pFrame->m_results;
  int levels = 0;
  for (const auto& [depth, counts] : results) {
    if (counts[0] + counts[1] + counts[2] == 0) continue;
    const int row = levels++;
    bool same = row < table->rowCount() && table->item(row, 0) != nullptr &&
                table->item(row, 0)->text().startsWith(QString::number(depth));
    for (int i = 0; same && i < 3; ++i)
      same =
          table->item(row, i + 1) != nullptr &&
          table->item(row, i + 1)->text() == QString::number(counts[static_cast<std::size_t>(i)]);
    if (!same)
      Fail("the Results dialog does not show depth " + std::to_string(depth) + " as counted");
  }
  if (table->rowCount() != levels)
    Fail("the Results dialog shows " + std::to_string(table->rowCount()) + " levels");
  const bool clear = Chance(0.3);
  if (clear) {
    Note("Results: Clear");
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("clear"));
    if (button == nullptr) {
      Fail("the Results dialog has no Clear button");
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    if (table->rowCount() != 0) Fail("Clear left rows in the Results dialog");
  }
  const bool accept = Chance(0.5);
  Note(accept ? "Results: OK" : "Results: closed");
  if (accept) {
    dialog->accept();
  } else if (Chance(0.5)) {
    QTest::keyClick(dialog, Qt::Key_Escape);
  } else {
    dialog->close();
  }
  if (dialog->isVisible()) Fail("the Results dialog stayed open");
  if (clear && accept) m_pFrame->m_results.clear();
}

// About and Rules: the move in playback goes on under them, then they are closed.
void Monkey::AnswerInformation(QDialog* dialog) {
  ++m_counts[dialog->metaObject()->className()];
  Check("with a dialog open");
  const int ticks = Uniform(0, 4);
  for (int i = 0; i < ticks && !m_bFailed && Tick(); ++i) Check("after a tick under a dialog");
  auto* layout = static_cast<CLayoutDialog*>(dialog);
  auto* ok = qobject_cast<QPushButton*>(layout->GetDlgItem(IDOK));
  switch (Uniform(0, 3)) {
    case 0:
      if (ok != nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
      }
      [[fallthrough]];
    case 1:
      QTest::keyClick(dialog, Qt::Key_Return);
      break;
    case 2:
      QTest::keyClick(dialog, Qt::Key_Escape);
      break;
    default:
      dialog->close();
      break;
  }
  if (dialog->isVisible()) Fail(std::string(dialog->metaObject()->className()) + " stayed open");
}

QString Monkey::RandomEntry() {
  // Inside the event loop (the command waited for a search) or when the monkey brings
  // the depth down, only depths that search at once.
  const bool low = m_bInRunLoop || m_pFrame->GetGame().Depth() > kSearchDepthLimit;
  static const char* const kBad[] = {"0",
                                     "21",
                                     "99999999999",
                                     "-3",
                                     "abc",
                                     "12abc",
                                     "",
                                     " ",
                                     "4 4",
                                     "+",
                                     "++3",
                                     "0x5",
                                     "3.",
                                     "\xc2\xbd",
                                     "\xd9\xa3",
                                     "20000000000000000000000000000000005"};
  const int choice = Uniform(0, 99);
  if (choice < 45 || (low && choice < 70)) {
    QString number = QString::number(Uniform(1, kSearchDepthLimit));
    switch (Uniform(0, 5)) {
      case 0:
        return QStringLiteral("  ") + number + QStringLiteral(" ");
      case 1:
        return QStringLiteral("+") + number;
      case 2:
        return QStringLiteral("00") + number;
      default:
        return number;
    }
  }
  if (choice < 70) return QString::number(Uniform(kSearchDepthLimit + 1, 20));
  return QString::fromUtf8(kBad[Uniform(0, static_cast<int>(std::size(kBad)) - 1)]);
}

void Monkey::AnswerLevel(CLevelDlg* dialog) {
  ++m_counts["level dialogs"];
  Check("with the level dialog open");
  auto* field = qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_DEPTH));
  auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK));
  auto* cancel = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDCANCEL));
  if (field == nullptr || ok == nullptr || cancel == nullptr) {
    Fail("the level dialog lacks a control");
    dialog->reject();
    return;
  }
  const std::int16_t depth = m_pFrame->GetGame().Depth();
  if (field->text() !=
      QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(depth)))) {
    Fail("the level dialog opened with \"" + field->text().toStdString() + "\" at depth " +
         std::to_string(depth));
  }
  const bool low = m_bInRunLoop || depth > kSearchDepthLimit;
  for (int attempt = 0; dialog->isVisible() && !m_bFailed; ++attempt) {
    const int ticks = Uniform(0, 2);
    for (int i = 0; i < ticks && !m_bFailed && Tick(); ++i)
      Check("after a tick under the level dialog");

    const QString entry = RandomEntry();
    field->selectAll();
    const bool ascii =
        std::all_of(entry.begin(), entry.end(), [](QChar c) { return c.unicode() < 128; });
    if (entry.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else if (ascii) {
      QTest::keyClicks(field, entry);
    } else {
      field->insert(entry);  // pasted: QTest types ASCII only
    }
    const QString typed = field->text();
    int chosen = 0;
    const Entry reading = ReadEntry(typed, &chosen);
    // A large depth is tried only where the monkey will bring it down again.
    const bool accept = !(low && reading == Entry::kDepth && chosen > kSearchDepthLimit) &&
                        attempt < 4 && (Chance(0.75) || (low && depth > kSearchDepthLimit));
    Note("level dialog: \"" + typed.toStdString() + "\", " + (accept ? "OK" : "Cancel"));
    if (!accept) {
      switch (Uniform(0, 2)) {
        case 0:
          QTest::mouseClick(cancel, Qt::LeftButton);
          break;
        case 1:
          QTest::keyClick(field, Qt::Key_Escape);
          break;
        default:
          dialog->close();
          break;
      }
      if (dialog->isVisible()) Fail("the level dialog stayed open after Cancel");
      m_expectedDepth = depth;
      return;
    }
    const std::size_t boxes = m_boxTexts.size();
    if (Chance(0.5)) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      QTest::keyClick(field, Qt::Key_Return);
    }
    if (reading == Entry::kDepth) {
      if (dialog->isVisible() || m_boxTexts.size() != boxes)
        Fail("the level dialog refused \"" + typed.toStdString() + "\"");
      m_expectedDepth = chosen;
      return;
    }
    const QString message = reading == Entry::kNotANumber
                                ? QStringLiteral("Please enter a positive integer.")
                                : QStringLiteral("Please enter an integer between 1 and 20.");
    if (m_boxTexts.size() != boxes + 1 || m_boxTexts.back() != message) {
      Fail("the level dialog answered \"" + typed.toStdString() + "\" with " +
           std::to_string(m_boxTexts.size() - boxes) + " message boxes" +
           (m_boxTexts.size() > boxes ? ", the last \"" + m_boxTexts.back().toStdString() + "\""
                                      : ""));
    }
    if (!dialog->isVisible()) Fail("the level dialog closed on \"" + typed.toStdString() + "\"");
    if (field->selectedText() != field->text())
      Fail("a refused entry is not selected in its field");
    if (dialog->focusWidget() != field) Fail("the field lost the focus after a refused entry");
  }
}

// --- Checks -------------------------------------------------------------------------

void Monkey::Note(const std::string& text) {
  std::ostringstream line;
  line << '#' << m_nEvent << ' ' << text;
  m_recent.push_back(line.str());
  if (m_recent.size() > 25) m_recent.pop_front();
}

void Monkey::Fail(const std::string& text) {
  if (m_bFailed) return;
  m_bFailed = true;
  std::ostringstream report;
  report << "event " << m_nEvent << ": " << text
         << "\nstate: " << Describe(m_pFrame->CurrentFlags()) << "; "
         << Describe(m_pFrame->GetGame().ShownPosition()) << "; playing "
         << m_pFrame->GetGame().IsPlaybackRunning() << ", in hand "
         << m_pFrame->GetGame().PlaybackState().InHand() << ", lift "
         << m_pFrame->GetGame().PlaybackState().LiftPhase() << ", searching "
         << m_pFrame->IsSearching() << ", depth " << m_pFrame->GetGame().Depth()
         << "\nthe last events:";
  for (const std::string& line : m_recent) report << "\n  " << line;
  ADD_FAILURE() << report.str();
}

void Monkey::Check(const std::string& when) {
  if (m_bFailed) return;
  for (const std::string& fault : m_pFrame->m_faults) {
    Fail(when + ": " + fault);
    return;
  }
  const CMonkeyFrame& f = *m_pFrame;
  const bool playing = f.GetGame().IsPlaybackRunning();
  std::ostringstream problems;

  int seeds = f.GetGame().ShownPosition().stores[0] + f.GetGame().ShownPosition().stores[1] +
              (playing ? f.GetGame().PlaybackState().InHand() : 0);
  bool negative = f.GetGame().ShownPosition().stores[0] < 0 ||
                  f.GetGame().ShownPosition().stores[1] < 0 ||
                  (playing && f.GetGame().PlaybackState().InHand() < 0);
  for (const std::int16_t count : f.GetGame().ShownPosition().pits) {
    seeds += count;
    negative = negative || count < 0;
  }
  if (seeds != kSeedCount || negative)
    problems << " " << seeds << " seeds, " << (negative ? "some" : "none") << " negative;";

  const Flags flags = f.CurrentFlags();
  for (const std::int32_t flag :
       {flags.player, flags.computer, flags.autoPlay, flags.manual, flags.gameStart}) {
    if (flag != 0 && flag != 1) problems << " a flag holds " << flag << ";";
  }
  if (flags.autoPlay && flags.manual) problems << " Auto and Manual both on;";
  if (flags.player && flags.computer) problems << " both sides to move;";
  if (playing && (flags.player || flags.computer || flags.gameStart))
    problems << " a turn flag set in playback;";
  if (PlaybackTimers(nullptr) != (playing ? 1 : 0))
    problems << " " << PlaybackTimers(nullptr) << " playback timers;";
  const int blinkTimers = TimersAt(&m_pFrame->Hint(), CMonkeyFrame::kHandBlinkInterval, nullptr);
  if (TimersAt(m_pFrame, CMonkeyFrame::kHandBlinkInterval, nullptr) != 0 ||
      TimersAt(&m_pFrame->Hint(), CMonkeyFrame::kHandTimerInterval, nullptr) != 0)
    problems << " a timer on the wrong object;";
  if (blinkTimers != (f.Hint().IsBlinking() ? 1 : 0))
    problems << " " << blinkTimers << " blink timers;";
  if (f.Hint().IsBlinking() && (playing || f.IsSearching()))
    problems << " a blink in a move or search;";
  if (f.Hint().IsSearching() && (playing || !f.IsSearching())) problems << " a hint out of place;";
  const ModelRecord& model = f.Model();
  if (!std::equal(f.GetGame().Record().Moves().begin(), f.GetGame().Record().Moves().end(),
                  model.moves.begin(), model.moves.end()) ||
      f.GetGame().Record().CanRedo() != !model.undone.empty()) {
    problems << " the game's record is not the monkey's;";
  }
  if (f.GetGame().Depth() < 1 || f.GetGame().Depth() > 20)
    problems << " depth " << f.GetGame().Depth() << ";";
  if (f.GetGame().PressedPit() < -1 || f.GetGame().PressedPit() >= kPitCount)
    problems << " pressed pit " << f.GetGame().PressedPit() << ";";
  if (f.IsSearching() && playing) problems << " a search during a playback;";
  if (playing && (f.GetGame().PlaybackState().OriginPit() < 0 ||
                  f.GetGame().PlaybackState().OriginPit() >= kPitCount ||
                  f.GetGame().PlaybackState().SowPit() < 0 ||
                  f.GetGame().PlaybackState().SowPit() >= kPitCount)) {
    problems << " playback cursor " << f.GetGame().PlaybackState().OriginPit() << ","
             << f.GetGame().PlaybackState().SowPit() << ";";
  }
  if (!f.IsSearching()) {
    if (QGuiApplication::overrideCursor() != nullptr)
      problems << " the wait cursor without a search;";
    if (PaneShowsBlocks()) problems << " progress blocks without a search;";
  }
  const QSize surface = ClientSize();
  if (m_pFrame->View().Origin() != QPoint(surface.width() / 2, surface.height() / 2))
    problems << " the board is off centre;";
  if (!problems.str().empty()) {
    Fail(when + ":" + problems.str());
    return;
  }
  // The seeds in hand of a computer-played move show in its origin until the second
  // lift tick; otherwise the board shows the position.
  if (!playing || f.GetGame().PlaybackState().LiftPhase() == 0) CheckScreen();
}

// The marks the board must show: the hint's pit while its blink marks it, and with
// Show last move on, once no move plays out, the last move's pit and those it took.
CMarks::Marks Monkey::ExpectedMarks() const {
  CMarks::Marks marks;
  const std::vector<std::int16_t>& moves = m_pFrame->Model().moves;
  if (m_pFrame->Marks().IsShowingLastMove() && !m_pFrame->GetGame().IsPlaybackRunning() &&
      !moves.empty()) {
    marks[moves.back()] = CBoardView::PitMark::kPlayed;
    for (const std::int16_t pit : CapturedPits(moves)) marks[pit] = CBoardView::PitMark::kCaptured;
  }
  if (m_pFrame->Hint().PitShownMarked() >= 0)
    marks[m_pFrame->Hint().PitShownMarked()] = CBoardView::PitMark::kPlayed;
  return marks;
}

// The results the settings keep, against those the monkey counted.
void Monkey::CheckResults(const std::string& when) {
  const ResultsTable kept = ResultsTable::FromText(CSettingsPreferences::ReadResults());
  for (int depth = kMinDepth; depth <= kMaxDepth; ++depth) {
    const auto found = m_pFrame->m_results.find(depth);
    const std::array<int, 3> counted =
        found != m_pFrame->m_results.end() ? found->second : std::array<int, 3>{};
    const LevelResults& level = kept.At(static_cast<std::int16_t>(depth));
    if (level.won != counted[0] || level.lost != counted[1] || level.even != counted[2]) {
      Fail(when + ": the results kept at depth " + std::to_string(depth) + " are " +
           std::to_string(level.won) + "," + std::to_string(level.lost) + "," +
           std::to_string(level.even) + ", the monkey counted " + std::to_string(counted[0]) + "," +
           std::to_string(counted[1]) + "," + std::to_string(counted[2]));
      return;
    }
  }
}

bool Monkey::PaneShowsBlocks() const {
  CThinkingPane* pane = m_pFrame->StatusBar().ThinkingPane();
  if (pane == nullptr) return false;
  const QImage& surface = pane->Surface();
  const QRgb highlight = m_pFrame->View().HighlightColor().rgb();
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.pixel(x, y) == highlight) return true;
    }
  }
  return false;
}

// QImage's own comparison goes pixel by pixel; equal bytes are the common case.
bool SameBytes(const QImage& a, const QImage& b) {
  return a.format() == b.format() && a.size() == b.size() && a.bytesPerLine() == b.bytesPerLine() &&
         std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

void Monkey::CheckScreen() {
  const QImage& shown = m_pFrame->View().Surface();
  const Position& position = m_pFrame->GetGame().ShownPosition();
  const QImage& fresh = m_painted.Paint(position, shown.size(), ExpectedMarks());
  ++m_counts["screen checks"];
  if (SameBytes(shown, fresh) || shown == fresh) return;
  int differing = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != fresh.pixel(x, y)) {
        if (differing++ == 0) first = QPoint(x, y);
      }
    }
  }
  std::ostringstream text;
  text << "the window surface differs from a fresh paint of the position in " << differing
       << " pixels, the first at " << first.x() << "," << first.y() << " (pit "
       << ExpectedPitAt(first, shown.size()) << ")";
  Fail(text.str());
}

// Once the idle step has run, the menu and the toolbar show the game's state.
void Monkey::CheckCommandStates() {
  const CMonkeyFrame& f = *m_pFrame;
  std::ostringstream problems;
  const auto checked = [&f](int id) { return f.Commands().CommandAction(id)->isChecked(); };
  if (checked(ID_GAME_AUTO) != (f.GetGame().IsAuto() != 0)) problems << " Auto's check mark;";
  if (checked(ID_GAME_MANUAL) != (f.GetGame().IsManual() != 0)) problems << " Manual's check mark;";
  if (f.Commands().CommandAction(ID_GAME_PC_FIRST)->isEnabled() != (f.GetGame().IsGameStart() != 0))
    problems << " PC first's state;";
  const int depth = f.GetGame().Depth();
  const bool preset = depth == 4 || depth == 8 || depth == 12 || depth == 16;
  if (checked(ID_LEVEL_BEGINNER) != (depth == 4) || checked(ID_LEVEL_MEDIUM) != (depth == 8) ||
      checked(ID_LEVEL_EXPERT) != (depth == 12) || checked(ID_LEVEL_CHAMPION) != (depth == 16) ||
      checked(ID_LEVEL_CUSTOM) != !preset) {
    problems << " the level's check marks at depth " << depth << ";";
  }
  if (checked(ID_VIEW_TOOLBAR) != !m_pFrame->ToolBar().isHidden())
    problems << " Tool bar's check mark;";
  if (checked(ID_VIEW_STATUS_BAR) != !m_pFrame->StatusBar().isHidden())
    problems << " Status bar's check mark;";
  if (m_pFrame->View().Surface().size() != m_pFrame->ClientWidget()->size())
    problems << " the surface is not the client's size;";
  const auto enabled = [&f](int id) { return f.Commands().CommandAction(id)->isEnabled(); };
  const ModelRecord& model = f.Model();
  if (enabled(ID_MOVE_UNDO) != !model.moves.empty()) problems << " Undo's state;";
  if (enabled(ID_MOVE_REDO) != !model.undone.empty()) problems << " Redo's state;";
  const bool hint = f.GetGame().IsPlayerTurn() && !f.GetGame().IsAuto() &&
                    !f.GetGame().IsPlaybackRunning() && !f.IsSearching() &&
                    RowHasSeeds(f.GetGame().ShownPosition(), 0);
  if (enabled(ID_MOVE_HINT) != hint) problems << " Hint's state;";
  if (checked(ID_MOVE_QUICK) != f.IsQuickSowing()) problems << " Quick sowing's check mark;";
  if (!enabled(ID_GAME_OPEN) || !enabled(ID_GAME_SAVE)) problems << " Open or Save disabled;";
  if (enabled(ID_GAME_RESUME) != f.CanResume()) problems << " Resume last game's state;";
  if (!enabled(ID_GAME_RESULTS)) problems << " Results disabled;";
  if (checked(ID_VIEW_MOVE_LIST) != f.MoveList()->isVisible())
    problems << " Move list's check mark;";
  if (checked(ID_VIEW_LAST_MOVE) != f.Marks().IsShowingLastMove())
    problems << " Show last move's check mark;";
  if (!problems.str().empty()) Fail("after the idle step:" + problems.str());
}

// What an event handled at once must have done, judged from the state before it.
void Monkey::Expect(Kind kind, const Snapshot& before) {
  if (m_bFailed || kind == Kind::kQuit) return;  // Quit: another window from here on
  const Snapshot after = Take();
  const auto startedPits = [this] {
    std::vector<int> pits;
    for (const auto& move : m_pFrame->m_started) pits.push_back(move.pit);
    return pits;
  };
  const auto describePits = [](const std::vector<int>& pits) {
    std::ostringstream text;
    text << "{";
    for (const int pit : pits) text << ' ' << pit;
    text << " }";
    return text.str();
  };
  for (const auto& move : m_pFrame->m_started) {
    ++m_counts[move.source == CMonkeyFrame::Source::kSearch  ? "search moves"
               : move.source == CMonkeyFrame::Source::kClick ? "click moves"
                                                             : "key moves"];
    if (move.pit < 0) ++m_counts["searches without a move"];
  }
  m_counts["moves ended"] += after.finished - before.finished;
  m_counts["new games"] += after.newGames - before.newGames;

  if (after.finished != before.finished || kind == Kind::kResults) CheckResults("after the event");
  if (kind == Kind::kRunLoop) {
    if (!after.searching) CheckCommandStates();
    return;
  }
  if (kind == Kind::kTicks) {
    if (!m_pFrame->m_started.empty()) Fail("a tick started a move");
    return;
  }
  if (after.searches != before.searches) Fail("a search started outside the idle step");
  if (after.hints != before.hints) Fail("a hint was shown outside the event loop");

  if (kind == Kind::kUndo || kind == Kind::kRedo || kind == Kind::kOpen || kind == Kind::kResume ||
      kind == Kind::kChooseRow) {
    ExpectRecordCommand(kind, before, after);
    return;
  }
  if (kind == Kind::kSpoilKeptFile) return;
  // A hint gives way to any input that reaches the game.
  const bool reachesTheGame = kind == Kind::kKey || (kind == Kind::kPress && m_boardPress) ||
                              (kind == Kind::kRelease && m_boardRelease) ||
                              kind == Kind::kNewGame || kind == Kind::kAuto ||
                              kind == Kind::kManual || kind == Kind::kPreset ||
                              ((kind == Kind::kQuick || kind == Kind::kSave ||
                                kind == Kind::kMoveList || kind == Kind::kLastMove) &&
                               m_bReached);
  if ((before.hintSearching || before.blinking) && reachesTheGame) {
    ++m_counts["input during a hint"];
    if (after.hintSearching || after.blinking) Fail("the hint outlived the input");
  }
  if (kind == Kind::kHint) {
    ExpectHint(before, after);
    return;
  }

  const bool computerSearch = before.searching && !before.hintSearching;
  if (kind == Kind::kNewGame && before.playing) ++m_counts["new games in a playback"];
  if (kind == Kind::kNewGame && computerSearch) ++m_counts["new games during a search"];
  if (computerSearch) {
    // The search holds everything back but the board's painting.
    ++m_counts["input during a search"];
    m_bInputHeld = true;
    if (after.quick != before.quick || after.chooserCalls != before.chooserCalls ||
        after.listShown != before.listShown || after.lastMove != before.lastMove)
      Fail("a command was carried out during the search");
    if (!m_pFrame->m_started.empty() || after.flags != before.flags ||
        after.position != before.position || after.depth != before.depth || !after.searching ||
        m_nDialogs != 0 || after.toolbar != before.toolbar || after.statusBar != before.statusBar) {
      Fail("input was handled during the search");
    }
    return;
  }

  std::vector<int> expectedPits;
  Flags expectedFlags = before.flags;
  switch (kind) {
    case Kind::kKey:
      if (before.flags.player && before.position.pits[m_nKeyPit] > 0) expectedPits = {m_nKeyPit};
      break;
    case Kind::kPress:
      if (m_boardPress) {
        const int pit = ExpectedPitAt(*m_boardPress, ClientSize());
        if (after.pressedPit != pit) {
          Fail("a press at " + std::to_string(m_boardPress->x()) + "," +
               std::to_string(m_boardPress->y()) + " set the pressed pit " +
               std::to_string(after.pressedPit) + ", not " + std::to_string(pit));
        }
      }
      break;
    case Kind::kRelease:
      if (m_boardRelease) {
        const int pit = before.pressedPit;
        bool allowed = pit >= 0 && before.position.pits[pit] > 0 &&
                       ExpectedPitCell(pit, ClientSize()).contains(*m_boardRelease);
        if (pit >= 0) {
          allowed = allowed && (RowOf(pit) == 0 ? before.flags.player && !before.flags.autoPlay
                                                : before.flags.computer && before.flags.manual);
        }
        if (allowed) expectedPits = {pit};
      }
      break;
    case Kind::kSpace:
    case Kind::kPcFirst:
      if (before.flags.gameStart) {
        expectedFlags.player = 0;
        expectedFlags.computer = 1;
      }
      break;
    case Kind::kNewGame:
      expectedFlags = Flags{1, 0, 0, before.flags.manual, 1};
      if (after.position != InitialPosition() || after.playing ||
          after.newGames != before.newGames + 1 || m_pFrame->m_lastText != "New game" ||
          after.originPit != before.originPit || after.sowPit != before.sowPit ||
          after.inHand != before.inHand || after.liftPhase != before.liftPhase ||
          after.depth != before.depth || after.lastScore != before.lastScore) {
        Fail("New game did not set up the game as it should");
      }
      break;
    case Kind::kAuto:
      expectedFlags.autoPlay = 1 - before.flags.autoPlay;
      expectedFlags.manual = 0;
      break;
    case Kind::kManual:
      expectedFlags.manual = 1 - before.flags.manual;
      expectedFlags.autoPlay = 0;
      break;
    case Kind::kPreset:
      if (m_presetDepth && after.depth != *m_presetDepth)
        Fail("the level is " + std::to_string(after.depth));
      break;
    case Kind::kCustom:
      if (m_nDialogs == 0 || !m_expectedDepth) {
        Fail("the level dialog did not run");
      } else if (after.depth != *m_expectedDepth) {
        Fail("the level dialog left depth " + std::to_string(after.depth) + ", not " +
             std::to_string(*m_expectedDepth));
      }
      break;
    case Kind::kAbout:
    case Kind::kRules:
      if (m_nDialogs != 1) Fail(std::to_string(m_nDialogs) + " dialogs ran for About or Rules");
      break;
    case Kind::kBar: {
      const bool toolbar = m_nCommand == ID_VIEW_TOOLBAR;
      if ((toolbar ? after.toolbar == before.toolbar : after.statusBar == before.statusBar) ||
          (toolbar ? after.statusBar != before.statusBar : after.toolbar != before.toolbar)) {
        Fail("the bar did not toggle");
      }
      break;
    }
    case Kind::kResize: {
      const QSize expected = m_requestedSize.expandedTo(m_pFrame->minimumSize());
      if (m_requestedSize.isValid() && !m_pFrame->isMaximized() && m_pFrame->size() != expected) {
        Fail("the window is " + std::to_string(m_pFrame->width()) + "x" +
             std::to_string(m_pFrame->height()) + ", not " + std::to_string(expected.width()) +
             "x" + std::to_string(expected.height()));
      }
      if (ClientSize() != m_pFrame->ClientWidget()->size())
        Fail("the board was not repainted for the new size");
      break;
    }
    case Kind::kQuick:
      if (m_bReached && after.quick == before.quick) Fail("Quick sowing did not toggle");
      if (!m_bReached && after.quick != before.quick) Fail("a greyed Quick sowing toggled");
      if (CSettingsPreferences::ReadQuickSowing() != after.quick)
        Fail("quick sowing is not kept in the settings");
      break;
    case Kind::kMoveList: {
      if (after.listShown == before.listShown)
        Fail("Move list did not toggle: window " + std::to_string(before.window.width()) + "x" +
             std::to_string(before.window.height()) + " to " +
             std::to_string(after.window.width()) + "x" + std::to_string(after.window.height()) +
             (m_bReached ? "" : ", not reached"));
      if (CSettingsPreferences::ReadMoveList() != after.listShown)
        Fail("the move list is not kept in the settings");
      const int width = m_pFrame->MoveList()->width() * (after.listShown ? 1 : -1);
      // The window grows or shrinks by the panel, never below its smallest size: a window
      // restored to a size below it (as this platform does after a maximize) comes up to
      // it, and the board takes the rest.
      const QSize wanted = before.window + QSize(width, 0);
      const QSize window = wanted.expandedTo(m_pFrame->minimumSize());
      if (!m_pFrame->isMaximized() &&
          (after.window != window || (window == wanted && after.surface != before.surface)))
        Fail("the window is " + std::to_string(after.window.width()) + " wide, the board " +
             std::to_string(after.surface.width()) + ", after the move list was toggled at " +
             std::to_string(before.window.width()) + " and " +
             std::to_string(before.surface.width()));
      break;
    }
    case Kind::kLastMove:
      if (after.lastMove == before.lastMove) Fail("Show last move did not toggle");
      if (CSettingsPreferences::ReadShowLastMove() != after.lastMove)
        Fail("Show last move is not kept in the settings");
      break;
    case Kind::kResults:
      if (m_nDialogs != 1) Fail(std::to_string(m_nDialogs) + " dialogs ran for Results");
      break;
    case Kind::kResume:
    case Kind::kChooseRow:
    case Kind::kSpoilKeptFile:
      break;
    case Kind::kSave:
      if (after.chooserCalls != before.chooserCalls + (m_bReached ? 1 : 0))
        Fail("Save game asked for " + std::to_string(after.chooserCalls - before.chooserCalls) +
             " files");
      if (after.record.moves != before.record.moves || after.position != before.position)
        Fail("Save game changed the game");
      break;
    case Kind::kTicks:
    case Kind::kRunLoop:
    case Kind::kQuit:
    case Kind::kUndo:
    case Kind::kRedo:
    case Kind::kHint:
    case Kind::kOpen:
      break;
  }
  // A press or release on the toolbar carries out its command like a click.
  const bool mouseOnToolbar =
      (kind == Kind::kPress || kind == Kind::kRelease) && !m_boardPress && !m_boardRelease;
  if (mouseOnToolbar) return;
  if (startedPits() != expectedPits) {
    Fail("the event started the moves " + describePits(startedPits()) + ", the rules give " +
         describePits(expectedPits));
    return;
  }
  // A move started clears the turn flags; the other flags stay.
  if (!expectedPits.empty()) {
    expectedFlags.player = 0;
    expectedFlags.computer = 0;
    expectedFlags.gameStart = 0;
  }
  // A move that ended under a dialog has handed the turn on, as judged at its end.
  if (after.finished != before.finished) return;
  if (after.flags != expectedFlags) {
    Fail("the flags are " + Describe(after.flags) + ", the rules give " + Describe(expectedFlags));
  }
}

// Undo, Redo and Open game: carried out at once, also during the computer's search,
// which they abandon. The repaint they bring is judged by the window as it happens
// (CMonkeyFrame::JudgeRecordRepaint); here what the event as a whole did.
void Monkey::ExpectRecordCommand(Kind kind, const Snapshot& before, const Snapshot& after) {
  const bool computerSearch = before.searching && !before.hintSearching;
  const char* name = kind == Kind::kUndo        ? "Undo"
                     : kind == Kind::kRedo      ? "Redo"
                     : kind == Kind::kResume    ? "Resume last game"
                     : kind == Kind::kChooseRow ? "A row of the move list"
                                                : "Open game";
  if (m_bReached && (after.hintSearching || after.blinking))
    Fail("the hint outlived " + std::string(name));
  if (!m_pFrame->m_started.empty()) Fail(std::string(name) + " started a move");
  // The input the search held back went first; its effects are the checks' to judge.
  if (computerSearch && m_bInputHeld) return;
  const bool enabled =
      kind == Kind::kUndo     ? !before.record.moves.empty()
      : kind == Kind::kRedo   ? !before.record.undone.empty()
      : kind == Kind::kResume ? m_bResumable
      : kind == Kind::kChooseRow
          ? m_bRowGiven && (m_nChosenRow != before.record.moves.size() || before.playing)
          : true;
  const bool repainted = after.recordRepaints != before.recordRepaints;
  const bool unchanged = after.position == before.position && after.flags == before.flags &&
                         after.record.moves == before.record.moves && !repainted;
  if (!m_bReached || !enabled) {
    if (!unchanged) Fail(std::string(name) + " was carried out when greyed");
    if (!m_bReached && after.searching != before.searching)
      Fail(std::string("a greyed ") + name + " changed the search");
    return;
  }
  if (after.searching) Fail(std::string(name) + " left a search running");
  if (kind == Kind::kResume) {
    const KeptFile& kept = m_pFrame->m_kept;
    if (kept.kind != KeptFile::Kind::kGame) {
      ++m_counts["kept files refused"];
      const QString reason =
          kept.kind == KeptFile::Kind::kNoGame
              ? QStringLiteral("Line 2, move 2: pit 2 (your pit 3) is not on the side to move.")
          : kept.kind == KeptFile::Kind::kFolder ? QStringLiteral("This is a folder, not a file.")
          : kept.kind == KeptFile::Kind::kMissing
              ? QStringLiteral("The file does not exist.")
              : QStringLiteral("This is a device or a pipe, not an ordinary file.");
      const QString expected =
          QStringLiteral("The last game cannot be resumed from \u201C%1\u201D.\n%2")
              .arg(CLastGame::FilePath(), reason);
      if (m_boxTexts.size() != 1 || m_boxTexts.front() != expected) {
        Fail(
            "a refused kept file gave " + std::to_string(m_boxTexts.size()) + " message boxes" +
            (m_boxTexts.empty() ? "" : ", the first \"" + m_boxTexts.front().toStdString() + "\""));
      }
      if (!unchanged || after.playing != before.playing || after.inHand != before.inHand)
        Fail("a refused kept file changed the game");
      return;
    }
    ++m_counts["games resumed"];
  } else if (kind == Kind::kChooseRow) {
    ++m_counts["rows chosen"];
  } else if (kind == Kind::kOpen) {
    if (after.chooserCalls != before.chooserCalls + 1) Fail("Open game asked for no file");
    if (!m_opening) {  // cancelled
      if (!unchanged) Fail("a cancelled Open game changed the game");
      return;
    }
    if (m_opening->reason != nullptr) {
      ++m_counts["files refused"];
      const QString expected =
          QStringLiteral("The game \u201C%1\u201D cannot be opened.\n%2")
              .arg(QFileInfo(m_opening->path).fileName(), QString::fromUtf8(m_opening->reason));
      if (m_boxTexts.size() != 1 || m_boxTexts.front() != expected) {
        Fail(
            "a refused file gave " + std::to_string(m_boxTexts.size()) + " message boxes" +
            (m_boxTexts.empty() ? "" : ", the first \"" + m_boxTexts.front().toStdString() + "\""));
      }
      if (!unchanged || after.playing != before.playing || after.inHand != before.inHand)
        Fail("a refused file changed the game");
      return;
    }
    ++m_counts["games opened"];
  } else {
    ++m_counts[kind == Kind::kUndo ? "undos" : "redos"];
  }
  if (!m_boxTexts.empty()) Fail(std::string(name) + " showed a message box");
  if (!repainted) {
    Fail(std::string(name) + " did not repaint the board");
    return;
  }
  const std::string text = after.record.Text(after.flags.manual != 0);
  if (m_pFrame->m_lastText != text)
    Fail(std::string(name) + " showed \"" + m_pFrame->m_lastText + "\", not \"" + text + "\"");
  if (after.playing) Fail(std::string(name) + " left a playback running");
}

// Hint: from the Player's turn by hand, its search starts and nothing else changes;
// otherwise, or greyed, nothing happens at all.
void Monkey::ExpectHint(const Snapshot& before, const Snapshot& after) {
  const bool can = before.flags.player && !before.flags.autoPlay && !before.playing &&
                   !before.searching && RowHasSeeds(before.position, 0);
  if (!m_pFrame->m_started.empty() || after.flags != before.flags ||
      after.position != before.position || after.record.moves != before.record.moves) {
    Fail("Hint changed the game");
  }
  if (m_bReached && can) {
    ++m_counts["hints asked"];
    if (!after.hintSearching) Fail("Hint did not start its search");
    if (after.blinking) Fail("an old blink goes on under a new hint");
  } else if (after.searching != before.searching || after.hintSearching != before.hintSearching ||
             (!m_bReached && after.blinking != before.blinking)) {
    Fail("a greyed Hint changed the search or the blink");
  }
}

std::string Monkey::Summary() const {
  std::map<std::string, long long> counts = m_counts;
  std::map<std::string, int> ends = m_endsOfClosedWindows;
  if (m_pFrame != nullptr) {
    for (const auto& [text, count] : m_pFrame->m_gameEnds) ends[text] += count;
  }
  for (const auto& [text, count] : ends) counts["games ended with \"" + text + "\""] = count;
  std::ostringstream out;
  bool first = true;
  for (const auto& [what, count] : counts) {
    out << (first ? "" : ", ") << what << " " << count;
    first = false;
  }
  return out.str();
}

// The offscreen platform says at every new window and size limit that it cannot pass
// size hints on; tens of those would bury a failure's report.
QtMessageHandler g_previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QStringLiteral("This plugin does not support propagateSizeHints()")) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

TEST(MonkeyTest, RandomEventsKeepTheGameAndTheBoardSound) {
  g_previousHandler = qInstallMessageHandler(QuietHandler);
  const auto seed = static_cast<std::uint64_t>(
      EnvNumber("TIRSU_MONKEY_SEED", static_cast<long long>(kDefaultSeed)));
  const long long events = EnvNumber("TIRSU_MONKEY_EVENTS", kDefaultEvents);
  std::cout << "monkey: seed " << seed << ", " << events
            << " events (TIRSU_MONKEY_SEED, TIRSU_MONKEY_EVENTS)" << std::endl;

  QElapsedTimer clock;
  clock.start();
  Monkey monkey(seed);
  monkey.Run(events);
  std::cout << "monkey: " << events << " events in " << clock.elapsed() << " ms; "
            << monkey.Summary() << std::endl;
  App().DestroyMainFrame();
  qInstallMessageHandler(g_previousHandler);
}

}  // namespace
}  // namespace tirsu::test
