// Whole files through the system's own calls: written beside the old file and renamed
// over it, so that a full disk, a size limit or any other failure leaves the old file
// whole and names its reason; read only when they are ordinary files; and the
// temporaries of a save killed half-way removed by the next one.

#include "control/file_access.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tests/child_process.h"
#include "tests/file_size_limit.h"
#include "tests/zero_device.h"

namespace tirsu::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kChildTimeout = 10s;
// A child's answer when what it needs (a namespace, a mount) is not to be had here.
constexpr int kCannotSetUp = 77;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

mode_t UserUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The fault of reading or writing `path`, as a child's exit code: 0 for none, else
// 1 + the fault; run apart, since a fault of the code under test may hang.
int WriteFault(const std::string& path) {
  const std::optional<FileFailure> failure = WriteWholeFile(path, "Tirsu game 1\n");
  return failure ? 1 + static_cast<int>(failure->fault) : 0;
}
int ReadFault(const std::string& path) {
  const auto read = ReadWholeFile(path, 100);
  const auto* failure = std::get_if<FileFailure>(&read);
  return failure != nullptr ? 1 + static_cast<int>(failure->fault) : 0;
}
int Code(FileFault fault) { return 1 + static_cast<int>(fault); }

class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tirsu-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override {
    std::error_code error;
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_folder, error);
  }

  std::string PathOf(std::string_view name) const { return (m_folder / name).string(); }

  // Every name in the folder, hidden ones included.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path m_folder;
};

TEST_F(FileAccess, WritesAWholeFileAndReadsItBack) {
  const std::string game = PathOf("game.tirsu");
  EXPECT_EQ(WriteWholeFile(game, "Tirsu game 1\n"), std::nullopt);
  EXPECT_EQ(Contents(game), "Tirsu game 1\n");
  EXPECT_EQ(ModeOf(game), 0666 & ~UserUmask());  // as any file the user creates
  EXPECT_EQ(Entries(), std::set<std::string>{"game.tirsu"});

  // Replaced, with the permissions the old file had.
  ASSERT_EQ(::chmod(game.c_str(), 0640), 0);
  EXPECT_EQ(WriteWholeFile(game, "Tirsu game 1\nmoves 2\n"), std::nullopt);
  EXPECT_EQ(Contents(game), "Tirsu game 1\nmoves 2\n");
  EXPECT_EQ(ModeOf(game), 0640u);

  auto read = ReadWholeFile(game, 1000);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "Tirsu game 1\nmoves 2\n");
  read = ReadWholeFile(game, 5);  // never more than asked
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "Tirsu");

  // Through a link, the file it names is replaced and the link stays.
  const std::string link = PathOf("link.tirsu");
  fs::create_symlink(game, link);
  EXPECT_EQ(WriteWholeFile(link, "Tirsu game 1\nmoves 3\n"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(game), "Tirsu game 1\nmoves 3\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"game.tirsu", "link.tirsu"}));
}

// A size limit is met as a full disk is: the write fails part-way (or at once), and
// the old file must come through whole.
TEST_F(FileAccess, AFileSizeLimitLeavesTheOldFileWhole) {
  const std::string old = "Tirsu game 1\nlevel 4\nmoves 2\n";
  const std::string longer = "Tirsu game 1\nlevel 16\nmoves 2 8 3 11 0 7\n";
  for (const rlim_t limit : {rlim_t{0}, rlim_t{10}}) {
    SCOPED_TRACE(limit);
    const std::string game = PathOf("old.tirsu");
    Put(game, old);
    std::optional<FileFailure> failure;
    {
      const FileSizeLimit lowered(limit);
      failure = WriteWholeFile(game, longer);
      // A new file under the same limit is not left behind empty.
      EXPECT_NE(WriteWholeFile(PathOf("new.tirsu"), longer), std::nullopt);
    }
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->fault, FileFault::kDiskFull);
    EXPECT_EQ(failure->error, EFBIG);
    EXPECT_EQ(Contents(game), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"old.tirsu"});  // no temporary left
  }
}

// Sets up a tmpfs of `options` in a mount namespace of the child's own (a user
// namespace too when not root), then runs `body` in it.
int InTmpfs(const char* options, const std::function<int(const std::string&)>& body) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return kCannotSetUp;
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kCannotSetUp;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kCannotSetUp;
  std::string point = (fs::temp_directory_path() / "tirsu-tmpfs-XXXXXX").string();
  if (::mkdtemp(point.data()) == nullptr) return kCannotSetUp;
  if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options) != 0) return kCannotSetUp;
  const int result = body(point);
  ::umount2(point.c_str(), MNT_DETACH);
  ::rmdir(point.c_str());
  return result;
}

// What a real disk says when it is full: no blocks left, or no inodes left; and when it
// is mounted read-only. The old file stays whole and no temporary is left.
TEST(FileAccessOnTmpfs, AFullOrReadOnlyDiskLeavesTheOldFileWhole) {
  const std::string old = "Tirsu game 1\nlevel 4\nmoves 2\n";
  const struct {
    const char* name;
    const char* options;
    // Fills the disk once the old file is there; the error the save must meet.
    std::function<void(const std::string&)> fill;
    int error;
  } cases[] = {
      {"no blocks left", "size=8k",
       [](const std::string& folder) {
         const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
         const std::string block(4096, 'x');
         while (::write(fd, block.data(), block.size()) > 0) {}
         ::close(fd);
       },
       ENOSPC},
      {"no inodes left", "nr_inodes=16",
       [](const std::string& folder) {
         for (int i = 0;; ++i) {
           const int fd =
               ::open((folder + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
           if (fd < 0) break;
           ::close(fd);
         }
       },
       ENOSPC},
      {"mounted read-only", "size=64k",
       [](const std::string& folder) {
         ::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");
       },
       EROFS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 0: as it should be; 1 the save succeeded; 2 the wrong error; 3 the old file
    // changed; 4 something left beside it.
    const std::optional<int> result = RunInChild(
        [&] {
          return InTmpfs(c.options, [&](const std::string& folder) {
            const std::string game = folder + "/old.tirsu";
            Put(game, old);
            c.fill(folder);
            std::set<std::string> before;
            for (const auto& entry : fs::directory_iterator(folder))
              before.insert(entry.path().filename().string());
            const std::optional<FileFailure> failure = WriteWholeFile(game, std::string(600, '#'));
            if (!failure) return 1;
            if (failure->error != c.error) return 2;
            if (Contents(game) != old) return 3;
            std::set<std::string> after;
            for (const auto& entry : fs::directory_iterator(folder))
              after.insert(entry.path().filename().string());
            return after == before ? 0 : 4;
          });
        },
        kChildTimeout);
    ASSERT_TRUE(result.has_value());
    if (*result == kCannotSetUp) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(*result, 0);
  }
  EXPECT_EQ(FileFaultOf(ENOSPC), FileFault::kDiskFull);
  EXPECT_EQ(FileFaultOf(EROFS), FileFault::kReadOnlyDisk);
}

TEST_F(FileAccess, SaysWhyAFileCannotBeWrittenOrRead) {
  ASSERT_TRUE(fs::create_directory(m_folder / "folder"));
  ASSERT_EQ(::mkfifo(PathOf("pipe.tirsu").c_str(), 0644), 0);
  Put(PathOf("plain"), "x");
  fs::create_symlink(m_folder / "pipe.tirsu", m_folder / "link.tirsu");
  const bool device = MakeZeroDevice(PathOf("zero.tirsu"));
  const std::string longName = PathOf(std::string(300, 'n'));
  const struct {
    const char* name;
    std::string path;
    int read;  // the child's code for a read, then for a write
    int write;
  } cases[] = {
      {"no such folder", PathOf("no-such-folder/game.tirsu"), Code(FileFault::kMissing),
       Code(FileFault::kMissing)},
      {"a file on the way", PathOf("plain/game.tirsu"), Code(FileFault::kMissing),
       Code(FileFault::kMissing)},
      {"a folder", PathOf("folder"), Code(FileFault::kFolder), Code(FileFault::kFolder)},
      // Neither opened, so nothing waits for the other end of the pipe.
      {"a pipe", PathOf("pipe.tirsu"), Code(FileFault::kNotAFile), Code(FileFault::kNotAFile)},
      {"a link to a pipe", PathOf("link.tirsu"), Code(FileFault::kNotAFile),
       Code(FileFault::kNotAFile)},
      {"a name too long", longName, Code(FileFault::kNameTooLong), Code(FileFault::kNameTooLong)},
      {"no such file, until written", PathOf("missing.tirsu"), Code(FileFault::kMissing), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunInChild([&c] { return ReadFault(c.path); }, kChildTimeout), c.read);
    EXPECT_EQ(RunInChild([&c] { return WriteFault(c.path); }, kChildTimeout), c.write);
  }
  EXPECT_EQ(Contents(PathOf("plain")), "x");
  EXPECT_TRUE(fs::is_fifo(m_folder / "pipe.tirsu"));
  EXPECT_TRUE(fs::is_symlink(m_folder / "link.tirsu"));

  // A device: the system's own are only read, never written to.
  for (const char* name : {"/dev/null", "/dev/zero"}) {
    EXPECT_EQ(RunInChild([name] { return ReadFault(name); }, kChildTimeout),
              Code(FileFault::kNotAFile))
        << name;
  }
  if (!device) GTEST_SKIP() << "no device node of the test's own can be made here";
  EXPECT_EQ(RunInChild([this] { return ReadFault(PathOf("zero.tirsu")); }, kChildTimeout),
            Code(FileFault::kNotAFile));
  EXPECT_EQ(RunInChild([this] { return WriteFault(PathOf("zero.tirsu")); }, kChildTimeout),
            Code(FileFault::kNotAFile));
  EXPECT_TRUE(fs::is_character_file(m_folder / "zero.tirsu"));
}

// Root may read and write whatever the permissions say.
TEST_F(FileAccess, SaysWhenTheUserMayNot) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  Put(PathOf("locked.tirsu"), "old");
  ASSERT_EQ(::chmod(PathOf("locked.tirsu").c_str(), 0), 0);
  ASSERT_TRUE(fs::create_directory(m_folder / "shut"));
  ASSERT_EQ(::chmod(PathOf("shut").c_str(), 0555), 0);
  EXPECT_EQ(WriteFault(PathOf("locked.tirsu")), Code(FileFault::kNotPermitted));
  EXPECT_EQ(ReadFault(PathOf("locked.tirsu")), Code(FileFault::kNotPermitted));
  EXPECT_EQ(WriteFault(PathOf("shut/game.tirsu")), Code(FileFault::kNotPermitted));
  ASSERT_EQ(::chmod(PathOf("locked.tirsu").c_str(), 0600), 0);
  EXPECT_EQ(Contents(PathOf("locked.tirsu")), "old");
}

// A save killed after writing its temporary and before the rename leaves it beside the
// file. While its save still runs, it is left alone; once that has gone, the next save
// into the folder removes it, with every other such leftover of a save, and nothing
// else.
TEST_F(FileAccess, TheNextSaveRemovesWhatAKilledSaveLeft) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    // Stopped in the middle of its write: the file-size limit's signal never returns.
    struct sigaction stop {};
    stop.sa_handler = [](int) {
      for (;;) ::pause();
    };
    ::sigaction(SIGXFSZ, &stop, nullptr);
    ::write(ready[1], "x", 1);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteWholeFile(PathOf("evening.tirsu"), "Tirsu game 1\n");
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  // Its temporary: hidden, named after the file.
  std::string temporary;
  for (int i = 0; i < 1000 && temporary.empty(); ++i) {
    for (const std::string& name : Entries()) {
      if (name.starts_with(".evening.tirsu" + std::string(kSaveTemporaryMarker))) temporary = name;
    }
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_FALSE(temporary.empty()) << "the save made no temporary";
  EXPECT_EQ(temporary.size(),
            std::string(".evening.tirsu").size() + kSaveTemporaryMarker.size() + 6);

  // Names that only look like a save's are not ours to remove.
  const std::set<std::string> others = {".x.tirsu-save-short", "plain.tirsu-save-ABCDEF",
                                        ".x.tirsu-saved-ABCDEF", "notes.txt"};
  for (const std::string& name : others) Put(PathOf(name), "keep");
  EXPECT_EQ(WriteWholeFile(PathOf("morning.tirsu"), "Tirsu game 1\n"), std::nullopt);
  EXPECT_TRUE(Entries().contains(temporary)) << "a running save's temporary was removed";

  ::kill(saver, SIGKILL);
  ::waitpid(saver, nullptr, 0);
  Put(PathOf(".old.tirsu" + std::string(kSaveTemporaryMarker) + "Ab12Cd"), "left");
  EXPECT_EQ(WriteWholeFile(PathOf("morning.tirsu"), "Tirsu game 1\nmoves 2\n"), std::nullopt);
  std::set<std::string> expected = others;
  expected.insert("morning.tirsu");
  EXPECT_EQ(Entries(), expected);
}

TEST(FileFaults, ComeFromTheSystemsErrors) {
  const struct {
    int error;
    FileFault fault;
  } cases[] = {
      {ENOENT, FileFault::kMissing},
      {ENOTDIR, FileFault::kMissing},
      {EISDIR, FileFault::kFolder},
      {ENXIO, FileFault::kNotAFile},
      {EACCES, FileFault::kNotPermitted},
      {EPERM, FileFault::kNotPermitted},
      {EROFS, FileFault::kReadOnlyDisk},
      {ENOSPC, FileFault::kDiskFull},
      {EDQUOT, FileFault::kDiskFull},
      {EFBIG, FileFault::kDiskFull},
      {ENAMETOOLONG, FileFault::kNameTooLong},
      {EIO, FileFault::kOther},
      {ELOOP, FileFault::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(FileFaultOf(c.error), c.fault) << c.error;
}

}  // namespace
}  // namespace tirsu::test
