#pragma once
// A character device at a path of the test's own: as /dev/zero is, but a node that a
// fault writing over it (as root, nothing else stops one) would only replace there.
// Root makes the node itself; anyone else links to /dev/zero, which no user may
// replace. False when neither can be had safely (root without the right to make
// nodes).

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace tirsu::test {

inline bool MakeZeroDevice(const std::string& path) {
  if (::geteuid() == 0) return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
  return ::symlink("/dev/zero", path.c_str()) == 0;
}

}  // namespace tirsu::test
