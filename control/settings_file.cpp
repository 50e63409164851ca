#include "control/settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "control/file_access.h"
#include "control/settings_depth_store.h"

namespace tirsu {
namespace {

// A lock's content is a few short lines; anything longer is no lock of QLockFile's.
constexpr qint64 kLockReadLimit = 4096;
// QLockFile writes a lock's content at once after creating it: a lock still unreadable
// after this long is no lock in the making.
constexpr unsigned long kLockSettleMs = 50;
// How long a write waits for another program that holds the settings' lock.
constexpr int kLockWaitMs = 10000;
// Far more than the settings ever take; a larger file is no settings file of ours.
constexpr std::size_t kSettingsLimit = 1 << 20;

// What QLockFile needs to tell whose lock it is: the process id, the application's
// name and the host's, one a line.
bool IsReadableLock(const QString& lockName) {
  QFile lock(lockName);
  if (!lock.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = lock.read(kLockReadLimit).split('\n');
  if (lines.size() < 3) return false;
  bool number = false;
  const qlonglong pid = lines[0].toLongLong(&number);
  return number && pid > 0;
}

bool Remove(const QFileInfo& entry) {
  const QString name = entry.filePath();
  if (entry.isDir() && !entry.isSymLink()) return QDir().rmdir(name);
  return QFile::remove(name);
}

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::optional<std::string> ReadSettingsBytes(const std::string& path) {
  std::variant<std::string, FileFailure> read = ReadWholeFile(path, kSettingsLimit + 1);
  auto* bytes = std::get_if<std::string>(&read);
  if (bytes == nullptr || bytes->size() > kSettingsLimit) return std::nullopt;
  return std::move(*bytes);
}

// A value as it reads back from the file: a byte array as its bytes, a list (what a
// line with commas reads as) as its items, anything else as its text (a boolean
// written is read back as "true" or "false").
QString AsWritten(const QVariant& value) {
  if (value.typeId() == QMetaType::QByteArray) {
    return QStringLiteral("@") + QString::fromLatin1(value.toByteArray().toHex());
  }
  if (value.typeId() == QMetaType::QStringList) {
    return QStringLiteral("[") + value.toStringList().join(u'\n');
  }
  return value.toString();
}

bool SameSettings(const QSettings& a, const QSettings& b) {
  QStringList keys = a.allKeys();
  QStringList others = b.allKeys();
  keys.sort();
  others.sort();
  if (keys != others) return false;
  for (const QString& key : keys) {
    if (AsWritten(a.value(key)) != AsWritten(b.value(key))) return false;
  }
  return true;
}

// The platform's own store, where the settings live in no file of QSettings's INI format.
std::unique_ptr<QSettings> PlatformSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QString::fromLatin1(CSettingsDepthStore::kOrganisation),
                                     QString::fromLatin1(CSettingsDepthStore::kApplication));
}

}  // namespace

bool PrepareSettingsFile(const QString& fileName) {
  const QFileInfo file(fileName);
  if (file.exists() && !file.isFile()) return false;

  const QFileInfo lock(fileName + QStringLiteral(".lock"));
  if (!lock.exists() && !lock.isSymLink()) return true;
  if (lock.isFile() && !lock.isSymLink()) {
    if (IsReadableLock(lock.filePath())) return true;
    QThread::msleep(kLockSettleMs);
    if (IsReadableLock(lock.filePath())) return true;
  }
  if (Remove(lock)) return true;
  // Another program may have taken it away, or put a lock of its own in its place.
  const QFileInfo now(lock.filePath());
  if (!now.exists() && !now.isSymLink()) return true;
  return now.isFile() && !now.isSymLink() && IsReadableLock(now.filePath());
}

QString UserSettingsFileName() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QString::fromLatin1(CSettingsDepthStore::kOrganisation) + u'/' +
         QString::fromLatin1(CSettingsDepthStore::kApplication) + QStringLiteral(".conf");
#else
  return {};
#endif
}

std::unique_ptr<QSettings> OpenUserSettings() {
  const QString fileName = UserSettingsFileName();
  if (fileName.isEmpty()) return PlatformSettings();
  if (!PrepareSettingsFile(fileName)) return nullptr;
  // This file alone: QSettings's own search would also read the organisation's file
  // and the system's, which no guard has looked at.
  return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

bool ChangeUserSettings(const std::function<void(QSettings&)>& change) {
  const QString fileName = UserSettingsFileName();
  if (fileName.isEmpty()) {
    const std::unique_ptr<QSettings> settings = PlatformSettings();
    change(*settings);
    settings->sync();
    return settings->status() == QSettings::NoError;
  }
  if (!PrepareSettingsFile(fileName)) return false;
  const QFileInfo file(fileName);
  if (!QDir().mkpath(file.absolutePath())) return false;
  // Another program writing meanwhile waits, and what it writes is read first.
  QLockFile lock(fileName + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs)) return false;
  const std::string path = PathBytes(file.absoluteFilePath());
  std::string old;
  if (file.exists()) {
    std::optional<std::string> bytes = ReadSettingsBytes(path);
    if (!bytes) return false;
    old = std::move(*bytes);
  }

  const QTemporaryDir folder;
  if (!folder.isValid()) return false;
  const QString copy = folder.filePath(QStringLiteral("settings.conf"));
  if (WriteWholeFile(PathBytes(copy), old, InPlace::kReplace)) return false;
  QSettings changed(copy, QSettings::IniFormat);
  change(changed);
  changed.sync();
  if (changed.status() != QSettings::NoError) return false;
  // Read back under another name: QSettings keeps what it read and wrote of a file, and
  // would answer from that.
  const std::optional<std::string> bytes = ReadSettingsBytes(PathBytes(copy));
  const QString check = folder.filePath(QStringLiteral("check.conf"));
  if (!bytes || WriteWholeFile(PathBytes(check), *bytes, InPlace::kReplace)) return false;
  const QSettings written(check, QSettings::IniFormat);
  if (written.status() != QSettings::NoError || !SameSettings(changed, written)) return false;
  return !WriteWholeFile(path, *bytes, InPlace::kFollowLink);
}

}  // namespace tirsu
