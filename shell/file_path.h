#pragma once
// Paths as the window holds them, in a QString, and as the system knows them: bytes,
// UTF-8 for most names, but not for every name a file may have. Qt's own conversion
// turns a byte that is not UTF-8 into U+FFFD, and the file is lost. Here each such
// byte B is kept in the text as the lone surrogate U+DC00 + B (which no UTF-8 text
// can give), so that the bytes come back exactly.

#include <QString>

#include <string>
#include <string_view>

namespace tirsu {

// The path of `bytes`: its UTF-8 as text, every other byte kept as above.
QString PathFromBytes(std::string_view bytes);

// The bytes of `path`: the kept bytes as they were, the rest as UTF-8.
std::string PathBytes(const QString& path);

// `path` made absolute from the current folder, whatever the bytes of either, and
// cleaned of ".", ".." and doubled slashes as Qt's own absolute paths are.
QString AbsolutePath(const QString& path);

}  // namespace tirsu
