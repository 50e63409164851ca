#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "res/load_picture.h"
#include "res/pictures.h"

namespace tirsu::res {
namespace {

// The pictures travel inside the program: a program that links the resource
// library finds each of them at its path, at its size, without any set-up.
TEST(EmbeddedPictures, LoadAtTheirPathsAndSizes) {
  for (const PictureResource& bitmap : kBitmaps) {
    const QImage image(
        QString::fromLatin1(bitmap.path.data(), static_cast<qsizetype>(bitmap.path.size())));
    ASSERT_FALSE(image.isNull()) << bitmap.path;
    EXPECT_EQ(image.width(), bitmap.width) << bitmap.path;
    EXPECT_EQ(image.height(), bitmap.height) << bitmap.path;
    const QImage loaded = LoadBitmap(bitmap.id);
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32) << bitmap.path;
    EXPECT_EQ(loaded, image.convertToFormat(QImage::Format_RGB32)) << bitmap.path;
  }
  const QImage icon = LoadIconImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(kIcon.width, kIcon.height));
  EXPECT_TRUE(icon.hasAlphaChannel());
}

TEST(EmbeddedPictures, UnknownNumberGivesNullImage) {
  EXPECT_TRUE(BitmapPath(116).empty());
  EXPECT_TRUE(LoadBitmap(116).isNull());
  EXPECT_TRUE(LoadBitmap(0).isNull());
}

}  // namespace
}  // namespace tirsu::res
