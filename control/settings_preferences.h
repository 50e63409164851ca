#pragma once
// The player's preferences in the user's settings, beside the depth record (the same
// organisation and application, keys of their own; the depth's value is not touched):
// whether moves are sown quickly, the folder of the last game opened or saved, the
// board's zoom with whether it is fitted to the window, whether the move list and the
// marks of the last move are shown, and the results at each level.

#include <functional>
#include <optional>
#include <string>

namespace tirsu {

class CSettingsPreferences {
 public:
  static constexpr const char* kQuickSowingName = "quickSowing";
  static constexpr const char* kGameFolderName = "gameFolder";
  static constexpr const char* kZoomName = "zoom";
  static constexpr const char* kFitBoardName = "fitBoard";
  static constexpr const char* kMoveListName = "moveList";
  static constexpr const char* kLastMoveName = "showLastMove";
  static constexpr const char* kResultsName = "results";

  // Off when never set or unreadable.
  static bool ReadQuickSowing();
  static void WriteQuickSowing(bool quick);
  // UTF-8; empty when never set.
  static std::string ReadGameFolder();
  static void WriteGameFolder(const std::string& folder);
  // The zoom in percent as it was written, when it reads as a number; none when never
  // set or unreadable. The window makes a valid zoom of whatever number it finds.
  static std::optional<double> ReadZoomPercent();
  static void WriteZoomPercent(int percent);
  // Off when never set or unreadable.
  static bool ReadFitBoard();
  static void WriteFitBoard(bool fit);
  // Both at once.
  static void WriteZoom(int percent, bool fit);
  // Off when never set or unreadable.
  static bool ReadMoveList();
  static void WriteMoveList(bool shown);
  static bool ReadShowLastMove();
  static void WriteShowLastMove(bool shown);
  // As control/results.h writes the table; empty when never set.
  static std::string ReadResults();
  static void WriteResults(const std::string& results);
  // The results as `update` makes them of those written, read and written at once under
  // the file's lock, so that another window's count in between is kept.
  static void UpdateResults(const std::function<std::string(const std::string&)>& update);
};

}  // namespace tirsu
