#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace tirsu::picgen {

// The board texture: 255 x 255 marbled ochre, seamless in both directions.
QImage DrawBoardTexture();
// The seed (grey disc with rim and highlight on white) and its mask (white disc on black).
QImage DrawSeed();
QImage DrawSeedMask();
// The hollow (golden disc on black) and its mask (black disc on white).
QImage DrawPit();
QImage DrawPitMask();
// The toolbar strip: four 16 x 15 button pictures over a white bottom row.
QImage DrawToolbar();
// The window icon: four seeds two by two on a transparent ground.
QImage DrawIcon();

struct Picture {
  const char* fileName;
  QImage (*draw)();
};

// Every picture the game carries, with the file it is stored in.
const std::vector<Picture>& AllPictures();

// Writes one picture as PNG; the same image always gives the same bytes.
bool WritePicture(const QImage& image, const QString& path);

}  // namespace tirsu::picgen
