#pragma once
// Reading and writing the files the game keeps of its own in the user's state folder,
// so that neither ever blocks nor leaves a file half written:
//
// - WriteFileAtomically: the bytes go to a temporary file beside the target, which is
//   flushed to the disk and then renamed over it, and the folder flushed in turn: after
//   a crash or a power cut the target holds either its old bytes or the new ones,
//   whole. A write that fails leaves the old file as it was and no temporary file.
// - ReadRegularFile: opened without blocking and read only when it is a regular file
//   (a FIFO, a device or a folder in its place is refused at once), at most one byte
//   beyond a limit, so that a larger file is told apart without being read whole.
//
// These are the game's one way to do either; a saved game that the user names goes
// through CSavedGames.

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace tirsu {

// The folder of the game's state: $XDG_STATE_HOME/tirsu, or ~/.local/state/tirsu when
// XDG_STATE_HOME is unset, empty or not an absolute path. Not made here.
QString StateFolder();

// Writes `bytes` as the whole content of `path`, making its folder (for the owner
// alone) when it is missing. False when anything failed; `path` is then unchanged.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

struct FileReading {
  enum class Status {
    kRead,     // `bytes` holds the file, or its first limit + 1 bytes
    kMissing,  // there is no file of that name
    kRefused,  // not a regular file, or one that cannot be opened or read
  };
  Status status = Status::kMissing;
  QByteArray bytes;
};

// Reads the regular file at `path`, at most `limit` + 1 bytes of it.
FileReading ReadRegularFile(const QString& path, std::size_t limit);

}  // namespace tirsu
