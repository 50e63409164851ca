#include "view/picture_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tirsu::raster {

namespace {

// The source pixels one output pixel is made of along one axis, with their weights.
struct Taps {
  std::vector<int> begin;  // the taps of output pixel j: [begin[j], begin[j + 1])
  std::vector<int> index;
  std::vector<float> weight;
};

// Along an axis of `length` pixels enlarged `factor` times in blocks, the taps of a
// tent filter for `outputLength` pixels. The filter is a pixel wide each way when the
// picture grows and widens with the shrinking, so that every source pixel counts.
Taps TapsFor(int length, int factor, int outputLength, Edges edges) {
  Taps taps;
  const int enlarged = length * factor;
  const double scale = double(outputLength) / enlarged;
  const double radius = std::max(1.0, 1.0 / scale);
  taps.begin.reserve(outputLength + 1);
  for (int j = 0; j < outputLength; ++j) {
    taps.begin.push_back(static_cast<int>(taps.index.size()));
    const double centre = (j + 0.5) / scale - 0.5;
    const int first = static_cast<int>(std::ceil(centre - radius));
    const int last = static_cast<int>(std::floor(centre + radius));
    double sum = 0;
    const std::size_t from = taps.weight.size();
    for (int i = first; i <= last; ++i) {
      const double w = 1.0 - std::abs(i - centre) / radius;
      if (w <= 0) continue;
      const int at = edges == Edges::kWrap ? ((i % enlarged) + enlarged) % enlarged
                                           : std::clamp(i, 0, enlarged - 1);
      taps.index.push_back(at / factor);
      taps.weight.push_back(static_cast<float>(w));
      sum += w;
    }
    for (std::size_t k = from; k < taps.weight.size(); ++k)
      taps.weight[k] = static_cast<float>(taps.weight[k] / sum);
  }
  taps.begin.push_back(static_cast<int>(taps.index.size()));
  return taps;
}

// `picture` enlarged `factor` times in blocks and filtered to `size`, in one pass a
// direction over the pixels themselves: the blocks are never made.
QImage Resampled(const QImage& picture, int factor, const QSize& size, Edges edges) {
  if (picture.isNull() || size.isEmpty()) return {};
  const bool alpha = picture.hasAlphaChannel();
  const QImage source =
      picture.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  const Taps across = TapsFor(source.width(), factor, size.width(), edges);
  const Taps down = TapsFor(source.height(), factor, size.height(), edges);

  // Across: every source row filtered to the new width, four channels a pixel.
  const int width = size.width();
  std::vector<float> rows(static_cast<std::size_t>(source.height()) * width * 4);
  for (int y = 0; y < source.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    float* out = rows.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = across.begin[x]; k < across.begin[x + 1]; ++k) {
        const QRgb pixel = line[across.index[k]];
        const float w = across.weight[k];
        a += w * static_cast<float>(qAlpha(pixel));
        r += w * static_cast<float>(qRed(pixel));
        g += w * static_cast<float>(qGreen(pixel));
        b += w * static_cast<float>(qBlue(pixel));
      }
      out[4 * x] = a;
      out[4 * x + 1] = r;
      out[4 * x + 2] = g;
      out[4 * x + 3] = b;
    }
  }

  // Down: the filtered rows to the new height.
  QImage scaled(size, source.format());
  const auto channel = [](float value, int limit) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, limit);
  };
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
    for (int x = 0; x < width; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = down.begin[y]; k < down.begin[y + 1]; ++k) {
        const float* in = rows.data() + (static_cast<std::size_t>(down.index[k]) * width + x) * 4;
        const float w = down.weight[k];
        a += w * in[0];
        r += w * in[1];
        g += w * in[2];
        b += w * in[3];
      }
      // Premultiplied colours never exceed their alpha.
      const int opacity = alpha ? channel(a, 255) : 255;
      line[x] = qRgba(channel(r, opacity), channel(g, opacity), channel(b, opacity), opacity);
    }
  }
  return scaled;
}

}  // namespace

QImage Rendition(const QImage& picture, double scale, const QSize& size, Edges edges) {
  const int factor = std::max(1, static_cast<int>(std::floor(scale)));
  return Resampled(picture, factor, size, edges);
}

QImage MaskedPicture(const QImage& picture, const QImage& mask, QRgb inside) {
  if (picture.isNull() || mask.isNull() || picture.size() != mask.size()) return {};
  const QImage colours = picture.convertToFormat(QImage::Format_RGB32);
  const QImage shape = mask.convertToFormat(QImage::Format_RGB32);
  QImage masked(picture.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < masked.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
    const auto* disc = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x) {
      const bool opaque = ((disc[x] ^ inside) & 0xffffffu) == 0;
      out[x] = opaque ? (in[x] | 0xff000000u) : 0u;
    }
  }
  return masked;
}

}  // namespace tirsu::raster
