#pragma once
// Whole files read and written with the system's own calls, so that a failure always
// comes with the system's reason, and a file that is being replaced is never lost:
//
// - Reading takes the name as the bytes the system knows it by (whatever its encoding),
//   opens nothing but an ordinary file (a pipe, a device or a folder is refused from
//   its type, never opened, so nothing waits for a writer) and reads at most a given
//   number of bytes.
// - Writing puts the bytes into a temporary file of its own beside the file, makes
//   sure they reached the disk, and only then renames the temporary over the file. On
//   any failure (a full disk, a file-size limit, no permission) the old file stays as
//   it was and the temporary is removed. A temporary left by a program killed in the
//   middle of a save (named .NAME.tirsu-save-XXXXXX) is removed by the next save into
//   the same folder, unless a running save still holds it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tirsu {

// Why the system refused a file, in the classes the messages name.
enum class FileFault : std::uint8_t {
  kOther,         // an error without words of its own (an input/output error, say)
  kMissing,       // no such file, or no such folder on the way (ENOENT, ENOTDIR)
  kFolder,        // the name is a folder's (EISDIR)
  kNotAFile,      // a pipe, a device or a socket: not an ordinary file
  kNotPermitted,  // the user may not (EACCES, EPERM)
  kReadOnlyDisk,  // a file system mounted read-only (EROFS)
  kDiskFull,      // no room: no blocks or no inodes left, a quota or a size limit reached
                  // (ENOSPC, EDQUOT, EFBIG)
  kNameTooLong,   // ENAMETOOLONG
};

// The class of the system's error number `error`.
FileFault FileFaultOf(int error);

struct FileFailure {
  FileFault fault = FileFault::kOther;
  int error = 0;  // the system's error number, 0 when the fault comes from a file's type
};

// At most `limit` bytes of the ordinary file `path`.
std::variant<std::string, FileFailure> ReadWholeFile(const std::string& path, std::size_t limit);

// What becomes of what stands at the name written.
enum class InPlace : std::uint8_t {
  // A symbolic link is followed: the file it names is replaced and the link stays; a
  // pipe or a device is refused (a file the user chose).
  kFollowLink,
  // Whatever is not a folder (a link, a pipe, a device) is replaced by the file, and
  // nothing is written through it (a file the game keeps of its own).
  kReplace,
};

// Replaces the file `path` (or creates it) by `bytes`, as described above; the failure,
// or nothing when the bytes are in place. A file that exists keeps its permissions; a
// new one gets those the user's umask gives.
std::optional<FileFailure> WriteWholeFile(const std::string& path, std::string_view bytes,
                                          InPlace inPlace = InPlace::kFollowLink);

// The name pattern of the temporary files of a save: for NAME, ".NAME" then this
// marker then six characters of mkstemp's.
inline constexpr std::string_view kSaveTemporaryMarker = ".tirsu-save-";

}  // namespace tirsu
