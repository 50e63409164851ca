// The icons of the desktop's icon theme: one for each size it asks for and a
// scalable one, all four seeds two by two on transparency, as the generator draws
// them.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include <ostream>
#include <string>
#include <vector>

#ifdef TIRSU_HAVE_QT_SVG
#include <QSvgRenderer>
#endif

#include "res/load_picture.h"
#include "tools/picgen/pictures.h"

namespace tirsu::picgen {
void PrintTo(const DesktopIcon& icon, std::ostream* os) { *os << icon.fileName; }
}  // namespace tirsu::picgen

namespace tirsu::res {
namespace {

const QDir kIconDir(QStringLiteral(TIRSU_ICON_DIR));

QByteArray CommittedBytes(const char* fileName) {
  QFile file(kIconDir.filePath(QString::fromLatin1(fileName)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Committed(const char* fileName) {
  return QImage(kIconDir.filePath(QString::fromLatin1(fileName)))
      .convertToFormat(QImage::Format_ARGB32);
}

int Grey(QRgb c) { return qRed(c); }

TEST(DesktopIcons, OneForEachSizeOfTheIconTheme) {
  std::vector<int> sizes;
  for (const picgen::DesktopIcon& icon : picgen::DesktopIcons()) {
    sizes.push_back(icon.size);
    SCOPED_TRACE(icon.fileName);
    const QImage image(kIconDir.filePath(QString::fromLatin1(icon.fileName)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(icon.size, icon.size));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}));
}

// At 32 pixels the theme's icon is the window icon, to the byte.
TEST(DesktopIcons, ThirtyTwoPixelsIsTheWindowIcon) {
  EXPECT_EQ(picgen::DrawDesktopIcon(32).convertToFormat(QImage::Format_ARGB32),
            LoadIconImage().convertToFormat(QImage::Format_ARGB32));
  QFile windowIcon(QStringLiteral(":/res/icon.png"));
  ASSERT_TRUE(windowIcon.open(QIODevice::ReadOnly));
  EXPECT_EQ(CommittedBytes("tirsu-32.png"), windowIcon.readAll());
}

class DesktopIconSize : public ::testing::TestWithParam<picgen::DesktopIcon> {};

TEST_P(DesktopIconSize, FourSeedsOnTransparency) {
  const int size = GetParam().size;
  const QImage icon = Committed(GetParam().fileName);
  ASSERT_EQ(icon.size(), QSize(size, size));
  const int last = size - 1;

  // Transparent at the corners and where the four seeds meet.
  for (const QPoint p : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last),
                         QPoint(size / 2 - 1, size / 2 - 1), QPoint(size / 2, size / 2)}) {
    EXPECT_EQ(qAlpha(icon.pixel(p)), 0) << p.x() << "," << p.y();
  }
  // Nothing but greys: the seeds' light and dark grey and white, and their blends.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb c = icon.pixel(x, y);
      if (qAlpha(c) == 0) continue;
      ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
      ASSERT_GE(qRed(c), 128) << x << "," << y;
    }
  }

  const int half = size / 2;
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(testing::Message() << "seed " << q);
    const QRect cell((q % 2) * half, (q / 2) * half, half, half);
    const QPoint centre = cell.topLeft() + QPoint(half / 2, half / 2);
    // Opaque light grey at the centre.
    EXPECT_EQ(icon.pixel(centre), qRgb(192, 192, 192));
    // A dark grey rim: the row through the centre darkens before it fades out.
    int darkest = 255;
    for (int x = centre.x(); x <= cell.right(); ++x) {
      if (qAlpha(icon.pixel(x, centre.y())) >= 128)
        darkest = std::min(darkest, Grey(icon.pixel(x, centre.y())));
    }
    EXPECT_LE(darkest, 150);
    // The highlight: near white on the upper-left side of the seed only.
    int upperLeft = 0;
    int lowerRight = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QRgb c = icon.pixel(x, y);
        if (qAlpha(c) < 255 || Grey(c) < 235) continue;
        (x - centre.x() + y - centre.y() < 0 ? upperLeft : lowerRight) += 1;
      }
    }
    EXPECT_GT(upperLeft, 0);
    EXPECT_EQ(lowerRight, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIconSize, ::testing::ValuesIn(picgen::DesktopIcons()),
                         [](const auto& size) { return "px" + std::to_string(size.param.size); });

// The committed icons are what the generator draws.
TEST(DesktopIcons, GeneratorReproducesTheCommittedIcons) {
  for (const picgen::DesktopIcon& icon : picgen::DesktopIcons()) {
    SCOPED_TRACE(icon.fileName);
    EXPECT_EQ(picgen::DrawDesktopIcon(icon.size).convertToFormat(QImage::Format_ARGB32),
              Committed(icon.fileName));
  }
  EXPECT_EQ(picgen::DrawScalableIcon(), CommittedBytes(picgen::kScalableIconFileName));
}

TEST(DesktopIcons, ScalableIconIsASquareDrawingOfTheSameSeeds) {
  const QByteArray svg = CommittedBytes(picgen::kScalableIconFileName);
  QXmlStreamReader reader(svg);
  ASSERT_TRUE(reader.readNextStartElement());
  EXPECT_EQ(reader.name(), QStringLiteral("svg"));
  EXPECT_EQ(reader.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
  EXPECT_EQ(reader.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
  int seeds = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"g") ++seeds;
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(seeds, 4);

#ifdef TIRSU_HAVE_QT_SVG
  // Drawn at 256 pixels it is the 256-pixel icon, but for the smoothing of edges.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  const QImage expected = Committed("tirsu-256.png");
  QImage drawn(expected.size(), QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    renderer.render(&painter);
  }
  drawn = drawn.convertToFormat(QImage::Format_ARGB32);  // straight alpha, as the file
  int different = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb a = drawn.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      const bool sameAlpha = std::abs(qAlpha(a) - qAlpha(b)) <= 64;
      const bool sameGrey = qAlpha(a) < 64 || qAlpha(b) < 64 || std::abs(qRed(a) - qRed(b)) <= 32;
      if (!sameAlpha || !sameGrey) ++different;
    }
  }
  EXPECT_LT(different, drawn.width() * drawn.height() / 1000) << different << " pixels differ";
#else
  GTEST_SKIP() << "Qt's SVG module (qt6-svg-dev) is missing: the drawing is not compared";
#endif
}

}  // namespace
}  // namespace tirsu::res
