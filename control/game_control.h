#pragma once
// The turn controller and the playing strength: whose turn it is and who makes the
// move (the user by click or key, the search, or the user for both sides), the
// judgement of every finished move with its status text, new games, and the depth of
// the search with its store. The window derives from this class, answers its hooks
// and forwards its commands, clicks and idle time to it.

#include <cstdint>
#include <memory>
#include <string>

#include "control/cmd_ui.h"
#include "control/depth_store.h"
#include "control/game_record.h"
#include "engine/game_engine.h"
#include "text/catalogue.h"
#include "text/message_pool.h"

namespace tirsu {

inline constexpr int kIdOk = 1;  // a dialog closed with its OK button

class CGameControl : public CGameEngine {
 public:
  // Reads the depth from `depthStore` (no store: the default depth) and fills the
  // message pool from the catalogue in the current directory.
  explicit CGameControl(std::unique_ptr<IDepthStore> depthStore);
  // Writes the depth back to the store; a store that cannot be written is ignored.
  // (A level command that changes the depth has written it already.)
  ~CGameControl() override;

  // Game commands.
  void OnNewGame();                  // ID_GAME_NEW: stops a playback, sets up the board
  void OnPcFirst();                  // ID_GAME_PC_FIRST: does nothing once a move has started
  void OnAuto();                     // ID_GAME_AUTO: the search plays both sides, or stops doing so
  void OnManual();                   // ID_GAME_MANUAL: the user plays both sides, or stops doing so
  void OnPlayPit(std::int16_t pit);  // ID_PLAY_PIT1..6: pit 0..5, from the keys 1 to 6

  // Move commands. Each first abandons a search in progress (AbandonSearch), then
  // shows the position it leads to with the turn of its side to move, and paints the
  // whole board.
  // Undo: abandons a playback as New game does, switches automatic play off, then
  // takes moves back to the last position where a side the user plays is to move:
  // the Player against the computer (the computer's reply goes with the user's
  // move), either side in manual play (one move).
  void OnUndo();
  // Redo: puts back at once what the most recent Undo not yet redone took back.
  void OnRedo();

  // Replaces the game on show by `record` (a game read from a file): abandons a search
  // and a playback, switches automatic play off as New game does, and shows the
  // record's last position as Undo does. The depth is not changed.
  void OpenGame(const GameRecord& record);
  // The game on show as the bytes of a game file, with the depth as its level.
  std::string SaveGame() const;

  // Shows the hint for `pit` (0..5): [status] hint, a blank and the key of the pit.
  void ShowHint(std::int16_t pit);

  // Release of the left button at (x, y): plays m_nPressedPit, which the press set,
  // when the release lies in the same pit's cell and the rules allow it.
  void OnLButtonUp(int x, int y);

  // Level commands. A depth that changes is written to the store at once.
  void OnBeginner();     // depth 4
  void OnMedium();       // depth 8
  void OnExpert();       // depth 12
  void OnChampion();     // depth 16
  void OnCustomLevel();  // runs the level dialog

  // Update handlers, run before a menu opens and at idle.
  void OnUpdateAuto(CCmdUI* pCmdUI) const;         // check = automatic play
  void OnUpdateManual(CCmdUI* pCmdUI) const;       // check = manual play
  void OnUpdatePcFirst(CCmdUI* pCmdUI) const;      // enabled until the first move starts
  void OnUpdateBeginner(CCmdUI* pCmdUI) const;     // check at depth 4
  void OnUpdateMedium(CCmdUI* pCmdUI) const;       // check at depth 8
  void OnUpdateExpert(CCmdUI* pCmdUI) const;       // check at depth 12
  void OnUpdateChampion(CCmdUI* pCmdUI) const;     // check at depth 16
  void OnUpdateCustomLevel(CCmdUI* pCmdUI) const;  // check at any other depth
  void OnUpdateUndo(CCmdUI* pCmdUI) const;         // enabled while the record holds a move
  void OnUpdateRedo(CCmdUI* pCmdUI) const;         // enabled until a move follows an Undo

  // The game's part of the idle step, run when the event queue has drained and the
  // enable and check states are fresh: starts the search for the Computer when it is
  // to move outside manual play, else for the Player in automatic play. Returns false:
  // no more idle time is wanted until another event has been handled. A window may
  // skip the step while it knows better (a dialog of its own running its loop).
  virtual bool OnIdle();

  // The status texts and the menu prompts, read at construction.
  const CMessagePool& MessagePool() const { return m_messagePool; }

  // The moves played since New game, the one in playback included.
  const GameRecord& Record() const { return m_record; }

  // Turn and mode flags, 0 or 1.
  std::int32_t m_bPlayerTurn = 0;    // the Player side (pits 0..5) is to move
  std::int32_t m_bComputerTurn = 0;  // the Computer side (pits 6..11) is to move
  std::int32_t m_bAuto = 0;          // the search plays the Player side as well
  std::int32_t m_bManual = 0;        // the user plays the Computer side as well
  std::int32_t m_bGameStart = 0;     // no move has started since New game

  // Pit under the mouse at the last press of the left button, -1 for none. The
  // window's press handler sets it; the release only reads it.
  std::int16_t m_nPressedPit = -1;

 protected:
  // The playback's calls into the turn controller.
  bool OnMoveStarted(std::int16_t pit) override;
  void OnMoveFinished() override;
  bool AreSeedsShown(std::int16_t pit) const override;

  // What the game needs of the window.
  // Shows a status text (bytes of the catalogue) in the message pane.
  virtual void ShowStatusText(const char* text) = 0;
  // Invalidates the whole board and paints it at once.
  virtual void PaintWholeBoard() = 0;
  // Whether (x, y) lies in the cell of `pit`, from the current board origin.
  virtual bool PitCellContains(std::int16_t pit, int x, int y) const = 0;
  // Runs the level dialog modally with `depth` in its field; returns kIdOk when it
  // was closed with OK, with the accepted depth (1..20) in `depth`.
  virtual int RunLevelDialog(std::uint32_t& depth) = 0;

  // Finds the move for `side` and starts it, also when no move was found (a negative
  // pit). This default searches on the calling thread. An override that searches
  // elsewhere must call StartMove with the result before anything else may change
  // the game, and must ignore the idle calls that arrive meanwhile (the turn flags
  // stay set until the move starts).
  virtual void SearchAndPlay(std::int16_t side);
  // Abandons a search that SearchAndPlay left running, so that its result never
  // starts a move; nothing when none runs. Undo, Redo and OpenGame call it before
  // they change anything. The default search has always finished.
  virtual void AbandonSearch();

  // Puts `position` on show as a game begun there, with an empty record (a board set
  // up by hand). The record follows the board only through the moves played.
  void SetUpPosition(const Position& position);

 private:
  void ShowStatus(TextId id);
  void SetDepth(std::int16_t depth);
  void WriteDepth();
  void RecordMove(std::int16_t pit);
  void ShowRecordedGame();

  std::unique_ptr<IDepthStore> m_pDepthStore;
  CMessagePool m_messagePool;
  GameRecord m_record;
};

}  // namespace tirsu
