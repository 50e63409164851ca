#include "control/settings_depth_store.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

namespace tirsu {

std::optional<DepthRecord> CSettingsDepthStore::ReadDepthRecord() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
  const QVariant value = settings.value(QString::fromLatin1(kValueName));
  if (settings.status() != QSettings::NoError) return std::nullopt;
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  return DepthRecord(bytes.begin(), bytes.end());
}

bool CSettingsDepthStore::WriteDepthRecord(const DepthRecord& record) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
  const QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                         static_cast<qsizetype>(record.size()));
  settings.setValue(QString::fromLatin1(kValueName), bytes);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace tirsu
