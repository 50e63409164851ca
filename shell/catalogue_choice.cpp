/*
 * Decides at start-up which catalogue file the texts come from. CatalogueFolders lists the places
 * to look, FindCatalogue goes through them language by language, and ChooseCatalogue hands the
 * result to TextCatalogue, unless the current folder has a file of its own.
 */
#include "shell/catalogue_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "text/text_catalogue.h"

namespace tirsu {
namespace {

const QString kFileName = QString::fromLatin1(TextCatalogue::kFileName);

// The folder names a language may have, most precise first: "fr-Latn-CA" may be in
// fr_Latn_CA/, fr_CA/ or fr/. A name that is no locale name ("C", "../x") gives none.
QStringList FolderNames(const QString& language) {
  static const QRegularExpression kLocaleName(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]+)*$"));
  if (!kLocaleName.match(language).hasMatch()) return {};
  const QStringList parts = language.split(u'-');
  QStringList names = {parts.join(u'_')};
  // Only for three parts or more; with two, as in "pt-BR", this would repeat pt_BR.
  if (parts.size() > 2) names.push_back(parts.front() + u'_' + parts.back());
  if (parts.size() > 1) names.push_back(parts.front());
  return names;
}

bool IsEnglish(const QString& language) {
  return language.section(u'-', 0, 0).compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> FirstFile(const QStringList& folders, const QString& relativePath) {
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder).filePath(relativePath));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return std::nullopt;
}

}  // namespace

QStringList CatalogueFolders(const QString& programDir) {
  const QString program = QFileInfo(programDir).canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist, so without this test two missing
  // folders would compare as equal.
  const bool inBuildFolder =
      !program.isEmpty() &&
      program == QFileInfo(QStringLiteral(TIRSU_BUILD_PROGRAM_DIR)).canonicalFilePath();
  const QString own =
      inBuildFolder ? QStringLiteral(TIRSU_SOURCE_CATALOGUES)
                    : QDir(programDir).filePath(QStringLiteral(TIRSU_CATALOGUES_FROM_PROGRAM));
  QStringList folders = {QDir::cleanPath(own)};
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders.push_back(QDir::cleanPath(data + QStringLiteral("/tirsu")));
  // The first of equal entries stays, which keeps the order of preference.
  folders.removeDuplicates();
  return folders;
}

std::optional<QString> FindCatalogue(const QStringList& languages, const QStringList& folders) {
  for (const QString& language : languages) {
    // Names go outside, folders inside: fr_CA in the last folder wins over fr in the first.
    for (const QString& name : FolderNames(language)) {
      if (auto file = FirstFile(folders, name + u'/' + kFileName)) return file;
    }
    // For "en-US" followed by "fr", going on would choose French over the English that the user
    // prefers.
    if (IsEnglish(language)) break;  // the English catalogue, next
  }
  return FirstFile(folders, kFileName);
}

void ChooseCatalogue(const QStringList& languages, const QStringList& folders) {
  if (QFileInfo::exists(kFileName)) return;
  if (const std::optional<QString> file = FindCatalogue(languages, folders))
    TextCatalogue::SetFilePath(QFile::encodeName(*file).toStdString());
}

}  // namespace tirsu
