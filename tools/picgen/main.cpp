// Draws every picture of the game and writes it into the given folder as PNG.
#include <QDir>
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
  for (const tirsu::picgen::Picture& picture : tirsu::picgen::AllPictures()) {
    const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
    if (!tirsu::picgen::WritePicture(picture.draw(), path)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
      return 1;
    }
  }
  return 0;
}
