// The window tests run on the offscreen platform inside the game's own application
// object, so that its idle step gives the computer its turns. HOME, the settings and
// state folders and the current directory are temporary: the user's stored level, kept
// game and any catalogue are never read or written.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "shell/gameapp.h"

namespace {

class GameAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    const QString home = m_home->path();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("config")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("state")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("runtime")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("work")));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/state")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toLocal8Bit());
    ASSERT_TRUE(QDir::setCurrent(home + QStringLiteral("/work")));

    static int argc = 1;
    static char name[] = "tirsu";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<tirsu::CGameApp>(argc, argv);
    // The tests close windows and open new ones in the same application.
    m_app->setQuitOnLastWindowClosed(false);
  }

  void TearDown() override {
    m_app.reset();
    m_home.reset();
  }

 private:
  std::unique_ptr<QTemporaryDir> m_home;
  std::unique_ptr<tirsu::CGameApp> m_app;
};

[[maybe_unused]] const ::testing::Environment* const kGameAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameAppEnvironment);

}  // namespace
