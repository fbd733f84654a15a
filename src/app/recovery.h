// SPDX-License-Identifier: GPL-3.0-or-later
// Work is never lost: while the sheet holds changes no file keeps, a copy of
// it (files/recovery_file.h) is kept up to date in the folder of the user's
// settings, between keys, every few changes or seconds. A clean sheet has no
// copy: saving, reading another sheet or abandoning this one on purpose
// removes it. A run that ended any other way (a crash, kill -9, a power cut,
// a closed terminal) leaves its copy, which the next start offers back.
//
// Each running program has its own copy, named by its process id, and holds
// a lock beside it (disk/process_lock.h) for as long as it runs: a copy whose
// lock can be taken was left by a program that is gone, whatever pid the
// system has given out since. docs/user-files.md has the rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/unsaved_changes.h"
#include "disk/file_system.h"
#include "disk/process_lock.h"

namespace celunova {

class Console;
class Messages;
class Sheet;
class SheetDisplay;
class SheetEngine;
struct SheetView;

struct RecoveryParts {
  Console& console;
  Messages& messages;
  Sheet& sheet;
  SheetView& view;
  SheetEngine& engine;
  SheetDisplay& display;
  UnsavedChanges& changes;
  FileSystem& fs;
};

// When a copy is due: after this many changes, or this long after the first
// change it does not hold, but never sooner after the last copy than this
// many times what writing it took (so a large sheet costs at most a twentieth of the time).
inline constexpr int kChangesPerCopy = 5;
inline constexpr int64_t kCopyDelayMs = 3000;
inline constexpr int kCopyCostFactor = 20;

class Recovery {
 public:
  // `folder` is where the copies go (created when `mayCreateFolder`); an
  // empty folder turns the copies off.
  Recovery(RecoveryParts parts, std::string folder, bool mayCreateFolder);
  ~Recovery();
  Recovery(const Recovery&) = delete;
  Recovery& operator=(const Recovery&) = delete;

  // Start-up: offers the copies that ended runs left, newest first, until one
  // is taken back ("s"), all are refused ("n", which removes it) or the user
  // gives up (Esc or another key: kept for the next start). True when a copy
  // became the sheet. Then this program's own copy is opened.
  bool offerLeftSheets();
  // Between keys, while none waits: brings the copy up to date when it is due,
  // waiting for a key until then.
  void whileIdle();
  // Brings the copy up to date now: the program is made to end without asking.
  void writeNow();
  // The user gives the sheet up on purpose: its copy goes.
  void discard();

  // This program's copy (empty when the copies are off).
  const std::string& copyPath() const { return copyPath_; }

 private:
  struct LeftCopy {
    std::string path;
    std::unique_ptr<ProcessLock> lock;
  };
  std::vector<LeftCopy> leftCopies();
  enum class Answer { Recover, Refuse, Later };
  Answer askToRecover();
  bool takeBack(const LeftCopy& left);
  void forget(LeftCopy& left);
  void openOwnCopy(std::vector<LeftCopy>& left);
  std::optional<int64_t> copyDueAt();
  void update();
  void write();
  void removeCopy();

  RecoveryParts p_;
  std::string folder_;
  std::string copyPath_;
  std::unique_ptr<ProcessLock> lock_;
  bool written_ = false;
  bool failureTold_ = false;
  SheetStamp copied_;  // the sheet as the copy (or its absence) last matched it
  SheetStamp seen_;    // the sheet at the last look between keys
  int pendingChanges_ = 0;
  std::optional<int64_t> pendingSinceMs_;
  int64_t notBeforeMs_ = 0;
};

}  // namespace celunova
