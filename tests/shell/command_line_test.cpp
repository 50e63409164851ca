// What the command line asks of the program: the game (with a saved game to open, or
// none), the help, the version, or a refusal with its reason and the usage; and the
// arguments read as Qt's application object leaves them, before it is made, so that
// all but the game are answered without a display.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "res/version.h"
#include "shell/file_path.h"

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
      EXPECT_EQ(
          answer.usage,
          QStringLiteral("Usage: %1 [options] [FILE]").arg(QCoreApplication::arguments().front()));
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

struct QtOptionsCase {
  QStringList arguments;  // after the program's name
  QStringList left;       // what Qt's application object leaves of them
};

void PrintTo(const QtOptionsCase& c, std::ostream* os) {
  *os << c.arguments.join(u' ').toStdString();
}

class QtOptions : public ::testing::TestWithParam<QtOptionsCase> {};

TEST_P(QtOptions, AreSetAsideAsTheApplicationObjectSetsThemAside) {
  const QtOptionsCase& c = GetParam();
  EXPECT_EQ(WithoutQtOptions(QStringList{QStringLiteral("tirsu")} + c.arguments),
            QStringList{QStringLiteral("tirsu")} + c.left);
}

// Each row as QApplication 6.4 on an X11 display leaves the arguments.
INSTANTIATE_TEST_SUITE_P(
    Arguments, QtOptions,
    ::testing::Values(
        QtOptionsCase{{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("game.tirsu")},
                      {QStringLiteral("game.tirsu")}},
        QtOptionsCase{{QStringLiteral("--platform"), QStringLiteral("offscreen")}, {}},
        // Some take their value also when none follows, some only when one does.
        QtOptionsCase{{QStringLiteral("-platform")}, {}},
        QtOptionsCase{{QStringLiteral("-qwindowtitle")}, {}},
        QtOptionsCase{{QStringLiteral("-style")}, {QStringLiteral("-style")}},
        QtOptionsCase{{QStringLiteral("-session")}, {QStringLiteral("-session")}},
        QtOptionsCase{{QStringLiteral("-display")}, {QStringLiteral("-display")}},
        QtOptionsCase{{QStringLiteral("-style"), QStringLiteral("fusion"),
                       QStringLiteral("-style=fusion"), QStringLiteral("--style=fusion"),
                       QStringLiteral("-stylesheet"), QStringLiteral("a.qss"),
                       QStringLiteral("-stylesheet=a.qss"), QStringLiteral("-style=")},
                      {}},
        // The session manager starts a program again with -session.
        QtOptionsCase{
            {QStringLiteral("-session"), QStringLiteral("1a2b_3c"), QStringLiteral("game.tirsu")},
            {QStringLiteral("game.tirsu")}},
        QtOptionsCase{
            {QStringLiteral("-reverse"), QStringLiteral("-testability"),
             QStringLiteral("-widgetcount"), QStringLiteral("-nograb"), QStringLiteral("--dograb"),
             QStringLiteral("-qdevel"), QStringLiteral("-qdebug")},
            {}},
        QtOptionsCase{{QStringLiteral("-display"),
                       QStringLiteral(":1"),
                       QStringLiteral("-name"),
                       QStringLiteral("tirsu"),
                       QStringLiteral("-visual"),
                       QStringLiteral("33"),
                       QStringLiteral("-geometry"),
                       QStringLiteral("680x510"),
                       QStringLiteral("-title"),
                       QStringLiteral("Tirsu"),
                       QStringLiteral("-icon"),
                       QStringLiteral("tirsu.png"),
                       QStringLiteral("-qwindowgeometry"),
                       QStringLiteral("680x510"),
                       QStringLiteral("-qwindowicon"),
                       QStringLiteral("tirsu.png"),
                       QStringLiteral("-platformtheme"),
                       QStringLiteral("gtk3"),
                       QStringLiteral("-platformpluginpath"),
                       QStringLiteral("/tmp"),
                       QStringLiteral("-plugin"),
                       QStringLiteral("evdev")},
                      {}},
        QtOptionsCase{{QStringLiteral("-qmljsdebugger=port:1"), QStringLiteral("-qmljsdebugger"),
                       QStringLiteral("port:2")},
                      {}},
        // Not Qt's: left to the game, which refuses them.
        QtOptionsCase{{QStringLiteral("--platformtheme=gtk3"), QStringLiteral("-sync"),
                       QStringLiteral("--bogus"), QStringLiteral("-"), QStringLiteral("-h")},
                      {QStringLiteral("--platformtheme=gtk3"), QStringLiteral("-sync"),
                       QStringLiteral("--bogus"), QStringLiteral("-"), QStringLiteral("-h")}},
        // An option's value is the next argument, whatever it looks like; "--" ends
        // no reading of Qt's.
        QtOptionsCase{{QStringLiteral("-style"), QStringLiteral("-reverse"), QStringLiteral("a")},
                      {QStringLiteral("a")}},
        QtOptionsCase{{QStringLiteral("--"), QStringLiteral("-reverse"), QStringLiteral("a")},
                      {QStringLiteral("--"), QStringLiteral("a")}},
        // The window system's options are read before the others: -platform takes its
        // value before -style could, and -session takes -style.
        QtOptionsCase{
            {QStringLiteral("-style"), QStringLiteral("-platform"), QStringLiteral("xcb")},
            {QStringLiteral("-style")}},
        QtOptionsCase{{QStringLiteral("-session"), QStringLiteral("-style"), QStringLiteral("x")},
                      {QStringLiteral("x")}},
        QtOptionsCase{{QStringLiteral("-name"), QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("a")},
                      {}},
        QtOptionsCase{{QStringLiteral("-stylesheet"), QStringLiteral("-session"),
                       QStringLiteral("s"), QStringLiteral("a")},
                      {}},
        QtOptionsCase{{QStringLiteral("-qmljsdebugger"), QStringLiteral("-style"),
                       QStringLiteral("x"), QStringLiteral("a")},
                      {QStringLiteral("x"), QStringLiteral("a")}}));

// Which command lines go on to open the window system: only those that start the game.
TEST(CommandLineStart, OnlyTheGameNeedsTheWindowSystem) {
  const struct {
    std::vector<const char*> arguments;
    bool startsTheGame;
  } cases[] = {
      {{}, true},
      {{"evening.tirsu"}, true},
      {{"-platform", "offscreen", "-style", "fusion", "evening.tirsu"}, true},
      {{"--help"}, false},
      {{"-style", "fusion", "--version"}, false},
      {{"--bogus"}, false},
      {{"a.tirsu", "b.tirsu"}, false},
      {{"-platform", "offscreen", "--bogus"}, false},
      {{"-style"}, false},  // not Qt's without its value: an unknown option
      {{""}, false},
  };
  for (const auto& c : cases) {
    std::vector<QByteArray> bytes = {QByteArrayLiteral("tirsu")};
    for (const char* argument : c.arguments) bytes.emplace_back(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(StartsTheGame(static_cast<int>(bytes.size()), argv.data()), c.startsTheGame)
        << QByteArrayList(bytes.begin(), bytes.end()).join(' ').toStdString();
  }
}

// A name is bytes to the system; the window holds it as text and must give back the
// same bytes, also where they are no UTF-8.
TEST(FilePaths, KeepEveryByteOfAName) {
  const struct {
    std::string bytes;
    QString text;  // as the window shows it, where the bytes are UTF-8
  } named[] = {
      {"evening.tirsu", QStringLiteral("evening.tirsu")},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xB2.tirsu", QStringLiteral("caf\u00E9 \U0001F3B2.tirsu")},
  };
  for (const auto& c : named) {
    EXPECT_EQ(PathFromBytes(c.bytes), c.text);
    EXPECT_EQ(PathBytes(c.text), c.bytes);
  }
  const std::string kept[] = {
      "caf\xE9.tirsu",              // Latin-1
      "\xFF\xFE",      "\xC0\xAF",  // never UTF-8; an overlong slash
      "\xED\xA0\x80",               // a surrogate in UTF-8's form
      "ab\xC3",                     // a character cut short
      "\xE2\x80",      "\x80\x80\x80\x80",
  };
  for (const std::string& bytes : kept) {
    EXPECT_EQ(PathBytes(PathFromBytes(bytes)), bytes);
    EXPECT_NE(PathFromBytes(bytes), QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
  }
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(std::uniform_int_distribution<std::size_t>(1, 24)(random), '\0');
    for (char& byte : bytes)
      byte = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    ASSERT_EQ(PathBytes(PathFromBytes(bytes)), bytes);
  }
}

// As main() hands its arguments on: a game named in Latin-1 keeps its bytes, made
// absolute from the current folder.
TEST(CommandLineBytes, AGameNamedInAnyBytesKeepsThem) {
  char program[] = "tirsu";
  char game[] = "caf\xE9.tirsu";
  char* argv[] = {program, game, nullptr};
  const CommandLineAnswer answer = ReadCommandLine(ArgumentsFromBytes(2, argv));
  ASSERT_EQ(answer.kind, Kind::kPlay);
  const std::unique_ptr<char, void (*)(void*)> folder(::getcwd(nullptr, 0), std::free);
  EXPECT_EQ(PathBytes(answer.gameFile), std::string(folder.get()) + "/caf\xE9.tirsu");
}

}  // namespace
}  // namespace tirsu
