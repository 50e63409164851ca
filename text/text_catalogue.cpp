#include "text/text_catalogue.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace {

constexpr bool IsBlank(int c) { return c == ' ' || c == '\t'; }
constexpr bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }
constexpr int FoldCase(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The bytes of the catalogue file, one at a time. A UTF-8 byte-order mark is dropped;
// text behind a UTF-16 byte-order mark is handed on as UTF-8, so that both kinds of
// file read the same.
class CatalogueBytes {
 public:
  explicit CatalogueBytes(std::FILE* file) : m_file(file) {
    Fill();
    if (StartsWith("\xEF\xBB\xBF")) {
      m_pos = 3;
    } else if (StartsWith("\xFF\xFE")) {
      m_pos = 2;
      m_encoding = Encoding::kUtf16Le;
    } else if (StartsWith("\xFE\xFF")) {
      m_pos = 2;
      m_encoding = Encoding::kUtf16Be;
    }
  }

  // The next byte (0..255), or -1 at the end of the file or after a read error.
  int Next() {
    if (m_encoding == Encoding::kBytes) return NextRaw();
    if (m_pendingPos < m_pendingLength)
      return static_cast<unsigned char>(m_pending[m_pendingPos++]);
    const long code = NextCodePoint();
    if (code < 0) return -1;
    m_pendingLength = tirsu::EncodeUtf8(static_cast<char32_t>(code), m_pending.data());
    m_pendingPos = 0;
    return static_cast<unsigned char>(m_pending[m_pendingPos++]);
  }

  bool Failed() const { return m_failed; }

 private:
  enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

  bool StartsWith(const char* mark) const {
    const std::size_t length = std::strlen(mark);
    return m_length >= length && std::memcmp(m_buffer.data(), mark, length) == 0;
  }

  void Fill() {
    m_pos = 0;
    m_length = m_atEnd ? 0 : std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    if (m_length < m_buffer.size()) {
      m_atEnd = true;
      if (std::ferror(m_file)) m_failed = true;
    }
  }

  int NextRaw() {
    if (m_pos == m_length) {
      if (m_atEnd) return -1;
      Fill();
      if (m_length == 0) return -1;
    }
    return m_buffer[m_pos++];
  }

  // One UTF-16 code unit, or -1 at the end (a lone last byte is dropped).
  long NextUnit() {
    if (m_heldUnit >= 0) {
      const long unit = m_heldUnit;
      m_heldUnit = -1;
      return unit;
    }
    const int first = NextRaw();
    if (first < 0) return -1;
    const int second = NextRaw();
    if (second < 0) return -1;
    return m_encoding == Encoding::kUtf16Le ? (second << 8) | first : (first << 8) | second;
  }

  long NextCodePoint() {
    constexpr long kReplacement = 0xFFFD;
    const long unit = NextUnit();
    if (unit < 0) return -1;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return kReplacement;
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    const long low = NextUnit();
    if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    m_heldUnit = low;  // not a pair: read it again on its own
    return kReplacement;
  }

  std::FILE* m_file;
  std::array<unsigned char, 16384> m_buffer{};
  std::size_t m_pos = 0;
  std::size_t m_length = 0;
  bool m_atEnd = false;
  bool m_failed = false;
  Encoding m_encoding = Encoding::kBytes;
  long m_heldUnit = -1;
  std::array<char, 4> m_pending{};
  std::size_t m_pendingPos = 0;
  std::size_t m_pendingLength = 0;
};

// A section or key name read from the file, compared with the wanted one as it
// comes, so that a name of any length costs no memory. Blanks before the name are
// skipped by the caller; blanks after it are dropped here.
class NameMatch {
 public:
  explicit NameMatch(const char* wanted = "")
      : m_wanted(wanted), m_wantedLength(std::strlen(wanted)) {}

  void Add(int c) {
    if (m_length < m_wantedLength &&
        FoldCase(c) != FoldCase(static_cast<unsigned char>(m_wanted[m_length])))
      m_equal = false;
    ++m_length;
    if (!IsBlank(c)) m_trimmedLength = m_length;
  }

  bool Matches() const { return m_equal && m_trimmedLength == m_wantedLength; }

 private:
  const char* m_wanted;
  std::size_t m_wantedLength;
  std::size_t m_length = 0;
  std::size_t m_trimmedLength = 0;
  bool m_equal = true;
};

// A name read from the file in full, for the lists of section and key names.
class NameText {
 public:
  void Add(int c) {
    m_text.push_back(static_cast<char>(c));
    if (!IsBlank(c)) m_trimmedLength = m_text.size();
  }
  std::string Take() {
    std::string name = std::move(m_text);
    name.resize(m_trimmedLength);
    m_text.clear();
    m_trimmedLength = 0;
    return name;
  }

 private:
  std::string m_text;
  std::size_t m_trimmedLength = 0;
};

// The value of the key found, kept only as far as the buffer can take it: the blanks
// around it and one pair of matching quotes come off at the end.
class ValueText {
 public:
  explicit ValueText(std::size_t capacity) : m_keep(capacity) {}

  void Add(int c) {
    if (m_length == 0 && IsBlank(c)) return;  // blanks before the value
    if (m_kept.size() < m_keep) m_kept.push_back(static_cast<char>(c));
    if (m_length == 0) m_first = c;
    ++m_length;
    if (!IsBlank(c)) {
      m_trimmedLength = m_length;
      m_last = c;
    }
  }

  // Start and length of the text within the kept bytes. The kept bytes reach at least
  // to the start + the capacity - 1 or to the end of the text, whichever comes first.
  std::size_t Start() const { return Quoted() ? 1 : 0; }
  std::size_t Length() const { return Quoted() ? m_trimmedLength - 2 : m_trimmedLength; }
  const char* Kept() const { return m_kept.data(); }

 private:
  bool Quoted() const {
    return m_trimmedLength >= 2 && m_first == m_last && (m_first == '"' || m_first == '\'');
  }

  std::size_t m_keep;
  std::string m_kept;
  std::size_t m_length = 0;
  std::size_t m_trimmedLength = 0;
  int m_first = 0;
  int m_last = 0;
};

std::size_t Deliver(const char* text, std::size_t length, char* buffer, std::size_t capacity) {
  const std::size_t n = length < capacity - 1 ? length : capacity - 1;
  std::memmove(buffer, text, n);
  buffer[n] = '\0';
  return n;
}

std::size_t DeliverDefault(const char* defaultText, char* buffer, std::size_t capacity) {
  if (defaultText == nullptr) defaultText = "";
  std::size_t length = std::strlen(defaultText);
  while (length > 0 && IsBlank(static_cast<unsigned char>(defaultText[length - 1]))) --length;
  return Deliver(defaultText, length, buffer, capacity);
}

// Each name with its NUL, and a second NUL after the last; cut so that the buffer
// ends with two NULs when the list does not fit.
std::size_t DeliverList(const std::vector<std::string>& names, char* buffer, std::size_t capacity) {
  std::size_t total = 0;
  for (const std::string& name : names) total += name.size() + 1;
  if (total + 1 <= capacity) {
    char* out = buffer;
    for (const std::string& name : names) {
      std::memcpy(out, name.data(), name.size());
      out += name.size();
      *out++ = '\0';
    }
    *out = '\0';
    if (total == 0 && capacity >= 2) buffer[1] = '\0';
    return total;
  }
  if (capacity < 2) {
    buffer[0] = '\0';
    return 0;
  }
  const std::size_t room = capacity - 2;
  std::size_t pos = 0;
  for (const std::string& name : names) {
    for (std::size_t i = 0; i < name.size() && pos < room; ++i) buffer[pos++] = name[i];
    if (pos < room) buffer[pos++] = '\0';
    if (pos == room) break;
  }
  buffer[room] = '\0';
  buffer[room + 1] = '\0';
  return room;
}

// One pass over the file, line by line. Finds the value of a key, or gathers the
// names of the sections or of the keys of one section.
class CatalogueScan {
 public:
  enum class Goal { kValue, kSectionNames, kKeyNames };

  CatalogueScan(Goal goal, const char* section, const char* key, std::size_t capacity)
      : m_goal(goal), m_section(section ? section : ""), m_key(key ? key : ""), m_value(capacity) {}

  // Reads until the answer is known. False when the file could not be read.
  bool Run(CatalogueBytes& bytes) {
    for (;;) {
      const int c = bytes.Next();
      if (c < 0) break;
      Step(c);
      if (m_done) return true;
    }
    if (bytes.Failed()) return false;
    EndLine();  // a last line without its line end
    return true;
  }

  bool Found() const { return m_found; }
  const ValueText& Value() const { return m_value; }
  const std::vector<std::string>& Names() const { return m_names; }

 private:
  enum class State { kLineStart, kSectionStart, kSection, kKey, kValueStart, kSkip };

  void Step(int c) {
    if (IsLineEnd(c)) {
      EndLine();
      m_state = State::kLineStart;
      return;
    }
    if (c == '\0') {  // the text of the line ends here
      EndLine();
      m_state = State::kSkip;
      return;
    }
    switch (m_state) {
      case State::kLineStart:
        if (IsBlank(c)) return;
        if (c == '[') {
          m_state = State::kSectionStart;
          m_sectionMatch = NameMatch(m_section);
        } else if (c == ';') {
          m_state = State::kSkip;
        } else if (c == '=') {
          m_keyMatch = NameMatch(m_key);  // an empty key name
          EndKeyName();
        } else {
          m_state = State::kKey;
          m_keyMatch = NameMatch(m_key);
          AddToKey(c);
        }
        return;
      case State::kSectionStart:
        if (IsBlank(c)) return;
        m_state = State::kSection;
        [[fallthrough]];
      case State::kSection:
        if (c == ']') {
          EndSectionName();
          m_state = State::kSkip;
        } else {
          m_sectionMatch.Add(c);
          if (m_goal == Goal::kSectionNames) m_name.Add(c);
        }
        return;
      case State::kKey:
        if (c == '=') {
          EndKeyName();
        } else {
          AddToKey(c);
        }
        return;
      case State::kValueStart:
        m_value.Add(c);
        return;
      case State::kSkip:
        return;
    }
  }

  void AddToKey(int c) {
    m_keyMatch.Add(c);
    if (m_goal == Goal::kKeyNames && m_inSection) m_name.Add(c);
  }

  // The end of a line's text: a pending section name or value is complete.
  void EndLine() {
    if (m_state == State::kSectionStart || m_state == State::kSection) {
      EndSectionName();  // a section line without its ']'
    } else if (m_state == State::kValueStart) {
      m_found = true;
      m_done = true;
    } else if (m_state == State::kKey) {
      m_name.Take();  // a line without '=' gives nothing
    }
    m_state = State::kSkip;
  }

  void EndSectionName() {
    if (m_goal == Goal::kSectionNames) {
      AddName(m_name.Take());
      return;
    }
    if (m_inSection) {
      m_done = true;  // only the first section of the name is read
      return;
    }
    m_inSection = m_sectionMatch.Matches();
  }

  void EndKeyName() {
    if (!m_inSection) {
      m_state = State::kSkip;
      return;
    }
    if (m_goal == Goal::kKeyNames) {
      AddName(m_name.Take());
      m_state = State::kSkip;
      return;
    }
    m_state = m_goal == Goal::kValue && m_keyMatch.Matches() ? State::kValueStart : State::kSkip;
  }

  void AddName(std::string name) {
    for (const std::string& known : m_names) {
      if (SameName(known, name)) return;
    }
    m_names.push_back(std::move(name));
  }

  Goal m_goal;
  const char* m_section;
  const char* m_key;
  State m_state = State::kLineStart;
  bool m_inSection = false;
  bool m_found = false;
  bool m_done = false;
  NameMatch m_sectionMatch;
  NameMatch m_keyMatch;
  NameText m_name;
  ValueText m_value;
  std::vector<std::string> m_names;
};

std::string& CataloguePath() {
  static std::string path = TextCatalogue::kFileName;
  return path;
}

File OpenCatalogue() {
  const std::string& path = CataloguePath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

}  // namespace

void TextCatalogue::SetFilePath(std::string path) { CataloguePath() = std::move(path); }

const std::string& TextCatalogue::FilePath() { return CataloguePath(); }

std::size_t TextCatalogue::GetText(const char* section, const char* key, const char* defaultText,
                                   char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;

  const CatalogueScan::Goal goal = section == nullptr ? CatalogueScan::Goal::kSectionNames
                                   : key == nullptr   ? CatalogueScan::Goal::kKeyNames
                                                      : CatalogueScan::Goal::kValue;
  CatalogueScan scan(goal, section, key, capacity);
  bool read = false;
  if (File file = OpenCatalogue()) {
    CatalogueBytes bytes(file.get());
    read = scan.Run(bytes);
  }

  if (goal != CatalogueScan::Goal::kValue) {
    static const std::vector<std::string> kNoNames;
    return DeliverList(read ? scan.Names() : kNoNames, buffer, capacity);
  }
  if (!read || !scan.Found()) return DeliverDefault(defaultText, buffer, capacity);
  const ValueText& value = scan.Value();
  return Deliver(value.Kept() + value.Start(), value.Length(), buffer, capacity);
}
