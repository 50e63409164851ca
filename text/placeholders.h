#pragma once
// The placeholders of a catalogue text: %1 to %9 stand for the arguments a text is
// given, in any order the language needs.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tirsu {

// `text` with %1, %2, ... replaced by the arguments; a '%' followed by anything else,
// or by the number of an argument not given, stays as it is.
std::string Substitute(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace tirsu
