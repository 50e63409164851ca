#include "control/settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QThread>

#include "control/settings_depth_store.h"

namespace tirsu {
namespace {

// A lock's content is a few short lines; anything longer is no lock of QLockFile's.
constexpr qint64 kLockReadLimit = 4096;
// QLockFile writes a lock's content at once after creating it: a lock still unreadable
// after this long is no lock in the making.
constexpr unsigned long kLockSettleMs = 50;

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
  if (fileName.isEmpty()) {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(CSettingsDepthStore::kOrganisation),
                                       QString::fromLatin1(CSettingsDepthStore::kApplication));
  }
  if (!PrepareSettingsFile(fileName)) return nullptr;
  // This file alone: QSettings's own search would also read the organisation's file
  // and the system's, which no guard has looked at.
  return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

}  // namespace tirsu
