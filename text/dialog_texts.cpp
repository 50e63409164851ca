/*
 * Gathers each dialog's texts from the catalogue into strings. The lookups of a dialog share one
 * buffer, and Fetch copies each result out before the next lookup overwrites it. The About version
 * and the rules are instead built up in place from several lookups, each given the room that the
 * earlier ones left.
 */
#include "text/dialog_texts.h"

#include <array>
#include <cstring>
#include <vector>

#include "text/catalogue.h"

namespace tirsu {
namespace {

std::string Fetch(TextId id, char* buffer, std::size_t capacity) {
  const std::size_t n = FetchText(id, buffer, capacity);
  return std::string(buffer, n);
}

}  // namespace

std::size_t AssembleAboutVersion(char* buffer) {
  constexpr std::size_t kLongestFirstLine = kAboutBufferSize - 3;  // room for CR LF and a NUL
  const std::size_t n = FetchText(TextId::kAboutText1, buffer, kAboutBufferSize);
  // A first line of 62 bytes still fits: CR LF takes bytes 62 and 63, and the second text gets
  // room 1, just its NUL. With 63 the LF would land on the last byte and leave the text without an
  // end.
  if (n > kLongestFirstLine) return n;
  buffer[n] = '\r';
  buffer[n + 1] = '\n';
  const std::size_t room = kAboutBufferSize - 2 - n;
  return n + 2 + FetchText(TextId::kAboutText2, buffer + n + 2, room);
}

AboutTexts LoadAboutTexts() {
  std::array<char, kAboutBufferSize> buffer{};
  AboutTexts texts;
  texts.copyright = Fetch(TextId::kAboutCopyright, buffer.data(), buffer.size());
  texts.contact = kAuthorEmailLine + Fetch(TextId::kAboutHome, buffer.data(), buffer.size());
  texts.title = Fetch(TextId::kAboutTitle, buffer.data(), buffer.size());
  texts.ok = Fetch(TextId::kAboutOk, buffer.data(), buffer.size());
  const std::size_t n = AssembleAboutVersion(buffer.data());
  texts.version.assign(buffer.data(), n);
  return texts;
}

LevelTexts LoadLevelTexts() {
  std::array<char, kLevelBufferSize> buffer{};
  LevelTexts texts;
  texts.label = Fetch(TextId::kLevelText, buffer.data(), buffer.size());
  texts.ok = Fetch(TextId::kLevelOk, buffer.data(), buffer.size());
  texts.cancel = Fetch(TextId::kLevelCancel, buffer.data(), buffer.size());
  texts.title = Fetch(TextId::kLevelTitle, buffer.data(), buffer.size());
  return texts;
}

std::string LoadLevelErrorText() {
  std::array<char, kLevelErrorBufferSize> buffer{};
  return Fetch(TextId::kBoxError, buffer.data(), buffer.size());
}

std::size_t AssembleRulesText(char* buffer) {
  char* write = buffer;
  std::size_t room = kRulesBufferSize;
  for (int line = 0; line < kRulesLineCount; ++line) {
    // The room counts the NUL, so a CR LF needs 3 bytes. A line cut at room 100 returns 99 and
    // leaves 1, which ends the loop here with that line's NUL still in place.
    if (room < 3) break;
    write[0] = '\r';
    write[1] = '\n';
    write += 2;
    room -= 2;
    const std::size_t n = FetchRulesLine(line, write, room);
    write += n;
    room -= n;
  }
  return static_cast<std::size_t>(write - buffer);
}

RulesTexts LoadRulesTexts(char* buffer) {
  RulesTexts texts;
  texts.copyright = Fetch(TextId::kRulesCopyright, buffer, kRulesBufferSize);
  texts.ok = Fetch(TextId::kRulesOk, buffer, kRulesBufferSize);
  texts.title = Fetch(TextId::kRulesTitle, buffer, kRulesBufferSize);
  // Comes last, because the caller's buffer must end up holding the rules text.
  const std::size_t n = AssembleRulesText(buffer);
  texts.text.assign(buffer, n);
  return texts;
}

RulesTexts LoadRulesTexts() {
  std::vector<char> buffer(kRulesBufferSize);
  return LoadRulesTexts(buffer.data());
}

}  // namespace tirsu
