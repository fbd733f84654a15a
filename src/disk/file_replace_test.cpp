// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "disk/disk_test_support.h"
#include "disk/temporary_name.h"

namespace celunova {
namespace {

using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Step = FailingFileSystem::Step;

// Drives replaceFile on real scratch folders and then checks what is left on the disk. Failures of
// single steps come from FailingFileSystem, while refused targets are made with real links, a pipe
// and absent folders. Listing the folder is the recurring check, since a forgotten temporary shows
// up there. The last test exercises the naming of temporaries directly, because the cleanup
// deletes files on the strength of a name match.
TEST(FileReplace, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const struct {
    Step step;
    size_t bytesBeforeFull;
    DiskFailure failure;
  } kCases[] = {
      {Step::kCreate, 0, DiskFailure::kOther},       {Step::kAppend, 0, DiskFailure::kDiskFull},
      {Step::kAppend, 1000, DiskFailure::kDiskFull}, {Step::kSync, 0, DiskFailure::kOther},
      {Step::kClose, 0, DiskFailure::kOther},        {Step::kRename, 0, DiskFailure::kOther}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.bytesBeforeFull);
    TempFolder folder;
    const std::string name = folder.file("Audira.ini");
    writeBytes(name, "the previous file");
    FailingFileSystem fs(c.step, c.bytesBeforeFull);
    DiskError error;
    // Two pieces of 3000 bytes. When append fails, the first piece already returns false and the
    // second is never sent.
    const auto inPieces = [](const ByteSink& sink) {
      return sink(std::string(3000, 'x')) && sink(std::string(3000, 'y'));
    };
    EXPECT_FALSE(replaceFile(fs, name, inPieces, error));
    EXPECT_EQ(error.failure, c.failure);
    EXPECT_FALSE(error.detail.empty());
    EXPECT_EQ(readBytes(name), "the previous file");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Audira.ini"});
  }
}

TEST(FileReplace, ALinkIsWrittenThroughAndADeviceIsNeverReplaced) {
  TempFolder folder;
  PosixFileSystem fs;
  DiskError error;
  writeBytes(folder.file("real.PLA"), "old");
  ASSERT_EQ(::symlink(folder.file("real.PLA").c_str(), folder.file("link.PLA").c_str()), 0);
  ASSERT_TRUE(replaceFile(fs, folder.file("link.PLA"), "new", error)) << error.detail;
  struct stat st {};
  // lstat looks at the link itself. A rename over the link would have left a regular file here.
  ASSERT_EQ(::lstat(folder.file("link.PLA").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readBytes(folder.file("real.PLA")), "new");

  // A named pipe stands for a device such as /dev/null.
  ASSERT_EQ(::mkfifo(folder.file("pipe.PLA").c_str(), 0600), 0);
  // The refusal comes from the file type before anything is opened, so the pipe cannot block the
  // test.
  EXPECT_FALSE(replaceFile(fs, folder.file("pipe.PLA"), "data", error));
  ASSERT_EQ(::lstat(folder.file("pipe.PLA").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The real file, the link and the pipe: a temporary would be a fourth entry.
  EXPECT_EQ(folder.entries().size(), 3u);
}

TEST(FileReplace, ALinkToNothingIsRefusedAndStaysALink) {
  TempFolder folder;
  PosixFileSystem fs;
  // Dangling, a loop of two, and a link into a folder that does not exist.
  ASSERT_EQ(::symlink("gone.PLA", folder.file("dangling.PLA").c_str()), 0);
  ASSERT_EQ(::symlink("loop-b.PLA", folder.file("loop-a.PLA").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a.PLA", folder.file("loop-b.PLA").c_str()), 0);
  ASSERT_EQ(::symlink("nada/x.PLA", folder.file("nowhere.PLA").c_str()), 0);
  // realpath fails for different reasons here, a missing name or a loop, but all three must come
  // back as kBrokenLink. The second half of the loop needs no case of its own.
  for (const char* name : {"dangling.PLA", "loop-a.PLA", "nowhere.PLA"}) {
    SCOPED_TRACE(name);
    DiskError error;
    EXPECT_FALSE(replaceFile(fs, folder.file(name), "data", error));
    EXPECT_EQ(error.failure, DiskFailure::kBrokenLink);
    struct stat st {};
    ASSERT_EQ(::lstat(folder.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
  EXPECT_EQ(folder.entries().size(), 4u);
}

TEST(FileReplace, AMissingFolderIsNamedAsTheReason) {
  TempFolder folder;
  // A plain file used as a folder gives ENOTDIR where "falta" gives ENOENT, and both must be told
  // as kNoFolder.
  writeBytes(folder.file("arquivo"), "");
  PosixFileSystem fs;
  for (const char* name : {"falta/dados.PLA", "arquivo/dados.PLA"}) {
    SCOPED_TRACE(name);
    DiskError error;
    EXPECT_FALSE(replaceFile(fs, folder.file(name), "data", error));
    EXPECT_EQ(error.failure, DiskFailure::kNoFolder);
  }
}

// A process that has ended: its pid names no process until it is reused.
int endedPid() {
  // The child has to be waited for before its pid is of use: until then it still exists for
  // kill(pid, 0) and would count as running.
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(FileReplace, StaleTemporariesOfTheFileGoAndNothingElse) {
  TempFolder folder;
  const int ended = endedPid();
  // The second name carries this process's own pid, which the cleanup also counts as stale.
  const std::vector<std::string> stale = {temporaryName("dados.PLA", ended, 0),
                                          temporaryName("dados.PLA", ::getpid(), 4)};
  // The last two names fail the match, one by its extra ending and one by lacking the target's
  // name.
  const std::vector<std::string> kept = {
      "dados.PLA",
      temporaryName("dados.PLA", 1, 0),      // pid 1 always runs: it may be writing
      temporaryName("outro.PLA", ended, 0),  // another file's
      ".dados.PLA.celunova-" + std::to_string(ended) + "-0.tmp.bak",
      ".celunova-" + std::to_string(ended) + "-0.tmp",
  };
  for (const std::string& name : stale)
    writeBytes(folder.file(name), "half a sheet");
  for (const std::string& name : kept)
    writeBytes(folder.file(name), "kept");
  // The name matches and its writer has ended, so only the check for a regular file saves this
  // folder.
  std::filesystem::create_directory(folder.file(temporaryName("dados.PLA", ended, 1)));

  PosixFileSystem fs;
  DiskError error;
  ASSERT_TRUE(replaceFile(fs, folder.file("dados.PLA"), "new", error)) << error.detail;
  std::vector<std::string> left = folder.entries();
  std::vector<std::string> expected = kept;
  expected.push_back(temporaryName("dados.PLA", ended, 1));  // a folder is not ours
  // Both lists are sorted because a folder is listed in no fixed order.
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST(TemporaryName, NamesTheFileAndItsWriterAndNothingElseMatches) {
  const std::string longName(300, 'n');
  EXPECT_EQ(temporaryName("dados.PLA", 42, 3), ".dados.PLA.celunova-42-3.tmp");
  // Linux file names end at 255 bytes, so a target name of 300 has to be shortened. 999 is the
  // last number createBeside tries.
  EXPECT_LE(temporaryName(longName, 4194304, 999).size(), 255u);
  const struct {
    std::string entry;
    std::string target;
    std::optional<int> writer;
  } kCases[] = {
      {".dados.PLA.celunova-42-3.tmp", "dados.PLA", 42},
      {temporaryName(longName, 7, 0), longName, 7},
      {".dados.PLA.celunova-42-3.tmp", "dados.pla", std::nullopt},
      {".dados.PLA.celunova-42-.tmp", "dados.PLA", std::nullopt},
      {".dados.PLA.celunova--42-3.tmp", "dados.PLA", std::nullopt},
      {".dados.PLA.celunova-0-3.tmp", "dados.PLA", std::nullopt},
      {".dados.PLA.celunova-42-3.tmpx", "dados.PLA", std::nullopt},
      {".dados.PLA.celunova-99999999999-3.tmp", "dados.PLA", std::nullopt},
      {"dados.PLA", "dados.PLA", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(temporaryWriter(c.entry, c.target), c.writer);
  }
}

}  // namespace
}  // namespace celunova
