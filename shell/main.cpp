// Tirsu: a sowing game of the mancala family against the computer.

#include <cstdio>

#include "shell/gameapp.h"

int main(int argc, char** argv) {
  tirsu::CGameApp app(argc, argv);
  if (!app.InitInstance()) {
    std::fputs("tirsu: the game window could not be created\n", stderr);
    return 1;
  }
  return app.Run();
}
