#pragma once
// The board's pictures at a scale that is no whole number: each is first enlarged in
// exact blocks by the largest whole factor the scale allows (its largest exact
// rendition), then scaled smoothly the rest of the way, so that it keeps the crisp
// look of the enlargement without the uneven blocks a fractional enlargement gives.
//
// The masked pictures become pictures with an alpha channel (premultiplied): the disc
// of the mask opaque with the picture in it, the rest transparent. Scaled smoothly,
// their edges blend with what they are drawn over instead of the hard edge a scaled
// mask would give.

#include <QImage>
#include <QSize>

namespace tirsu::raster {

// How a picture continues beyond its edges when it is filtered: its border pixels
// repeated, or the picture itself again (a texture that joins itself).
enum class Edges { kClamp, kWrap };

// `picture` enlarged by the largest whole factor up to `scale` (at least 1), then
// scaled to `size` with a tent filter that widens when the picture shrinks, in its own
// format (RGB32 or premultiplied ARGB32).
QImage Rendition(const QImage& picture, double scale, const QSize& size, Edges edges);

// The picture where the mask is `inside` (black or white), transparent elsewhere:
// premultiplied ARGB32. Null when either is null or their sizes differ.
QImage MaskedPicture(const QImage& picture, const QImage& mask, QRgb inside);

}  // namespace tirsu::raster
