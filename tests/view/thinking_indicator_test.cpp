#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>

#include "engine/position.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

constexpr QRgb kBar = 0xffd4d0c8u;     // the status bar's face
constexpr QRgb kCorner = 0xff808080u;  // its pixel at (1, 1), a border shade

// A status bar 300 x 24 whose second pane is 72 pixels wide: 68 after the inset.
QImage StatusBar() {
  QImage bar(300, 24, QImage::Format_RGB32);
  bar.fill(kBar);
  bar.setPixel(1, 1, kCorner);
  return bar;
}

// The columns of row `y` in [left, right) that hold `colour`.
int Count(const QImage& image, int y, int left, int right, QRgb colour) {
  int n = 0;
  for (int x = left; x < right; ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(ThinkingIndicatorTest, SixBlocksFillThePaneFromTheLeftAndTheWipeUsesTheCornerColour) {
  CBoardView view;
  view.Resize(QSize(680, 510), InitialPosition());
  const QRgb highlight = view.HighlightColor().rgb();
  ASSERT_NE(highlight, kBar);
  QImage bar = StatusBar();
  const QRect pane(200, 0, 72, 24);
  const QRect inner(202, 2, 68, 20);

  view.BeginThinking(bar, pane);
  EXPECT_EQ(bar, StatusBar()) << "nothing is drawn before the first step";
  for (int step = 0; step < 6; ++step) {
    view.DrawThinkingStep();
    // Blocks of 9 at +0, 11, 22, ...: the new one is filled, the rest of the pane waits.
    for (int y = 0; y < bar.height(); ++y) {
      const bool inside = y >= inner.top() && y <= inner.bottom();
      for (int block = 0; block < 6; ++block) {
        const int left = inner.left() + 11 * block;
        const int filled = inside && block <= step ? 9 : 0;
        ASSERT_EQ(Count(bar, y, left, left + 9, highlight), filled)
            << "block " << block << " row " << y;
        ASSERT_EQ(Count(bar, y, left + 9, left + 11, kBar), 2) << "gap after block " << block;
      }
    }
  }
  // The division's remainder (2) at the right end stays as it was, and so does the
  // border (2 on each side).
  for (int y = 0; y < bar.height(); ++y) {
    EXPECT_EQ(Count(bar, y, inner.left() + 66, pane.left() + pane.width(), kBar), 4);
    EXPECT_EQ(Count(bar, y, pane.left(), inner.left(), kBar), 2);
  }
  EXPECT_EQ(Count(bar, 1, 0, pane.left(), highlight), 0);

  view.EndThinking();
  QImage wiped = StatusBar();
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) wiped.setPixel(x, y, kCorner);
  }
  EXPECT_EQ(bar, wiped);
  view.DrawThinkingStep();  // after the search nothing draws any more
  EXPECT_EQ(bar, wiped);
}

TEST(ThinkingIndicatorTest, TheHighlightColourIsTheOneOfTheTimeTheViewWasMade) {
  const QPalette original = QGuiApplication::palette();
  QPalette changed = original;
  changed.setColor(QPalette::Highlight, QColor(12, 200, 34));
  QGuiApplication::setPalette(changed);
  CBoardView view;
  QGuiApplication::setPalette(original);
  view.Resize(QSize(680, 510), InitialPosition());
  EXPECT_EQ(view.HighlightColor(), QColor(12, 200, 34));

  QImage bar = StatusBar();
  view.BeginThinking(bar, QRect(200, 0, 72, 24));
  view.DrawThinkingStep();
  EXPECT_EQ(bar.pixel(202, 2), QColor(12, 200, 34).rgb());
  view.EndThinking();
}

}  // namespace
}  // namespace tirsu
