#pragma once
// The one file the user's settings are kept in, opened only once nothing found there
// can make the program wait. QSettings reads the whole file when it is opened and
// takes a lock file beside it to write (QLockFile, which waits until a lock it cannot
// read is 30 seconds old): a pipe in place of the file would keep the start waiting
// for a writer, a device would never end, and the empty lock a program killed at the
// wrong moment leaves would hold up every write, the one at the end included.

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

namespace tirsu {

// Whether QSettings may read and write the file `fileName` without waiting on what lies
// there: the file is missing (to be created) or an ordinary file (a link to one
// included), and its lock `fileName`.lock is missing or a lock QLockFile can read. A
// lock that is empty, cut short or garbled, or that is no ordinary file, can belong to
// no running program and is removed first. False (the settings are neither read nor
// written) for a pipe, a device, a socket or a folder in place of the file, or a lock
// that cannot be removed. For any file kept with QSettings.
bool PrepareSettingsFile(const QString& fileName);

// The user's settings file: organisation "Quorvel", application "tovik". Where the
// settings live in a file of QSettings's INI format (the native one of Linux and the
// other Unix systems but macOS), the file <configuration folder>/Quorvel/tovik.conf
// (XDG_CONFIG_HOME, else ~/.config); elsewhere empty, and the platform's own store
// serves (the registry on Windows).
QString UserSettingsFileName();

// The user's settings, or nullptr when PrepareSettingsFile refuses their file. For
// reading: ChangeUserSettings writes them.
std::unique_ptr<QSettings> OpenUserSettings();

// Changes the user's settings as `change` says and writes them, so that their file holds
// either all it held before or the new settings, whole: QSettings's own writing can
// report success for a file it could not write whole (on a full disk it leaves the
// file empty or cut short), so it writes a copy in a temporary folder, the copy is read
// back and checked, and only then put in place of the file (control/file_access.h).
// Taken under the file's lock, as QSettings takes it. False, the file as it was, when
// anything failed or the file is larger than settings ever are.
bool ChangeUserSettings(const std::function<void(QSettings&)>& change);

}  // namespace tirsu
