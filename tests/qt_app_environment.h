#pragma once
// The Qt application object a test program needs (fonts, palettes, widgets), made
// before the first test and destroyed after the last.

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>

namespace tirsu::test {

template <class App>
class QtAppEnvironment : public ::testing::Environment {
 public:
  // `platform`, when given, is the Qt platform the application is made on.
  explicit QtAppEnvironment(const char* name, const char* platform = nullptr)
      : m_name(name), m_platform(platform == nullptr ? "" : platform) {}

  void SetUp() override {
    if (!m_platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray(m_platform.c_str()));
    m_argv[0] = m_name.data();
    m_app = std::make_unique<App>(m_argc, m_argv);
  }
  void TearDown() override { m_app.reset(); }

 private:
  std::string m_name;
  std::string m_platform;
  int m_argc = 1;  // the application keeps a reference to it
  char* m_argv[2] = {nullptr, nullptr};
  std::unique_ptr<App> m_app;
};

}  // namespace tirsu::test
