#pragma once
// The catalogues that data/ ships and the install copies: the English language.ini,
// then each language's <lang>/language.ini, folders in name order. Paths are
// relative to data/.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tirsu::test {

inline std::vector<std::string> ShippedCatalogues(const std::filesystem::path& data) {
  std::vector<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    if (std::filesystem::is_regular_file(entry.path() / "language.ini"))
      languages.push_back(entry.path().filename().string());
  }
  std::sort(languages.begin(), languages.end());
  std::vector<std::string> files = {"language.ini"};
  for (const std::string& language : languages) files.push_back(language + "/language.ini");
  return files;
}

// A test's name for a catalogue: "English", or the language's folder ("pt_BR").
inline std::string CatalogueName(const std::string& file) {
  return file == "language.ini" ? std::string("English") : file.substr(0, file.find('/'));
}

}  // namespace tirsu::test
