#pragma once
// The game on show, as an object of its own: the position, the move in playback, the
// record of the moves, whose turn it is and who makes the move (the user by click or
// key, the computer, or the user for both sides), the judgement of every finished
// move with its status text, and the playing strength with its store.
//
// It knows no toolkit and no window. It takes commands (the Game and level menus' own,
// a press and a release on the board, a key 1 to 6, Undo, Redo, a record to open, a
// tick of its timer, the computer's answer) and reports what follows through
// GameEvents: a status text, the whole board to paint, a playback step to draw, its
// timer to start or stop, a move starting and a move judged. It never searches: when
// ComputerToMove names a side, its owner runs the search (on a worker thread, say)
// and hands the pit found to PlayComputerMove.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "control/cmd_ui.h"
#include "control/depth_store.h"
#include "control/game_record.h"
#include "engine/playback.h"
#include "engine/position.h"
#include "text/catalogue.h"
#include "text/message_pool.h"

namespace tirsu {

// How the record of the game on show has changed.
enum class RecordChange {
  kNewGame,  // emptied by New game (or a board set up by hand)
  kMove,     // a move has started and entered it
  kUndo,
  kRedo,
  kOpened,   // replaced by a game opened from a file
  kResumed,  // replaced by the game kept from the last run
  kWent,     // gone to another move of its line (a move list)
};

// What the game tells its window. Every call comes from inside a command of the game.
class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // Shows a status text (bytes of the catalogue) in the message pane.
  virtual void ShowStatusText(const char* text) = 0;
  // The board changed as a whole (New game, Undo, Redo, a record opened): paints it.
  virtual void PaintWholeBoard() = 0;

  // The playback: its timer (a tick of `id` to Game::OnTimer every `intervalMs` until
  // KillTimer) and the drawing of each step on the board as it stands.
  virtual void SetTimer(int id, int intervalMs) = 0;
  virtual void KillTimer(int id) = 0;
  virtual void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) = 0;
  virtual void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) = 0;
  virtual void DrawSeedSown(std::int16_t pit, std::int16_t count) = 0;
  virtual void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                               std::int16_t store) = 0;

  // A move from `pit` is about to start (a negative pit: the computer found none);
  // nothing has changed yet.
  virtual void MoveStarting(std::int16_t /*pit*/) {}
  // The move has started: the turn has been taken and its status text shown. For a
  // negative pit nothing starts and `started` is false.
  virtual void MoveStarted(std::int16_t /*pit*/, bool /*started*/) {}
  // A move has been played out and judged: the game is over, or the next side has
  // its turn and its status text.
  virtual void MoveFinished(Outcome /*outcome*/) {}
  // The record has changed as `change` says, and the board shows it (for a move: the
  // move has started).
  virtual void RecordChanged(RecordChange /*change*/) {}
};

inline constexpr int kIdOk = 1;  // a dialog closed with its OK button

// The level dialog's field holds an unsigned number: the depth widened with its sign.
std::uint32_t LevelDialogField(std::int16_t depth);
// The depth a level dialog closed with OK hands back: the field's low 16 bits, when
// they are a depth the search can take.
std::optional<std::int16_t> DepthOfLevelDialogField(std::uint32_t field);

class Game {
 public:
  // The playback steps at this pace: a step of the move each tick of timer 1.
  static constexpr int kPlaybackTimerId = 1;
  static constexpr int kPlaybackInterval = 500;  // ms between two playback steps

  // Reads the depth from `depthStore` (no store: the default depth) and fills the
  // message pool from the catalogue in the current directory. `events` outlives the
  // game; no event is reported before the first command.
  Game(GameEvents& events, std::unique_ptr<IDepthStore> depthStore);
  // Writes the depth back to the store; a store that cannot be written is ignored.
  // (A level command that changes the depth has written it already.)
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- Commands ---------------------------------------------------------------------

  void OnNewGame();                  // ID_GAME_NEW: stops a playback, sets up the board
  void OnPcFirst();                  // ID_GAME_PC_FIRST: does nothing once a move has started
  void OnAuto();                     // ID_GAME_AUTO: the search plays both sides, or stops doing so
  void OnManual();                   // ID_GAME_MANUAL: the user plays both sides, or stops doing so
  void OnPlayPit(std::int16_t pit);  // ID_PLAY_PIT1..6: pit 0..5, from the keys 1 to 6

  // Undo: abandons a playback as New game does, switches automatic play off, then
  // takes moves back to the last position where a side the user plays is to move:
  // the Player against the computer (the computer's reply goes with the user's
  // move), either side in manual play (one move). Shows the position it leads to with
  // the turn of its side to move and paints the whole board.
  void OnUndo();
  // Redo: puts back at once what the most recent Undo not yet redone took back.
  void OnRedo();
  // Replaces the game on show by `record` (a game read from a file): abandons a
  // playback, switches automatic play off as New game does, and shows the record's
  // last position as Undo does. The depth is not changed.
  void OpenGame(const GameRecord& record);
  // The game on show as the bytes of a game file, with the depth as its level.
  std::string SaveGame() const;
  // Puts back the game kept from the last run as OpenGame opens one, and its level
  // (1..20), when it has one, as the depth.
  void ResumeGame(const GameRecord& record, std::optional<std::int16_t> level);

  // Goes to the position after the first `count` moves of the record's line (a row of
  // the move list): as a run of Undo or of Redo would, without playback, the rest of
  // the line left for Redo; automatic play is switched off as Undo does. Where the
  // line goes on from there, the game is looked back at: the computer does not play
  // until a move is made, the end of the line is reached again or another command
  // takes the game elsewhere. Nothing happens for a count beyond the line, nor for
  // the position on show when no move plays out.
  void GoToMove(std::size_t count);
  // A position with more of the line after it, reached by GoToMove: the computer waits.
  bool IsLookingBack() const { return m_bLookingBack; }

  // Level commands. A depth that changes is written to the store at once.
  void OnBeginner();  // depth 4
  void OnMedium();    // depth 8
  void OnExpert();    // depth 12
  void OnChampion();  // depth 16
  // The level dialog of Custom level... closed with `result`, its field holding
  // `field` (see LevelDialogField): with kIdOk and a depth 1..20 that is the depth.
  void OnCustomLevelClosed(int result, std::uint32_t field);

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

  // Press of the left button: `pit` is the pit under it, -1 for none.
  void OnLButtonDown(std::int16_t pit);
  // Release of the left button: plays the pit of the last press when the rules allow
  // it and the release lies in that pit's cell, which `releasedIn(pit)` tells.
  template <typename CellTest>
  void OnLButtonUp(const CellTest& releasedIn) {
    if (const auto pit = PitToRelease()) {
      if (releasedIn(*pit)) StartMove(*pit);
    }
  }

  // The user plays `pit` without the mouse (the focused pit's key, an assistive
  // technology's press): the click's rules, without its cell test.
  void OnUserPlaysPit(std::int16_t pit);
  // Whether the user may play `pit` now, as a click would: a pit of the Player's row
  // while the Player is to move outside automatic play, of the Computer's row while
  // the Computer is to move in manual play, holding at least one seed.
  bool CanUserPlay(std::int16_t pit) const;
  // The row (0 the Player's, 1 the Computer's) whose pits the user plays now: the
  // Player's; in manual play the side to move's, none while no side is to move.
  std::optional<std::int16_t> UserRow() const;

  // A tick of the playback timer `id`: one step of the move in playback (the lift ticks
  // of a computer-played move, then one seed, then one captured pit); the tick after
  // the last step ends the move.
  void OnTimer(int id);

  // The side the computer is to move now: the Computer outside manual play, the Player
  // in automatic play; nothing while the user is to move, a move plays out or the game
  // is over.
  std::optional<std::int16_t> ComputerToMove() const;
  // The computer's answer for the side ComputerToMove gave: the score is kept for the
  // status texts, then the move from `pit` starts (a negative pit: none was found).
  void PlayComputerMove(std::int16_t pit, std::int16_t score);

  // Shows the hint for `pit` (0..5): [status] hint, a blank and the key of the pit.
  void ShowHint(std::int16_t pit);
  // A hint can be given: the user plays the Player, who is to move, with a seed on
  // the row, and no move plays out.
  bool CanGiveHint() const;

  // Begins the playback of the move from `pit`: a pit holding at least one seed, or a
  // negative pit (the search found no move), which is shown and starts nothing. No
  // playback may be running. The commands call it once the rules allow the move.
  void StartMove(std::int16_t pit);
  // Stops a playback where it stands (New game); the playback keeps its state.
  void StopPlayback();

  // Puts `position` on show as a game begun there, with an empty record and the turn
  // as after New game: a board set up by hand.
  void SetUpPosition(const Position& position);

  // --- What the game shows ----------------------------------------------------------

  const Position& ShownPosition() const { return m_position; }
  const Playback& PlaybackState() const { return m_playback; }
  bool IsPlaybackRunning() const { return m_bPlaybackRunning; }
  // The moves played since New game, the one in playback included.
  const GameRecord& Record() const { return m_record; }

  bool IsPlayerTurn() const { return m_bPlayerTurn != 0; }      // pits 0..5 to move
  bool IsComputerTurn() const { return m_bComputerTurn != 0; }  // pits 6..11 to move
  bool IsAuto() const { return m_bAuto != 0; }            // the search plays the Player side too
  bool IsManual() const { return m_bManual != 0; }        // the user plays the Computer side too
  bool IsGameStart() const { return m_bGameStart != 0; }  // no move since New game
  // Pit under the mouse at the last press of the left button, -1 for none.
  std::int16_t PressedPit() const { return m_nPressedPit; }

  std::int16_t Depth() const { return m_nDepth; }          // plies the search looks ahead, 1..20
  std::int16_t LastScore() const { return m_nLastScore; }  // of the computer's last search

  // The status texts and the menu prompts, read at construction.
  const CMessagePool& MessagePool() const { return m_messagePool; }

 private:
  std::optional<std::int16_t> PitToRelease() const;
  bool OnMoveStarted(std::int16_t pit);
  void OnMoveFinished();
  bool AreSeedsShown(std::int16_t pit) const;
  void ShowStatus(TextId id);
  void RecordMove(std::int16_t pit);
  void ShowRecordedGame();
  void ReplaceRecord(const GameRecord& record, RecordChange change);
  void SetDepth(std::int16_t depth);
  void WriteDepth();

  GameEvents& m_events;
  std::unique_ptr<IDepthStore> m_pDepthStore;
  CMessagePool m_messagePool;

  Position m_position;  // the position on show
  Playback m_playback;
  bool m_bPlaybackRunning = false;
  GameRecord m_record;

  // Turn and mode flags, 0 or 1.
  std::int32_t m_bPlayerTurn = 0;
  std::int32_t m_bComputerTurn = 0;
  std::int32_t m_bAuto = 0;
  std::int32_t m_bManual = 0;
  std::int32_t m_bGameStart = 0;
  std::int16_t m_nPressedPit = -1;
  bool m_bLookingBack = false;  // see IsLookingBack

  std::int16_t m_nDepth = kDefaultDepth;
  std::int16_t m_nLastScore = 0;
};

}  // namespace tirsu
