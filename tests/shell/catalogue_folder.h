#pragma once
// Runs a test in an empty temporary current directory, where a language.ini can be
// written for it; the catalogue is looked up there.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string_view>

class CatalogueFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  }
  void TearDown() override { QDir::setCurrent(m_previous); }

  // Writes `bytes` as they stand to language.ini.
  void WriteCatalogue(std::string_view bytes) {
    QFile file(m_dir.filePath(QStringLiteral("language.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
  }

 private:
  QTemporaryDir m_dir;
  QString m_previous;
};
