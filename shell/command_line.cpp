#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#include "res/version.h"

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

  if (!parser.parse(arguments)) return {Kind::kRefusal, parser.errorText()};
  if (parser.isSet(help)) return {Kind::kHelp, parser.helpText()};
  if (parser.isSet(version)) {
    return {Kind::kVersion, FromView(res::kVersionInfo.productName) + u' ' +
                                FromView(res::kVersionInfo.productVersionText) + u'\n'};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return {Kind::kRefusal,
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front())};
  }
  return {};
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  const CommandLineAnswer::Kind kind = ReadCommandLine(arguments).kind;
  return kind == CommandLineAnswer::Kind::kHelp || kind == CommandLineAnswer::Kind::kVersion;
}

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
  const CommandLineAnswer answer = ReadCommandLine(arguments);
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
