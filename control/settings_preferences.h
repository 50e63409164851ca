#pragma once
// The player's preferences in the user's settings, beside the depth record (the same
// organisation and application, keys of their own; the depth's value is not touched):
// whether moves are sown quickly, the folder of the last game opened or saved, whether
// the move list and the marks of the last move are shown, and the results at each level.

#include <string>

namespace tirsu {

class CSettingsPreferences {
 public:
  static constexpr const char* kQuickSowingName = "quickSowing";
  static constexpr const char* kGameFolderName = "gameFolder";
  static constexpr const char* kMoveListName = "moveList";
  static constexpr const char* kLastMoveName = "showLastMove";
  static constexpr const char* kResultsName = "results";

  // Off when never set or unreadable.
  static bool ReadQuickSowing();
  static void WriteQuickSowing(bool quick);
  // UTF-8; empty when never set.
  static std::string ReadGameFolder();
  static void WriteGameFolder(const std::string& folder);
  // Off when never set or unreadable.
  static bool ReadMoveList();
  static void WriteMoveList(bool shown);
  static bool ReadShowLastMove();
  static void WriteShowLastMove(bool shown);
  // As control/results.h writes the table; empty when never set.
  static std::string ReadResults();
  static void WriteResults(const std::string& results);
};

}  // namespace tirsu
