// Fuzzes the catalogue reader with arbitrary language.ini files and lookups, and checks
// every answer against a plain model of what a lookup must deliver.
//
// An input is  CONTROL NUL SECTION NUL KEY NUL DEFAULT NUL FILE-BYTES.
//   CONTROL: its decimal digits give the capacity (no digits: the length of CONTROL);
//            the letters S, K and D pass a null section, key or default, N leaves
//            no language.ini at all; digits after a P give a number of line ends
//            put before FILE-BYTES (after its byte-order mark, if any), which moves
//            the text across the reader's 16 KB blocks without inputs that large.
//   SECTION, KEY, DEFAULT: the lookup's names and default, any bytes but NUL.
//   FILE-BYTES: the whole of language.ini, NULs included.
// Fields missing at the end of a short input are empty.
//
// The buffer handed to the reader is followed by a guard region that must come back
// untouched; every string passed in lives in a block of exactly its size, so that
// AddressSanitizer sees any read past its end.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_catalogue.h"

namespace {

// ---------------------------------------------------------------------------------
// The model: the file read whole into memory, split into lines, each line judged on
// its own. Written for clarity, never for speed, and sharing nothing with the reader.

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 text (after its byte-order mark) as UTF-8: pairs of surrogates combine, a
// surrogate without its partner becomes U+FFFD, a lone last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t a = static_cast<unsigned char>(bytes[i]);
    const std::uint32_t b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(littleEndian ? (b << 8 | a) : (a << 8 | b));
  }
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (high || low) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string FileText(std::string_view raw) {
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") return std::string(raw.substr(3));
  if (raw.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(raw.substr(2), true);
  if (raw.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(raw.substr(2), false);
  return std::string(raw);
}

// The text of every line: split at CR, LF or CR LF, cut at the first NUL, with the
// blanks at its start dropped. Empty lines are left out; they never matter.
std::vector<std::string> Lines(std::string_view raw) {
  const std::string text = FileText(raw);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    line.resize(std::strlen(line.c_str()));  // a NUL ends the line's text
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first < line.size()) lines.push_back(line.substr(first));
    start = end + 1;
  }
  return lines;
}

enum class LineKind { kComment, kSection, kPair, kOther };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string name;   // section or key name, trimmed
  std::string value;  // of a pair: trimmed, one pair of quotes removed
};

ParsedLine Parse(const std::string& line) {
  ParsedLine parsed;
  if (line[0] == ';') {
    parsed.kind = LineKind::kComment;
  } else if (line[0] == '[') {
    parsed.kind = LineKind::kSection;
    const std::size_t close = line.find(']', 1);
    parsed.name = Trim(std::string_view(line).substr(
        1, close == std::string::npos ? std::string::npos : close - 1));
  } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
    parsed.kind = LineKind::kPair;
    parsed.name = Trim(std::string_view(line).substr(0, equals));
    std::string value = Trim(std::string_view(line).substr(equals + 1));
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
      value = value.substr(1, value.size() - 2);
    }
    parsed.value = value;
  }
  return parsed;
}

// The value of key in the first section called section, if there is one.
std::optional<std::string> ModelValue(const std::vector<std::string>& lines,
                                      const std::string& section, const std::string& key) {
  bool inSection = false;
  for (const std::string& line : lines) {
    const ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::kSection) {
      if (inSection) return std::nullopt;
      inSection = SameName(parsed.name, section);
    } else if (parsed.kind == LineKind::kPair && inSection && SameName(parsed.name, key)) {
      return parsed.value;
    }
  }
  return std::nullopt;
}

void AddDistinct(std::vector<std::string>& names, const std::string& name) {
  for (const std::string& known : names) {
    if (SameName(known, name)) return;
  }
  names.push_back(name);
}

std::vector<std::string> ModelSectionNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    const ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::kSection) AddDistinct(names, parsed.name);
  }
  return names;
}

std::vector<std::string> ModelKeyNames(const std::vector<std::string>& lines,
                                       const std::string& section) {
  std::vector<std::string> names;
  bool inSection = false;
  for (const std::string& line : lines) {
    const ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::kSection) {
      if (inSection) break;
      inSection = SameName(parsed.name, section);
    } else if (parsed.kind == LineKind::kPair && inSection) {
      AddDistinct(names, parsed.name);
    }
  }
  return names;
}

// ---------------------------------------------------------------------------------
// The input and the run.

struct Lookup {
  std::size_t capacity = 0;
  std::size_t padding = 0;
  bool nullSection = false;
  bool nullKey = false;
  bool nullDefault = false;
  bool noFile = false;
  std::string section;
  std::string key;
  std::string defaultText;
  std::string file;
};

constexpr std::size_t kMaxCapacity = 100000;
constexpr std::size_t kMaxPadding = 40000;

Lookup ReadInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view fields[4];
  std::size_t pos = 0;
  for (std::string_view& field : fields) {
    if (pos > input.size()) break;
    std::size_t end = input.find('\0', pos);
    if (end == std::string_view::npos) end = input.size();
    field = input.substr(pos, end - pos);
    pos = end + 1;
  }

  Lookup lookup;
  std::size_t capacity = 0;
  bool digits = false;
  bool padding = false;
  for (const char c : fields[0]) {
    if (c >= '0' && c <= '9') {
      std::size_t& number = padding ? lookup.padding : capacity;
      digits |= !padding;
      number = number * 10 + static_cast<std::size_t>(c - '0');
      if (number > kMaxCapacity) number = kMaxCapacity;
    }
    padding |= c == 'P';
    lookup.nullSection |= c == 'S';
    lookup.nullKey |= c == 'K';
    lookup.nullDefault |= c == 'D';
    lookup.noFile |= c == 'N';
  }
  lookup.capacity = digits ? capacity : fields[0].size();
  lookup.section = fields[1];
  lookup.key = fields[2];
  lookup.defaultText = fields[3];
  if (lookup.padding > kMaxPadding) lookup.padding = kMaxPadding;
  const std::string_view file = pos <= input.size() ? input.substr(pos) : std::string_view();
  // The line ends go after a byte-order mark, in the file's own encoding.
  std::string_view mark;
  std::string_view lineEnd = "\n";
  if (file.substr(0, 3) == "\xEF\xBB\xBF") {
    mark = file.substr(0, 3);
  } else if (file.substr(0, 2) == "\xFF\xFE") {
    mark = file.substr(0, 2);
    lineEnd = std::string_view("\n\0", 2);
  } else if (file.substr(0, 2) == "\xFE\xFF") {
    mark = file.substr(0, 2);
    lineEnd = std::string_view("\0\n", 2);
  }
  lookup.file = mark;
  for (std::size_t i = 0; i < lookup.padding; ++i) lookup.file += lineEnd;
  lookup.file += file.substr(mark.size());
  return lookup;
}

// A C string in a heap block of exactly its size.
std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy;
}

[[noreturn]] void Fail(const char* what, const Lookup& lookup, const std::string& expected,
                       const char* buffer, std::size_t delivered) {
  std::fprintf(stderr, "catalogue fuzzer: %s (capacity %zu, delivered %zu, expected %zu bytes)\n",
               what, lookup.capacity, delivered, expected.size());
  std::fprintf(stderr, "expected:");
  for (const char c : expected) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\nbuffer:  ");
  for (std::size_t i = 0; i < lookup.capacity && i < expected.size() + 4; ++i)
    std::fprintf(stderr, " %02x", static_cast<unsigned char>(buffer[i]));
  std::fprintf(stderr, "\n");
  std::abort();
}

void WriteFile(const Lookup& lookup) {
  if (lookup.noFile) {
    ::unlink(TextCatalogue::kFileName);
    return;
  }
  std::FILE* file = std::fopen(TextCatalogue::kFileName, "wb");
  if (file == nullptr) std::abort();
  if (!lookup.file.empty() &&
      std::fwrite(lookup.file.data(), 1, lookup.file.size(), file) != lookup.file.size())
    std::abort();
  if (std::fclose(file) != 0) std::abort();
}

constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

// Every lookup reads language.ini in the current directory. Each run moves into a
// directory of its own for the lookup only, so that the fuzzer's own files (corpus,
// findings) stay where it was started.
std::string g_workDir;
int g_workDirFd = -1;
int g_startDirFd = -1;

void RemoveWorkDir() {
  if (::fchdir(g_workDirFd) == 0) ::unlink(TextCatalogue::kFileName);
  if (::fchdir(g_startDirFd) == 0) ::rmdir(g_workDir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tirsu-catalogue-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  g_workDir = pattern;
  g_workDirFd = ::open(g_workDir.c_str(), O_RDONLY | O_DIRECTORY);
  g_startDirFd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (g_workDirFd < 0 || g_startDirFd < 0) std::abort();
  std::atexit(RemoveWorkDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Lookup lookup = ReadInput(data, size);
  if (::fchdir(g_workDirFd) != 0) std::abort();
  WriteFile(lookup);

  const auto section = ExactCopy(lookup.section);
  const auto key = ExactCopy(lookup.key);
  const auto defaultText = ExactCopy(lookup.defaultText);
  const std::size_t capacity = lookup.capacity;
  std::unique_ptr<char[]> block(new char[capacity + kGuard]);
  std::memset(block.get(), kGuardByte, capacity + kGuard);

  const std::size_t delivered = TextCatalogue::GetText(
      lookup.nullSection ? nullptr : section.get(), lookup.nullKey ? nullptr : key.get(),
      lookup.nullDefault ? nullptr : defaultText.get(), block.get(), capacity);
  if (::fchdir(g_startDirFd) != 0) std::abort();
  const char* buffer = block.get();

  for (std::size_t i = capacity; i < capacity + kGuard; ++i) {
    if (static_cast<unsigned char>(buffer[i]) != kGuardByte)
      Fail("wrote past the capacity", lookup, "", buffer, delivered);
  }
  if (capacity == 0) {
    if (delivered != 0) Fail("capacity 0 delivered bytes", lookup, "", buffer, delivered);
    return 0;
  }

  const std::vector<std::string> lines =
      lookup.noFile ? std::vector<std::string>{} : Lines(lookup.file);

  if (lookup.nullSection || lookup.nullKey) {
    // The names, each with its NUL, and one more NUL to end the list; when that does
    // not fit, the list is cut so that two NULs end the buffer.
    const std::vector<std::string> names =
        lookup.nullSection ? ModelSectionNames(lines) : ModelKeyNames(lines, lookup.section);
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    list += '\0';
    std::size_t expectedCount = list.size() - 1;
    if (list.size() > capacity) {
      if (capacity < 2) {
        list = std::string(1, '\0');
        expectedCount = 0;
      } else {
        list = list.substr(0, capacity - 2) + std::string(2, '\0');
        expectedCount = capacity - 2;
      }
    }
    if (delivered != expectedCount) Fail("list count differs", lookup, list, buffer, delivered);
    if (std::memcmp(buffer, list.data(), list.size()) != 0)
      Fail("list differs", lookup, list, buffer, delivered);
    return 0;
  }

  std::string expected;
  if (const std::optional<std::string> value = ModelValue(lines, lookup.section, lookup.key)) {
    expected = *value;  // an empty value is the empty text, not the default
  } else if (!lookup.nullDefault) {
    expected = lookup.defaultText;
    while (!expected.empty() && IsBlank(expected.back())) expected.pop_back();
  }
  if (expected.size() > capacity - 1) expected.resize(capacity - 1);

  if (delivered != expected.size()) Fail("count differs", lookup, expected, buffer, delivered);
  if (std::memcmp(buffer, expected.data(), expected.size()) != 0 || buffer[expected.size()] != '\0')
    Fail("text differs", lookup, expected, buffer, delivered);
  return 0;
}
