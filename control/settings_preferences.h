#pragma once
// The player's preferences in the user's settings, beside the depth record (the same
// organisation and application, keys of their own; the depth's value is not touched):
// whether moves are sown quickly, and the folder of the last game opened or saved.

#include <string>

namespace tirsu {

class CSettingsPreferences {
 public:
  static constexpr const char* kQuickSowingName = "quickSowing";
  static constexpr const char* kGameFolderName = "gameFolder";

  // Off when never set or unreadable.
  static bool ReadQuickSowing();
  static void WriteQuickSowing(bool quick);
  // UTF-8; empty when never set.
  static std::string ReadGameFolder();
  static void WriteGameFolder(const std::string& folder);
};

}  // namespace tirsu
