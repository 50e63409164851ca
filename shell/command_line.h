#pragma once
// What the command line asks of the program. The game takes no option, and at most one
// argument: a saved game to open once it has started. --help and --version are
// answered in words and the program ends, and anything else is refused with the
// reason and the usage; all three before the window system is opened, so that they
// need no display.

#include <QString>
#include <QStringList>

#include <optional>

namespace tirsu {

struct CommandLineAnswer {
  enum class Kind {
    kPlay,     // start the game
    kHelp,     // print `text` (the usage and the options) and end
    kVersion,  // print `text` (the name and the version) and end
    kRefusal,  // print `text` (why the command line was refused) and `usage` as an error
  };
  Kind kind = Kind::kPlay;
  QString text = {};
  // With kRefusal, the first line of the help: "Usage: tirsu [options] [FILE]".
  QString usage = {};
  // With kPlay, the saved game to open, made absolute from the current folder, its
  // bytes kept as shell/file_path.h keeps them; empty when none was given.
  QString gameFile = {};
};

// Reads `arguments` as the program received them, its own name first. The help text
// names the program as the application object has it, when there is one.
CommandLineAnswer ReadCommandLine(const QStringList& arguments);

// `arguments` as the application object leaves them: without the options Qt takes for
// itself (-platform NAME, -style NAME, -session ID, -reverse, ..., with one dash or two,
// wherever they stand), read in the order and the way Qt 6 reads them on Linux. The
// X11 ones (-display NAME, -geometry SPEC, -title TEXT, ...), which Qt takes only
// from a program on an X11 display, are left out whatever the display.
QStringList WithoutQtOptions(const QStringList& arguments);

// The arguments `argc`/`argv` as ReadCommandLine reads them, each kept whole whatever
// its bytes (shell/file_path.h): a file's name need not be UTF-8.
QStringList ArgumentsFromBytes(int argc, char** argv);

// Whether `argc`/`argv` start the game. The help, the version and a refusal need no
// window system: they are answered before it is opened.
bool StartsTheGame(int argc, char** argv);

// Prints the answer, the help and the version to the standard output, a refusal and
// the usage to the standard error; the program's exit code, or none when the game is
// to start.
std::optional<int> AnswerCommandLine(const CommandLineAnswer& answer);

}  // namespace tirsu
