#pragma once

#include <string_view>

#include "res/resource_ids.h"

// Where each built-in picture is stored (Qt resource paths) and its size.
namespace tirsu::res {

struct PictureResource {
  int id;                 // bitmap number; the icon uses IDR_MAINFRAME as well
  std::string_view path;  // Qt resource path
  int width;
  int height;
};

// The bitmaps, reached by number.
inline constexpr PictureResource kBitmaps[] = {
    {IDR_MAINFRAME, ":/res/toolbar.png", 64, 16},
    {IDB_BOARD_TEXTURE, ":/res/board_texture.png", 255, 255},
    {IDB_SEED, ":/res/seed.png", 25, 25},
    {IDB_SEED_MASK, ":/res/seed_mask.png", 25, 25},
    {IDB_PIT, ":/res/pit.png", 90, 90},
    {IDB_PIT_MASK, ":/res/pit_mask.png", 90, 90},
};

// The window icon (icon group IDR_MAINFRAME), 32 x 32 with transparency.
inline constexpr PictureResource kIcon = {IDR_MAINFRAME, ":/res/icon.png", 32, 32};

// The resource path of bitmap `id`, or an empty view for a number that names no bitmap.
constexpr std::string_view BitmapPath(int id) {
  for (const PictureResource& bitmap : kBitmaps) {
    if (bitmap.id == id) return bitmap.path;
  }
  return {};
}

// The toolbar strip: one picture per button, side by side, above a spare row.
inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;
inline constexpr int kToolbarImageCount = 4;

}  // namespace tirsu::res
