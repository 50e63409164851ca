#include "tools/picgen/marble.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace tirsu::picgen {
namespace {

constexpr int kSize = 255;

// Integer hash of a lattice point; the same on every machine.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Gradient noise on a torus: u and v in units of the texture (one period = 1),
// the lattice `freq` cells across, so the noise repeats after one period.
double PeriodicNoise(double u, double v, int freq, std::uint32_t seed) {
  const double fu = u * freq;
  const double fv = v * freq;
  const double iu = std::floor(fu);
  const double iv = std::floor(fv);
  const double tu = fu - iu;
  const double tv = fv - iv;
  auto wrap = [freq](double i) {
    const long n = static_cast<long>(i) % freq;
    return static_cast<std::uint32_t>(n < 0 ? n + freq : n);
  };
  auto corner = [&](int du, int dv) {
    const std::uint32_t h = Hash(wrap(iu + du), wrap(iv + dv), seed);
    // A gradient from the hash: one of 16 directions around the circle.
    static const std::array<std::array<double, 2>, 16> kDirections = [] {
      std::array<std::array<double, 2>, 16> d{};
      for (int k = 0; k < 16; ++k) {
        const double a = 2.0 * 3.14159265358979323846 * (k + 0.5) / 16.0;
        d[k] = {std::cos(a), std::sin(a)};
      }
      return d;
    }();
    const auto& g = kDirections[h & 15u];
    return g[0] * (tu - du) + g[1] * (tv - dv);
  };
  const double a = corner(0, 0);
  const double b = corner(1, 0);
  const double c = corner(0, 1);
  const double d = corner(1, 1);
  const double su = Fade(tu);
  const double sv = Fade(tv);
  return (a + (b - a) * su) + ((c + (d - c) * su) - (a + (b - a) * su)) * sv;
}

// Fractal sum of periodic noise: octaves double the lattice, halve the weight.
double Fbm(double u, double v, int freq, int octaves, std::uint32_t seed) {
  double sum = 0.0;
  double weight = 1.0;
  double total = 0.0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * PeriodicNoise(u, v, freq << o, seed + static_cast<std::uint32_t>(o) * 101u);
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

// The raw marble field. Twice warped fractal noise gives the swirls; its
// zero lines, where the absolute value dips, become networks of dark veins
// between the light patches, and the tight whorls of the warp the eyes of burl.
double MarbleField(double u, double v) {
  const double qx = Fbm(u, v, 2, 4, 11);
  const double qy = Fbm(u + 0.37, v + 0.61, 2, 4, 23);
  const double rx = Fbm(u + 1.2 * qx, v + 1.2 * qy, 3, 4, 37);
  const double ry = Fbm(u + 1.2 * qx + 0.5, v + 1.2 * qy + 0.5, 3, 4, 41);
  const double grain = Fbm(u + 0.7 * rx, v + 0.7 * ry, 3, 5, 53);
  return std::fabs(grain - 0.1 * Fbm(u, v, 2, 2, 91));
}

// The field averaged over four points of the pixel, which keeps the thin
// veins free of stair steps.
double PixelField(int x, int y) {
  constexpr double kOffsets[2] = {0.25, 0.75};
  double sum = 0.0;
  for (double oy : kOffsets) {
    for (double ox : kOffsets) sum += MarbleField((x + ox) / kSize, (y + oy) / kSize);
  }
  return sum / 4.0;
}

// The colour ramp from the darkest to the brightest tone, as knots
// (position, red, green); the dark tones are red-brown, the light golden.
struct Knot {
  double t, red, green;
};
constexpr std::array<Knot, 7> kRamp = {{
    {0.00, 25, 14},
    {0.15, 63, 31},
    {0.35, 107, 53},
    {0.55, 139, 69},
    {0.75, 164, 95},
    {0.90, 181, 121},
    {1.00, 191, 150},
}};

QRgb RampColour(double t) {
  std::size_t k = 1;
  while (k + 1 < kRamp.size() && t > kRamp[k].t) ++k;
  const Knot& a = kRamp[k - 1];
  const Knot& b = kRamp[k];
  const double s = std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0);
  const int red = static_cast<int>(std::lround(a.red + (b.red - a.red) * s));
  const int green = static_cast<int>(std::lround(a.green + (b.green - a.green) * s));
  return qRgb(red, green, 0);
}

}  // namespace

QImage DrawMarble() {
  std::vector<double> field(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      field[y * kSize + x] = PixelField(x, y);
    }
  }
  // Spread the tones evenly: each pixel takes its rank among all pixels.
  std::vector<int> order(field.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return field[a] < field[b]; });
  QImage image(kSize, kSize, QImage::Format_RGB32);
  const double last = static_cast<double>(order.size() - 1);
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const int i = order[rank];
    image.setPixel(i % kSize, i / kSize, RampColour(static_cast<double>(rank) / last));
  }
  return image;
}

}  // namespace tirsu::picgen
