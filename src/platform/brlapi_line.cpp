// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/brlapi_line.h"

#include <poll.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/brlapi_probe.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

constexpr int kAnswerMs = 100;

// A write to a brltty that has just gone would raise SIGPIPE and end the
// program: the signal is held back around BrlAPI's calls and a pending one
// taken away.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
};

std::string brlapiHost() {
  const char* host = std::getenv("BRLAPI_HOST");
  return host ? host : "";
}

}  // namespace

BrlapiLine::BrlapiLine(int retryMs)
    : handleMemory_(brlapi_getHandleSize()),
      handle_(reinterpret_cast<brlapi_handle_t*>(handleMemory_.data())),
      retry_(retryMs) {}

BrlapiLine::~BrlapiLine() {
  disconnect();
}

// The library's default handler ends the program on a server's error report.
void BrlapiLine::onException(brlapi_handle_t* handle, int, brlapi_packetType_t, const void*,
                             size_t) {
  static_cast<BrlapiLine*>(brlapi__getClientData(handle))->broken_ = true;
}

bool BrlapiLine::due() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return false;
  nextAttempt_ = now + retry_;
  return true;
}

bool BrlapiLine::connect() {
  if (!brlapiServerAnswers(brlapiHost(), kAnswerMs)) return false;
  SigpipeHeld held;
  if (brlapi__openConnection(handle_, nullptr, nullptr) == static_cast<brlapi_fileDescriptor>(-1)) {
    return false;
  }
  brlapi__setClientData(handle_, this);
  brlapi__setExceptionHandler(handle_, &BrlapiLine::onException);
  connected_ = true;
  broken_ = false;
  unsigned int width = 0, height = 0;
  // No tty of our own: the display is ours while the program runs.
  if (brlapi__enterTtyModeWithPath(handle_, nullptr, 0, nullptr) < 0 ||
      brlapi__getDisplaySize(handle_, &width, &height) < 0 || width == 0) {
    disconnect();
    return false;
  }
  window_.setWidth(static_cast<int>(width));
  return true;
}

void BrlapiLine::disconnect() {
  if (!connected_) return;
  SigpipeHeld held;
  brlapi__closeConnection(handle_);
  connected_ = false;
}

void BrlapiLine::flush() {
  if (!connected_ || !pending_) return;
  // A brltty that reads slower than rows come (a whole screen drawn at once)
  // lets the socket fill: the latest row then waits for the next poll
  // instead of the program waiting for brltty.
  pollfd p{brlapi__getFileDescriptor(handle_), POLLOUT, 0};
  const int ready = ::poll(&p, 1, 0);
  if (ready == 1 && (p.revents & (POLLERR | POLLHUP)) != 0) {
    disconnect();
    return;
  }
  if (ready != 1) return;
  const int width = window_.width();
  const std::string text = cp1252ToUtf8(window_.cells());
  std::vector<unsigned char> orMask(static_cast<size_t>(width), 0);
  if (const int cell = window_.cursorCell(); cell >= 0) {
    orMask[static_cast<size_t>(cell)] = BRLAPI_DOT7 | BRLAPI_DOT8;
  }
  brlapi_writeArguments_t args = BRLAPI_WRITEARGUMENTS_INITIALIZER;
  args.regionBegin = 1;
  args.regionSize = width;
  args.text = text.c_str();
  args.textSize = static_cast<int>(text.size());
  args.orMask = orMask.data();
  args.cursor = BRLAPI_CURSOR_OFF;  // dots 7-8 instead, which do not blink
  args.charset = const_cast<char*>("UTF-8");
  SigpipeHeld held;
  if (brlapi__write(handle_, &args) < 0 || broken_) {
    disconnect();
    return;
  }
  pending_ = false;
}

bool BrlapiLine::showLine(std::string_view text, int cursorColumn) {
  window_.setRow(text, cursorColumn);
  haveRow_ = pending_ = true;
  if (!connected_ && (!due() || !connect())) return false;
  flush();
  return connected_;
}

void BrlapiLine::poll() {
  if (!connected_) {
    if (haveRow_ && due() && connect()) {
      pending_ = true;
      flush();
    }
    return;
  }
  brlapi_keyCode_t code = 0;
  int got = 0;
  {
    SigpipeHeld held;
    while (connected_ && (got = brlapi__readKey(handle_, 0, &code)) == 1)
      handleKey(code);
  }
  if (connected_ && (got < 0 || broken_)) disconnect();
  flush();
}

void BrlapiLine::handleKey(brlapi_keyCode_t code) {
  if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD) return;
  bool moved = false;
  switch (code & (BRLAPI_KEY_CMD_BLK_MASK | BRLAPI_KEY_CMD_ARG_MASK)) {
    case BRLAPI_KEY_CMD_FWINLT:
      moved = window_.panLeft();
      break;
    case BRLAPI_KEY_CMD_FWINRT:
      moved = window_.panRight();
      break;
    case BRLAPI_KEY_CMD_HOME:
      window_.toCursor();
      moved = true;
      break;
    default:
      break;
  }
  if (moved) pending_ = true;
}

}  // namespace celunova
