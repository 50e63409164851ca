#pragma once

#include <QString>

#include <string_view>

#include "text/catalogue.h"

// Catalogue texts are bytes in whatever encoding the translator saved. The window
// shows a line as UTF-8 when it is valid UTF-8, else as Windows-1252.
namespace tirsu {

// Decodes `bytes` line by line: CR LF (or a lone CR or LF) separates lines, which
// are joined again with '\n'. A line that is valid UTF-8 up to a sequence cut short
// at its very end (a catalogue text cut to its room by bytes) is read as UTF-8
// without that last, incomplete character, provided an earlier complete multi-byte
// sequence shows it is UTF-8 at all; "café" saved in Windows-1252 ends with a byte
// that opens a UTF-8 sequence too, and stays Windows-1252.
QString DecodeCatalogueText(std::string_view bytes);

QString DecodeWindows1252(std::string_view bytes);

// For places that show one line (captions, buttons): line breaks and tabs become
// blanks.
QString ToSingleLine(QString text);

// The catalogue's text `id`, decoded.
QString CatalogueText(TextId id);
// A menu label as a plain name, for a dialog's caption or a table: without its
// mnemonic, its key text and its dots ("&Open game...\tCtrl+O" gives "Open game").
QString PlainMenuLabel(TextId label);

}  // namespace tirsu
