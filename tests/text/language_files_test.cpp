// The catalogues shipped in data/: complete, free of unknown keys, every text within
// the room its use gives it, and read back by the program exactly as written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "res/version.h"
#include "tests/text/catalogue_dir.h"
#include "text/catalogue.h"
#include "text/dialog_texts.h"
#include "text/message_pool.h"
#include "text/text_catalogue.h"

namespace tirsu::test {
namespace {

using Name = std::pair<std::string, std::string>;  // section, key; lower case

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The values exactly as the file writes them: these files use no quotes, no blanks
// around values and one line per key.
std::map<Name, std::string> RawValues(const std::string& bytes) {
  std::map<Name, std::string> values;
  std::istringstream lines(bytes);
  std::string line;
  std::string section;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = Lower(line.substr(1, line.find(']') - 1));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      ADD_FAILURE() << "line without '=': " << line;
      continue;
    }
    const Name name{section, Lower(line.substr(0, equals))};
    EXPECT_EQ(values.count(name), 0u) << "key given twice: [" << name.first << "] " << name.second;
    values.emplace(name, line.substr(equals + 1));
  }
  return values;
}

std::string RulesKey(int line) { return "text" + std::to_string(line); }

bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else if (c >= 0x80) {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

class LanguageFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::ifstream file(std::filesystem::path(TIRSU_DATA_DIR) / GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    m_values = RawValues(m_bytes);
    m_dir.Write(m_bytes);
  }

  const std::string& Raw(const char* section, const std::string& key) {
    static const std::string kMissing;
    const auto found = m_values.find({section, key});
    if (found == m_values.end()) {
      ADD_FAILURE() << "missing [" << section << "] " << key;
      return kMissing;
    }
    return found->second;
  }

  std::string m_bytes;
  std::map<Name, std::string> m_values;
  CatalogueDir m_dir;
};

TEST_P(LanguageFile, IsValidUtf8) { EXPECT_TRUE(IsValidUtf8(m_bytes)); }

TEST_P(LanguageFile, HoldsEveryTextAndNoOther) {
  std::map<Name, std::string> expected;
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.id == TextId::kRulesLine) {
      for (int line = 0; line < kRulesLineCount; ++line) expected[{entry.section, RulesKey(line)}];
    } else {
      expected[{entry.section, entry.key}];
    }
  }
  for (const auto& [name, value] : expected) Raw(name.first.c_str(), name.second);
  for (const auto& [name, value] : m_values) {
    EXPECT_EQ(expected.count(name), 1u) << "unknown [" << name.first << "] " << name.second;
  }
}

TEST_P(LanguageFile, EveryTextFitsItsRoom) {
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.capacity == kCallerRoom) continue;
    EXPECT_LT(Raw(entry.section, entry.key).size(), entry.capacity)
        << entry.section << " " << entry.key;
  }
  std::size_t pool = 0;
  for (std::size_t i = 0; i < kPoolTextCount; ++i) {
    const CatalogueEntry& entry = EntryOf(static_cast<TextId>(i));
    pool += Raw(entry.section, entry.key).size() + 1;
  }
  EXPECT_LE(pool, CMessagePool::kSize);
  const std::size_t text1 = Raw("about", "text1").size();
  EXPECT_LE(text1, 62u);
  EXPECT_LT(Raw("about", "text2").size(), 63 - text1);
  std::size_t rules = 0;
  for (int line = 0; line < kRulesLineCount; ++line)
    rules += 2 + Raw("rules", RulesKey(line)).size();
  EXPECT_LT(rules, kRulesBufferSize);
}

TEST_P(LanguageFile, IsReadBackAsWritten) {
  std::vector<char> buffer(kRulesBufferSize);
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.id == TextId::kRulesLine) continue;
    const std::size_t n =
        TextCatalogue::GetText(entry.section, entry.key, "(missing)", buffer.data(), buffer.size());
    EXPECT_EQ(std::string(buffer.data(), n), Raw(entry.section, entry.key)) << entry.key;
  }
  std::string rules;
  for (int line = 0; line < kRulesLineCount; ++line) rules += "\r\n" + Raw("rules", RulesKey(line));
  EXPECT_EQ(LoadRulesTexts().text, rules);
  EXPECT_EQ(LoadAboutTexts().version, Raw("about", "text1") + "\r\n" + Raw("about", "text2"));

  CMessagePool pool;
  for (std::size_t i = 0; i < kPoolTextCount; ++i) {
    const CatalogueEntry& entry = EntryOf(static_cast<TextId>(i));
    EXPECT_EQ(pool.Text(entry.id), Raw(entry.section, entry.key)) << entry.key;
  }
}

TEST_P(LanguageFile, MenuLabelsKeepTheirKeyHints) {
  for (TextId id : {TextId::kMenuNew, TextId::kMenuPc, TextId::kMenuQuit, TextId::kMenuRules}) {
    const CatalogueEntry& entry = EntryOf(id);
    const std::string& value = Raw(entry.section, entry.key);
    const std::string hint = std::strchr(entry.defaultText, '\t') + 1;
    ASSERT_NE(value.find('\t'), std::string::npos) << entry.key;
    EXPECT_FALSE(value.substr(value.find('\t') + 1).empty()) << entry.key;
    if (hint.rfind('F', 0) == 0) {
      EXPECT_EQ(value.substr(value.find('\t') + 1), hint) << entry.key;  // function keys stay
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Data, LanguageFile, ::testing::Values("language.ini", "fr/language.ini"),
                         [](const auto& param) {
                           return std::string(param.param) == "language.ini" ? "English" : "French";
                         });

TEST(EnglishFile, GivesTheBuiltInTexts) {
  std::ifstream file(std::filesystem::path(TIRSU_DATA_DIR) / "language.ini", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::map<Name, std::string> values = RawValues(bytes);
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.id == TextId::kRulesLine) continue;
    const auto found = values.find({entry.section, entry.key});
    ASSERT_NE(found, values.end()) << entry.key;
    EXPECT_EQ(found->second, entry.defaultText) << entry.section << " " << entry.key;
  }
}

// Every catalogue of data/, whatever its language, names in the About box the version
// the program is, in the digits `tirsu --version` shows, and no other: a new version
// of the project is a new line in each of them. (A catalogue from elsewhere may name
// another version; the game shows what it says.)
TEST(ShippedCatalogues, NameTheProgramsVersion) {
  const std::filesystem::path data(TIRSU_DATA_DIR);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (entry.is_regular_file() && entry.path().filename() == "language.ini")
      files.push_back(entry.path());
  }
  for (const char* shipped : {"language.ini", "fr/language.ini"}) {
    EXPECT_NE(std::find(files.begin(), files.end(), data / shipped), files.end()) << shipped;
  }
  const std::regex versionNumber(R"([0-9]+(\.[0-9]+)+)");
  for (const std::filesystem::path& path : files) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const std::map<Name, std::string> values = RawValues(bytes);
    const auto text1 = values.find({"about", "text1"});
    ASSERT_NE(text1, values.end()) << path;
    std::vector<std::string> named;
    for (auto match =
             std::sregex_iterator(text1->second.begin(), text1->second.end(), versionNumber);
         match != std::sregex_iterator(); ++match) {
      named.push_back(match->str());
    }
    EXPECT_EQ(named, std::vector<std::string>{std::string(res::kVersionText)})
        << std::filesystem::relative(path, data) << ": [about] text1=" << text1->second;
  }
}

}  // namespace
}  // namespace tirsu::test
