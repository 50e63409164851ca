#pragma once
// The board without a mouse and without sight: the keyboard's focus on the pits and
// what assistive technology is told.
//
// The focus keys move the focus over the row the user plays now (BoardFocus, with the
// row from Game::UserRow) and Enter plays the focused pit; a press action of assistive
// technology plays a pit the same way. Both go through Game::OnUserPlaysPit, the
// click's rules without its cell test, and are held back as clicks are while the
// computer searches.
//
// After every step the game draws, every game event and every idle step, Refresh
// tells assistive technology what changed on the board: the cells' values, which
// pits can be played, where the focus is. The game's status texts and, once a move
// has been judged, what it did ("You played pit 3: 4 seeds, captured 5. I'm thinking
// over...") are announced through the status bar; what the game says within one
// event is announced once, the last of it.

#include <array>
#include <cstdint>
#include <string>

#include <QString>

#include "control/board_focus.h"
#include "control/board_words.h"
#include "shell/board_access.h"

namespace tirsu {

class CBoardWidget;
class CMainFrame;

class CBoardAccessibility : public IBoardAccess {
 public:
  explicit CBoardAccessibility(CMainFrame& frame);

  // The board it speaks for: its focus keys and its keyboard focus come here.
  void Attach(CBoardWidget& board);

  int CellSeeds(int cell) const override;
  bool CanPlay(std::int16_t pit) const override;
  bool CanFocus(std::int16_t pit) const override;
  std::int16_t FocusPit() const override;
  void PressPit(std::int16_t pit) override;
  void FocusOnPit(std::int16_t pit) override;

  // A focus key on the board (see CBoardWidget::focusKeyPressed).
  void OnFocusKey(int key);
  // Reports what changed since the last report; the focus follows the row the user
  // plays.
  void Refresh();
  // The game showed `text` (bytes of the catalogue); a prompt is not announced.
  void OnStatusText(const char* text, bool prompt);
  // The game judged the move that has just been played out.
  void OnMoveFinished();

 private:
  BoardFocus Followed() const;
  void PlayPit(std::int16_t pit);
  void OnBoardFocus(bool hasFocus);
  void ReportFocus();
  void Say(const std::string& bytes);
  void SayPending();

  CMainFrame& m_frame;
  CBoardWidget* m_pBoard = nullptr;
  BoardFocus m_focus;

  // What assistive technology was last told.
  bool m_bReported = false;
  std::array<int, kCellCount> m_reportedSeeds{};
  std::array<bool, kPitCount> m_reportedPlayable{};
  std::int16_t m_nReportedFocus = -1;  // -1 while the board has not the keyboard's focus

  std::string m_lastStatus;  // the game's last status text, bytes
  QString m_pending;         // to be announced once the event has been handled
  bool m_bSayQueued = false;
};

}  // namespace tirsu
