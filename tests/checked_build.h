#pragma once
// Tests that a broken precondition stops the program. The sanitizer builds must check
// the assertions (they define TIRSU_ASSERTIONS_REQUIRED): there these tests always
// run, and fail when an assertion has been compiled out. Elsewhere they run where
// NDEBUG is not defined and are skipped in release builds, which leave asserts out.

#include <gtest/gtest.h>

namespace tirsu::test {

#if !defined(NDEBUG) || defined(TIRSU_ASSERTIONS_REQUIRED)
inline constexpr bool kAssertionsChecked = true;
#else
inline constexpr bool kAssertionsChecked = false;
#endif

class PreconditionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kAssertionsChecked) GTEST_SKIP() << "this build leaves the assertions out";
    // The child starts afresh rather than forking a process that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

}  // namespace tirsu::test
