// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script_console.h"

#include <utility>

namespace celunova {

// Plays a key script into the program's KeyInput, taking one step when waitForInput() finds no
// queued event and no sound still playing. Events of a step that are due go in at once; those
// after a pause, or without room, wait in timed_ until pump() finds them due. Waiting moves the
// shared virtual clock forward instead of sleeping. Close and exit requests are kept as flags,
// which both entry points report through closeStatus().
ScriptConsole::ScriptConsole(KeyScript script, VirtualClock& clock)
    : script_(std::move(script)), clock_(clock) {}

void ScriptConsole::deliver(KeyInput& input, const ScriptEvent& e) {
  using Type = ScriptEvent::Type;
  KeyAction action = KeyAction::None;
  switch (e.type) {
    case Type::Char:
      input.character(e.ch, e.mods);
      break;
    case Type::KeyDown:
      action = input.keyDown(e.key, e.symbol, e.mods);
      break;
    case Type::KeyUp:
      input.keyUp(e.key, e.symbol, e.mods);
      break;
    case Type::SystemKey:
      action = input.systemKey(e.key, e.mods);
      break;
    case Type::Mouse:
      input.mouse(e.button);
      break;
    case Type::Close:
      closing_ = true;
      break;
    // startStep() turns pauses into due times, so none is delivered.
    case Type::Wait:
      break;
  }
  if (action == KeyAction::ExitProgram) ending_ = true;
}

BackendStatus ScriptConsole::pump(KeyInput& input) {
  // Events leave strictly from the front; one without room stays there and holds back those behind
  // it.
  while (!timed_.empty() && timed_.front().at <= clock_.nowMs() && input.hasRoomForKey()) {
    const ScriptEvent event = timed_.front().event;
    timed_.pop_front();
    deliver(input, event);
  }
  return closeStatus();
}

// A close is one request, answered once; Ctrl+Break ends for good.
BackendStatus ScriptConsole::closeStatus() {
  // ending_ is never cleared, so it outranks a close from then on.
  if (ending_) return BackendStatus::EndRequested;
  return std::exchange(closing_, false) ? BackendStatus::CloseRequested : BackendStatus::Running;
}

void ScriptConsole::startStep(KeyInput& input, const ScriptStep& step) {
  int64_t at = clock_.nowMs();
  bool anyKey = false;
  for (const ScriptEvent& event : step.events) {
    if (event.type == ScriptEvent::Type::Wait) {
      at += event.waitMs;
      continue;
    }
    anyKey = true;
    // Once one event is queued, the rest of the step must queue behind it, or keys would overtake
    // each other.
    if (at <= clock_.nowMs() && timed_.empty() && input.hasRoomForKey()) {
      deliver(input, event);
    } else {
      // From 1000 ms, key, wait 200, key, wait 50, key: the later two are due at 1200 and 1250.
      timed_.push_back({at, event});
    }
  }
  // A pause on its own lets time pass before the next key.
  if (!anyKey) clock_.advanceTo(at);
}

BackendStatus ScriptConsole::waitForInput(KeyInput& input, const WaitHint& hint) {
  if (!timed_.empty()) {
    clock_.advanceTo(timed_.front().at);
    return pump(input);
  }
  // Only time moves here; the next step waits for a later call.
  if (hint.soundEndsAtMs > clock_.nowMs()) {
    clock_.advanceTo(hint.soundEndsAtMs);
    return BackendStatus::Running;
  }
  if (next_ >= script_.steps.size()) return BackendStatus::KeysExhausted;
  startStep(input, script_.steps[next_++]);
  return closeStatus();
}

}  // namespace celunova
