#pragma once
// Counts a dialog's or message box's loop for as long as it runs, so that the window
// can tell that one runs (it starts no search then), also in the moment after the
// dialog has closed and before its loop has ended.

namespace tirsu {

class ModalLoop {
 public:
  explicit ModalLoop(int& loops) : m_loops(loops) { ++m_loops; }
  ~ModalLoop() { --m_loops; }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  int& m_loops;
};

}  // namespace tirsu
