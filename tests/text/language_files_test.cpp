// The catalogues shipped in data/ (the English one and every <lang>/language.ini):
// complete, free of unknown keys, every text within the room its use gives it, the
// same placeholders and key hints as the English texts, and read back by the program
// exactly as written.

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
#include "tests/text/shipped_catalogues.h"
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

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The placeholders of a text ("%1", "%2", ...), sorted: a translation may put them in
// another order, but must keep every one.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '0' && text[i + 1] <= '9')
      found.push_back(text.substr(i, 2));
  }
  std::sort(found.begin(), found.end());
  return found;
}

class LanguageFile : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    m_bytes = ReadBytes(std::filesystem::path(TIRSU_DATA_DIR) / GetParam());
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

// Every text has the placeholders of its English text; every menu label has one
// mnemonic and, where the English label has a key hint after a TAB, a hint for the
// same key: a function key or a letter as it stands, a combination ending in the same
// key ("Strg+Z" for "Ctrl+Z"), a named key in the language's own word ("Espace").
TEST_P(LanguageFile, KeepsThePlaceholdersMnemonicsAndKeyHintsOfTheEnglishTexts) {
  const std::map<Name, std::string> english =
      RawValues(ReadBytes(std::filesystem::path(TIRSU_DATA_DIR) / "language.ini"));
  for (const auto& [name, englishText] : english) {
    SCOPED_TRACE("[" + name.first + "] " + name.second);
    const std::string& text = Raw(name.first.c_str(), name.second);
    EXPECT_EQ(Placeholders(text), Placeholders(englishText)) << text;
    if (name.first != "menu") continue;
    // The names of the modifiers in a key text are no labels.
    if (name.second == "ctrl" || name.second == "shift" || name.second == "alt") {
      EXPECT_EQ(text.find_first_of("&\t"), std::string::npos) << text;
      continue;
    }

    std::size_t mnemonics = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] != '&') ++mnemonics;
      ++i;  // "&&" is one '&' shown
    }
    EXPECT_EQ(mnemonics, 1u) << text;

    const std::size_t englishTab = englishText.find('\t');
    const std::size_t tab = text.find('\t');
    ASSERT_EQ(tab == std::string::npos, englishTab == std::string::npos) << text;
    if (tab == std::string::npos) continue;
    const std::string englishHint = englishText.substr(englishTab + 1);
    const std::string hint = text.substr(tab + 1);
    EXPECT_FALSE(hint.empty());
    EXPECT_EQ(hint.find('\t'), std::string::npos) << text;
    const bool functionKey = englishHint.size() >= 2 && englishHint[0] == 'F' &&
                             englishHint.find_first_not_of("0123456789", 1) == std::string::npos;
    if (functionKey || englishHint.size() == 1) {
      EXPECT_EQ(hint, englishHint);
    } else if (const std::size_t plus = englishHint.rfind('+'); plus != std::string::npos) {
      const std::string key = englishHint.substr(plus);
      ASSERT_GE(hint.size(), key.size()) << hint;
      EXPECT_EQ(hint.substr(hint.size() - key.size()), key) << hint;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Data, LanguageFile, ::testing::ValuesIn(ShippedCatalogues(TIRSU_DATA_DIR)),
                         [](const auto& param) { return CatalogueName(param.param); });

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
