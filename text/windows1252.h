#pragma once
// Windows-1252, the encoding of texts that are not UTF-8: it differs from Latin-1 only
// in 0x80..0x9F.

namespace tirsu {

// The code points of the bytes 0x80..0x9F. The five codes Windows-1252 leaves
// undefined map to the C1 controls of the same number, as the system's own conversion
// does.
inline constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// The code point of the byte `b` in Windows-1252.
constexpr char16_t Windows1252CodePoint(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t{b};
}

}  // namespace tirsu
