#include "tools/picgen/pictures.h"

#include <QFile>
#include <QImageWriter>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "tools/picgen/marble.h"

namespace tirsu::picgen {
namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDarkGrey = qRgb(128, 128, 128);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// ---------------------------------------------------------------------------
// The seed: a disc 25 pixels across seen from above.

constexpr int kSeedSize = 25;

bool InSeedDisc(int x, int y, int size, double radius2) {
  if (x < 0 || y < 0 || x >= size || y >= size) return false;
  const double c = (size - 1) / 2.0;
  const double dx = x - c;
  const double dy = y - c;
  return dx * dx + dy * dy <= radius2;
}

// A disc pixel is on the rim when one of its four neighbours is off the disc.
bool OnSeedRim(int x, int y, int size, double radius2) {
  return InSeedDisc(x, y, size, radius2) &&
         !(InSeedDisc(x - 1, y, size, radius2) && InSeedDisc(x + 1, y, size, radius2) &&
           InSeedDisc(x, y - 1, size, radius2) && InSeedDisc(x, y + 1, size, radius2));
}

// The highlight of the big seed: a crescent along the upper-left inside of the
// rim, thick in its middle and thin at its tips, symmetric about the diagonal.
// Rows of the upper-left quarter, as (row, first column, last column).
struct Span {
  int y, x0, x1;
};
constexpr std::array<Span, 8> kSeedHighlight = {{
    {3, 7, 10},
    {4, 6, 9},
    {5, 5, 7},
    {6, 4, 6},
    {7, 3, 5},
    {8, 3, 4},
    {9, 3, 4},
    {10, 3, 3},
}};

QImage DrawSeedPicture(bool mask) {
  const double radius2 = 12.5 * 12.5;
  QImage image(kSeedSize, kSeedSize, QImage::Format_RGB32);
  for (int y = 0; y < kSeedSize; ++y) {
    for (int x = 0; x < kSeedSize; ++x) {
      QRgb colour;
      if (mask) {
        colour = InSeedDisc(x, y, kSeedSize, radius2) ? kWhite : kBlack;
      } else if (!InSeedDisc(x, y, kSeedSize, radius2)) {
        colour = kWhite;
      } else if (OnSeedRim(x, y, kSeedSize, radius2)) {
        colour = kDarkGrey;
      } else {
        colour = kLightGrey;
      }
      image.setPixel(x, y, colour);
    }
  }
  if (!mask) {
    for (const Span& span : kSeedHighlight) {
      for (int x = span.x0; x <= span.x1; ++x) image.setPixel(x, span.y, kWhite);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------
// The hollow: a disc 90 pixels across, lit from the upper left, so that its
// upper-left wall lies in shade and its lower-right wall catches the light.

constexpr int kPitSize = 90;
// A radius of 45 about the centre of the square takes 6376 of its pixels.
constexpr double kPitRadius = 45.0;

bool InPitDisc(int x, int y) {
  const double c = (kPitSize - 1) / 2.0;
  const double dx = x - c;
  const double dy = y - c;
  return dx * dx + dy * dy <= kPitRadius * kPitRadius;
}

// Brightness of the hollow's floor at (dx, dy) from the centre: the floor is
// a shallow spherical bowl, lit from the upper left and from above.
double PitLight(double dx, double dy) {
  constexpr double kBowlRadius = 80.0;
  constexpr double kLightHeight = 1.6;  // over a horizontal step of (1, 1) towards the light
  const double nz = std::sqrt(kBowlRadius * kBowlRadius - dx * dx - dy * dy);
  const double lx = -1.0;
  const double ly = -1.0;
  const double length = std::sqrt(lx * lx + ly * ly + kLightHeight * kLightHeight);
  // The normal of a bowl points towards the bowl's centre, above the floor.
  return (-dx * lx - dy * ly + nz * kLightHeight) / (kBowlRadius * length);
}

QImage DrawPitPicture(bool mask) {
  QImage image(kPitSize, kPitSize, QImage::Format_RGB32);
  const double c = (kPitSize - 1) / 2.0;
  double darkest = 1.0;
  double lightest = -1.0;
  for (int y = 0; y < kPitSize; ++y) {
    for (int x = 0; x < kPitSize; ++x) {
      if (!InPitDisc(x, y)) continue;
      darkest = std::min(darkest, PitLight(x - c, y - c));
      lightest = std::max(lightest, PitLight(x - c, y - c));
    }
  }
  for (int y = 0; y < kPitSize; ++y) {
    for (int x = 0; x < kPitSize; ++x) {
      if (!InPitDisc(x, y)) {
        image.setPixel(x, y, mask ? kWhite : kBlack);
      } else if (mask) {
        image.setPixel(x, y, kBlack);
      } else {
        // From RGB(150,120,0) in the deepest shade to RGB(216,173,0) in the full light.
        const double s = (PitLight(x - c, y - c) - darkest) / (lightest - darkest);
        const int red = static_cast<int>(std::lround(150.0 + 66.0 * s));
        const int green = static_cast<int>(std::lround(red * 0.8));
        image.setPixel(x, y, qRgb(red, green, 0));
      }
    }
  }
  return image;
}

// ---------------------------------------------------------------------------
// The toolbar strip, drawn pixel by pixel so that no font is involved.
// '#' black, '+' dark grey, '.' light grey, 'o' white.

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

using ButtonArt = std::array<std::string_view, kButtonHeight>;

constexpr ButtonArt kNewGameArt = {
    "................", "......####......", "....##++++##....", "...#++oo..++#...",
    "...#+oo....+#...", "..#+o.......+#..", "..#+o.......+#..", "..#+........+#..",
    "..#+........+#..", "...#+......+#...", "...#++....++#...", "....##++++##....",
    "......####......", "................", "................",
};

constexpr ButtonArt kAutoArt = {
    "................", "................", ".......##.......", "......####......",
    "......####......", ".....######.....", ".....##..##.....", "....###..###....",
    "....###..###....", "...##########...", "...##########...", "..###......###..",
    "..###......###..", "................", "................",
};

constexpr ButtonArt kManualArt = {
    "................", "................", "..####....####..", "..#####..#####..",
    "..############..", "..############..", "..###.####.###..", "..###..##..###..",
    "..###......###..", "..###......###..", "..###......###..", "..###......###..",
    "..###......###..", "................", "................",
};

constexpr ButtonArt kAboutArt = {
    "................", ".....######.....", "....#oooooo#....", "...#oo####oo#...",
    "...#oo#..#oo#...", "....##..#oo#....", ".......#oo#.....", "......#oo#......",
    "......#oo#......", ".......##.......", "......####......", "......#oo#......",
    "......#oo#......", "......####......", "................",
};

QRgb ArtColour(char c) {
  switch (c) {
    case '#':
      return kBlack;
    case '+':
      return kDarkGrey;
    case '.':
      return kLightGrey;
    case 'o':
      return kWhite;
  }
  throw std::invalid_argument("unknown colour in button art");
}

void PaintArt(QImage& image, int left, const ButtonArt& art) {
  for (int y = 0; y < kButtonHeight; ++y) {
    if (art[y].size() != kButtonWidth) throw std::invalid_argument("button art row of wrong width");
    for (int x = 0; x < kButtonWidth; ++x) image.setPixel(left + x, y, ArtColour(art[y][x]));
  }
}

// ---------------------------------------------------------------------------
// The icon: four small seeds, 16 pixels across, two by two.

constexpr int kIconSize = 32;
constexpr int kIconSeed = 16;

// A smaller crescent like the big seed's.
constexpr std::array<Span, 5> kIconHighlight = {{
    {3, 5, 7},
    {4, 4, 5},
    {5, 3, 4},
    {6, 3, 3},
    {7, 3, 3},
}};

QImage DrawIconPicture() {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(qRgba(0, 0, 0, 0));
  const double radius2 = 8.0 * 8.0;
  for (int cell = 0; cell < 4; ++cell) {
    const int left = (cell % 2) * kIconSeed;
    const int top = (cell / 2) * kIconSeed;
    for (int y = 0; y < kIconSeed; ++y) {
      for (int x = 0; x < kIconSeed; ++x) {
        if (!InSeedDisc(x, y, kIconSeed, radius2)) continue;
        image.setPixel(left + x, top + y,
                       OnSeedRim(x, y, kIconSeed, radius2) ? kDarkGrey : kLightGrey);
      }
    }
    for (const Span& span : kIconHighlight) {
      for (int x = span.x0; x <= span.x1; ++x) image.setPixel(left + x, top + span.y, kWhite);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------
// The desktop icons: the same four seeds as the window icon, drawn as shapes in its
// 32 units and sampled at the size wanted, so that their edges are smooth.

constexpr double kIconUnits = kIconSize;
constexpr double kIconCell = kIconSeed;
// A hair under half a cell, so that neighbouring seeds touch nowhere.
constexpr double kIconSeedRadius = 7.75;
constexpr double kIconRimWidth = 1.0;
// The highlight: a crescent inside the upper-left rim, between the circle of radius
// kGlintOuter about the seed's centre and a larger circle through the crescent's
// tips, which lie at least kGlintHalfAngle either side of the upper-left diagonal;
// it is kGlintWidth thick in its middle.
constexpr double kPi = 3.14159265358979323846;
constexpr double kGlintOuter = 5.6;
constexpr double kGlintWidth = 1.5;
constexpr double kGlintHalfAngle = 55.0 * kPi / 180.0;
// Small icons keep a rim of a pixel and a crescent of this many pixels.
constexpr double kSmallestGlintPixels = 1.3;
constexpr int kSamplesPerSide = 8;  // per pixel and direction

// One seed's shapes for a scale of `pixelsPerUnit`.
struct IconSeed {
  explicit IconSeed(double pixelsPerUnit)
      : rimWidth(std::max(kIconRimWidth, 1.0 / pixelsPerUnit)),
        glintWidth(std::max(kGlintWidth, kSmallestGlintPixels / pixelsPerUnit)) {
    // A thicker crescent needs longer horns to stay a crescent.
    const double t = glintWidth;
    glintHalfAngle = std::max(kGlintHalfAngle, std::acos(1.0 - (t + 0.35) / kGlintOuter));
    // The inner circle passes through both tips and lies t inside the outer one on
    // the diagonal; its centre is `glintOffset` from the seed's towards the lower
    // right.
    glintOffset = (2.0 * kGlintOuter * t - t * t) /
                  (2.0 * (kGlintOuter * (1.0 - std::cos(glintHalfAngle)) - t));
    glintInner = kGlintOuter - t + glintOffset;
  }

  // The colour at (dx, dy) from the seed's centre, or none off the seed.
  std::optional<QRgb> ColourAt(double dx, double dy) const {
    const double d2 = dx * dx + dy * dy;
    if (d2 > kIconSeedRadius * kIconSeedRadius) return std::nullopt;
    const double offset = glintOffset / std::sqrt(2.0);
    const double ix = dx - offset;
    const double iy = dy - offset;
    if (d2 <= kGlintOuter * kGlintOuter && ix * ix + iy * iy > glintInner * glintInner)
      return kWhite;
    const double inside = kIconSeedRadius - rimWidth;
    return d2 > inside * inside ? kDarkGrey : kLightGrey;
  }

  // The crescent's tips, from the seed's centre.
  QPointF Tip(double side) const {
    const double angle = 1.25 * kPi + side * glintHalfAngle;
    return {kGlintOuter * std::cos(angle), kGlintOuter * std::sin(angle)};
  }

  double rimWidth;
  double glintWidth;
  double glintHalfAngle = 0.0;
  double glintOffset = 0.0;
  double glintInner = 0.0;
};

QImage DrawSmoothIcon(int size) {
  const double pixelsPerUnit = size / kIconUnits;
  const IconSeed seed(pixelsPerUnit);
  QImage image(size, size, QImage::Format_ARGB32);
  constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      int grey = 0;  // every colour of the seeds is a grey
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const double ux = (x + (sx + 0.5) / kSamplesPerSide) / pixelsPerUnit;
          const double uy = (y + (sy + 0.5) / kSamplesPerSide) / pixelsPerUnit;
          const double cx = (std::floor(ux / kIconCell) + 0.5) * kIconCell;
          const double cy = (std::floor(uy / kIconCell) + 0.5) * kIconCell;
          if (const std::optional<QRgb> colour = seed.ColourAt(ux - cx, uy - cy)) {
            ++covered;
            grey += qRed(*colour);
          }
        }
      }
      if (covered == 0) {
        image.setPixel(x, y, qRgba(0, 0, 0, 0));
        continue;
      }
      const int level = (grey + covered / 2) / covered;
      image.setPixel(x, y, qRgba(level, level, level, (255 * covered + kSamples / 2) / kSamples));
    }
  }
  return image;
}

QString SvgNumber(double value) {
  QString text = QString::number(value, 'f', 3);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString SvgColour(QRgb colour) {
  return QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

}  // namespace

QImage DrawBoardTexture() { return DrawMarble(); }
QImage DrawSeed() { return DrawSeedPicture(false); }
QImage DrawSeedMask() { return DrawSeedPicture(true); }
QImage DrawPit() { return DrawPitPicture(false); }
QImage DrawPitMask() { return DrawPitPicture(true); }

QImage DrawToolbar() {
  QImage image(4 * kButtonWidth, kButtonHeight + 1, QImage::Format_RGB32);
  image.fill(kWhite);
  PaintArt(image, 0 * kButtonWidth, kNewGameArt);
  PaintArt(image, 1 * kButtonWidth, kAutoArt);
  PaintArt(image, 2 * kButtonWidth, kManualArt);
  PaintArt(image, 3 * kButtonWidth, kAboutArt);
  return image;
}

QImage DrawIcon() { return DrawIconPicture(); }

const std::vector<DesktopIcon>& DesktopIcons() {
  static const std::vector<DesktopIcon> icons = {
      {16, "tirsu-16.png"}, {22, "tirsu-22.png"}, {24, "tirsu-24.png"},   {32, "tirsu-32.png"},
      {48, "tirsu-48.png"}, {64, "tirsu-64.png"}, {128, "tirsu-128.png"}, {256, "tirsu-256.png"},
  };
  return icons;
}

QImage DrawDesktopIcon(int size) {
  return size == kIconSize ? DrawIconPicture() : DrawSmoothIcon(size);
}

QByteArray DrawScalableIcon() {
  const IconSeed seed(kIconUnits);  // drawn large: the shapes at their own widths
  const QPointF first = seed.Tip(-1.0);
  const QPointF last = seed.Tip(1.0);
  const QString radius = SvgNumber(kIconSeedRadius);
  const QString inside = SvgNumber(kIconSeedRadius - seed.rimWidth);
  const QString glint =
      QStringLiteral("M %1 %2 A %3 %3 0 0 1 %4 %5 A %6 %6 0 0 0 %1 %2 Z")
          .arg(SvgNumber(first.x()), SvgNumber(first.y()), SvgNumber(kGlintOuter),
               SvgNumber(last.x()), SvgNumber(last.y()), SvgNumber(seed.glintInner));
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\">\n"
                    "  <title>Tirsu</title>\n"
                    "  <!-- Four seeds, two by two, as in the window icon. -->\n")
                    .arg(kIconSize);
  for (int cell = 0; cell < 4; ++cell) {
    svg += QStringLiteral(
               "  <g transform=\"translate(%1 %2)\">\n"
               "    <circle r=\"%3\" fill=\"%4\"/>\n"
               "    <circle r=\"%5\" fill=\"%6\"/>\n"
               "    <path d=\"%7\" fill=\"%8\"/>\n"
               "  </g>\n")
               .arg(SvgNumber((cell % 2 + 0.5) * kIconCell),
                    SvgNumber((cell / 2 + 0.5) * kIconCell), radius, SvgColour(kDarkGrey), inside,
                    SvgColour(kLightGrey), glint, SvgColour(kWhite));
  }
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

const std::vector<Picture>& AllPictures() {
  static const std::vector<Picture> pictures = {
      {"board_texture.png", &DrawBoardTexture},
      {"seed.png", &DrawSeed},
      {"seed_mask.png", &DrawSeedMask},
      {"pit.png", &DrawPit},
      {"pit_mask.png", &DrawPitMask},
      {"toolbar.png", &DrawToolbar},
      {"icon.png", &DrawIcon},
  };
  return pictures;
}

bool WritePicture(const QImage& image, const QString& path) {
  // Opaque pictures are stored as 24-bit RGB, the icon with its alpha channel.
  const QImage stored = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                                : image.convertToFormat(QImage::Format_RGB888);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QImageWriter writer(&file, "png");
  return writer.write(stored);
}

}  // namespace tirsu::picgen
