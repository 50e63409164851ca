// The board's zoom in the window, on the offscreen screens of two_screens.json (1600 x
// 1200, of ratios 1 and 2): the View menu's items with their keys, the window sized
// for the zoom, clicks on the zoomed cells, the zoom and the fit over a restart, the
// board fitted between the bars, full screen and back.

#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>

#include <optional>

#include "engine/position.h"
#include "res/resource_ids.h"
#include "shell/marks.h"
#include "view/board_view.h"
#include "view/board_zoom.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

void StorePreference(const char* name, const QVariant& value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  settings.setValue(QString::fromLatin1(name), value);
  settings.sync();
}

QVariant StoredPreference(const char* name) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  return settings.value(QString::fromLatin1(name));
}

double ShownZoom() { return Frame().View().Scale().Zoom(); }

// Waits until the window's frame has `size` and the board has been laid out for it.
::testing::AssertionResult FrameBecomes(CMainFrame& frame, const QSize& size) {
  const bool done = WaitFor(
      [&frame, size] {
        return frame.frameGeometry().size() == size &&
               frame.View().WidgetSize() == frame.ClientWidget()->size();
      },
      5000);
  if (done) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the window is " << frame.frameGeometry().width() << " x "
         << frame.frameGeometry().height() << ", not " << size.width() << " x " << size.height();
}

// The board on show against a fresh painting of the position at the window's zoom,
// with `marks` drawn on it.
::testing::AssertionResult ShowsAFreshPaintAtItsZoom(CMainFrame& frame,
                                                     const CMarks::Marks& marks = {}) {
  const CBoardView& shown = frame.View();
  if (shown.WidgetSize() != frame.ClientWidget()->size())
    return ::testing::AssertionFailure() << "the board is laid out for another size";
  CBoardView fresh;
  const Position& position = frame.GetGame().ShownPosition();
  fresh.Resize(frame.ClientWidget()->size(), position, frame.ClientWidget()->devicePixelRatio(),
               frame.BoardZoom().Placement());
  for (const auto& [pit, mark] : marks) fresh.DrawPitMark(pit, position.pits[pit], mark);
  if (fresh.Surface() != shown.Surface())
    return ::testing::AssertionFailure() << "the board is not a fresh paint at its zoom";
  return ::testing::AssertionSuccess();
}

class WindowZoomTest : public WindowTest {
 protected:
  // The window on the screen of ratio 1, its board laid out for its size.
  static CRecordingFrame& OpenOnOrdinaryScreen() {
    CRecordingFrame& frame = OpenWindow();
    QScreen* ordinary = ScreenNamed("ordinary");
    EXPECT_NE(ordinary, nullptr);
    if (ordinary != nullptr) frame.move(ordinary->geometry().topLeft() + QPoint(20, 20));
    EXPECT_TRUE(WaitFor([&frame, ordinary] {
      return frame.screen() == ordinary && frame.View().Scale().SurfacePerWidget() == 1 &&
             frame.View().WidgetSize() == frame.ClientWidget()->size();
    }));
    return frame;
  }
};

TEST_F(WindowZoomTest, TheViewMenuZoomsTheBoardStepByStepWithItsKeys) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  const auto text = [&frame](int id) { return frame.Commands().CommandAction(id)->text(); };
  EXPECT_EQ(text(ID_VIEW_ZOOM_IN), QStringLiteral("Zoom &in\tCtrl++"));
  EXPECT_EQ(text(ID_VIEW_ZOOM_OUT), QStringLiteral("Zoom &out\tCtrl+-"));
  EXPECT_EQ(text(ID_VIEW_ACTUAL_SIZE), QStringLiteral("&Actual size\tCtrl+0"));
  EXPECT_EQ(text(ID_VIEW_FIT_BOARD), QStringLiteral("&Fit board to window"));
  EXPECT_EQ(text(ID_VIEW_FULL_SCREEN), QStringLiteral("F&ull screen\tF11"));
  frame.Commands().OnMenuSelect(ID_VIEW_ZOOM_IN, 0);
  EXPECT_EQ(Status(), QStringLiteral("Show the board larger"));

  // At 100 %: the window as ever, Actual size has nothing to do.
  EXPECT_EQ(frame.frameGeometry().size(), CMainFrame::kFrameSize);
  EXPECT_EQ(frame.minimumSize() + (frame.frameGeometry().size() - frame.size()),
            CMainFrame::kFrameSize);
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_VIEW_ACTUAL_SIZE)->isEnabled());

  const struct {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    int percent;
  } presses[] = {
      {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 125},
      {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 150},
      {"Ctrl and the keypad's +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
      {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 200},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 175},
      {"Ctrl and the keypad's -", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 150},
      {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 100},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 75},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 50},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.key);
    Key(press.code, press.modifiers);
    EXPECT_EQ(frame.BoardZoom().ChosenPercent(), press.percent);
    const QSize size = FrameSizeAt(press.percent / 100.0, CMainFrame::kFrameSize);
    ASSERT_TRUE(FrameBecomes(frame, size));
    EXPECT_DOUBLE_EQ(ShownZoom(), press.percent / 100.0);
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
    // Below 100 % the window may be made as small as the board needs.
    const QSize smallest = press.percent < 100 ? size : CMainFrame::kFrameSize;
    EXPECT_EQ(frame.minimumSize() + (frame.frameGeometry().size() - frame.size()), smallest);
  }

  // At 50 % there is no step further down; at 400 % none further up.
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_VIEW_ZOOM_OUT)->isEnabled());
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 50);
  for (int i = 0; i < 12; ++i) frame.OnCommand(ID_VIEW_ZOOM_IN);
  EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 400);
  EXPECT_FALSE(frame.Commands().CommandAction(ID_VIEW_ZOOM_IN)->isEnabled());
  EXPECT_TRUE(frame.Commands().CommandAction(ID_VIEW_ZOOM_OUT)->isEnabled());
  // 400 % asks for more than the screen: the window takes the screen's area.
  ASSERT_TRUE(FrameBecomes(frame, frame.screen()->availableGeometry().size()));
  EXPECT_TRUE(frame.screen()->availableGeometry().contains(frame.frameGeometry()));
  EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
}

// A press and a release over the same pit, as it is drawn at the zoom, play it; over two
// pits, nothing.
TEST_F(WindowZoomTest, AClickPlaysThePitUnderThePointerAtEveryZoom) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  for (const int percent : {50, 75, 150, 200, 300}) {
    SCOPED_TRACE(testing::Message() << percent << " %");
    while (frame.BoardZoom().ChosenPercent() != percent) {
      frame.OnCommand(frame.BoardZoom().ChosenPercent() < percent ? ID_VIEW_ZOOM_IN
                                                                  : ID_VIEW_ZOOM_OUT);
    }
    ASSERT_TRUE(WaitFor([&frame] {
      return frame.View().WidgetSize() == frame.ClientWidget()->size() &&
             !frame.GetGame().IsPlaybackRunning();
    }));
    frame.OnCommand(ID_GAME_NEW);
    ASSERT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    const CBoardView& view = frame.View();
    // Widget and surface pixels are one on this screen.
    ASSERT_EQ(view.Scale().SurfacePerWidget(), 1.0);
    const QRect pit2 = view.SurfaceRect(view.PitCell(2));
    const QRect pit3 = view.SurfaceRect(view.PitCell(3));

    Press(pit2.topLeft() + QPoint(1, 2));
    Release(pit3.topLeft() + QPoint(1, 2));
    Idle(20);
    EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());

    // Just inside the drawn cell's far corner, where the press of 100 % would miss.
    Press(pit2.bottomRight() - QPoint(1, 1));
    Release(pit2.topLeft() + QPoint(pit2.width() / 2, 1));
    ASSERT_TRUE(WaitFor([&frame] { return !frame.GetGame().Record().Moves().empty(); }, 2000));
    EXPECT_EQ(frame.GetGame().Record().Moves().front(), 2);
    ASSERT_TRUE(WaitFor([&frame] {
      return frame.GetGame().Record().Moves().size() == 2 && !frame.GetGame().IsPlaybackRunning();
    }));
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
  }
}

TEST_F(WindowZoomTest, TheZoomAndTheFitSurviveARestartAndAStrangeValueGivesAValidZoom) {
  {
    CRecordingFrame& frame = OpenOnOrdinaryScreen();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 150);
    App().DestroyMainFrame();
  }
  EXPECT_EQ(StoredPreference(CSettingsPreferences::kZoomName).toInt(), 150);
  {
    CRecordingFrame& frame = OpenOnOrdinaryScreen();
    EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 150);
    EXPECT_FALSE(frame.BoardZoom().IsFitting());
    EXPECT_TRUE(FrameBecomes(frame, FrameSizeAt(1.5, CMainFrame::kFrameSize)));
    EXPECT_DOUBLE_EQ(ShownZoom(), 1.5);
    frame.OnCommand(ID_VIEW_FIT_BOARD);
    EXPECT_TRUE(frame.BoardZoom().IsFitting());
    App().DestroyMainFrame();
  }
  EXPECT_EQ(StoredPreference(CSettingsPreferences::kFitBoardName).toString(),
            QStringLiteral("true"));
  {
    CRecordingFrame& frame = OpenOnOrdinaryScreen();
    EXPECT_TRUE(frame.BoardZoom().IsFitting());
    EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 150);
    // Fitted, the window opens at its size of 100 % and the board fills it.
    EXPECT_TRUE(FrameBecomes(frame, CMainFrame::kFrameSize));
    EXPECT_DOUBLE_EQ(ShownZoom(), FitZoom(frame.BoardZoom().BoardArea().size()));
    // The fit turned off gives back the zoom chosen before, and its window.
    frame.OnCommand(ID_VIEW_FIT_BOARD);
    EXPECT_TRUE(FrameBecomes(frame, FrameSizeAt(1.5, CMainFrame::kFrameSize)));
    EXPECT_DOUBLE_EQ(ShownZoom(), 1.5);
    App().DestroyMainFrame();
  }

  const struct {
    const char* zoom;
    const char* fit;
    int percent;
    bool fitting;
  } strange[] = {
      {"abc", "maybe", 100, false}, {"9999", "1", 400, false},       {"-20", "TRUE", 50, false},
      {"137", "true", 125, true},   {"  200 ", "false", 200, false}, {"nan", "", 100, false},
  };
  for (const auto& s : strange) {
    SCOPED_TRACE(testing::Message() << "zoom=" << s.zoom << " fitBoard=" << s.fit);
    StorePreference(CSettingsPreferences::kZoomName, QString::fromLatin1(s.zoom));
    StorePreference(CSettingsPreferences::kFitBoardName, QString::fromLatin1(s.fit));
    CRecordingFrame& frame = OpenOnOrdinaryScreen();
    EXPECT_EQ(frame.BoardZoom().ChosenPercent(), s.percent);
    EXPECT_EQ(frame.BoardZoom().IsFitting(), s.fitting);
    if (!s.fitting) {
      // Within the screen.
      EXPECT_TRUE(FrameBecomes(frame, FrameSizeAt(s.percent / 100.0, CMainFrame::kFrameSize)
                                          .boundedTo(frame.screen()->availableGeometry().size())));
    }
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
    App().DestroyMainFrame();
  }
}

// The board's surface pixels in widget pixels, on a screen of ratio 1.
QRect DrawnBoard(const CBoardView& view) {
  return view.SurfaceRect(
      QRect(view.Origin() - QPoint(kBoardSize.width() / 2, kBoardSize.height() / 2), kBoardSize));
}

// Resizes the window as a user does and waits until the board has followed.
void ResizeTo(CMainFrame& frame, const QSize& size) {
  frame.resize(size);
  EXPECT_TRUE(WaitFor(
      [&frame, size] {
        return frame.size() == size && frame.View().WidgetSize() == frame.ClientWidget()->size();
      },
      5000));
}

// Fitted, the board is as large as the area between the bars lets it be, centred there,
// and follows the window's size and the bars; zooming from there takes the next step.
TEST_F(WindowZoomTest, AFittedBoardFillsTheClientAreaBetweenTheBars) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  frame.OnCommand(ID_VIEW_FIT_BOARD);
  frame.UpdateCommandUI();
  EXPECT_TRUE(frame.Commands().CommandAction(ID_VIEW_FIT_BOARD)->isChecked());
  // The window keeps its size; it may now be made as small as 50 % wants.
  EXPECT_EQ(frame.frameGeometry().size(), CMainFrame::kFrameSize);
  EXPECT_EQ(frame.minimumSize() + (frame.frameGeometry().size() - frame.size()),
            FrameSizeAt(0.5, CMainFrame::kFrameSize));

  const auto expectFilled = [&frame](const char* when) {
    SCOPED_TRACE(when);
    const QRect area = frame.BoardZoom().BoardArea();
    const QRect board = DrawnBoard(frame.View());
    EXPECT_TRUE(area.contains(board)) << "the board reaches under a bar";
    // Up to a pixel a cell short of the area, and a pixel spare at its edges.
    EXPECT_TRUE(board.width() >= area.width() - 2 - kRowLength ||
                board.height() >= area.height() - 2 - kBoardRows)
        << "board " << board.width() << " x " << board.height() << " in " << area.width() << " x "
        << area.height();
    EXPECT_LE(std::abs((board.left() - area.left()) - (area.right() - board.right())), 2);
    EXPECT_LE(std::abs((board.top() - area.top()) - (area.bottom() - board.bottom())), 2);
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
  };
  expectFilled("at the window's first size");
  EXPECT_GT(ShownZoom(), 1.0);

  ResizeTo(frame, QSize(1500, 900));
  expectFilled("in a larger window");
  const double large = ShownZoom();
  EXPECT_GT(large, 2.0);

  frame.OnCommand(ID_VIEW_TOOLBAR);
  expectFilled("without the toolbar");
  frame.OnCommand(ID_VIEW_STATUS_BAR);
  expectFilled("without either bar");
  EXPECT_GT(ShownZoom(), large);
  frame.OnCommand(ID_VIEW_TOOLBAR);
  frame.OnCommand(ID_VIEW_STATUS_BAR);
  EXPECT_DOUBLE_EQ(ShownZoom(), large);

  ResizeTo(frame, QSize(500, 400));
  expectFilled("in a window smaller than at 100 %");
  EXPECT_LT(ShownZoom(), 1.0);

  // Zooming in from a fitted zoom takes the next step above it and leaves the fit.
  ResizeTo(frame, QSize(1000, 800));
  const double fitted = ShownZoom();
  const std::optional<int> next = ZoomInStep(fitted);
  ASSERT_TRUE(next.has_value());
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_FALSE(frame.BoardZoom().IsFitting());
  EXPECT_EQ(frame.BoardZoom().ChosenPercent(), *next);
  EXPECT_TRUE(FrameBecomes(frame, FrameSizeAt(*next / 100.0, CMainFrame::kFrameSize)));
}

// F11 shows the window on the whole screen and back as it was; a zoom changed meanwhile
// leaves the window's size alone. Esc quits, full screen or not.
TEST_F(WindowZoomTest, FullScreenAndBackAndEscapeStillQuits) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  const QRect before = frame.geometry();
  Key(Qt::Key_F11);
  ASSERT_TRUE(WaitFor([&frame] { return frame.isFullScreen(); }, 5000));
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.frameGeometry().size() == frame.screen()->geometry().size(); },
      5000));
  frame.UpdateCommandUI();
  EXPECT_TRUE(frame.Commands().CommandAction(ID_VIEW_FULL_SCREEN)->isChecked());

  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(frame.BoardZoom().ChosenPercent(), 125);
  Idle(100);
  EXPECT_TRUE(frame.isFullScreen());
  EXPECT_EQ(frame.frameGeometry().size(), frame.screen()->geometry().size());
  ASSERT_TRUE(
      WaitFor([&frame] { return frame.View().WidgetSize() == frame.ClientWidget()->size(); }));
  EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));

  Key(Qt::Key_F11);
  ASSERT_TRUE(WaitFor([&frame] { return !frame.isFullScreen(); }, 5000));
  ASSERT_TRUE(WaitFor([&frame, before] { return frame.geometry() == before; }, 5000));
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_VIEW_FULL_SCREEN)->isChecked());

  Key(Qt::Key_F11);
  ASSERT_TRUE(WaitFor([&frame] { return frame.isFullScreen(); }, 5000));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(frame.isVisible());
}

// A maximised window keeps its size when the zoom changes.
TEST_F(WindowZoomTest, AMaximisedWindowKeepsItsSizeAtAnyZoom) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  frame.showMaximized();
  ASSERT_TRUE(WaitFor(
      [&frame] {
        return frame.isMaximized() &&
               frame.frameGeometry().size() == frame.screen()->availableGeometry().size();
      },
      5000));
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.View().WidgetSize() == frame.ClientWidget()->size(); }, 5000));
  const QSize maximised = frame.frameGeometry().size();
  for (const int id : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_IN, ID_VIEW_ACTUAL_SIZE, ID_VIEW_ZOOM_OUT}) {
    frame.OnCommand(id);
    Idle(50);
    EXPECT_EQ(frame.frameGeometry().size(), maximised);
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
  }
}

// On the screen of ratio 2, 150 % is three pixels to the logical one each way: the
// pictures in exact blocks of 3 x 3, presented pixel for pixel.
TEST_F(WindowZoomTest, OnADenseScreenAZoomOfOneAndAHalfIsWhole) {
  QScreen* dense = ScreenNamed("dense");
  ASSERT_NE(dense, nullptr);
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  frame.move(dense->geometry().topLeft() + QPoint(50, 50));
  ASSERT_TRUE(WaitFor([&frame] { return frame.View().PixelRatio() == 2; }, 5000));
  Key(Qt::Key_Plus, Qt::ControlModifier);
  Key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor(
      [&frame] {
        return frame.View().PixelRatio() == 3 &&
               frame.View().WidgetSize() == frame.ClientWidget()->size();
      },
      5000));
  EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame));
  const QImage presented =
      frame.ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& surface = frame.View().Surface();
  ASSERT_EQ(presented.size(), frame.ClientWidget()->size() * 2);
  const QRect board = frame.View().SurfaceRect(frame.View().PitCell(3));
  EXPECT_TRUE(presented.copy(board) == surface.copy(board))
      << "the board is not presented as drawn";
  frame.move(ScreenNamed("ordinary")->geometry().topLeft() + QPoint(50, 50));
  ASSERT_TRUE(WaitFor([&frame] { return frame.View().PixelRatio() == 0; }, 5000));
}

// The last move's marks at every zoom: drawn on the zoomed cells once a move is played
// out, and again whenever the zoom changes, as a fresh paint at the zoom draws them.
TEST_F(WindowZoomTest, TheLastMoveIsMarkedOnTheCellsAtEveryZoom) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  frame.Commands().CommandAction(ID_VIEW_LAST_MOVE)->trigger();
  const auto playedOut = [&frame] {
    return frame.GetGame().IsPlayerTurn() && !frame.GetGame().IsPlaybackRunning() &&
           frame.GetGame().Record().Size() % 2 == 0;
  };
  const struct {
    const char* name;
    int command;
  } steps[] = {
      {"150 %", ID_VIEW_ZOOM_IN},    {"175 %", ID_VIEW_ZOOM_IN},     {"200 %", ID_VIEW_ZOOM_IN},
      {"fitted", ID_VIEW_FIT_BOARD}, {"100 %", ID_VIEW_ACTUAL_SIZE}, {"75 %", ID_VIEW_ZOOM_OUT},
  };
  Key(Qt::Key_3);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(WaitFor(playedOut));
    ASSERT_FALSE(frame.Marks().Shown().empty());
    frame.OnCommand(step.command);
    ASSERT_TRUE(WaitFor([&frame] {
      return frame.View().WidgetSize() == frame.ClientWidget()->size() &&
             !frame.ClientWidget()->size().isEmpty();
    }));
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame, frame.Marks().Shown()));
    // A move played at this zoom leaves its own marks.
    for (int pit = 0; pit < kRowLength; ++pit) {
      if (frame.GetGame().ShownPosition().pits[pit] == 0) continue;
      Key(static_cast<Qt::Key>(Qt::Key_1 + pit));
      break;
    }
    ASSERT_TRUE(WaitFor(playedOut));
    EXPECT_TRUE(ShowsAFreshPaintAtItsZoom(frame, frame.Marks().Shown()));
  }
}

// The keyboard's focus mark and the place assistive technology is given for a pit
// follow the cell as the zoom draws it, at a whole zoom and at a smooth one.
TEST_F(WindowZoomTest, TheFocusMarkAndTheAccessibleCellsLieOnTheZoomedCells) {
  CRecordingFrame& frame = OpenOnOrdinaryScreen();
  CBoardWidget& board = *frame.ClientWidget();
  for (const int percent : {200, 150}) {
    SCOPED_TRACE(testing::Message() << percent << " %");
    while (frame.BoardZoom().ChosenPercent() != percent) {
      frame.OnCommand(frame.BoardZoom().ChosenPercent() < percent ? ID_VIEW_ZOOM_IN
                                                                  : ID_VIEW_ZOOM_OUT);
    }
    ASSERT_TRUE(
        WaitFor([&frame] { return frame.View().WidgetSize() == frame.ClientWidget()->size(); }));
    board.setFocus();
    board.clearFocus();  // no mark: the board as drawn
    const QImage plain = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    board.setFocus();
    QTest::keyClick(&board, Qt::Key_Home);
    ASSERT_TRUE(board.IsFocusMarkShown());
    const QImage marked = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cell = frame.View().ToWidgetArea(frame.View().PitCell(0)).toAlignedRect();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y) {
      for (int x = 0; x < marked.width(); ++x) {
        if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
        ++changed;
        ASSERT_TRUE(cell.contains(x, y)) << x << "," << y << " outside the cell " << cell.x() << ","
                                         << cell.y() << " " << cell.width() << "x" << cell.height();
      }
    }
    // Four brackets of 14 by 3 logical pixels each way, at the zoom's size.
    EXPECT_GT(changed, static_cast<int>(8 * 14 * 3 * percent * percent / 10000 * 0.8));

    QAccessibleInterface* pit = QAccessible::queryAccessibleInterface(&board)->child(0);
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->rect(), QRect(board.mapToGlobal(cell.topLeft()), cell.size()));
    EXPECT_EQ(cell.size(), QSize(90, 90) * percent / 100);
  }
}

}  // namespace
}  // namespace tirsu::test
