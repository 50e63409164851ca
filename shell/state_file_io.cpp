#include "shell/state_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tirsu {

QString StateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.local/state");
  return QDir::cleanPath(base + QStringLiteral("/tirsu"));
}

namespace {

bool MakeFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  if (!QDir().mkpath(folder)) return false;
  // The state belongs to the user alone.
  QFile::setPermissions(folder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

#ifdef Q_OS_UNIX

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Flushes the folder itself, so that the rename outlives a power cut.
void SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#endif

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!MakeFolder(folder)) return false;
#ifdef Q_OS_UNIX
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  QByteArray temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  // The rename replaces whatever has the name, a link included, and never writes
  // through it.
  if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
    ::unlink(temporary.constData());
    return false;
  }
  SyncFolder(QFile::encodeName(folder));
  return true;
#else
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
#endif
}

FileReading ReadRegularFile(const QString& path, std::size_t limit) {
  FileReading reading;
  const std::size_t wanted = limit + 1;
#ifdef Q_OS_UNIX
  // Not blocking: a FIFO opens at once, and is then refused for what it is.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reading.status = errno == ENOENT || errno == ENOTDIR ? FileReading::Status::kMissing
                                                         : FileReading::Status::kRefused;
    return reading;
  }
  reading.status = FileReading::Status::kRefused;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    QByteArray bytes(static_cast<qsizetype>(wanted), '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < wanted) {
      const ssize_t n = ::read(fd, bytes.data() + got, wanted - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (!failed) {
      bytes.truncate(static_cast<qsizetype>(got));
      reading = {FileReading::Status::kRead, bytes};
    }
  }
  ::close(fd);
  return reading;
#else
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return reading;
  reading.status = FileReading::Status::kRefused;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return reading;
  QByteArray bytes = file.read(static_cast<qint64>(wanted));
  if (file.error() == QFileDevice::NoError) reading = {FileReading::Status::kRead, bytes};
  return reading;
#endif
}

}  // namespace tirsu
