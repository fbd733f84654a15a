// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/process_lock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "disk/disk_test_support.h"

namespace celunova {
namespace {

using testing::TempFolder;

// Waits for the child to end, at most a few seconds.
bool reaped(pid_t child) {
  // The steady clock keeps a change of the system's time from shortening or stretching the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // WNOHANG returns 0 while the child still runs, so the loop keeps checking its deadline
    // instead of blocking.
    if (::waitpid(child, nullptr, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// SIGKILL lets no destructor run in the child, so only the system can have dropped the lock that
// the parent takes afterwards.
TEST(ProcessLock, IsHeldUntilItsProcessDiesHoweverItDies) {
  TempFolder folder;
  const std::string path = folder.file("x.trava");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = ProcessLock::tryTake(path);
    const char answer = lock ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char answer = 0;
  pollfd fd{ready[0], POLLIN, 0};
  // With the parent's write end closed, a child that dies early ends this wait with a hang-up, and
  // the read below then gets 0 bytes and fails.
  ASSERT_EQ(::poll(&fd, 1, 10000), 1);
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(answer, 'y');
  EXPECT_EQ(ProcessLock::tryTake(path), nullptr);
  ::kill(child, SIGKILL);
  // kill only sends the signal; a reaped child has its descriptors closed, so the take below does
  // not race with its end.
  ASSERT_TRUE(reaped(child));
  auto lock = ProcessLock::tryTake(path);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->path(), path);
  // This process holds it now: a second take, even from here, fails.
  EXPECT_EQ(ProcessLock::tryTake(path), nullptr);
  lock.reset();
  EXPECT_NE(ProcessLock::tryTake(path), nullptr);
}

TEST(ProcessLock, NothingToLockInAFolderThatIsNotThere) {
  TempFolder folder;
  // O_CREAT makes the file but not the folder above it, so both ways of opening fail.
  EXPECT_EQ(ProcessLock::tryTake(folder.file("none/x.trava")), nullptr);
}

}  // namespace
}  // namespace celunova
