#include "shell/state_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <variant>

#include "control/file_access.h"
#include "shell/file_path.h"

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

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (!MakeFolder(QFileInfo(path).absolutePath())) return false;
  // A link, a pipe or a device in the file's place is replaced, never written through
  // nor waited on: the game writes this file on its own, at every move.
  return !WriteWholeFile(
      PathBytes(QFileInfo(path).absoluteFilePath()),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
      InPlace::kReplace);
}

}  // namespace tirsu
