#pragma once
// The board on screen. CBoardView draws into the window surface, an image of the
// window's client area that the window presents in its paint event: the full paint of
// a position it is given, the small changes of a move's playback, and the progress
// blocks of the thinking indicator in a status-bar pane. It knows nothing of the game
// behind the position: whoever owns the game hands it the pits and stores to paint.
//
// The board does not scale: every cell, count box and seed lies at a fixed offset from
// the board origin, the centre of the client area as of the last full paint.
//
// Everything is placed in logical pixels. On a screen of more pixels to the logical
// one, the surface and the label caches hold that many pixels more (a whole number of
// them to each logical pixel, as QImage's device pixel ratio): the pictures are
// enlarged without smoothing, each of their pixels one whole block, while the counts
// are drawn at the screen's own resolution.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

#include "engine/position.h"
#include "view/seed_spots.h"

class QPainter;

namespace tirsu {

class CBoardView {
 public:
  static constexpr int kCellSize = 90;         // a pit or store cell
  static constexpr int kLabelSize = 45;        // the box a count is centred in
  static constexpr int kTileSize = 255;        // the background texture
  static constexpr int kCountFontHeight = 46;  // ascent + descent of the count font

  // Needs a QGuiApplication: the count font and the highlight colour are taken here.
  CBoardView();
  ~CBoardView();
  CBoardView(const CBoardView&) = delete;
  CBoardView& operator=(const CBoardView&) = delete;

  // --- The window surface -------------------------------------------------------

  // Gives the surface the size of the client area, at the screen's device pixel ratio,
  // and paints `position` on the whole of it. The surface takes the ratio rounded down
  // to a whole number (at least 1), so that every logical pixel is an exact block of
  // its pixels; the window enlarges it the rest of the way.
  void Resize(const QSize& clientSize, const Position& position, qreal devicePixelRatio = 1);
  // The client area's pixels, for the window's paint event: PixelRatio() x PixelRatio()
  // of them to each logical pixel.
  const QImage& Surface() const { return m_surface; }
  QSize ClientSize() const { return m_clientSize; }
  int PixelRatio() const { return m_pixelRatio; }

  // The full paint of `position`, as far as a move's playback has got (the seeds in
  // hand are not shown): recentres the board, composes every cell off-screen, refreshes
  // all fourteen label caches and copies the repaint rectangle into the surface.
  void OnPaint(const Position& position, const QRect& repaint);
  void OnPaint(const Position& position);  // the whole client area

  // --- Layout (client coordinates; rectangles are half-open) ----------------------

  QPoint Origin() const { return m_ptOrigin; }
  QRect PitCell(int pit) const;
  QRect StoreCell(int store) const;
  QRect PitLabel(int pit) const;
  QRect StoreLabel(int store) const;
  // Top-left corner of the picture of seed number `seed` (1..kSeedCount) in `cell`.
  static QPoint SeedSpot(int seed, const QRect& cell);
  // The same for a spot given by its offset from the cell's centre, in seed widths.
  static QPoint SeedSpotAt(const SeedSpotOffset& spot, const QRect& cell);

  // The pit whose cell holds a pressed point, or -1; stores are never hit. Both tests
  // use the origin of the last full paint.
  std::int16_t HitTestPress(const QPoint& point) const;
  // Whether a release at `point` lies in the cell of the pressed pit.
  bool HitTestRelease(std::int16_t pit, const QPoint& point) const;

  // --- Playback drawing, straight into the surface ------------------------------------
  // Each step is given the counts it draws and changes only those cells, over what the
  // last full paint and the steps since left in the surface. After each call the window
  // presents the surface again (QWidget::update()).

  void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown);
  void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase);
  void DrawSeedSown(std::int16_t pit, std::int16_t count);
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                       std::int16_t store);

  // --- Marks on pits --------------------------------------------------------------------
  // A ring near the rim of a pit's hollow, under its seeds and its count, so that both
  // stay in view: the pit played last, the pits it captured, the hint's pit. Each call
  // draws the pit's cell again, with the `seeds` it holds and their count, over what
  // the last full paint and the steps since left; the label cache is left as it is.
  // Without a mark the cell is as a full paint leaves it.

  enum class PitMark { kPlayed, kCaptured };
  void DrawPitMark(std::int16_t pit, std::int16_t seeds, PitMark mark);
  void ClearPitMark(std::int16_t pit, std::int16_t seeds);

  // --- Thinking indicator -------------------------------------------------------------
  // `statusSurface` backs the status bar (or its second pane); `paneRect` is the pane's
  // rectangle in it. The surface must live until EndThinking; after each call the
  // window presents it again.

  void BeginThinking(QImage& statusSurface, const QRect& paneRect);
  void DrawThinkingStep();
  void EndThinking();

  // --- Inspection -------------------------------------------------------------------

  // The label caches: what lies under each count, without the count. A cache covers
  // the count box widened left and right by LabelMargin(), so that restoring it also
  // erases the parts of a wide two-digit count that stand out of the box.
  const QImage& LabelCache(int pit) const { return m_labelBitmaps[pit]; }
  const QImage& StoreLabelCache(int store) const { return m_storeLabelBitmaps[store]; }
  int LabelMargin() const { return m_nLabelMargin; }
  QRect CacheArea(const QRect& label) const;

  const QFont& CountFont() const { return m_countFont; }
  QColor HighlightColor() const { return m_highlightBrush.color(); }

 private:
  // A count is one line centred in its box and not clipped to it.
  static constexpr int kCountTextFlags =
      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;

  // Painting helpers; every one that locates a cell or box reads it from m_rcWork.
  void TileBackground(QPainter& dc, const QRect& dirty) const;
  void PrepareText(QPainter& dc) const;
  void DrawHollow(QPainter& dc) const;
  void DrawSeed(std::int16_t seed, QPainter& dc) const;
  void WriteNumber(QPainter& dc, int count);
  void SaveLabel(const QImage& from, QImage& cache) const;
  void RestoreLabel(QPainter& dc, const QImage& cache) const;
  // Draws the pit's hollow over its seeds and count, and keeps the empty box in its cache.
  void EmptyPit(QPainter& dc, std::int16_t pit);
  void PaintCell(QPainter& dc, const QImage& memory, const QRect& cell, const QRect& label,
                 int count, QImage& cache);
  // The pit's cell drawn again from its label cache, with a mark or without.
  void RedrawPit(std::int16_t pit, std::int16_t seeds, const PitMark* mark);
  // An RGB32 image of `size` logical pixels, `ratio` x `ratio` pixels to each.
  static QImage MakeImage(const QSize& size, int ratio);
  // Makes the pictures and the label caches for a new ratio; the surface follows.
  void SetPixelRatio(int ratio);
  int MeasureLabelMargin(int ratio) const;

  std::array<char, 6> m_szNumber{};  // a count as decimal text, just before it is drawn
  QFont m_countFont;
  QBrush m_highlightBrush;  // the highlight colour as at construction
  // The pictures (one that cannot be loaded stays null and is simply not drawn) and
  // the label caches.
  QImage m_textureBitmap;
  QImage m_seedBitmap;
  QImage m_seedMaskBitmap;
  std::array<QImage, kPitCount> m_labelBitmaps;
  std::array<QImage, 2> m_storeLabelBitmaps;
  QImage m_pitBitmap;
  QImage m_pitMaskBitmap;
  int m_nLabelMargin = 0;

  QRect m_rcCell;     // one cell at (0, 0)
  QRect m_rcLabel;    // one count box at (0, 0)
  QPoint m_ptOrigin;  // the board's centre, set by every full paint
  QRect m_rcWork;     // the cell or box being drawn

  QImage m_surface;  // the window surface
  QSize m_clientSize{0, 0};
  int m_pixelRatio = 1;  // the surface's pixels to the logical one, each way

  // The thinking indicator, during one search.
  QImage* m_pStatusSurface = nullptr;
  QRect m_rcPane;
  QColor m_crPane;
  std::int16_t m_nStep = 0;
  QRect m_rcBlock;
};

}  // namespace tirsu
