#pragma once

#include <QByteArray>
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

// The icons of the desktop's icon theme: the window icon's four seeds at each size the
// theme asks for, and as a scalable drawing. At 32 pixels the icon is the window icon
// itself; the other sizes are drawn from the same seeds, smoothed at their edges.
struct DesktopIcon {
  int size;  // pixels across
  const char* fileName;
};
const std::vector<DesktopIcon>& DesktopIcons();
QImage DrawDesktopIcon(int size);
// The scalable icon, SVG text in the window icon's 32 units.
QByteArray DrawScalableIcon();
inline constexpr const char kScalableIconFileName[] = "tirsu.svg";

struct Picture {
  const char* fileName;
  QImage (*draw)();
};

// Every picture the game carries, with the file it is stored in.
const std::vector<Picture>& AllPictures();

// Writes one picture as PNG; the same image always gives the same bytes.
bool WritePicture(const QImage& image, const QString& path);

}  // namespace tirsu::picgen
