// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the files tests: a silent sheet with its engine, and the
// disk helpers (a scratch folder, a file system that fails on cue).
#pragma once

#include "disk/disk_test_support.h"
#include "files/sheet_positions.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova::testing {

class SilentEvents : public SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return false; }
};

struct TestSheet {
  SilentEvents events;
  Sheet sheet{events};
  SheetEngine engine{sheet};
  SheetPositions at;
};

}  // namespace celunova::testing
