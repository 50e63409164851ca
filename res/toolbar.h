#pragma once

#include "res/resource_ids.h"

// The toolbar's buttons, left to right. Each button other than the separator
// takes the next picture of the toolbar strip (IDR_MAINFRAME).
namespace tirsu::res {

inline constexpr int kToolbarButtons[] = {
    ID_GAME_NEW, ID_GAME_AUTO, ID_GAME_MANUAL, ID_SEPARATOR, ID_APP_ABOUT,
};

}  // namespace tirsu::res
