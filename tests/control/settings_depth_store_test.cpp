// The depth record in QSettings, always in a temporary folder of the test's own.

#include "control/settings_depth_store.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <fstream>
#include <memory>

#include "tests/control/recording_game.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

class SettingsDepthStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    ASSERT_TRUE(Settings().fileName().startsWith(m_home.path()))
        << Settings().fileName().toStdString();
  }

  static QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("tovik"));
  }

  static void Store(const QVariant& value) {
    QSettings settings = Settings();
    settings.setValue(QStringLiteral("depth"), value);
    settings.sync();
  }

  std::unique_ptr<RecordingGame> Control() {
    return std::make_unique<RecordingGame>(std::make_unique<CSettingsDepthStore>());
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
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker);
  EXPECT_FALSE(CSettingsDepthStore().WriteDepthRecord({0x08, 0x00}));
  auto game = Control();
  EXPECT_EQ(game->Depth(), 4);
  game->OnExpert();
  game.reset();
  EXPECT_TRUE(QFileInfo(blocker).isFile());
}

}  // namespace
}  // namespace tirsu::test
