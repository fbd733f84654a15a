// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spawn_launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace celunova {
namespace {

namespace fs = std::filesystem;

// The started program runs in the folder given, reads nothing of ours and
// writes nowhere we can see; a program that is not there is told apart.
TEST(SpawnLauncher, StartsInTheFolderWithItsOutputKeptApart) {
  const fs::path folder =
      fs::temp_directory_path() / ("celunova-spawn-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "report.sh")
      << "for fd in 0 1 2; do eval fd$fd=$(readlink /proc/$$/fd/$fd); done\n"
         "printf '%s\\n' $fd0 $fd1 $fd2 $(pwd) >fds.tmp\n"
         "echo to-stdout\necho to-stderr >&2\nmv fds.tmp fds\n";
  SpawnLauncher launcher;
  EXPECT_EQ(launcher.launch("sh", "report.sh", folder.string()), LaunchResult::kStarted);
  for (int i = 0; i < 1000 && !fs::exists(folder / "fds"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(folder / "fds");
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "/dev/null\n/dev/null\n/dev/null\n" + folder.string() + "\n");
  EXPECT_EQ(launcher.launch("celunova-no-such-program", "x", folder.string()),
            LaunchResult::kProgramMissing);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace celunova
