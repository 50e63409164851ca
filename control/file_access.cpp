#include "control/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

namespace tirsu {
namespace {

// The longest name a folder entry may have, in bytes.
constexpr std::size_t kNameMax = NAME_MAX;
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names tried before a save gives up on finding one that is free.
constexpr int kNameAttempts = 100;

FileFailure FailureOf(int error) { return {FileFaultOf(error), error}; }

// A file descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd;
};

// The fault of a name whose type is not that of an ordinary file.
std::optional<FileFailure> TypeFault(mode_t mode) {
  if (S_ISDIR(mode)) return FileFailure{FileFault::kFolder, 0};
  if (!S_ISREG(mode)) return FileFailure{FileFault::kNotAFile, 0};
  return std::nullopt;
}

bool IsOwnTemporary(std::string_view name) {
  const std::size_t tail = kSaveTemporaryMarker.size() + kRandomLength;
  if (name.size() <= tail + 1 || name.front() != '.') return false;
  if (name.substr(name.size() - tail, kSaveTemporaryMarker.size()) != kSaveTemporaryMarker)
    return false;
  for (const char c : name.substr(name.size() - kRandomLength)) {
    if (kRandomCharacters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Removes the temporaries of saves into `folder` that no running save holds: each save
// holds a lock on its own from its creation to its rename, and the lock goes with the
// program that held it.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* const listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(listing, ::closedir);
  const int dir = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!IsOwnTemporary(name)) continue;
    struct stat info {};
    if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const Descriptor file(
        ::openat(dir, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.IsOpen() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(dir, entry->d_name, 0);
  }
}

// Writes all of `bytes` to `fd`; the system's error when it could not.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing at all has found no room.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A new temporary file beside `target`, locked, with the name it was given.
struct Temporary {
  int fd = -1;
  std::string name;
};

std::variant<Temporary, FileFailure> CreateTemporary(const std::string& folder,
                                                     const std::string& base) {
  // Cut so that the whole name fits in a folder entry.
  const std::size_t room = kNameMax - 1 - kSaveTemporaryMarker.size() - kRandomLength;
  const std::string stem = folder + "/." + base.substr(0, room) + std::string(kSaveTemporaryMarker);
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kRandomCharacters.size() - 1);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = stem;
    for (std::size_t i = 0; i < kRandomLength; ++i) name += kRandomCharacters[pick(random)];
    // The mode the user's umask leaves of 0666, as for any file the user creates.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FailureOf(errno);
    }
    ::flock(fd, LOCK_EX);
    // Another save's cleaning may have taken it between its creation and the lock.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    return Temporary{fd, std::move(name)};
  }
  return FailureOf(EEXIST);
}

}  // namespace

FileFault FileFaultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileFault::kMissing;
    case EISDIR:
      return FileFault::kFolder;
    case ENXIO:
    case ENODEV:
      return FileFault::kNotAFile;
    case EACCES:
    case EPERM:
      return FileFault::kNotPermitted;
    case EROFS:
      return FileFault::kReadOnlyDisk;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::kDiskFull;
    case ENAMETOOLONG:
      return FileFault::kNameTooLong;
    default:
      return FileFault::kOther;
  }
}

std::variant<std::string, FileFailure> ReadWholeFile(const std::string& path, std::size_t limit) {
  // The type first: opening a pipe would wait for its writer, a device may never end.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return FailureOf(errno);
  if (const std::optional<FileFailure> fault = TypeFault(info.st_mode)) return *fault;
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) return FailureOf(errno);
  // It may have been replaced in between.
  if (::fstat(file.Get(), &info) != 0) return FailureOf(errno);
  if (const std::optional<FileFailure> fault = TypeFault(info.st_mode)) return *fault;

  std::string bytes;
  char buffer[16 * 1024];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = ::read(file.Get(), buffer, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailureOf(errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

std::optional<FileFailure> WriteWholeFile(const std::string& path, std::string_view bytes,
                                          InPlace inPlace) {
  if (path.empty()) return FailureOf(ENOENT);
  std::string target = path;
  struct stat info {};
  const bool stands = ::lstat(path.c_str(), &info) == 0;
  // Through a symbolic link to the file it names, which keeps the link.
  if (stands && S_ISLNK(info.st_mode) && inPlace == InPlace::kFollowLink) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::optional<mode_t> oldMode;
  if (stands && inPlace == InPlace::kReplace && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    // A new file in the place of the link, pipe or device: the rename replaces it.
  } else if (::stat(target.c_str(), &info) == 0) {
    if (const std::optional<FileFailure> fault = TypeFault(info.st_mode)) return fault;
    // A file the user has made read-only stays, even where the folder would let it go.
    if (::access(target.c_str(), W_OK) != 0) return FailureOf(errno);
    oldMode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FailureOf(errno);
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return FileFailure{FileFault::kFolder, EISDIR};
  RemoveStaleTemporaries(folder.empty() ? "/" : folder);

  std::variant<Temporary, FileFailure> created = CreateTemporary(folder, base);
  if (auto* failure = std::get_if<FileFailure>(&created)) return *failure;
  const Temporary& temporary = std::get<Temporary>(created);
  const Descriptor file(temporary.fd);
  const auto fail = [&temporary](int error) {
    ::unlink(temporary.name.c_str());
    return FailureOf(error);
  };
  if (oldMode) ::fchmod(file.Get(), *oldMode);
  if (const int error = WriteAll(file.Get(), bytes)) return fail(error);
  // Some file systems report a full disk only here.
  if (::fsync(file.Get()) != 0) return fail(errno);
  // Renamed while still locked, so that no other save takes it for a stale one.
  if (::rename(temporary.name.c_str(), target.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder.
  const Descriptor dir(
      ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) ::fsync(dir.Get());
  return std::nullopt;
}

}  // namespace tirsu
