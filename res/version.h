/*
 * Holds the program's version record as one compile-time constant.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The program's version information.
namespace tirsu::res {

struct VersionInfo {
  std::array<std::uint16_t, 4> fileVersion;
  std::array<std::uint16_t, 4> productVersion;
  std::string_view fileVersionText;
  std::string_view productVersionText;
  std::string_view companyName;
  std::string_view fileDescription;
  std::string_view internalName;
  std::string_view originalFilename;
  std::string_view productName;
  std::string_view legalCopyright;
  std::uint16_t language;  // of the string table
  std::uint16_t codePage;
};

// Numbers and texts are separate literals, so a new version has to be entered in all four places:
// {1, 6, 0, 1} stands beside "1.6.0", which leaves out the fourth number.
inline constexpr VersionInfo kVersionInfo = {
    {1, 6, 0, 1}, {1, 6, 0, 1}, "1.6.0", "1.6.0", "Quorvel",
    "Tirsu",      "Tirsu",      "Tirsu", "Tirsu", "Copyright (C) Quorvel. All rights reserved.",
    0x0409,  // English (United States)
    1252,    // Windows-1252
};

}  // namespace tirsu::res
