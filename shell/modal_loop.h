#pragma once
// Counts the dialogs' and message boxes' loops for as long as they run, so that the
// window can tell that one runs (no idle step, no search then), also in the moment
// after the dialog has closed and before its loop has ended.

namespace tirsu {

class ModalLoop {
 public:
  ModalLoop() { ++s_nLoops; }
  ~ModalLoop() { --s_nLoops; }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Whether some dialog's loop has not ended yet.
  static bool IsRunning() { return s_nLoops > 0; }

 private:
  static inline int s_nLoops = 0;
};

}  // namespace tirsu
