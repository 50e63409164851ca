#pragma once
// The text catalogue: the file language.ini in the current directory, an
// initialisation file of [section] lines and key=value lines. It is opened and read
// at every call and never written, so a changed file shows at the next lookup.

#include <cstddef>
#include <string>

class TextCatalogue {
 public:
  static constexpr const char* kFileName = "language.ini";

  // The file every lookup opens: kFileName, relative to the current directory at the
  // moment of the lookup, unless the application names another one at start-up,
  // before its first lookup. The application's one thread sets and reads it.
  static void SetFilePath(std::string path);
  static const std::string& FilePath();

  // Copies the text of `key` in `section` into `buffer` and returns the number of
  // bytes delivered, not counting the NUL that always ends them when capacity >= 1
  // (capacity 0 writes nothing and returns 0). A text longer than capacity - 1 bytes
  // is cut to capacity - 1 bytes.
  //
  // The file is read as bytes and texts are passed on unchanged, with these rules:
  // - Lines end with LF, CR LF or CR. A UTF-8 byte-order mark at the start is
  //   skipped; a file that starts with a UTF-16 byte-order mark is read as UTF-16
  //   and its texts are delivered in UTF-8.
  // - Blanks (spaces, tabs) at the start of a line are skipped. A line starting with
  //   ';' is a comment. A line starting with '[' opens the section named up to the
  //   next ']' (or the end of the line); the rest of the line is ignored.
  // - A line `key=value` gives a text; the key runs to the first '='. A line without
  //   '=' gives nothing. A NUL byte ends the text of its line.
  // - Section and key names are matched without regard to ASCII letter case and with
  //   the blanks around them dropped. Only the first section of a name is read, and
  //   within it the first line of a key.
  // - Blanks around a value are dropped, then one pair of matching quotes (" or ')
  //   around it is removed. A key present with an empty value gives the empty text.
  //
  // When the file, the section or the key is missing, or the file cannot be read
  // (a directory, no permission, a read error), `defaultText` is delivered with its
  // trailing blanks dropped; a null `defaultText` is the empty text.
  //
  // A null `section` delivers the names of all sections instead, a null `key` the
  // names of all keys of `section`: each name ends with a NUL and the list with a
  // second NUL; the count includes every NUL but the last. When the list does not
  // fit, it is cut so that two NULs end the buffer, and the count is capacity - 2.
  static std::size_t GetText(const char* section, const char* key, const char* defaultText,
                             char* buffer, std::size_t capacity);
};
