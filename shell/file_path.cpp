/*
 * Converts paths between bytes and QString so that bytes taken in by PathFromBytes come back from
 * PathBytes unchanged, even where they are not UTF-8. AbsolutePath uses the same conversion for
 * the current folder before it joins and cleans the path.
 */
#include "shell/file_path.h"

#include <unistd.h>

#include <QDir>

#include <cstdlib>
#include <memory>

#include "text/utf8.h"

namespace tirsu {
namespace {

constexpr char16_t kKeptByteBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

void AppendCodePoint(QString& text, char32_t cp) {
  if (cp < 0x10000) {
    text += QChar(static_cast<char16_t>(cp));
  } else {
    text += QChar(QChar::highSurrogate(cp));
    text += QChar(QChar::lowSurrogate(cp));
  }
}

}  // namespace

QString PathFromBytes(std::string_view bytes) {
  QString path;
  path.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    if (const std::optional<Utf8Character> character = ReadUtf8Character(bytes)) {
      AppendCodePoint(path, character->codePoint);
      bytes.remove_prefix(character->length);
    } else {
      // Byte 0xE9 becomes U+DCE9. Only this one byte is consumed, so a valid character right after
      // it is still read as text.
      path += QChar(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(bytes[0])));
      bytes.remove_prefix(1);
    }
  }
  return path;
}

std::string PathBytes(const QString& path) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(path.size()));
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i].unicode();
    // Pairs are tested first because the low half of a real one may itself lie between U+DC80 and
    // U+DCFF, where it would be taken for a kept byte.
    if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
        QChar::isLowSurrogate(path[i + 1].unicode())) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(unit, path[i + 1].unicode()));
      ++i;
    } else if (unit >= kKeptByteBase + 0x80 && unit <= kKeptByteBase + 0xFF) {
      bytes += static_cast<char>(unit - kKeptByteBase);
    } else if (QChar::isSurrogate(unit)) {
      // A lone surrogate outside the kept range, U+DC41 for example, has no UTF-8 form.
      AppendUtf8(bytes, kReplacement);
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

QString AbsolutePath(const QString& path) {
  if (path.startsWith(u'/')) return QDir::cleanPath(path);
  // Qt's current path would lose the bytes of a folder whose name is not UTF-8.
  const std::unique_ptr<char, void (*)(void*)> folder(::getcwd(nullptr, 0), std::free);
  // Without a readable current folder the path comes back as given, still relative and not
  // cleaned.
  if (folder == nullptr) return path;
  return QDir::cleanPath(PathFromBytes(folder.get()) + u'/' + path);
}

}  // namespace tirsu
