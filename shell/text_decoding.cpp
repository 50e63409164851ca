/*
 * Turns catalogue bytes into a QString one line at a time, choosing the encoding for each line on
 * its own. CheckUtf8 walks a line sequence by sequence with ClassifyLead, and DecodeLine picks
 * UTF-8 or Windows-1252 from its verdict. DecodeCatalogueText splits the bytes at line breaks and
 * joins the decoded lines. CatalogueText passes it a fetched text, and PlainMenuLabel strips that
 * result down to a bare name.
 */
#include "shell/text_decoding.h"

#include <cstdint>

#include "text/windows1252.h"

namespace tirsu {
namespace {

enum class Utf8Check { kValid, kCutShort, kInvalid };

struct Utf8Result {
  Utf8Check check;
  std::size_t completeLength;  // bytes up to the incomplete sequence when cut short
  bool hasMultiByte;           // a complete sequence of two or more bytes was seen
};

// The length of the sequence a lead byte opens and the range its second byte must
// lie in (which excludes overlong forms, surrogates and code points above U+10FFFF);
// 0 for a byte that cannot open a sequence.
struct LeadByte {
  int length;
  std::uint8_t secondMin, secondMax;
};

constexpr LeadByte ClassifyLead(std::uint8_t b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Stops at the first fault. `i` moves only by whole sequences, so on failure completeLength counts
// the bytes before the faulty sequence: C3 A9 C3 gives kCutShort with length 2 and hasMultiByte
// true, and DecodeLine keeps the two bytes as one character.
Utf8Result CheckUtf8(std::string_view s) {
  bool multiByte = false;
  std::size_t i = 0;
  while (i < s.size()) {
    const LeadByte lead = ClassifyLead(static_cast<std::uint8_t>(s[i]));
    if (lead.length == 0) return {Utf8Check::kInvalid, i, multiByte};
    for (int k = 1; k < lead.length; ++k) {
      if (i + k == s.size()) return {Utf8Check::kCutShort, i, multiByte};
      const auto b = static_cast<std::uint8_t>(s[i + k]);
      const std::uint8_t lo = k == 1 ? lead.secondMin : 0x80;
      const std::uint8_t hi = k == 1 ? lead.secondMax : 0xBF;
      if (b < lo || b > hi) return {Utf8Check::kInvalid, i, multiByte};
    }
    multiByte = multiByte || lead.length > 1;
    i += static_cast<std::size_t>(lead.length);
  }
  return {Utf8Check::kValid, s.size(), multiByte};
}

QString DecodeLine(std::string_view line) {
  const Utf8Result r = CheckUtf8(line);
  if (r.check == Utf8Check::kValid) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
  if (r.check == Utf8Check::kCutShort && r.hasMultiByte) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(r.completeLength));
  }
  return DecodeWindows1252(line);
}

}  // namespace

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    text.append(QChar(Windows1252CodePoint(static_cast<unsigned char>(c))));
  }
  return text;
}

QString DecodeCatalogueText(std::string_view bytes) {
  QString text;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    text += DecodeLine(bytes.substr(start, i - start));
    text += QLatin1Char('\n');
    // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add an
    // empty line.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // What follows the last break, possibly nothing, so a text that ends in a break keeps its final
  // '\n'. `start` is at most the size, which substr accepts.
  text += DecodeLine(bytes.substr(start));
  return text;
}

QString ToSingleLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

QString CatalogueText(TextId id) { return DecodeCatalogueText(FetchText(id)); }

QString PlainMenuLabel(TextId label) {
  QString text = CatalogueText(label);
  // The key text goes first: the dots stand before the tab and are at the end only once it is cut
  // off.
  text.truncate(text.indexOf(u'\t') >= 0 ? text.indexOf(u'\t') : text.size());
  text = text.trimmed();
  while (text.endsWith(u'.') || text.endsWith(QChar(0x2026))) text.chop(1);
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&&" stands for one '&'
    plain += text[i];
  }
  return plain.trimmed();
}

}  // namespace tirsu
