#include "control/settings_preferences.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include "control/settings_depth_store.h"

namespace tirsu {
namespace {

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QString::fromLatin1(CSettingsDepthStore::kOrganisation),
                   QString::fromLatin1(CSettingsDepthStore::kApplication));
}

void Write(const char* name, const QVariant& value) {
  QSettings settings = UserSettings();
  settings.setValue(QString::fromLatin1(name), value);
  settings.sync();
}

// A value written by hand that is no boolean counts as off.
bool ReadSwitch(const char* name) {
  return UserSettings().value(QString::fromLatin1(name)).toString() == QLatin1String("true");
}

}  // namespace

bool CSettingsPreferences::ReadQuickSowing() { return ReadSwitch(kQuickSowingName); }

void CSettingsPreferences::WriteQuickSowing(bool quick) { Write(kQuickSowingName, quick); }

bool CSettingsPreferences::ReadMoveList() { return ReadSwitch(kMoveListName); }

void CSettingsPreferences::WriteMoveList(bool shown) { Write(kMoveListName, shown); }

bool CSettingsPreferences::ReadShowLastMove() { return ReadSwitch(kLastMoveName); }

void CSettingsPreferences::WriteShowLastMove(bool shown) { Write(kLastMoveName, shown); }

std::string CSettingsPreferences::ReadResults() {
  return UserSettings().value(QString::fromLatin1(kResultsName)).toString().toStdString();
}

void CSettingsPreferences::WriteResults(const std::string& results) {
  Write(kResultsName, QString::fromStdString(results));
}

std::string CSettingsPreferences::ReadGameFolder() {
  return UserSettings().value(QString::fromLatin1(kGameFolderName)).toString().toStdString();
}

void CSettingsPreferences::WriteGameFolder(const std::string& folder) {
  Write(kGameFolderName, QString::fromStdString(folder));
}

}  // namespace tirsu
