// Draws every picture of the game and writes it into the given folder as PNG, and
// the desktop's icons into its icons/ folder.
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

#include "tools/picgen/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists()) {
    std::fprintf(stderr, "%s: no such folder: %s\n", argv[0], argv[1]);
    return 1;
  }
  const auto cannotWrite = [argv](const QString& path) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
    return 1;
  };
  for (const tirsu::picgen::Picture& picture : tirsu::picgen::AllPictures()) {
    const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
    if (!tirsu::picgen::WritePicture(picture.draw(), path)) return cannotWrite(path);
  }

  // The desktop's icons, in icons/ beside the game's pictures.
  const QDir icons(folder.filePath(QStringLiteral("icons")));
  if (!folder.mkpath(QStringLiteral("icons"))) return cannotWrite(icons.path());
  for (const tirsu::picgen::DesktopIcon& icon : tirsu::picgen::DesktopIcons()) {
    const QString path = icons.filePath(QString::fromLatin1(icon.fileName));
    if (!tirsu::picgen::WritePicture(tirsu::picgen::DrawDesktopIcon(icon.size), path))
      return cannotWrite(path);
  }
  const QString svgPath = icons.filePath(QString::fromLatin1(tirsu::picgen::kScalableIconFileName));
  QFile svg(svgPath);
  const QByteArray text = tirsu::picgen::DrawScalableIcon();
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(text) != text.size())
    return cannotWrite(svgPath);
  return 0;
}
