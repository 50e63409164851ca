#pragma once
// The game on the board kept over a restart, however the program ends: its record and
// level are written in the saved-game format to last-game.tirsu in the user's state
// folder (see StateFolder) whenever the record changes by a move, Undo, Redo, a game
// opened or a move of the list chosen. New game writes nothing: the game before it
// stays kept until the first move of the new one. Resume last game puts the kept game
// back on the board with all its moves to take back, and its level.
//
// A kept file that cannot be read as a game is refused as a saved game is, with one
// message box, and only when the command is used: at start-up the file is looked at,
// not judged aloud. A file that cannot be written leaves the one before it.

#include <QString>

#include <cstdint>
#include <vector>

#include "control/cmd_ui.h"
#include "control/game.h"

namespace tirsu {

class CMainFrame;

class CLastGame {
 public:
  static constexpr const char* kFileName = "last-game.tirsu";

  // Looks at what the state folder keeps.
  explicit CLastGame(CMainFrame& frame);

  // The kept file: <state folder>/last-game.tirsu.
  static QString FilePath();

  // Resume last game: reads the kept file and opens its game in place of the one on
  // show, or shows why it cannot. Abandons a search first.
  void OnResume();
  // Enabled while the kept file holds a game of at least one move that is not the one
  // on the board, or something that is no game at all (which the command then says),
  // and no dialog is open.
  void OnUpdateResume(CCmdUI* pCmdUI) const;
  bool CanResume() const;

  // The record on show has changed: keeps it, but for New game and a resumed game.
  void OnRecordChanged(RecordChange change);

 private:
  // What the kept file holds, as far as this window knows.
  enum class Kept { kNothing, kNoGame, kGame };
  void Look();

  CMainFrame& m_frame;
  Kept m_kept = Kept::kNothing;
  std::vector<std::int16_t> m_keptMoves;
};

}  // namespace tirsu
