#pragma once
// A limit on the size of the files this process writes, for the life of the object: the
// way a full disk is met without one. A write beyond it fails with EFBIG (and the
// signal SIGXFSZ, ignored meanwhile, would otherwise end the process). Only the soft
// limit is lowered, so it can be raised again without any privilege.

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace tirsu::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_previous), 0);
    rlimit lowered = m_previous;
    lowered.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::signal(SIGXFSZ, m_previousSignal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_previous{};
  void (*m_previousSignal)(int) = nullptr;
};

}  // namespace tirsu::test
