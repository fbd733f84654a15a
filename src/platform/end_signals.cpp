// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_signals.h"

#include <signal.h>

#include <sys/signalfd.h>
#include <unistd.h>
#include <initializer_list>

namespace celunova {
namespace {

// Blocks the ending signals, reads them from a descriptor that does not block, and wraps a console
// backend so that they come out as BackendStatus::EndRequested. Both pump and waitForInput ask
// EndSignals::arrived(), which empties the descriptor and remembers the result; the other backend
// calls pass straight through. The wrapper owns the backend but only refers to the EndSignals
// object, which must outlive it.
sigset_t endSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : {SIGHUP, SIGTERM, SIGINT})
    sigaddset(&set, s);
  return set;
}

// Forwards everything; between the backend's own events, a signal that came
// is the end.
class SignalEndingBackend final : public ConsoleBackend {
 public:
  SignalEndingBackend(std::unique_ptr<ConsoleBackend> inner, EndSignals& signals)
      : inner_(std::move(inner)), signals_(signals) {}

  void open(const ScreenBuffer& screen, const VideoSettings& video) override {
    inner_->open(screen, video);
  }
  void close() override { inner_->close(); }
  BackendStatus pump(KeyInput& input) override {
    // After a signal the inner backend is not asked again, so input still waiting there is not
    // read.
    return signals_.arrived() ? BackendStatus::EndRequested : inner_->pump(input);
  }
  BackendStatus waitForInput(KeyInput& input, const WaitHint& hint) override {
    // Asked before the wait, so that a signal already received does not have to sit through it.
    if (signals_.arrived()) return BackendStatus::EndRequested;
    const BackendStatus status = inner_->waitForInput(input, hint);
    // Asked again for a signal that came during the wait; it outranks the inner status, and
    // whatever the wait put into input stays there.
    return signals_.arrived() ? BackendStatus::EndRequested : status;
  }
  void paint(int row, int from, int to) override { inner_->paint(row, from, to); }
  void paintAll() override { inner_->paintAll(); }
  void setCaret(bool visible) override { inner_->setCaret(visible); }
  bool focused() const override { return inner_->focused(); }
  bool showsWholeScreen() const override { return inner_->showsWholeScreen(); }
  void setTitle(std::string_view cp1252) override { inner_->setTitle(cp1252); }
  void beep() override { inner_->beep(); }
  void setClipboard(std::string_view cp1252) override { inner_->setClipboard(cp1252); }
  std::optional<std::string> clipboard() override { return inner_->clipboard(); }
  void drawMagnified(const MagnifiedLine& line) override { inner_->drawMagnified(line); }

 private:
  std::unique_ptr<ConsoleBackend> inner_;
  EndSignals& signals_;
};

}  // namespace

EndSignals::EndSignals() {
  const sigset_t set = endSignalSet();
  // Without the mask or the descriptor the signals keep their usual action:
  // the program then ends at once, as before, and its last copy stays.
  if (::sigprocmask(SIG_BLOCK, &set, nullptr) != 0) return;
  fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  // Left blocked with no descriptor to read them from, the signals would stay pending unseen.
  if (fd_ < 0) ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

EndSignals::~EndSignals() {
  // Closes only the descriptor; the signals stay blocked in the process.
  if (fd_ >= 0) ::close(fd_);
}

bool EndSignals::arrived() {
  signalfd_siginfo info;
  // Each read uses up one signal, and the loop ends when none is left. The flag is needed because
  // a signal once read does not show up again.
  while (fd_ >= 0 && ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
    arrived_ = true;
  return arrived_;
}

std::unique_ptr<ConsoleBackend> endingOnSignals(std::unique_ptr<ConsoleBackend> backend,
                                                EndSignals& signals) {
  return std::make_unique<SignalEndingBackend>(std::move(backend), signals);
}

}  // namespace celunova
