// Tirsu: a sowing game of the mancala family against the computer.

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

#include "shell/catalogue_choice.h"
#include "shell/command_line.h"
#include "shell/gameapp.h"

int main(int argc, char** argv) {
  // The help, the version and a refusal need no display: they are answered before the
  // window system is opened, from the arguments as the application object would leave
  // them, with an application object only to name the program.
  if (!tirsu::StartsTheGame(argc, argv)) {
    const QCoreApplication core(argc, argv);
    const tirsu::CommandLineAnswer answer =
        tirsu::ReadCommandLine(tirsu::WithoutQtOptions(QCoreApplication::arguments()));
    return tirsu::AnswerCommandLine(answer).value_or(0);
  }
  tirsu::CGameApp app(argc, argv);
  // What the window system's own options (-platform, -style, ...) leave in argv: at
  // most a saved game, whose name is kept as its bytes. An X11 option given on another
  // window system is refused only here.
  const tirsu::CommandLineAnswer answer =
      tirsu::ReadCommandLine(tirsu::ArgumentsFromBytes(argc, argv));
  if (const std::optional<int> refused = tirsu::AnswerCommandLine(answer)) return *refused;
  tirsu::ChooseCatalogue(QLocale::system().uiLanguages(),
                         tirsu::CatalogueFolders(QCoreApplication::applicationDirPath()));
  if (!app.InitInstance(answer.gameFile)) {
    std::fputs("tirsu: the game window could not be created\n", stderr);
    return 1;
  }
  return app.Run();
}
