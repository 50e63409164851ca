#pragma once
// Writing the file the game keeps of its own in the user's state folder, so that it
// never blocks nor leaves a file half written:
//
// - WriteFileAtomically: the bytes go to a temporary file beside the target, which is
//   flushed to the disk and then renamed over it, and the folder flushed in turn: after
//   a crash or a power cut the target holds either its old bytes or the new ones,
//   whole. A write that fails leaves the old file as it was and no temporary file.
//
// It is control/file_access.h's whole-file writing, which the saved games use too;
// here a link, a pipe or a device in the file's place is replaced rather than
// followed or refused. The kept file is read as a saved game is (ReadGameFileAt),
// which opens nothing but an ordinary file.

#include <QByteArray>
#include <QString>

namespace tirsu {

// The folder of the game's state: $XDG_STATE_HOME/tirsu, or ~/.local/state/tirsu when
// XDG_STATE_HOME is unset, empty or not an absolute path. Not made here.
QString StateFolder();

// Writes `bytes` as the whole content of `path`, making its folder (for the owner
// alone) when it is missing. False when anything failed; `path` is then unchanged.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tirsu
