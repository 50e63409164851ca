// What the command line asks of the program: the game (with a saved game to open, or
// none), the help, the version, or a refusal with its reason.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <ostream>
#include <string>

#include "res/version.h"

namespace tirsu {
namespace {

using Kind = CommandLineAnswer::Kind;

struct Case {
  QStringList arguments;  // after the program's name
  Kind kind;
  QString text = {};  // the refusal's reason; for the help, a part of it
  QString file = {};  // the game to open: absolute, or in the current folder
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.arguments.join(u' ').toStdString(); }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, AsksForWhatItSays) {
  const Case& c = GetParam();
  const CommandLineAnswer answer =
      ReadCommandLine(QStringList{QStringLiteral("tirsu")} + c.arguments);
  EXPECT_EQ(answer.kind, c.kind);
  switch (c.kind) {
    case Kind::kPlay:
      EXPECT_EQ(answer.text, QString());
      if (c.file.isEmpty() || QDir::isAbsolutePath(c.file))
        EXPECT_EQ(answer.gameFile, c.file);
      else
        EXPECT_EQ(answer.gameFile, QDir::currentPath() + u'/' + c.file);
      EXPECT_EQ(AnswerCommandLine(answer), std::nullopt);
      break;
    case Kind::kHelp:
      EXPECT_TRUE(answer.text.contains(c.text)) << answer.text.toStdString();
      break;
    case Kind::kVersion:
      EXPECT_EQ(answer.text,
                QStringLiteral("Tirsu %1\n")
                    .arg(QString::fromLatin1(res::kVersionInfo.productVersionText.data(),
                                             res::kVersionInfo.productVersionText.size())));
      break;
    case Kind::kRefusal:
      EXPECT_EQ(answer.text, c.text);
      EXPECT_EQ(AnswerCommandLine(answer), 2);
      break;
  }
}

QString Help() { return QStringLiteral("Usage: "); }

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        Case{{}, Kind::kPlay, {}}, Case{{QStringLiteral("--help")}, Kind::kHelp, Help()},
        Case{{QStringLiteral("-h")}, Kind::kHelp, QStringLiteral("-v, --version")},
        Case{{QStringLiteral("-?")}, Kind::kHelp, QStringLiteral("language.ini")},
        Case{{QStringLiteral("-help")}, Kind::kHelp, QStringLiteral("mancala")},
        Case{{QStringLiteral("--help")},
             Kind::kHelp,
             QStringLiteral("  FILE            A saved game (.tirsu) to open at start-up.")},
        Case{{QStringLiteral("--version")}, Kind::kVersion, {}},
        Case{{QStringLiteral("-v")}, Kind::kVersion, {}},
        Case{{QStringLiteral("-version")}, Kind::kVersion, {}},
        // The help is asked for first, whatever else is.
        Case{{QStringLiteral("--version"), QStringLiteral("--help")}, Kind::kHelp, Help()},
        Case{
            {QStringLiteral("--bogus")}, Kind::kRefusal, QStringLiteral("Unknown option 'bogus'.")},
        Case{{QStringLiteral("--help"), QStringLiteral("--bogus")},
             Kind::kRefusal,
             QStringLiteral("Unknown option 'bogus'.")},
        // One dash, one long name: not the options -v and -h together.
        Case{{QStringLiteral("-vh")}, Kind::kRefusal, QStringLiteral("Unknown option 'vh'.")},
        Case{{QStringLiteral("--version=2")},
             Kind::kRefusal,
             QStringLiteral("Unexpected value after '--version'.")},
        // One saved game, named from the current folder or from the root, whatever
        // its name ends with.
        Case{{QStringLiteral("game.txt")}, Kind::kPlay, {}, QStringLiteral("game.txt")},
        Case{{QStringLiteral("saved/evening.tirsu")},
             Kind::kPlay,
             {},
             QStringLiteral("saved/evening.tirsu")},
        Case{{QStringLiteral("/tmp/evening.tirsu")},
             Kind::kPlay,
             {},
             QStringLiteral("/tmp/evening.tirsu")},
        // After "--" a name may begin with a dash, even as an option's.
        Case{{QStringLiteral("--"), QStringLiteral("-evening.tirsu")},
             Kind::kPlay,
             {},
             QStringLiteral("-evening.tirsu")},
        Case{{QStringLiteral("--"), QStringLiteral("--help")},
             Kind::kPlay,
             {},
             QStringLiteral("--help")},
        Case{{QStringLiteral("evening.tirsu"), QStringLiteral("--help")}, Kind::kHelp, Help()},
        // One game at a time; an option it does not know, also beside a game.
        Case{{QStringLiteral("evening.tirsu"), QStringLiteral("morning.tirsu")},
             Kind::kRefusal,
             QStringLiteral("Unexpected argument 'morning.tirsu'.")},
        Case{{QStringLiteral("evening.tirsu"), QStringLiteral("--bogus")},
             Kind::kRefusal,
             QStringLiteral("Unknown option 'bogus'.")},
        Case{{QString()}, Kind::kRefusal, QStringLiteral("The game's name is empty.")}));

TEST(CommandLineHelp, NamesTheProgramAsItWasStarted) {
  const CommandLineAnswer answer = ReadCommandLine({QStringLiteral("tirsu"), QStringLiteral("-h")});
  EXPECT_TRUE(answer.text.startsWith(
      QStringLiteral("Usage: %1 [options] [FILE]\n").arg(QCoreApplication::arguments().front())))
      << answer.text.toStdString();
}

}  // namespace
}  // namespace tirsu
