#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "res/version.h"
#include "shell/file_path.h"

namespace tirsu {
namespace {

// As sysexits.h and most tools have it: a command line the program cannot follow.
constexpr int kUsageError = 2;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The options of Qt's application objects, each stage of their reading in turn, as Qt
// 6.4 has them on Linux. An option is written with one dash or two; each stage reads
// what the stages before left.
enum class QtValue {
  kNone,       // -reverse
  kNext,       // -platform NAME: takes the next argument, and is taken also without one
  kFollowing,  // -style NAME: taken only with an argument after it
};
struct QtOption {
  std::string_view name;  // without the dash
  QtValue value;
};
struct QtStage {
  std::span<const QtOption> options;
  std::span<const std::string_view> joined;  // written with their value: -style=NAME
};

// QCoreApplication.
constexpr QtOption kCoreOptions[] = {{"qmljsdebugger", QtValue::kFollowing}};
constexpr std::string_view kCoreJoined[] = {"qmljsdebugger="};
// The window system's plugin, when the application object opens it; -geometry,
// -title and -icon are taken by the X11 one only.
constexpr QtOption kPlatformOptions[] = {
    {"platformpluginpath", QtValue::kNext},
    {"platform", QtValue::kNext},
    {"platformtheme", QtValue::kNext},
    {"qwindowgeometry", QtValue::kNext},
    {"geometry", QtValue::kNext},
    {"qwindowtitle", QtValue::kNext},
    {"title", QtValue::kNext},
    {"qwindowicon", QtValue::kNext},
    {"icon", QtValue::kNext},
};
// The X11 plugin's own.
constexpr QtOption kX11Options[] = {
    {"display", QtValue::kFollowing}, {"name", QtValue::kFollowing},
    {"visual", QtValue::kFollowing},  {"nograb", QtValue::kNone},
    {"dograb", QtValue::kNone},
};
// QGuiApplication.
constexpr QtOption kGuiOptions[] = {
    {"plugin", QtValue::kNext},       {"reverse", QtValue::kNone},
    {"session", QtValue::kFollowing}, {"testability", QtValue::kNone},
    {"style", QtValue::kFollowing},
};
constexpr std::string_view kGuiJoined[] = {"style="};
// QApplication.
constexpr QtOption kWidgetOptions[] = {
    {"qdevel", QtValue::kNone},
    {"qdebug", QtValue::kNone},
    {"stylesheet", QtValue::kFollowing},
    {"widgetcount", QtValue::kNone},
};
constexpr std::string_view kWidgetJoined[] = {"stylesheet="};

constexpr QtStage kQtStages[] = {
    {kCoreOptions, kCoreJoined}, {kPlatformOptions, {}},          {kX11Options, {}},
    {kGuiOptions, kGuiJoined},   {kWidgetOptions, kWidgetJoined},
};

// How many arguments `stage` takes at `argument`, an option (`hasNext`: another
// argument follows it): 0, 1 or 2.
int TakenBy(const QtStage& stage, const QString& argument, bool hasNext) {
  const QByteArray bytes = argument.toLocal8Bit();
  std::string_view name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  name.remove_prefix(name.starts_with("--") ? 2 : 1);
  if (std::ranges::any_of(stage.joined,
                          [name](std::string_view joined) { return name.starts_with(joined); })) {
    return 1;
  }
  const auto option = std::ranges::find(stage.options, name, &QtOption::name);
  if (option == stage.options.end()) return 0;
  switch (option->value) {
    case QtValue::kNone:
      return 1;
    case QtValue::kNext:
      return hasNext ? 2 : 1;
    case QtValue::kFollowing:
      return hasNext ? 2 : 0;
  }
  return 0;
}

// What `stage` leaves of `arguments`, the program's name first.
QStringList WithoutStage(const QStringList& arguments, const QtStage& stage) {
  QStringList left;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const int taken =
        i > 0 && argument.startsWith(u'-') ? TakenBy(stage, argument, i + 1 < arguments.size()) : 0;
    if (taken == 0) left.push_back(argument);
    if (taken == 2) ++i;
  }
  return left;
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

  const auto refusal = [&parser](const QString& reason) {
    return CommandLineAnswer{
        .kind = Kind::kRefusal, .text = reason, .usage = parser.helpText().section(u'\n', 0, 0)};
  };
  if (!parser.parse(arguments)) return refusal(parser.errorText());
  if (parser.isSet(help)) return {.kind = Kind::kHelp, .text = parser.helpText()};
  if (parser.isSet(version)) {
    return {.kind = Kind::kVersion,
            .text = FromView(res::kVersionInfo.productName) + u' ' +
                    FromView(res::kVersionInfo.productVersionText) + u'\n'};
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return refusal(QStringLiteral("Unexpected argument '%1'.").arg(files[1]));
  if (files.isEmpty()) return {};
  if (files.front().isEmpty()) return refusal(QStringLiteral("The game's name is empty."));
  // Opened once the window is up; the current folder is the one the user started in.
  return {.kind = Kind::kPlay, .gameFile = AbsolutePath(files.front())};
}

QStringList ArgumentsFromBytes(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(PathFromBytes(argv[i]));
  return arguments;
}

QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList left = arguments;
  for (const QtStage& stage : kQtStages) left = WithoutStage(left, stage);
  return left;
}

bool StartsTheGame(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  return ReadCommandLine(WithoutQtOptions(arguments)).kind == CommandLineAnswer::Kind::kPlay;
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
      std::fprintf(stderr, "tirsu: %s\n%s\nTry 'tirsu --help' for more information.\n",
                   answer.text.toLocal8Bit().constData(), answer.usage.toLocal8Bit().constData());
      return kUsageError;
  }
  return std::nullopt;
}

}  // namespace tirsu
