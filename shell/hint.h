#pragma once
// The hint: the search the computer would run for the Player in automatic play, at the
// current level, run on the window's computer search with its progress blocks; then
// "Hint: play" with the key of the pit found, which blinks twice: marked with a ring
// (see CMarks), then without, its seeds and count in view all the while. The hint
// never starts a move, and gives way to whatever the user does next: a command, a
// click anywhere in the window, or a key typed there that is no command.

#include <QObject>

#include <cstdint>

#include "control/cmd_ui.h"
#include "engine/search.h"

class QKeyEvent;
class QTimerEvent;

namespace tirsu {

class CMainFrame;

class CHint : public QObject {
  Q_OBJECT

 public:
  // The hint's pit is marked, then not, twice, each for this long.
  static constexpr int kBlinkInterval = 250;  // ms
  static constexpr int kBlinkSteps = 4;

  explicit CHint(CMainFrame& frame);

  // Hint: starts the search, when a hint can be given.
  void OnHint();
  // Enabled while the user plays the Player, who is to move, and no search runs.
  void OnUpdateHint(CCmdUI* pCmdUI) const;
  // The search's answer: the text and the blink.
  void OnFound(const SearchResult& result);

  // Stops the hint's search or its blink; the hint's pit is left showing its seeds.
  void Abandon();
  bool IsActive() const { return IsSearching() || IsBlinking(); }
  bool IsSearching() const;
  bool IsBlinking() const { return m_nBlinkTimer != 0; }
  // The hint's pit while its blink shows it marked, else -1.
  std::int16_t PitShownMarked() const;

  // Milliseconds between two steps of the blink instead of 250 (tests); 0 restores
  // the game's.
  void SetBlinkInterval(int milliseconds) { m_nBlinkInterval = milliseconds; }

 protected:
  void timerEvent(QTimerEvent* event) override;
  // A click in the window, or a key typed there that is none of its commands', ends
  // the hint.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CanGiveHint() const;
  bool IsCommandKey(const QKeyEvent& event) const;
  void StartBlink(std::int16_t pit);
  void DrawBlinkStep();
  void StopBlink();

  CMainFrame& m_frame;
  // The blink: its pit, the step drawn last (0..kBlinkSteps - 1, even ones marked),
  // Qt's id of its timer (0 while it does not blink).
  std::int16_t m_nBlinkPit = -1;
  int m_nBlinkStep = 0;
  int m_nBlinkTimer = 0;
  int m_nBlinkInterval = 0;  // 0: the game's
};

}  // namespace tirsu
