// What the command line asks of the program: the game, the help, the version, or a
// refusal with its reason.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <ostream>
#include <string>

#include "res/version.h"

namespace tirsu {
namespace {

using Kind = CommandLineAnswer::Kind;

struct Case {
  QStringList arguments;  // after the program's name
  Kind kind;
  QString text;  // the refusal's reason; for the help, a part of it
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
      EXPECT_EQ(AnswerCommandLine(QStringList{QStringLiteral("tirsu")} + c.arguments),
                std::nullopt);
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
      EXPECT_EQ(AnswerCommandLine(QStringList{QStringLiteral("tirsu")} + c.arguments), 2);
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
        Case{{QStringLiteral("game.txt")},
             Kind::kRefusal,
             QStringLiteral("Unexpected argument 'game.txt'.")},
        Case{{QStringLiteral("--"), QStringLiteral("--help")},
             Kind::kRefusal,
             QStringLiteral("Unexpected argument '--help'.")}));

TEST(CommandLineHelp, NamesTheProgramAsItWasStarted) {
  const CommandLineAnswer answer = ReadCommandLine({QStringLiteral("tirsu"), QStringLiteral("-h")});
  EXPECT_TRUE(answer.text.startsWith(
      QStringLiteral("Usage: %1 [options]\n").arg(QCoreApplication::arguments().front())))
      << answer.text.toStdString();
}

}  // namespace
}  // namespace tirsu
