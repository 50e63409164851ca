#pragma once

#include <QImage>

// Loading the built-in pictures embedded with Qt's resource system.
namespace tirsu::res {

// Bitmap `id` (IDR_MAINFRAME, IDB_BOARD_TEXTURE, IDB_SEED, ...) as an opaque
// RGB32 image, ready for the raster operations of the board; a null image
// for a number that names no bitmap.
QImage LoadBitmap(int id);

// The window icon, 32 x 32, ARGB32 with transparent corners and gaps.
QImage LoadIconImage();

}  // namespace tirsu::res
