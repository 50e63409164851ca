/*
 * Turns the picture tables' paths into images of one fixed pixel format each; a number without a
 * path, or a picture that fails to load, gives a null image.
 */
#include "res/load_picture.h"

#include <QString>

#include "res/pictures.h"

namespace tirsu::res {
namespace {

QImage LoadFrom(std::string_view path, QImage::Format format) {
  if (path.empty()) return {};
  const QImage image(QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size())));
  return image.isNull() ? image : image.convertToFormat(format);
}

}  // namespace

QImage LoadBitmap(int id) { return LoadFrom(BitmapPath(id), QImage::Format_RGB32); }

QImage LoadIconImage() { return LoadFrom(kIcon.path, QImage::Format_ARGB32); }

}  // namespace tirsu::res
