/*
 * Keeps the depth record as a byte array under one settings value, reading through
 * OpenUserSettings and writing through ChangeUserSettings. Settings that cannot be opened and a
 * read error both give no record.
 */
#include "control/settings_depth_store.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include "control/settings_file.h"

namespace tirsu {

std::optional<DepthRecord> CSettingsDepthStore::ReadDepthRecord() {
  const std::unique_ptr<QSettings> settings = OpenUserSettings();
  if (settings == nullptr) return std::nullopt;
  const QVariant value = settings->value(QString::fromLatin1(kValueName));
  if (settings->status() != QSettings::NoError) return std::nullopt;
  // A missing value comes back as an invalid QVariant, whose type is not QByteArray, so it ends
  // here too.
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  return DepthRecord(bytes.begin(), bytes.end());
}

bool CSettingsDepthStore::WriteDepthRecord(const DepthRecord& record) {
  const QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                         static_cast<qsizetype>(record.size()));
  return ChangeUserSettings(
      [&](QSettings& settings) { settings.setValue(QString::fromLatin1(kValueName), bytes); });
}

}  // namespace tirsu
