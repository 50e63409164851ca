#pragma once
// What the board must look like, worked out pixel by pixel from the pictures and the
// layout tables, without any of the view's drawing code: the texture on a grid
// anchored at the origin, each hollow where its mask is black, each seed where its
// mask is white. Counts are left out; tests look at the count boxes on their own.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board_tables.h"
#include "engine/position.h"
#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "view/board_view.h"

namespace tirsu::test {

struct Pictures {
  QImage texture = res::LoadBitmap(res::IDB_BOARD_TEXTURE);
  QImage seed = res::LoadBitmap(res::IDB_SEED);
  QImage seedMask = res::LoadBitmap(res::IDB_SEED_MASK);
  QImage pit = res::LoadBitmap(res::IDB_PIT);
  QImage pitMask = res::LoadBitmap(res::IDB_PIT_MASK);

  bool Loaded() const {
    return texture.size() == QSize(255, 255) && seed.size() == QSize(25, 25) &&
           seedMask.size() == QSize(25, 25) && pit.size() == QSize(90, 90) &&
           pitMask.size() == QSize(90, 90);
  }
};

inline bool IsBlack(QRgb pixel) { return (pixel & 0xffffffu) == 0; }
inline bool IsWhite(QRgb pixel) { return (pixel & 0xffffffu) == 0xffffffu; }

inline int Modulo(int a, int b) { return ((a % b) + b) % b; }

inline QRgb TextureAt(const Pictures& pictures, const QPoint& origin, int x, int y) {
  return pictures.texture.pixel(Modulo(x - origin.x(), 255), Modulo(y - origin.y(), 255));
}

inline QRect CellOf(const CellRow& row, const QPoint& origin) {
  return QRect(origin.x() + row.cellLeft, origin.y() + row.cellTop, 90, 90);
}
inline QRect LabelOf(const CellRow& row, const QPoint& origin) {
  return QRect(origin.x() + row.labelLeft, origin.y() + row.labelTop, 45, 45);
}
inline int CountOf(const CellRow& row, const Position& position) {
  return row.store < 0 ? position.pits[row.pit] : position.stores[row.store];
}

// The areas the counts of `position` are drawn in on `view` (each box widened as its
// cache is), in logical pixels.
inline std::vector<QRect> CountAreas(const CBoardView& view, const Position& position) {
  std::vector<QRect> areas;
  for (const CellRow& row : kCellTable) {
    if (CountOf(row, position) == 0) continue;
    areas.push_back(view.CacheArea(LabelOf(row, view.Origin())));
  }
  return areas;
}

inline QImage ReferenceBoard(const Pictures& pictures, const QSize& client,
                             const Position& position) {
  const QPoint origin(client.width() / 2, client.height() / 2);
  QImage board(client, QImage::Format_RGB32);
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x)
      board.setPixel(x, y, TextureAt(pictures, origin, x, y));
  }
  for (const CellRow& row : kCellTable) {
    const QPoint cell = CellOf(row, origin).topLeft();
    for (int y = 0; y < 90; ++y) {
      for (int x = 0; x < 90; ++x) {
        if (IsBlack(pictures.pitMask.pixel(x, y)))
          board.setPixel(cell + QPoint(x, y), pictures.pit.pixel(x, y));
      }
    }
    const int count = CountOf(row, position);
    for (int k = 1; k <= count && k <= 48; ++k) {
      const QPoint at = cell + QPoint(kSeedTable[k - 1].dx, kSeedTable[k - 1].dy);
      for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
          if (IsWhite(pictures.seedMask.pixel(x, y)))
            board.setPixel(at + QPoint(x, y), pictures.seed.pixel(x, y));
        }
      }
    }
  }
  return board;
}

// The first pixel of `area` (in a's coordinates) where `a` and `b` differ, with `b`
// read at `area` moved by `shift`; nothing when they agree. Pixels inside any of the
// rectangles of `skip` are not compared.
inline std::optional<std::string> FirstDifference(const QImage& a, const QImage& b,
                                                  const QRect& area, const QPoint& shift = QPoint(),
                                                  const std::vector<QRect>& skip = {}) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      bool skipped = false;
      for (const QRect& r : skip) skipped = skipped || r.contains(x, y);
      if (skipped) continue;
      const QRgb pa = a.pixel(x, y);
      const QRgb pb = b.pixel(x + shift.x(), y + shift.y());
      if (pa != pb) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d): %08x against %08x", x, y, pa, pb);
        return std::string(text);
      }
    }
  }
  return std::nullopt;
}

// The first pixel of `device` that is not the `ratio` x `ratio` block of its pixel in
// `logical`, outside the rectangles of `skip` (logical coordinates); nothing when every
// pixel is: `device` is `logical` enlarged without smoothing.
inline std::optional<std::string> FirstBlockDifference(const QImage& device, const QImage& logical,
                                                       int ratio,
                                                       const std::vector<QRect>& skip = {}) {
  if (device.size() != logical.size() * ratio) return std::string("the sizes differ");
  for (int y = 0; y < device.height(); ++y) {
    for (int x = 0; x < device.width(); ++x) {
      const QPoint at(x / ratio, y / ratio);
      bool skipped = false;
      for (const QRect& r : skip) skipped = skipped || r.contains(at);
      if (skipped) continue;
      const QRgb pd = device.pixel(x, y);
      const QRgb pl = logical.pixel(at);
      if (pd != pl) {
        char text[112];
        std::snprintf(text, sizeof text, "pixel (%d, %d) of (%d, %d): %08x against %08x", x, y,
                      at.x(), at.y(), pd, pl);
        return std::string(text);
      }
    }
  }
  return std::nullopt;
}

}  // namespace tirsu::test
