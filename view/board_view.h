#pragma once
// The board on screen. CBoardView draws into the window surface, an image of the
// window's client area that the window presents in its paint event: the full paint of
// a position it is given, the small changes of a move's playback, and the progress
// blocks of the thinking indicator in a status-bar pane. It knows nothing of the game
// behind the position: whoever owns the game hands it the pits and stores to paint.
//
// The board's layout does not scale: every cell, count box and seed lies at a fixed
// offset from the board origin, in logical pixels, the origin being the centre of the
// client area as of the last full paint (or of the area the board is fitted into).
//
// The zoom and the screen's pixel ratio only change how many surface pixels a logical
// one takes (view/board_scale.h). When that is a whole number, the surface and the
// label caches hold that many pixels more each way, as QImage's device pixel ratio: the
// pictures are enlarged without smoothing, each of their pixels one whole block, while
// the counts are drawn at the surface's own resolution. Otherwise the surface has the
// screen's pixels (device pixel ratio 1): the pictures are scaled smoothly from their
// largest exact rendition (view/picture_scaling.h), the counts are drawn in a font of
// the scaled height in the scaled boxes, and a playback step that empties a pit lays
// the texture under its cell again before the hollow, so that every step still leaves
// what a full paint shows.
//
// At a whole scale the view draws in logical pixels, which the images' device pixel
// ratio places; on a smooth one every picture, cache and count is placed in surface
// pixels by Scale().

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

#include "engine/position.h"
#include "view/board_scale.h"
#include "view/seed_spots.h"

class QPainter;

namespace tirsu {

class CBoardView {
 public:
  static constexpr int kCellSize = kBoardCell;  // a pit or store cell
  static constexpr int kLabelSize = 45;         // the box a count is centred in
  static constexpr int kTileSize = 255;         // the background texture
  static constexpr int kCountFontHeight = 46;   // ascent + descent of the count font

  // Needs a QGuiApplication: the count font and the highlight colour are taken here.
  CBoardView();
  ~CBoardView();
  CBoardView(const CBoardView&) = delete;
  CBoardView& operator=(const CBoardView&) = delete;

  // --- The window surface -------------------------------------------------------

  // Gives the surface the size of the client area, at the screen's device pixel ratio,
  // and paints `position` on the whole of it. At 100 % the surface takes the ratio
  // rounded down to a whole number (at least 1), so that every logical pixel is an
  // exact block of its pixels; the window enlarges it the rest of the way.
  void Resize(const QSize& clientSize, const Position& position, qreal devicePixelRatio = 1);
  // The same for a client area of `widgetSize` widget pixels with the board placed
  // and zoomed as `placement` says. The pictures, the label caches and the surface are
  // made here when the scale or the size asks for new ones, never by a paint or a
  // playback step.
  void Resize(const QSize& widgetSize, const Position& position, qreal devicePixelRatio,
              const BoardPlacement& placement);
  // The client area's pixels, for the window's paint event.
  const QImage& Surface() const { return m_surface; }
  // The client area in logical pixels (its widget size at 100 %).
  QSize ClientSize() const { return m_clientSize; }
  QSize WidgetSize() const { return m_scale.WidgetSize(); }
  // The surface's pixels to a logical pixel, each way, when that is a whole number;
  // 0 when the board is scaled smoothly.
  int PixelRatio() const { return m_pixelRatio; }
  const BoardScale& Scale() const { return m_scale; }
  // The surface pixels that present a widget area, for the window's paint event.
  QRectF SurfaceArea(const QRect& widget) const { return m_scale.SurfaceArea(QRectF(widget)); }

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
  // The logical point under a point of the client area (widget pixels), by the cells as
  // they are drawn on the surface; the same point at 100 %.
  QPoint ToLogical(const QPoint& widget) const { return m_scale.ToLogical(widget); }
  // A point of the client area over logical point `logical` (see BoardScale::ToWidget).
  QPoint ToWidget(const QPoint& logical) const { return m_scale.ToWidget(logical); }
  // The area of the client area that shows a logical rectangle: its surface pixels
  // seen at the widget's size (the rectangle itself at 100 %).
  QRectF ToWidgetArea(const QRect& logical) const {
    const QRect surface = m_scale.ToSurface(logical);
    const double perWidget = m_scale.SurfacePerWidget();
    return QRectF(surface.x() / perWidget, surface.y() / perWidget, surface.width() / perWidget,
                  surface.height() / perWidget);
  }
  // The surface pixels a logical rectangle is drawn on.
  QRect SurfaceRect(const QRect& logical) const { return m_scale.ToSurface(logical); }

  // --- Playback drawing, straight into the surface ------------------------------------
  // Each step is given the counts it draws and changes only those cells, over what the
  // last full paint and the steps since left in the surface. After each call the window
  // presents the surface again (QWidget::update()).

  void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown);
  void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase);
  void DrawSeedSown(std::int16_t pit, std::int16_t count);
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                       std::int16_t store);

  // --- The keyboard's focus -----------------------------------------------------------

  // Marks the cell of `pit` as the one the keyboard's focus is on, with `dc` (a painter
  // on the client area, in its widget pixels; the cell as the zoom shows it): brackets in the four
  // corners of the cell, outside the hollow, clear of every seed spot and of the count. Drawn over
  // the surface when it is presented, never into it, so that the playback's drawing and the label
  // caches never meet it.
  void DrawFocusMark(QPainter& dc, std::int16_t pit) const;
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
  // The surface pixels the cache of a count box covers (CacheArea on the surface, or
  // the scaled box widened by the margin measured at the surface's resolution).
  QRect SurfaceCacheArea(const QRect& label) const;

  const QFont& CountFont() const { return m_countFont; }
  QColor HighlightColor() const { return m_highlightBrush.color(); }

 private:
  // A count is one line centred in its box and not clipped to it.
  static constexpr int kCountTextFlags =
      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;

  // Painting helpers; every one that locates a cell or box reads it from m_rcWork.
  void TileBackground(QPainter& dc, const QRect& dirty) const;
  void PrepareText(QPainter& dc) const;
  // A hollow over the bare board (a full paint), or over whatever the cell shows.
  void DrawHollow(QPainter& dc, bool overBareBoard = true) const;
  void DrawSeed(std::int16_t seed, QPainter& dc) const;
  void WriteNumber(QPainter& dc, int count);
  void SaveLabel(const QImage& from, QImage& cache) const;
  void RestoreLabel(QPainter& dc, const QImage& cache) const;
  // Draws the pit's hollow over its seeds and count, and keeps the empty box in its cache.
  void EmptyPit(QPainter& dc, std::int16_t pit);
  void PaintCell(QPainter& dc, const QImage& memory, const QRect& cell, const QRect& label,
                 int count, QImage& cache);
  void PaintBoard(const Position& position, const QRect* repaint);
  // The pit's cell drawn again from its label cache, with a mark or without.
  void RedrawPit(std::int16_t pit, std::int16_t seeds, const PitMark* mark);
  // An RGB32 image of `size` logical pixels, `ratio` x `ratio` pixels to each.
  static QImage MakeImage(const QSize& size, int ratio);
  // An image of the surface's size and ratio, for the surface and a full paint.
  QImage MakeSurfaceImage() const;
  // Makes the pictures and the label caches for a new whole ratio; the surface follows.
  void SetPixelRatio(int ratio);
  int MeasureLabelMargin(int ratio) const;
  // How far the widest count, drawn in `font` in `box` of an image `reach` wider on
  // each side, at `ratio` pixels to the logical one, stands out of the box left or
  // right, up to `reach`: in logical pixels, to the pixel.
  static int CountOverhang(const QFont& font, const QRect& box, int reach, int ratio);

  // The smooth scale (board_smooth.cpp): its pictures and caches, and the helpers the
  // ones above hand over to when the scale is not whole. Surface pixels throughout.
  bool IsSmooth() const { return m_pixelRatio == 0; }
  void SetSmoothScale(const BoardScale& scale);
  int MeasureSmoothMargin(const QRect& label, const QRect& cell) const;
  QRect SmoothCacheArea(const QRect& label) const;
  void TileArea(QPainter& dc, const QRect& area) const;
  void SmoothBackground(QPainter& dc, const QRect& dirty) const;
  void SmoothHollow(QPainter& dc, bool overBareBoard) const;
  void SmoothSeed(std::int16_t seed, QPainter& dc) const;
  void SmoothNumber(QPainter& dc, const QString& text) const;
  void SmoothRestoreLabel(QPainter& dc, const QImage& cache) const;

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
  int m_pixelRatio = 1;  // the surface's pixels to the logical one, each way; 0: smooth
  BoardScale m_scale;

  // The smooth scale's pictures (premultiplied, drawn over what lies beneath), the
  // count font of its height and the margin of its caches, in surface pixels.
  QImage m_smoothHollow;
  QImage m_smoothSeed;
  QImage m_smoothTexture;
  QFont m_smoothFont;
  int m_nSmoothMargin = 0;

  // The thinking indicator, during one search.
  QImage* m_pStatusSurface = nullptr;
  QRect m_rcPane;
  QColor m_crPane;
  std::int16_t m_nStep = 0;
  QRect m_rcBlock;
};

}  // namespace tirsu
