// Which catalogue the game reads at start-up: the one in the starting folder as
// always, else the installed one of the user's language, else the English one.

#include "shell/catalogue_choice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/shell/catalogue_folder.h"
#include "text/text_catalogue.h"

namespace tirsu {
namespace {

// Installed catalogue folders, made for one test: "own", "home" and "system", in
// that order of preference.
class Installed {
 public:
  Installed() { EXPECT_TRUE(m_root.isValid()); }

  // `file` is "<folder>/<path in it>", as "own/fr/language.ini".
  void Add(const QString& file, const QByteArray& text = "[status]\nready=x\n") const {
    const QString path = m_root.filePath(file);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  QString Path(const QString& file) const { return m_root.filePath(file); }
  QStringList Folders() const { return {Path(u"own"_qs), Path(u"home"_qs), Path(u"system"_qs)}; }

 private:
  QTemporaryDir m_root;
};

struct FindCase {
  const char* name;
  QStringList files;
  QStringList languages;  // as QLocale::uiLanguages gives them
  std::optional<QString> expected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class CatalogueFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(CatalogueFind, FindsTheLanguageWantedFirstElseEnglish) {
  const FindCase& c = GetParam();
  const Installed installed;
  for (const QString& file : c.files) installed.Add(file);
  const std::optional<QString> found = FindCatalogue(c.languages, installed.Folders());
  if (!c.expected) {
    EXPECT_EQ(found, std::nullopt) << found.value_or(QString()).toStdString();
  } else {
    EXPECT_EQ(found, installed.Path(*c.expected));
  }
}

const QString kEnglish = QStringLiteral("own/language.ini");
const QString kFrench = QStringLiteral("own/fr/language.ini");

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFind,
    ::testing::Values(
        FindCase{"french", {kEnglish, kFrench}, {u"fr-FR"_qs, u"fr-Latn-FR"_qs, u"fr"_qs}, kFrench},
        FindCase{"french of a region without its own",
                 {kEnglish, kFrench},
                 {u"fr-CA"_qs, u"fr-Latn-CA"_qs},
                 kFrench},
        FindCase{"the region's own before the language's",
                 {kEnglish, u"own/pt/language.ini"_qs, u"own/pt_BR/language.ini"_qs},
                 {u"pt-BR"_qs, u"pt-Latn-BR"_qs, u"pt"_qs},
                 u"own/pt_BR/language.ini"_qs},
        FindCase{"script and region",
                 {kEnglish, u"own/sr_RS/language.ini"_qs},
                 {u"sr-Latn-RS"_qs},
                 u"own/sr_RS/language.ini"_qs},
        FindCase{
            "a language not installed", {kEnglish, kFrench}, {u"de-DE"_qs, u"de"_qs}, kEnglish},
        FindCase{"the second language wanted", {kEnglish, kFrench}, {u"de"_qs, u"fr"_qs}, kFrench},
        FindCase{"english wanted before french",
                 {kEnglish, kFrench},
                 {u"en-GB"_qs, u"en"_qs, u"fr"_qs},
                 kEnglish},
        FindCase{"the C locale", {kEnglish, kFrench}, {u"C"_qs}, kEnglish},
        FindCase{"no language at all", {kEnglish}, {}, kEnglish},
        FindCase{"the language in a later folder before english in an earlier",
                 {kEnglish, u"system/fr/language.ini"_qs},
                 {u"fr-FR"_qs},
                 u"system/fr/language.ini"_qs},
        FindCase{"the earlier folder's language",
                 {u"home/fr/language.ini"_qs, u"system/fr/language.ini"_qs},
                 {u"fr"_qs},
                 u"home/fr/language.ini"_qs},
        FindCase{"the first folder's english",
                 {u"home/language.ini"_qs, u"system/language.ini"_qs},
                 {u"fr"_qs},
                 u"home/language.ini"_qs},
        FindCase{"a name that is no language",
                 {kEnglish, u"language.ini"_qs, kFrench},
                 {u"../fr"_qs, u".."_qs},
                 kEnglish},
        FindCase{"nothing installed", {}, {u"fr"_qs}, std::nullopt},
        FindCase{
            "a folder is no catalogue", {u"own/fr/language.ini/x"_qs}, {u"fr"_qs}, std::nullopt}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The catalogues shipped in data/, each found for the locales of its users as Qt
// names them (QLocale::uiLanguages under the LANG and LANGUAGE given). A language
// named alone ("pt") stands for its most used country, so it finds pt_BR; European
// Portuguese has no catalogue of its own and gets the English one.
struct ShippedCase {
  const char* environment;
  QStringList languages;
  const char* folder;  // nullptr: the English catalogue
};

TEST(ShippedCatalogue, IsFoundForTheLocalesOfItsLanguage) {
  const ShippedCase cases[] = {
      {"LANG=de_DE.UTF-8", {u"de-DE"_qs, u"de-Latn-DE"_qs, u"de"_qs}, "de"},
      {"LANG=de_AT.UTF-8", {u"de-AT"_qs, u"de-Latn-AT"_qs}, "de"},
      {"LANG=es_ES.UTF-8", {u"es-ES"_qs, u"es-Latn-ES"_qs, u"es"_qs}, "es"},
      {"LANG=es_MX.UTF-8", {u"es-MX"_qs, u"es-Latn-MX"_qs}, "es"},
      {"LANG=fr_FR.UTF-8", {u"fr-FR"_qs, u"fr-Latn-FR"_qs, u"fr"_qs}, "fr"},
      {"LANG=it_IT.UTF-8", {u"it-IT"_qs, u"it-Latn-IT"_qs, u"it"_qs}, "it"},
      {"LANG=nl_NL.UTF-8", {u"nl-NL"_qs, u"nl-Latn-NL"_qs, u"nl"_qs}, "nl"},
      {"LANG=nl_BE.UTF-8", {u"nl-BE"_qs, u"nl-Latn-BE"_qs}, "nl"},
      {"LANG=pl_PL.UTF-8", {u"pl-PL"_qs, u"pl-Latn-PL"_qs, u"pl"_qs}, "pl"},
      {"LANG=pt_BR.UTF-8", {u"pt-BR"_qs, u"pt-Latn-BR"_qs, u"pt"_qs}, "pt_BR"},
      {"LANG=pt_BR.UTF-8 LANGUAGE=pt_BR:pt",
       {u"pt-BR"_qs, u"pt-Latn-BR"_qs, u"pt"_qs, u"pt"_qs, u"pt-Latn-BR"_qs, u"pt-BR"_qs},
       "pt_BR"},
      {"LANGUAGE=pt", {u"pt"_qs, u"pt-Latn-BR"_qs, u"pt-BR"_qs}, "pt_BR"},
      {"LANG=pt_PT.UTF-8", {u"pt-PT"_qs, u"pt-Latn-PT"_qs}, nullptr},
      {"LANG=pt_PT.UTF-8 LANGUAGE=pt_PT:pt_BR",
       {u"pt-PT"_qs, u"pt-Latn-PT"_qs, u"pt-BR"_qs, u"pt-Latn-BR"_qs, u"pt"_qs},
       "pt_BR"},
      {"LANG=fr_FR.UTF-8 LANGUAGE=pl:fr",
       {u"pl"_qs, u"pl-Latn-PL"_qs, u"pl-PL"_qs, u"fr"_qs, u"fr-Latn-FR"_qs, u"fr-FR"_qs},
       "pl"},
  };
  const QStringList data = {QStringLiteral(TIRSU_SOURCE_CATALOGUES)};
  for (const ShippedCase& c : cases) {
    SCOPED_TRACE(c.environment);
    const QString expected =
        c.folder != nullptr
            ? QStringLiteral(TIRSU_SOURCE_CATALOGUES "/%1/language.ini").arg(c.folder)
            : QStringLiteral(TIRSU_SOURCE_CATALOGUES "/language.ini");
    EXPECT_EQ(FindCatalogue(c.languages, data), QFileInfo(expected).absoluteFilePath());
  }
}

// The test starts in an empty folder of its own; the catalogue path is the
// process's: each test leaves it as it found it.
class CatalogueChoice : public CatalogueFolderTest {
 protected:
  void SetUp() override {
    CatalogueFolderTest::SetUp();
    ASSERT_EQ(TextCatalogue::FilePath(), TextCatalogue::kFileName);
    m_installed.Add(u"own/language.ini"_qs, "[menu]\ngame=&Game\n");
    m_installed.Add(u"own/fr/language.ini"_qs, "[menu]\ngame=&Jeu\n");
  }
  void TearDown() override {
    TextCatalogue::SetFilePath(TextCatalogue::kFileName);
    CatalogueFolderTest::TearDown();
  }

  static std::string GameMenu() {
    char buffer[30];
    TextCatalogue::GetText("menu", "game", "built in", buffer, sizeof buffer);
    return buffer;
  }

  Installed m_installed;
};

TEST_F(CatalogueChoice, WithoutOneInTheStartingFolderTheUsersLanguage) {
  ChooseCatalogue({u"fr-FR"_qs, u"fr"_qs}, m_installed.Folders());
  EXPECT_EQ(QString::fromStdString(TextCatalogue::FilePath()),
            m_installed.Path(u"own/fr/language.ini"_qs));
  EXPECT_EQ(GameMenu(), "&Jeu");
  // The choice is made once: a catalogue written in the starting folder later is not read.
  WriteCatalogue("[menu]\ngame=&Here\n");
  EXPECT_EQ(GameMenu(), "&Jeu");
}

TEST_F(CatalogueChoice, WithOneInTheStartingFolderThatOneAsAlways) {
  WriteCatalogue("[menu]\ngame=&Here\n");
  ChooseCatalogue({u"fr-FR"_qs, u"fr"_qs}, m_installed.Folders());
  EXPECT_EQ(TextCatalogue::FilePath(), TextCatalogue::kFileName);
  EXPECT_EQ(GameMenu(), "&Here");
  // Looked up in the current folder at every use, as before.
  QFile::remove(u"language.ini"_qs);
  EXPECT_EQ(GameMenu(), "built in");
}

TEST_F(CatalogueChoice, NothingInstalledLeavesTheBuiltInTexts) {
  ChooseCatalogue({u"fr"_qs}, {m_installed.Path(u"nowhere"_qs)});
  EXPECT_EQ(TextCatalogue::FilePath(), TextCatalogue::kFileName);
  EXPECT_EQ(GameMenu(), "built in");
}

// The folders looked in: the program's own first, then the XDG data folders.
TEST(CatalogueFolders, ProgramsOwnThenTheXdgDataFolders) {
  const QByteArray home = qgetenv("XDG_DATA_HOME");
  const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", "/home/player/.local/share");
  qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  const QString own =
      QDir::cleanPath(QStringLiteral("/opt/tirsu/bin/" TIRSU_CATALOGUES_FROM_PROGRAM));
  EXPECT_EQ(CatalogueFolders(u"/opt/tirsu/bin"_qs),
            (QStringList{own, u"/home/player/.local/share/tirsu"_qs, u"/usr/local/share/tirsu"_qs,
                         u"/usr/share/tirsu"_qs}));
  // Installed in /usr, its own folder is one of the data folders: looked in once.
  EXPECT_EQ(CatalogueFolders(u"/usr/bin"_qs),
            (QStringList{QDir::cleanPath(QStringLiteral("/usr/bin/" TIRSU_CATALOGUES_FROM_PROGRAM)),
                         u"/home/player/.local/share/tirsu"_qs, u"/usr/local/share/tirsu"_qs}));
  // From its build folder, the program reads the source's catalogues.
  const QStringList built = CatalogueFolders(QStringLiteral(TIRSU_BUILD_PROGRAM_DIR));
  EXPECT_EQ(built.front(), QDir::cleanPath(QStringLiteral(TIRSU_SOURCE_CATALOGUES)));
  EXPECT_EQ(FindCatalogue({u"fr-FR"_qs}, built),
            QDir::cleanPath(QStringLiteral(TIRSU_SOURCE_CATALOGUES "/fr/language.ini")));
  qputenv("XDG_DATA_HOME", home);
  qputenv("XDG_DATA_DIRS", dirs);
}

}  // namespace
}  // namespace tirsu
