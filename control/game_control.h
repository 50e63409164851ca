#pragma once
// The turn controller and the playing strength: whose turn it is and who makes the
// move (the user by click or key, the search, or the user for both sides), the
// judgement of every finished move with its status text, new games, and the depth of
// the search with its store. The window derives from this class, answers its hooks
// and forwards its commands, clicks and idle time to it.

#include <cstdint>
#include <memory>

#include "control/cmd_ui.h"
#include "control/depth_store.h"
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
  ~CGameControl() override;

  // Game commands.
  void OnNewGame();                  // ID_GAME_NEW: stops a playback, sets up the board
  void OnPcFirst();                  // ID_GAME_PC_FIRST: does nothing once a move has started
  void OnAuto();                     // ID_GAME_AUTO: the search plays both sides, or stops doing so
  void OnManual();                   // ID_GAME_MANUAL: the user plays both sides, or stops doing so
  void OnPlayPit(std::int16_t pit);  // ID_PLAY_PIT1..6: pit 0..5, from the keys 1 to 6

  // Release of the left button at (x, y): plays m_nPressedPit, which the press set,
  // when the release lies in the same pit's cell and the rules allow it.
  void OnLButtonUp(int x, int y);

  // Level commands.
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

  // The game's part of the idle step, run when the event queue has drained and the
  // enable and check states are fresh: starts the search for the Computer when it is
  // to move outside manual play, else for the Player in automatic play. Returns false:
  // no more idle time is wanted until another event has been handled.
  bool OnIdle();

  // The status texts and the menu prompts, read at construction.
  const CMessagePool& MessagePool() const { return m_messagePool; }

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

 private:
  void ShowStatus(TextId id);

  std::unique_ptr<IDepthStore> m_pDepthStore;
  CMessagePool m_messagePool;
};

}  // namespace tirsu
