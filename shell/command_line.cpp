#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#include "res/version.h"
#include "shell/file_path.h"

namespace tirsu {
namespace {

// As sysexits.h and most tools have it: a command line the program cannot follow.
constexpr int kUsageError = 2;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CommandLineAnswer ReadCommandLine(const QStringList& arguments) {
  using Kind = CommandLineAnswer::Kind;
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Tirsu: a sowing game of the mancala family, played against the computer.\n"
                     "\n"
                     "A FILE written by Save game... is opened once the game has started, as\n"
                     "Open game... opens one.\n"
                     "\n"
                     "The texts come from language.ini in the folder the game starts in; without\n"
                     "one, from the installed catalogue of your language, else in English.\n"
                     "The level chosen is kept in ~/.config/Quorvel/tovik.conf."));
  // Long options may be written with one dash, as -help; "-vh" is no pair of options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                QStringLiteral("Show this help and quit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and quit."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A saved game (.tirsu) to open at start-up."),
                               QStringLiteral("[FILE]"));

  if (!parser.parse(arguments)) return {.kind = Kind::kRefusal, .text = parser.errorText()};
  if (parser.isSet(help)) return {.kind = Kind::kHelp, .text = parser.helpText()};
  if (parser.isSet(version)) {
    return {.kind = Kind::kVersion,
            .text = FromView(res::kVersionInfo.productName) + u' ' +
                    FromView(res::kVersionInfo.productVersionText) + u'\n'};
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1)
    return {.kind = Kind::kRefusal,
            .text = QStringLiteral("Unexpected argument '%1'.").arg(files[1])};
  if (files.isEmpty()) return {};
  if (files.front().isEmpty())
    return {.kind = Kind::kRefusal, .text = QStringLiteral("The game's name is empty.")};
  // Opened once the window is up; the current folder is the one the user started in.
  return {.kind = Kind::kPlay, .gameFile = AbsolutePath(files.front())};
}

QStringList ArgumentsFromBytes(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(PathFromBytes(argv[i]));
  return arguments;
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  const CommandLineAnswer::Kind kind = ReadCommandLine(arguments).kind;
  return kind == CommandLineAnswer::Kind::kHelp || kind == CommandLineAnswer::Kind::kVersion;
}

std::optional<int> AnswerCommandLine(const CommandLineAnswer& answer) {
  switch (answer.kind) {
    case CommandLineAnswer::Kind::kPlay:
      return std::nullopt;
    case CommandLineAnswer::Kind::kHelp:
    case CommandLineAnswer::Kind::kVersion:
      std::fputs(answer.text.toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLineAnswer::Kind::kRefusal:
      std::fprintf(stderr, "tirsu: %s\nTry 'tirsu --help' for more information.\n",
                   answer.text.toLocal8Bit().constData());
      return kUsageError;
  }
  return std::nullopt;
}

}  // namespace tirsu
