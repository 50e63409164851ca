#pragma once
// File names as the messages show them. A name is bytes to the system, in whatever
// encoding the program that made it used; a message is text.

#include <string>
#include <string_view>

namespace tirsu {

// The last part of `path` (the bytes the system knows the file by) as UTF-8 text:
// its UTF-8 characters as they are, each other byte read as Windows-1252 (so a name
// saved in Latin-1 shows as its author wrote it), and every control character, and
// every character that would turn the direction of the text around it, shown as the
// replacement character U+FFFD, so that a name can neither break a message into lines
// nor reorder it.
std::string ShownFileName(std::string_view path);

}  // namespace tirsu
