/*
 * Checks the board's geometry against the tables of board_tables.h: where a seed's picture goes in
 * its cell, where cells and count labels lie around the centre, and which pit a mouse position
 * belongs to. The seed tests call static functions with a plain rectangle. The others need a view
 * that Resize has given a client size, since the origin, and with it every cell, follows from that
 * size.
 */
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>
#include <cstdint>

#include "board_tables.h"
#include "engine/position.h"
#include "view/board_view.h"
#include "view/seed_spots.h"

namespace tirsu {
namespace {

using test::kCellTable;
using test::kSeedTable;

// Rounds to the nearest whole multiple in double and narrows to float last, so a stored float can
// be compared for exact equality.
float Multiple(double value, double unit) {
  return static_cast<float>(std::round(value / unit) * unit);
}

TEST(SeedSpotTest, EverySpotLandsOnItsOffsetFromTheStoredFloatsAndFromTheSixDigitValues) {
  const double unitX = 1.0 / std::sqrt(2002.0);
  const double unitY = 1.0 / std::sqrt(26.0);
  const QRect cell(0, 0, 90, 90);
  for (const auto& row : kSeedTable) {
    SCOPED_TRACE(row.seed);
    // Seeds are numbered from 1 and the array from 0.
    const SeedSpotOffset stored = kSeedSpots[row.seed - 1];
    // The stored floats are whole multiples of the two units...
    EXPECT_EQ(stored.sx, Multiple(stored.sx, unitX));
    EXPECT_EQ(stored.sy, Multiple(stored.sy, unitY));
    // ...and agree with the printed values to their six significant digits.
    EXPECT_NEAR(stored.sx, row.sx, 5e-6 * std::fabs(row.sx));
    // The tolerance is relative, half a unit in the sixth digit of a value that begins with 1. For
    // a zero it is zero, so the two must then be equal.
    EXPECT_NEAR(stored.sy, row.sy, 5e-6 * std::fabs(row.sy));

    const QPoint expected(row.dx, row.dy);
    // The spot is worked out from the stored float and again from the printed value, so the lost
    // digits must not move a seed by a pixel.
    EXPECT_EQ(CBoardView::SeedSpot(row.seed, cell), expected);
    EXPECT_EQ(
        CBoardView::SeedSpotAt({static_cast<float>(row.sx), static_cast<float>(row.sy)}, cell),
        expected);
    // Every seed picture lies wholly inside its cell.
    EXPECT_TRUE(cell.contains(QRect(expected, QSize(25, 25))));
  }
}

TEST(SeedSpotTest, OffsetsFollowTheCellAndTruncateTowardZero) {
  // The two worked cases: seed 20 of a cell at left 100, seed 45 of a cell at top 200.
  EXPECT_EQ(CBoardView::SeedSpot(20, QRect(100, 0, 90, 90)).x(), 101);
  EXPECT_EQ(CBoardView::SeedSpot(45, QRect(0, 200, 90, 90)).y(), 202);
  // Adding the table's offset to the cell's corner works only while the sum before truncation is
  // positive. Seed 20 has dx 1, from 45 - 43.11 = 1.89; a cell at -90 would give -89 that way, but
  // truncating -88.11 gives -88.
  for (const auto& row : kSeedTable) {
    EXPECT_EQ(CBoardView::SeedSpot(row.seed, QRect(333, 17, 90, 90)),
              QPoint(333 + row.dx, 17 + row.dy));
  }
  // Left of the client area the spot is truncated, not floored: -45 - 43.11 gives -88.
  EXPECT_EQ(CBoardView::SeedSpot(20, QRect(-90, 0, 90, 90)).x(), -88);
}

TEST(LayoutTest, CellsAndLabelsLieAtTheirOffsetsFromTheRoundedDownCentre) {
  // The odd size tests the rounding: 673 x 511 has its centre at (336, 255).
  for (const QSize client : {QSize(680, 510), QSize(673, 511), QSize(1920, 1080)}) {
    CBoardView view;
    view.Resize(client, InitialPosition());
    const QPoint o(client.width() / 2, client.height() / 2);
    ASSERT_EQ(view.Origin(), o);
    for (const auto& row : kCellTable) {
      SCOPED_TRACE(row.name);
      // A negative store marks the row of a pit; otherwise the row describes a store and its pit
      // number is not used.
      const QRect cell = row.store < 0 ? view.PitCell(row.pit) : view.StoreCell(row.store);
      const QRect label = row.store < 0 ? view.PitLabel(row.pit) : view.StoreLabel(row.store);
      EXPECT_EQ(cell, QRect(o.x() + row.cellLeft, o.y() + row.cellTop, 90, 90));
      EXPECT_EQ(label, QRect(o.x() + row.labelLeft, o.y() + row.labelTop, 45, 45));
    }
  }
  CBoardView odd;
  odd.Resize(QSize(673, 400), InitialPosition());
  EXPECT_EQ(odd.Origin(), QPoint(336, 200));
}

// The hit tests only read the layout: they answer on a view that cannot change.
TEST(HitTestTest, PressesOnTheBoundariesBelongToTheCellRightOrBelow) {
  CBoardView board;
  board.Resize(QSize(680, 510), InitialPosition());
  const CBoardView& view = board;
  const QPoint o = view.Origin();
  // Offsets from the origin, with -1 for no pit. The lower row holds pits 0 to 5 from left to
  // right, the upper row 6 to 11 from right to left, so x = 0 begins pit 3 below and pit 8 above.
  // Cells are 90 pixels wide: 269 is the last column of pit 5 and 270 is off the board. Presses on
  // the stores give -1 too.
  const struct {
    int x, y;
    int pit;
  } presses[] = {
      {-180, 10, 1}, {0, 0, 3},     {0, -1, 8},      {270, 0, -1},    {-270, 0, 0},  {-271, 0, -1},
      {269, 89, 5},  {269, 90, -1}, {-270, -90, 11}, {-270, -91, -1}, {269, -90, 6}, {-1, -1, 9},
      {0, 90, -1},   {44, 179, -1}, {-45, -180, -1}, {0, -91, -1},  // the two stores
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(testing::Message() << "press at origin + (" << press.x << ", " << press.y << ")");
    EXPECT_EQ(view.HitTestPress(o + QPoint(press.x, press.y)), press.pit);
  }
  for (int pit = 0; pit < 12; ++pit) {
    EXPECT_EQ(view.HitTestPress(view.PitCell(pit).center()), pit);
  }
}

TEST(HitTestTest, AReleaseCountsOnlyInsideThePressedPitsCell) {
  CBoardView board;
  board.Resize(QSize(680, 510), InitialPosition());
  const CBoardView& view = board;
  const QRect pit2 = view.PitCell(2);
  EXPECT_TRUE(view.HitTestRelease(2, pit2.center()));
  EXPECT_TRUE(view.HitTestRelease(2, pit2.topLeft()));
  EXPECT_TRUE(view.HitTestRelease(2, pit2.topLeft() + QPoint(89, 89)));
  EXPECT_FALSE(view.HitTestRelease(2, pit2.topLeft() + QPoint(90, 0)));  // already pit 3
  EXPECT_FALSE(view.HitTestRelease(2, view.PitCell(3).center()));
  // With no pit pressed, a release counts nowhere, even inside a cell.
  EXPECT_FALSE(view.HitTestRelease(-1, pit2.center()));
}

TEST(HitTestTest, AResizeRecentresTheBoard) {
  CBoardView view;
  view.Resize(QSize(680, 510), InitialPosition());
  const QPoint before = view.PitCell(0).center();
  view.Resize(QSize(1000, 800), InitialPosition());
  EXPECT_EQ(view.Origin(), QPoint(500, 400));
  // The old centre of pit 0, (114, 299), lies 386 left of and 101 above the new origin, outside
  // the pits; a layout kept from the first size would still answer 0.
  EXPECT_EQ(view.HitTestPress(before), -1);
  EXPECT_EQ(view.HitTestPress(view.PitCell(0).center()), 0);
}

}  // namespace
}  // namespace tirsu
