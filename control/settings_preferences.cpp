/*
 * Keeps each preference as one named value in the user's settings and converts it to and from the
 * type its caller wants. Single values pass through two helpers, Read and Write, and nothing is
 * cached between calls, so a change made by another window shows at the next read. The zoom pair
 * and the results update go to ChangeUserSettings directly, because their steps must not be split.
 */
#include "control/settings_preferences.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cmath>
#include <memory>

#include "control/settings_file.h"

namespace tirsu {
namespace {

QVariant Read(const char* name) {
  // A refused file gives an invalid QVariant, as a name never set does. Its text is empty, so
  // switches read as off, strings as empty and the zoom as none.
  const std::unique_ptr<QSettings> settings = OpenUserSettings();
  return settings != nullptr ? settings->value(QString::fromLatin1(name)) : QVariant();
}

void Write(const char* name, const QVariant& value) {
  ChangeUserSettings(
      [&](QSettings& settings) { settings.setValue(QString::fromLatin1(name), value); });
}

// A value written by hand that is no boolean counts as off.
bool ReadSwitch(const char* name) { return Read(name).toString() == QLatin1String("true"); }

}  // namespace

bool CSettingsPreferences::ReadQuickSowing() { return ReadSwitch(kQuickSowingName); }

void CSettingsPreferences::WriteQuickSowing(bool quick) { Write(kQuickSowingName, quick); }

bool CSettingsPreferences::ReadMoveList() { return ReadSwitch(kMoveListName); }

void CSettingsPreferences::WriteMoveList(bool shown) { Write(kMoveListName, shown); }

bool CSettingsPreferences::ReadShowLastMove() { return ReadSwitch(kLastMoveName); }

void CSettingsPreferences::WriteShowLastMove(bool shown) { Write(kLastMoveName, shown); }

std::string CSettingsPreferences::ReadResults() {
  return Read(kResultsName).toString().toStdString();
}

void CSettingsPreferences::WriteResults(const std::string& results) {
  Write(kResultsName, QString::fromStdString(results));
}

void CSettingsPreferences::UpdateResults(
    const std::function<std::string(const std::string&)>& update) {
  ChangeUserSettings([&](QSettings& settings) {
    const QString name = QString::fromLatin1(kResultsName);
    // `update` gets an empty string when no results were ever written.
    const std::string written = settings.value(name).toString().toStdString();
    settings.setValue(name, QString::fromStdString(update(written)));
  });
}

std::string CSettingsPreferences::ReadGameFolder() {
  return Read(kGameFolderName).toString().toStdString();
}

void CSettingsPreferences::WriteGameFolder(const std::string& folder) {
  Write(kGameFolderName, QString::fromStdString(folder));
}

std::optional<double> CSettingsPreferences::ReadZoomPercent() {
  const QVariant value = Read(kZoomName);
  bool number = false;
  const double percent = value.toString().trimmed().toDouble(&number);
  if (!number || !std::isfinite(percent)) return std::nullopt;
  return percent;
}

void CSettingsPreferences::WriteZoomPercent(int percent) { Write(kZoomName, percent); }

bool CSettingsPreferences::ReadFitBoard() { return ReadSwitch(kFitBoardName); }

void CSettingsPreferences::WriteFitBoard(bool fit) { Write(kFitBoardName, fit); }

void CSettingsPreferences::WriteZoom(int percent, bool fit) {
  // With two separate changes, a reader in between or a failed second write could pair the new
  // percent with the old fit.
  ChangeUserSettings([&](QSettings& settings) {
    settings.setValue(QString::fromLatin1(kZoomName), percent);
    settings.setValue(QString::fromLatin1(kFitBoardName), fit);
  });
}

}  // namespace tirsu
