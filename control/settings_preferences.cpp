#include "control/settings_preferences.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cmath>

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

}  // namespace

bool CSettingsPreferences::ReadQuickSowing() {
  const QVariant value = UserSettings().value(QString::fromLatin1(kQuickSowingName));
  // A value written by hand that is no boolean counts as off.
  return value.toString() == QLatin1String("true");
}

void CSettingsPreferences::WriteQuickSowing(bool quick) { Write(kQuickSowingName, quick); }

std::string CSettingsPreferences::ReadGameFolder() {
  return UserSettings().value(QString::fromLatin1(kGameFolderName)).toString().toStdString();
}

void CSettingsPreferences::WriteGameFolder(const std::string& folder) {
  Write(kGameFolderName, QString::fromStdString(folder));
}

std::optional<double> CSettingsPreferences::ReadZoomPercent() {
  const QVariant value = UserSettings().value(QString::fromLatin1(kZoomName));
  bool number = false;
  const double percent = value.toString().trimmed().toDouble(&number);
  if (!number || !std::isfinite(percent)) return std::nullopt;
  return percent;
}

void CSettingsPreferences::WriteZoomPercent(int percent) { Write(kZoomName, percent); }

bool CSettingsPreferences::ReadFitBoard() {
  return UserSettings().value(QString::fromLatin1(kFitBoardName)).toString() ==
         QLatin1String("true");
}

void CSettingsPreferences::WriteFitBoard(bool fit) { Write(kFitBoardName, fit); }

}  // namespace tirsu
