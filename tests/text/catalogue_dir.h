#pragma once
// A fresh temporary directory made the current directory for the life of the object,
// where a test writes the language.ini that the catalogue reads.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tirsu::test {

class CatalogueDir {
 public:
  CatalogueDir() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tirsu-text-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    std::filesystem::current_path(m_path);
  }
  ~CatalogueDir() {
    std::error_code error;
    std::filesystem::current_path(m_previous, error);
    std::filesystem::remove_all(m_path, error);
  }
  CatalogueDir(const CatalogueDir&) = delete;
  CatalogueDir& operator=(const CatalogueDir&) = delete;

  // Replaces language.ini with exactly these bytes.
  void Write(std::string_view bytes) const {
    std::error_code error;
    std::filesystem::remove_all(m_path / "language.ini", error);
    std::ofstream file(m_path / "language.ini", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  void Remove() const {
    std::error_code error;
    std::filesystem::remove_all(m_path / "language.ini", error);
  }

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};

}  // namespace tirsu::test
