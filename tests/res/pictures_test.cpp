#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "res/load_picture.h"
#include "res/pictures.h"
#include "res/resource_ids.h"
#include "tools/picgen/pictures.h"

namespace tirsu::res {
namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDarkGrey = qRgb(128, 128, 128);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QImage Committed(std::string_view path) {
  const QImage image(QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size())));
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                       : QImage::Format_RGB32);
}

QRgb Opaque(QRgb c) { return c | 0xFF000000u; }

std::set<QRgb> Colours(const QImage& image, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(Opaque(image.pixel(x, y)));
  }
  return colours;
}

double Luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// The set of pixels of one colour, as a mask.
std::vector<std::vector<bool>> Where(const QImage& image, QRgb colour) {
  std::vector<std::vector<bool>> mask(image.height(), std::vector<bool>(image.width()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      mask[y][x] = Opaque(image.pixel(x, y)) == Opaque(colour);
  }
  return mask;
}

int Count(const std::vector<std::vector<bool>>& mask) {
  int n = 0;
  for (const auto& row : mask) n += static_cast<int>(std::count(row.begin(), row.end(), true));
  return n;
}

// A disc: symmetric about both axes and both diagonals, each row one run.
void ExpectDisc(const std::vector<std::vector<bool>>& disc) {
  const int n = static_cast<int>(disc.size());
  for (int y = 0; y < n; ++y) {
    int runs = 0;
    for (int x = 0; x < n; ++x) {
      EXPECT_EQ(disc[y][x], disc[y][n - 1 - x]) << x << "," << y;
      EXPECT_EQ(disc[y][x], disc[n - 1 - y][x]) << x << "," << y;
      EXPECT_EQ(disc[y][x], disc[x][y]) << x << "," << y;
      if (disc[y][x] && (x == 0 || !disc[y][x - 1])) ++runs;
    }
    EXPECT_EQ(runs, 1) << "row " << y;
  }
}

// ---------------------------------------------------------------------------

class BoardTexture : public ::testing::Test {
 protected:
  void SetUp() override { m_image = Committed(BitmapPath(IDB_BOARD_TEXTURE)); }
  QImage m_image;
};

TEST_F(BoardTexture, ToneRangeMeanAndNoBlue) {
  ASSERT_EQ(m_image.size(), QSize(255, 255));
  double sumRed = 0, sumGreen = 0;
  QRgb darkest = m_image.pixel(0, 0), brightest = darkest;
  int minRed = 255, minGreen = 255, maxRed = 0, maxGreen = 0;
  for (int y = 0; y < 255; ++y) {
    for (int x = 0; x < 255; ++x) {
      const QRgb c = m_image.pixel(x, y);
      ASSERT_EQ(qBlue(c), 0) << x << "," << y;
      sumRed += qRed(c);
      sumGreen += qGreen(c);
      minRed = std::min(minRed, qRed(c));
      minGreen = std::min(minGreen, qGreen(c));
      maxRed = std::max(maxRed, qRed(c));
      maxGreen = std::max(maxGreen, qGreen(c));
      if (Luma(c) < Luma(darkest)) darkest = c;
      if (Luma(c) > Luma(brightest)) brightest = c;
    }
  }
  EXPECT_EQ(Opaque(darkest), qRgb(25, 14, 0));
  EXPECT_EQ(Opaque(brightest), qRgb(191, 150, 0));
  // No channel reaches beyond the darkest and brightest tones.
  EXPECT_EQ(minRed, 25);
  EXPECT_EQ(minGreen, 14);
  EXPECT_EQ(maxRed, 191);
  EXPECT_EQ(maxGreen, 150);
  EXPECT_NEAR(sumRed / (255 * 255), 123.0, 1.5);
  EXPECT_NEAR(sumGreen / (255 * 255), 70.0, 1.5);
}

TEST_F(BoardTexture, TonesSpreadEvenlyDarkRedderLightGolden) {
  // Eight equal bands of brightness between the darkest and the brightest
  // tone each hold about an eighth of the pixels.
  const double low = Luma(qRgb(25, 14, 0));
  const double high = Luma(qRgb(191, 150, 0));
  std::array<int, 8> bands{};
  double darkRatio = 0, lightRatio = 0;
  int dark = 0, light = 0;
  for (int y = 0; y < 255; ++y) {
    for (int x = 0; x < 255; ++x) {
      const QRgb c = m_image.pixel(x, y);
      const double t = (Luma(c) - low) / (high - low);
      ++bands[std::min(7, static_cast<int>(t * 8))];
      const double ratio = static_cast<double>(qGreen(c)) / qRed(c);
      if (t < 0.4) {
        darkRatio += ratio;
        ++dark;
      } else if (t > 0.75) {
        lightRatio += ratio;
        ++light;
      }
    }
  }
  for (int band : bands) {
    EXPECT_GT(band, 255 * 255 / 8 / 2);
    EXPECT_LT(band, 255 * 255 / 8 * 2);
  }
  ASSERT_GT(dark, 0);
  ASSERT_GT(light, 0);
  darkRatio /= dark;
  lightRatio /= light;
  EXPECT_NEAR(darkRatio, 0.5, 0.06) << "dark tones: green about half of red";
  EXPECT_GT(lightRatio, darkRatio + 0.1) << "light tones more golden";
}

// Copies laid side by side join without a seam: the step from the last
// column to the first (and from the last row to the first) is of the size of
// the steps between the neighbouring columns (rows), where a seam would stand
// out as a spike.
TEST_F(BoardTexture, TilesWithoutSeam) {
  auto step = [this](int x0, int y0, int x1, int y1) {
    const QRgb a = m_image.pixel(x0, y0);
    const QRgb b = m_image.pixel(x1, y1);
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b));
  };
  // Mean step between column k and column k + 1 (wrapping round), and the same for rows.
  std::array<double, 255> columnSteps{}, rowSteps{};
  for (int k = 0; k < 255; ++k) {
    for (int i = 0; i < 255; ++i) {
      columnSteps[k] += step(k, i, (k + 1) % 255, i) / 255.0;
      rowSteps[k] += step(i, k, i, (k + 1) % 255) / 255.0;
    }
  }
  for (const auto* steps : {&columnSteps, &rowSteps}) {
    const double seam = (*steps)[254];
    const double neighbours = ((*steps)[252] + (*steps)[253] + (*steps)[0] + (*steps)[1]) / 4.0;
    const double largestInside = *std::max_element(steps->begin(), steps->end() - 1);
    EXPECT_GT(neighbours, 5.0) << "the texture is not flat";
    EXPECT_LT(seam, 1.5 * neighbours);
    EXPECT_LE(seam, largestInside);
  }
}

// ---------------------------------------------------------------------------

TEST(SeedPicture, DiscRimHighlightAndMask) {
  const QImage seed = Committed(BitmapPath(IDB_SEED));
  const QImage mask = Committed(BitmapPath(IDB_SEED_MASK));
  ASSERT_EQ(seed.size(), QSize(25, 25));
  ASSERT_EQ(mask.size(), QSize(25, 25));
  EXPECT_EQ(Colours(seed), (std::set<QRgb>{kDarkGrey, kLightGrey, kWhite}));
  EXPECT_EQ(Colours(mask), (std::set<QRgb>{kBlack, kWhite}));

  const auto disc = Where(mask, kWhite);
  ExpectDisc(disc);
  // From edge to edge in both directions.
  EXPECT_TRUE(disc[0][12] && disc[24][12] && disc[12][0] && disc[12][24]);
  EXPECT_NEAR(Count(disc), 3.14159 * 12.5 * 12.5, 25);

  auto inDisc = [&](int x, int y) { return x >= 0 && y >= 0 && x < 25 && y < 25 && disc[y][x]; };
  int highlight = 0;
  std::vector<std::pair<int, int>> streak;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const QRgb c = Opaque(seed.pixel(x, y));
      if (!disc[y][x]) {
        EXPECT_EQ(c, kWhite) << "outside the disc " << x << "," << y;
        continue;
      }
      const bool rim =
          !(inDisc(x - 1, y) && inDisc(x + 1, y) && inDisc(x, y - 1) && inDisc(x, y + 1));
      if (rim) {
        EXPECT_EQ(c, kDarkGrey) << "rim " << x << "," << y;
      } else if (c == kWhite) {
        ++highlight;
        streak.emplace_back(x, y);
        EXPECT_LT(x, 12) << "highlight in the upper-left quarter";
        EXPECT_LT(y, 12) << "highlight in the upper-left quarter";
        EXPECT_GT(std::hypot(x - 12, y - 12), 7.0) << "highlight just inside the rim";
      } else {
        EXPECT_EQ(c, kLightGrey) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(highlight, 22);
  // One streak: every highlight pixel touches another one.
  for (auto [x, y] : streak) {
    const bool touches = std::any_of(streak.begin(), streak.end(), [&](auto p) {
      return (p.first != x || p.second != y) && std::abs(p.first - x) <= 1 &&
             std::abs(p.second - y) <= 1;
    });
    EXPECT_TRUE(touches) << x << "," << y;
  }
}

TEST(PitPicture, GoldenDiscOnBlackAndItsMask) {
  const QImage pit = Committed(BitmapPath(IDB_PIT));
  const QImage mask = Committed(BitmapPath(IDB_PIT_MASK));
  ASSERT_EQ(pit.size(), QSize(90, 90));
  ASSERT_EQ(mask.size(), QSize(90, 90));
  EXPECT_EQ(Colours(mask), (std::set<QRgb>{kBlack, kWhite}));
  const auto disc = Where(mask, kBlack);
  ExpectDisc(disc);
  EXPECT_EQ(Count(disc), 6376);
  EXPECT_EQ(Count(Where(pit, kBlack)), 1724);

  int darkestRed = 255, lightestRed = 0;
  QPoint lightest;
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 90; ++x) {
      const QRgb c = Opaque(pit.pixel(x, y));
      EXPECT_EQ(qBlue(c), 0);
      if (!disc[y][x]) {
        EXPECT_EQ(c, kBlack) << x << "," << y;
        continue;
      }
      EXPECT_NE(c, kBlack) << x << "," << y;
      // Golden: green about four fifths of red.
      EXPECT_NEAR(qGreen(c), 0.8 * qRed(c), 1.0) << x << "," << y;
      darkestRed = std::min(darkestRed, qRed(c));
      if (qRed(c) > lightestRed) {
        lightestRed = qRed(c);
        lightest = QPoint(x, y);
      }
    }
  }
  EXPECT_EQ(darkestRed, 150);
  EXPECT_NEAR(lightestRed, 216, 2);
  EXPECT_GT(lightest.x(), 45);
  EXPECT_GT(lightest.y(), 45);
  // The upper-left edge of the disc is in the deepest shade; the diagonal
  // grows lighter from there towards the lower right.
  EXPECT_EQ(Opaque(pit.pixel(13, 13)), qRgb(150, 120, 0));
  int previous = 0;
  for (int i = 13; i <= 76; ++i) {
    ASSERT_TRUE(disc[i][i]);
    EXPECT_GE(qRed(pit.pixel(i, i)), previous) << i;
    previous = qRed(pit.pixel(i, i));
  }
  EXPECT_GE(previous, 210);
}

// ---------------------------------------------------------------------------

TEST(ToolbarPicture, FourButtonsOnLightGreyOverAWhiteRow) {
  const QImage strip = Committed(BitmapPath(IDR_MAINFRAME));
  ASSERT_EQ(strip.size(), QSize(4 * kToolbarImageWidth, kToolbarImageHeight + 1));
  EXPECT_EQ(Colours(strip), (std::set<QRgb>{kBlack, kDarkGrey, kLightGrey, kWhite}));
  EXPECT_EQ(Colours(strip, QRect(0, 15, 64, 1)), std::set<QRgb>{kWhite});

  for (int b = 0; b < kToolbarImageCount; ++b) {
    SCOPED_TRACE(testing::Message() << "button " << b + 1);
    const QImage button = strip.copy(b * 16, 0, 16, 15);
    // Light grey all round the border, and mostly light grey.
    EXPECT_EQ(Colours(button, QRect(0, 0, 16, 1)), std::set<QRgb>{kLightGrey});
    EXPECT_EQ(Colours(button, QRect(0, 14, 16, 1)), std::set<QRgb>{kLightGrey});
    EXPECT_EQ(Colours(button, QRect(0, 0, 1, 15)), std::set<QRgb>{kLightGrey});
    EXPECT_EQ(Colours(button, QRect(15, 0, 1, 15)), std::set<QRgb>{kLightGrey});
    EXPECT_GT(Count(Where(button, kLightGrey)), 16 * 15 / 2);
    EXPECT_GT(Count(Where(button, kBlack)), 20);
  }
  // The seed: a black circle 12 pixels across, dark grey inside it, white at its upper left.
  const QImage seed = strip.copy(0, 0, 16, 15);
  QRect outline;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (Opaque(seed.pixel(x, y)) == kBlack) outline |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_EQ(outline.size(), QSize(12, 12));
  EXPECT_GT(Count(Where(seed, kDarkGrey)), 12);
  int whiteX = 0, whiteY = 0, white = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (Opaque(seed.pixel(x, y)) == kWhite) {
        whiteX += x;
        whiteY += y;
        ++white;
      }
    }
  }
  ASSERT_GT(white, 0);
  EXPECT_LT(whiteX / white, outline.center().x());
  EXPECT_LT(whiteY / white, outline.center().y());
  // The letters A and M are solid black, symmetric left to right.
  for (int b : {1, 2}) {
    const QImage letter = strip.copy(b * 16, 0, 16, 15);
    EXPECT_EQ(Colours(letter), (std::set<QRgb>{kBlack, kLightGrey})) << b;
    EXPECT_EQ(letter, letter.mirrored(true, false)) << b;
  }
}

TEST(IconPicture, FourSeedsOnTransparency) {
  const QImage icon = LoadIconImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  ASSERT_TRUE(icon.hasAlphaChannel());
  std::set<QRgb> opaqueColours;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb c = icon.pixel(x, y);
      ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << x << "," << y;
      if (qAlpha(c) == 255) opaqueColours.insert(c);
    }
  }
  EXPECT_EQ(opaqueColours, (std::set<QRgb>{kDarkGrey, kLightGrey, kWhite}));
  // Transparent at the corners and where the four seeds meet.
  for (QPoint p : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(15, 15),
                   QPoint(16, 16), QPoint(15, 16), QPoint(16, 15)}) {
    EXPECT_EQ(qAlpha(icon.pixel(p)), 0) << p.x() << "," << p.y();
  }
  // Each quarter is one seed like the big one: an opaque disc touching the
  // quarter's edges, with a dark grey rim and white at its upper left.
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(testing::Message() << "seed " << q);
    const QImage seed = icon.copy((q % 2) * 16, (q / 2) * 16, 16, 16);
    std::vector<std::vector<bool>> disc(16, std::vector<bool>(16));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) disc[y][x] = qAlpha(seed.pixel(x, y)) == 255;
    }
    ExpectDisc(disc);
    EXPECT_TRUE(disc[0][8] && disc[15][8] && disc[8][0] && disc[8][15]);
    EXPECT_EQ(seed.pixel(8, 0), kDarkGrey);
    EXPECT_EQ(seed.pixel(8, 8), kLightGrey);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (seed.pixel(x, y) == kWhite) {
          EXPECT_LT(x, 8);
          EXPECT_LT(y, 8);
        }
      }
    }
    EXPECT_EQ(Colours(seed, QRect(0, 0, 8, 8)).count(kWhite), 1u);
  }
}

// ---------------------------------------------------------------------------

// The drawing operations of the board: a seed is its mask ORed then its
// picture ANDed, a hollow its mask ANDed then its picture ORed. Over any
// ground the result is the picture on the disc and the ground elsewhere.
TEST(PictureMasks, MaskedDrawingLeavesTheGroundAroundTheDisc) {
  struct Pair {
    int picture, mask;
    bool seedOrder;
  };
  const QImage texture = Committed(BitmapPath(IDB_BOARD_TEXTURE));
  for (const Pair& pair :
       {Pair{IDB_SEED, IDB_SEED_MASK, true}, Pair{IDB_PIT, IDB_PIT_MASK, false}}) {
    const QImage picture = Committed(BitmapPath(pair.picture));
    const QImage mask = Committed(BitmapPath(pair.mask));
    const QRgb discColour = pair.seedOrder ? kWhite : kBlack;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb ground = Opaque(texture.pixel(x + 100, y + 100));
        const QRgb m = Opaque(mask.pixel(x, y));
        const QRgb p = Opaque(picture.pixel(x, y));
        const QRgb drawn = pair.seedOrder ? ((ground | m) & p) : ((ground & m) | p);
        const QRgb expected = m == discColour ? p : ground;
        ASSERT_EQ(Opaque(drawn), expected) << pair.picture << " at " << x << "," << y;
      }
    }
  }
}

// The committed pictures are what the generator draws.
TEST(PictureGenerator, ReproducesTheCommittedPictures) {
  const std::map<std::string, std::string_view> paths = {
      {"board_texture.png", BitmapPath(IDB_BOARD_TEXTURE)},
      {"seed.png", BitmapPath(IDB_SEED)},
      {"seed_mask.png", BitmapPath(IDB_SEED_MASK)},
      {"pit.png", BitmapPath(IDB_PIT)},
      {"pit_mask.png", BitmapPath(IDB_PIT_MASK)},
      {"toolbar.png", BitmapPath(IDR_MAINFRAME)},
      {"icon.png", kIcon.path},
  };
  ASSERT_EQ(picgen::AllPictures().size(), paths.size());
  for (const picgen::Picture& picture : picgen::AllPictures()) {
    SCOPED_TRACE(picture.fileName);
    ASSERT_EQ(paths.count(picture.fileName), 1u);
    const QImage drawn = picture.draw();
    const QImage committed = Committed(paths.at(picture.fileName));
    EXPECT_EQ(drawn.convertToFormat(committed.format()), committed);
    // Drawing twice gives the same picture.
    EXPECT_EQ(picture.draw(), drawn);
  }
}

}  // namespace
}  // namespace tirsu::res
