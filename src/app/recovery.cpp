// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "files/recovery_file.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

// Keeps a copy of the unsaved sheet on disk and offers the copies that ended programs left. At
// start offerLeftSheets gathers the copies whose lock it can take, asks about them in turn, reads
// back an accepted one and opens this program's own copy. Later whileIdle asks copyDueAt for the
// next due time, and update writes or removes the copy. The stamps copied_ and seen_ tell whether
// the sheet changed, written_ whether there is a file to remove. offerLeftSheets belongs before
// whileIdle, as it sets the first stamps.
constexpr std::string_view kCopyPrefix = "celunova-recuperacao-";
constexpr std::string_view kCopyExtension = ".pla";
constexpr std::string_view kLockExtension = ".trava";
constexpr int64_t kRetryAfterFailureMs = 30000;

// The path must end in kCopyExtension, which is cut off by length alone:
// "celunova-recuperacao-123.pla" gives "celunova-recuperacao-123.trava".
std::string lockPathOf(const std::string& copyPath) {
  return copyPath.substr(0, copyPath.size() - kCopyExtension.size()) + std::string(kLockExtension);
}

// "celunova-recuperacao-<pid>.pla", nothing else.
bool isCopyName(std::string_view name) {
  if (!name.starts_with(kCopyPrefix) || !name.ends_with(kCopyExtension)) return false;
  // Prefix and extension cannot overlap, as one ends in "-" and the other begins with ".", so this
  // length does not wrap below zero.
  const std::string_view pid =
      name.substr(kCopyPrefix.size(), name.size() - kCopyPrefix.size() - kCopyExtension.size());
  return !pid.empty() &&
         std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Recovery::Recovery(RecoveryParts parts, std::string folder, bool mayCreateFolder)
    : p_(parts), folder_(std::move(folder)) {
  if (folder_.empty()) return;
  if (mayCreateFolder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
  }
  copyPath_ = folder_ + "/" + std::string(kCopyPrefix) + std::to_string(::getpid()) +
              std::string(kCopyExtension);
}

Recovery::~Recovery() {
  // Only the lock file goes; a copy still on disk is kept for the next start.
  if (lock_) p_.fs.remove(lock_->path());
}

std::vector<Recovery::LeftCopy> Recovery::leftCopies() {
  struct Found {
    std::filesystem::file_time_type time;
    std::string path;
  };
  std::vector<Found> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (!isCopyName(it->path().filename().string()) || !it->is_regular_file(ignored)) continue;
    found.push_back({it->last_write_time(ignored), it->path().string()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.path > b.path;
  });
  std::vector<LeftCopy> left;
  for (Found& f : found) {
    // A copy whose lock is held belongs to a program still running.
    std::unique_ptr<ProcessLock> lock = ProcessLock::tryTake(lockPathOf(f.path));
    // Holding the lock while the user answers keeps another program starting meanwhile from
    // offering the same copy.
    if (lock) left.push_back({std::move(f.path), std::move(lock)});
  }
  return left;
}

Recovery::Answer Recovery::askToRecover() {
  p_.messages.promptMessage("PLRECUPE");
  const uint8_t key = p_.console.readKey();
  // An extended key comes as two codes; the second is taken here, or it would be read as the next
  // key.
  if (key == key::kExtended) p_.console.readKey();
  p_.messages.promptMessage();
  if (key == 's' || key == 'S') return Answer::Recover;
  if (key == 'n' || key == 'N') return Answer::Refuse;
  p_.messages.statusMessage("PLDESIS");
  return Answer::Later;
}

bool Recovery::offerLeftSheets() {
  if (folder_.empty()) return false;
  std::vector<LeftCopy> left = leftCopies();
  // Points into left, so the vector must not be resized from here on.
  LeftCopy* taken = nullptr;
  for (LeftCopy& copy : left) {
    const Answer answer = askToRecover();
    if (answer == Answer::Refuse) {
      forget(copy);
      continue;
    }
    if (answer == Answer::Recover && takeBack(copy)) taken = &copy;
    break;
  }
  openOwnCopy(left);
  if (!taken) return false;
  // The sheet is safe in this program's own copy before the old one goes.
  update();
  // An empty lock means openOwnCopy took it over: the path is then this program's own, and
  // forgetting it would delete the current copy.
  if (taken->lock) forget(*taken);
  return true;
}

bool Recovery::takeBack(const LeftCopy& left) {
  Sheet& sheet = p_.sheet;
  sheet.clearAllCells();
  sheet.resetState();
  SheetPositions at = p_.view.positions();
  std::string fileName;
  const LoadResult read = readRecoveryFile(sheet, at, fileName, left.path, p_.fs);
  p_.view.setPositions(at);
  p_.view.fileName = fileName;
  p_.engine.recalcAll();
  p_.display.drawScreen();
  p_.display.drawColumnHeaders();
  p_.display.redrawSheet();
  p_.console.setWindowTitle("Celunova " + sheet.sheetName);
  if (read.status != LoadStatus::kOk) {
    // What could be read stays on the sheet; the damaged copy stays too.
    p_.messages.statusMessage("PLRECDAN");
    return false;
  }
  p_.messages.statusMessage("PLRECUPD");
  return true;
}

void Recovery::forget(LeftCopy& left) {
  // The lock must still be held. It is released last, so no other program can take the copy while
  // it is being removed; the emptied pointer makes openOwnCopy pass over it.
  p_.fs.remove(left.path);
  p_.fs.remove(left.lock->path());
  left.lock.reset();
}

void Recovery::openOwnCopy(std::vector<LeftCopy>& left) {
  // A copy left under this program's pid (given out again since) is already
  // locked here: it becomes this program's own.
  for (LeftCopy& copy : left) {
    if (copy.path == copyPath_ && copy.lock) {
      lock_ = std::move(copy.lock);
      // The file already exists, so removeCopy has to know of it.
      written_ = true;
    }
  }
  if (!lock_) lock_ = ProcessLock::tryTake(lockPathOf(copyPath_));
  copied_ = seen_ = stampOf(p_.sheet);
}

void Recovery::whileIdle() {
  if (folder_.empty()) return;
  for (;;) {
    if (p_.console.keyPressed()) return;
    if (written_ && p_.changes.knownSaved()) removeCopy();
    const std::optional<int64_t> due = copyDueAt();
    if (!due) return;
    if (p_.console.clock().nowMs() >= *due) {
      update();
    } else if (p_.console.waitForKeyUntil(*due)) {
      return;
    }
  }
}

std::optional<int64_t> Recovery::copyDueAt() {
  SheetStamp now = stampOf(p_.sheet);
  if (now == copied_) return std::nullopt;
  const int64_t clock = p_.console.clock().nowMs();
  if (now != seen_) {
    seen_ = std::move(now);
    ++pendingChanges_;
    if (!pendingSinceMs_) pendingSinceMs_ = clock;
  }
  // A first change seen at 10000 makes the copy due at 13000; a fifth seen at 12000 makes it due
  // at once, unless notBeforeMs_ is later. Changes made between two looks count as one.
  const int64_t due = pendingChanges_ >= kChangesPerCopy ? clock : *pendingSinceMs_ + kCopyDelayMs;
  return std::max(due, notBeforeMs_);
}

void Recovery::writeNow() {
  if (!folder_.empty()) update();
}

void Recovery::update() {
  const auto start = std::chrono::steady_clock::now();
  if (p_.changes.unsaved()) {
    write();
  } else {
    removeCopy();
  }
  copied_ = seen_ = stampOf(p_.sheet);
  pendingChanges_ = 0;
  pendingSinceMs_.reset();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  // A copy that took 50 ms holds the next one back 1000 ms; max keeps the longer wait that write()
  // sets after a failure.
  notBeforeMs_ =
      std::max(notBeforeMs_, p_.console.clock().nowMs() + took.count() * kCopyCostFactor);
}

void Recovery::write() {
  // Without the lock a copy would look left behind to another program; the
  // folder may have become writable since the start.
  if (!lock_) lock_ = ProcessLock::tryTake(lockPathOf(copyPath_));
  if (lock_ &&
      writeRecoveryFile(p_.sheet, p_.view.positions(), p_.view.fileName, copyPath_, p_.fs).status ==
          SaveStatus::kOk) {
    written_ = true;
    return;
  }
  // written_ is left as it was, so that an earlier copy can still be removed.
  notBeforeMs_ = p_.console.clock().nowMs() + kRetryAfterFailureMs;
  if (failureTold_) return;
  failureTold_ = true;
  p_.messages.statusMessage("PLRECERR");
}

void Recovery::discard() {
  removeCopy();
}

void Recovery::removeCopy() {
  if (written_) p_.fs.remove(copyPath_);
  written_ = false;
  copied_ = seen_ = stampOf(p_.sheet);
}

}  // namespace celunova
