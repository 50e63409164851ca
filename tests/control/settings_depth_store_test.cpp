// The depth record and the preferences in the settings file, always in a temporary
// folder of the test's own, and what lies there that is not a settings file of ours:
// never a wait.

#include "control/settings_depth_store.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QVariant>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "control/settings_file.h"
#include "control/settings_preferences.h"
#include "tests/child_process.h"
#include "tests/control/recording_game.h"
#include "tests/file_size_limit.h"
#include "tests/text/catalogue_dir.h"
#include "tests/zero_device.h"

namespace tirsu::test {
namespace {

class SettingsDepthStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    ASSERT_EQ(UserSettingsFileName(), m_home.path() + QStringLiteral("/Quorvel/tovik.conf"));
  }

  static QSettings Settings() { return QSettings(UserSettingsFileName(), QSettings::IniFormat); }

  static void Store(const QVariant& value) {
    QSettings settings = Settings();
    settings.setValue(QStringLiteral("depth"), value);
    settings.sync();
  }

  std::unique_ptr<RecordingGame> Control() {
    return std::make_unique<RecordingGame>(std::make_unique<CSettingsDepthStore>());
  }

  static std::string Contents(const QString& fileName) {
    std::ifstream in(fileName.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  CatalogueDir m_dir;
  QTemporaryDir m_home;
};

TEST_F(SettingsDepthStore, FirstRunGivesFourAndLeavesTheTwoBytes) {
  EXPECT_EQ(CSettingsDepthStore().ReadDepthRecord(), std::nullopt);
  EXPECT_EQ(Control()->Depth(), 4);
  const QVariant value = Settings().value(QStringLiteral("depth"));
  EXPECT_EQ(value.typeId(), QMetaType::QByteArray);
  EXPECT_EQ(value.toByteArray(), QByteArray("\x04\x00", 2));
  EXPECT_TRUE(QFileInfo(Settings().fileName()).isFile());
}

TEST_F(SettingsDepthStore, DepthSurvivesARestart) {
  {
    auto game = Control();
    game->OnChampion();
  }
  EXPECT_EQ(Settings().value(QStringLiteral("depth")).toByteArray(), QByteArray("\x10\x00", 2));
  EXPECT_EQ(Control()->Depth(), 16);

  EXPECT_TRUE(CSettingsDepthStore().WriteDepthRecord({0x0C, 0x00}));
  EXPECT_EQ(CSettingsDepthStore().ReadDepthRecord(), (DepthRecord{0x0C, 0x00}));
}

TEST_F(SettingsDepthStore, DamagedValuesGiveADepthFrom1To20) {
  const struct {
    QVariant value;
    std::int16_t depth;
  } cases[] = {
      {QByteArray("\x19\x00", 2), 20},
      {QByteArray("\x0C", 1), 4},
      {QByteArray("\x0C\x00\x00", 3), 4},
      {QByteArray("\x00\x00", 2), 4},
      {QByteArray("\xFF\xFF", 2), 4},
      {QByteArray(), 4},
      {QVariant(12), 4},
      {QVariant(QStringLiteral("12")), 4},
  };
  for (const auto& c : cases) {
    Store(c.value);
    EXPECT_EQ(Control()->Depth(), c.depth) << c.value.toString().toStdString();
  }
}

TEST_F(SettingsDepthStore, ValueWrittenByHandIsReadAsItsBytes) {
  const QString fileName = Settings().fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
  {
    std::ofstream file(fileName.toStdString());
    file << "[General]\ndepth=@ByteArray(\\b\\0)\n";
  }
  EXPECT_EQ(CSettingsDepthStore().ReadDepthRecord(), (DepthRecord{0x08, 0x00}));
  EXPECT_EQ(Control()->Depth(), 8);
}

TEST_F(SettingsDepthStore, StoreThatCannotBeWrittenIsIgnored) {
  // The folder of the settings would have to be made where a file already stands.
  const QString blocker = m_home.filePath(QStringLiteral("blocker"));
  { std::ofstream(blocker.toStdString()) << "x"; }
  qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
  EXPECT_FALSE(CSettingsDepthStore().WriteDepthRecord({0x08, 0x00}));
  auto game = Control();
  EXPECT_EQ(game->Depth(), 4);
  game->OnExpert();
  game.reset();
  EXPECT_TRUE(QFileInfo(blocker).isFile());
}

// A write the disk cannot take whole (here a file-size limit, met as a full disk is:
// the data fails part-way) leaves the settings file as it was, and says so where the
// writer asks; one that fits still lands. QSettings alone would leave the file cut
// short and report success.
TEST_F(SettingsDepthStore, AWriteTheDiskCannotTakeLeavesTheFileAsItWas) {
  const std::string results(4000, '7');
  const struct {
    const char* name;
    qint64 room;                  // the limit, beyond the file's size now
    std::function<bool()> write;  // whether the value is written, as far as it tells
    bool lands;
  } cases[] = {
      {"results larger than the room left", 64,
       [&] {
         CSettingsPreferences::WriteResults(results);
         return CSettingsPreferences::ReadResults() == results;
       },
       false},
      {"not even the old file fits", -16,
       [] {
         return CSettingsDepthStore().WriteDepthRecord({0x12, 0x00});
       },
       false},
      {"a level that fits", 64,
       [] {
         return CSettingsDepthStore().WriteDepthRecord({0x12, 0x00});
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CSettingsDepthStore().WriteDepthRecord({0x0c, 0x00}));
    CSettingsPreferences::WriteResults("4 1 0 0");
    CSettingsPreferences::WriteZoomPercent(150);
    const QString fileName = UserSettingsFileName();
    const std::string before = Contents(fileName);
    ASSERT_FALSE(before.empty());
    bool written = false;
    {
      FileSizeLimit limit(static_cast<rlim_t>(static_cast<qint64>(before.size()) + c.room));
      written = c.write();
    }
    const std::string after = Contents(fileName);
    if (c.lands) {
      EXPECT_TRUE(written);
      EXPECT_EQ(CSettingsDepthStore().ReadDepthRecord(), (DepthRecord{0x12, 0x00}));
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(after, before) << "the settings file changed";
    }
    EXPECT_EQ(CSettingsPreferences::ReadZoomPercent(), 150.0);
    EXPECT_EQ(QDir(QFileInfo(fileName).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("tovik.conf")});
  }
}

// A settings file kept elsewhere behind a link (as a dotfiles folder keeps it) is
// written through the link, which stays; what a hand wrote there, a list included, stays
// as it reads.
TEST_F(SettingsDepthStore, AWriteGoesThroughALinkAndKeepsWhatItDoesNotChange) {
  const QString target = m_home.filePath(QStringLiteral("dotfiles.conf"));
  { std::ofstream(target.toStdString()) << "[General]\nzoom=125\nfolders=a, b, c\n"; }
  const QString fileName = UserSettingsFileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
  ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), fileName.toLocal8Bit().constData()), 0);
  ASSERT_TRUE(CSettingsDepthStore().WriteDepthRecord({0x10, 0x00}));
  EXPECT_TRUE(QFileInfo(fileName).isSymLink());
  EXPECT_EQ(CSettingsDepthStore().ReadDepthRecord(), (DepthRecord{0x10, 0x00}));
  EXPECT_EQ(CSettingsPreferences::ReadZoomPercent(), 125.0);
  EXPECT_EQ(Settings().value(QStringLiteral("folders")).toStringList(),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_NE(Contents(target).find("depth="), std::string::npos);
}

// What a kill or a hand may leave in the settings folder. Each case runs in a child
// that must be done in a moment: read the depth and the preferences, choose a level
// and write the depth at the end, as a start and an exit do.
TEST_F(SettingsDepthStore, NothingInTheSettingsFolderMakesTheProgramWait) {
  const std::string file = Settings().fileName().toStdString();
  const std::string lock = file + ".lock";
  const std::string folder = QFileInfo(Settings().fileName()).path().toStdString();
  const auto put = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  const struct {
    const char* name;
    std::function<void()> leave;
    bool kept;  // whether the level chosen is kept
  } cases[] = {
      {"a pipe in place of the file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a folder in place of the file",
       [&] { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(file))); }, false},
      {"an empty lock, as a kill just after its making leaves", [&] { put(lock, ""); }, true},
      {"a garbled lock", [&] { put(lock, "\x01\x02 not a lock\n"); }, true},
      {"a lock cut short", [&] { put(lock, "12345\n"); }, true},
      {"a lock of no number", [&] { put(lock, "twelve\ntirsu\nhost\n"); }, true},
      {"a pipe in place of the lock", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, true},
      {"a folder in place of the lock",
       [&] { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(lock))); }, true},
      {"a link to a pipe in place of the lock",
       [&] {
         ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
         ASSERT_EQ(::symlink((folder + "/pipe").c_str(), lock.c_str()), 0);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(m_home.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    c.leave();
    // 0: done; 1 a depth read where there is none; 2 the level not kept.
    const std::optional<int> result = RunInChild(
        [&c] {
          if (CSettingsDepthStore().ReadDepthRecord() != std::nullopt) return 1;
          CSettingsPreferences::ReadQuickSowing();
          CSettingsPreferences::ReadGameFolder();
          {
            auto game = std::make_unique<RecordingGame>(std::make_unique<CSettingsDepthStore>());
            game->OnChampion();
            CSettingsPreferences::WriteQuickSowing(true);
          }
          const bool kept = CSettingsDepthStore().ReadDepthRecord() == DepthRecord{0x10, 0x00};
          return kept == c.kept ? 0 : 2;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(result, 0) << "(none: still waiting after 5 s)";
  }
}

// A device would never end, and must never be written over: the guard alone, which
// opens nothing.
TEST_F(SettingsDepthStore, ADeviceInPlaceOfTheFileIsNeitherReadNorWritten) {
  const QString file = Settings().fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  if (!MakeZeroDevice(file.toStdString())) GTEST_SKIP() << "no device node can be made here";
  EXPECT_FALSE(PrepareSettingsFile(file));
  EXPECT_EQ(OpenUserSettings(), nullptr);
  EXPECT_FALSE(CSettingsDepthStore().WriteDepthRecord({0x10, 0x00}));
  EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile());
}

// The lock of a program still writing is left alone, for QLockFile to wait on.
TEST_F(SettingsDepthStore, ALockQLockFileCanReadIsLeftAlone) {
  const QString file = Settings().fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  const std::string live = std::to_string(::getpid()) + "\ncontrol_settings_test\n" +
                           QSysInfo::machineHostName().toStdString() + "\n";
  std::ofstream((file + QStringLiteral(".lock")).toStdString()) << live;
  EXPECT_TRUE(PrepareSettingsFile(file));
  EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".lock")));

  std::ofstream((file + QStringLiteral(".lock")).toStdString(), std::ios::trunc) << "";
  EXPECT_TRUE(PrepareSettingsFile(file));
  EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".lock")));
}

}  // namespace
}  // namespace tirsu::test
