// The window moved between two screens, one of 2 x 2 pixels to the logical one (the
// offscreen platform configured by two_screens.json): the board follows the screen it
// is on, painted at that screen's ratio and presented pixel for pixel.

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "engine/position.h"
#include "view/board_view.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

// Moves the window onto `screen` and waits until the board has followed it.
::testing::AssertionResult MoveTo(CMainFrame& frame, QScreen* screen) {
  frame.move(screen->geometry().topLeft() + QPoint(50, 50));
  const int ratio = static_cast<int>(screen->devicePixelRatio());
  if (WaitFor([&frame, ratio] { return frame.View().PixelRatio() == ratio; }, 5000))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the board stayed at ratio " << frame.View().PixelRatio()
                                       << " on " << screen->name().toStdString();
}

// The board of the window against a fresh painting of its position at `ratio`, and
// what the client area presents of it between the toolbar and the status bar.
void ExpectBoardAt(CMainFrame& frame, int ratio) {
  const CBoardView& view = frame.View();
  ASSERT_EQ(view.PixelRatio(), ratio);
  EXPECT_EQ(view.ClientSize(), frame.ClientWidget()->size());
  EXPECT_EQ(view.Surface().size(), frame.ClientWidget()->size() * ratio);
  CBoardView fresh;
  fresh.Resize(view.ClientSize(), frame.GetGame().ShownPosition(), ratio);
  EXPECT_TRUE(view.Surface() == fresh.Surface()) << "the board is not a paint at ratio " << ratio;

  const QImage presented =
      frame.ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect between(0, frame.ToolBar().geometry().bottom() + 1, view.ClientSize().width(),
                      frame.StatusBar().geometry().top() - frame.ToolBar().geometry().bottom() - 1);
  const QRect pixels(between.topLeft() * ratio, between.size() * ratio);
  ASSERT_EQ(presented.size(), view.Surface().size());
  EXPECT_TRUE(presented.copy(pixels) == view.Surface().copy(pixels))
      << "the client area does not present the board pixel for pixel";
}

using WindowScreenTest = WindowTest;

TEST_F(WindowScreenTest, TheBoardFollowsTheRatioOfTheScreenItIsOn) {
  QScreen* ordinary = ScreenNamed("ordinary");
  QScreen* dense = ScreenNamed("dense");
  ASSERT_TRUE(ordinary != nullptr && dense != nullptr) << "the two screens are not configured";
  ASSERT_EQ(dense->devicePixelRatio(), 2.0);

  CRecordingFrame& frame = OpenWindow();
  ASSERT_TRUE(MoveTo(frame, ordinary));
  Key(Qt::Key_3);
  ASSERT_TRUE(WaitFor([] { return Status() == QStringLiteral("It's your turn"); }));
  ASSERT_NE(frame.GetGame().ShownPosition(), InitialPosition());
  ExpectBoardAt(frame, 1);

  ASSERT_TRUE(MoveTo(frame, dense));
  ExpectBoardAt(frame, 2);

  ASSERT_TRUE(MoveTo(frame, ordinary));
  ExpectBoardAt(frame, 1);
}

}  // namespace
}  // namespace tirsu::test
