#pragma once
// Runs a piece of a test in a child process of its own, for what may hang (an open that
// waits for a pipe's writer, a lock that waits for a stale time) or must not touch the
// test's own process (a mount namespace). The parent waits a bounded time and kills a
// child that is still running, so that a fault shows as a failure, not a hung test.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace tirsu::test {

// `body`'s result as the child's exit code (0..255), or nothing when the child had not
// ended after `timeout` (it is killed then) or died of a signal. `body` runs in a copy of the
// process forked from it: it must not use GoogleTest's assertions, only return what it found.
inline std::optional<int> RunInChild(const std::function<int()>& body,
                                     std::chrono::milliseconds timeout) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) ::_exit(body());
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace tirsu::test
