// SPDX-License-Identifier: GPL-3.0-or-later
// The braille line on a braille display through brltty (its BrlAPI client
// library): the row goes to the display in the display's own text table, cut
// to its width around the console cursor, which shows as dots 7 and 8; the
// display's panning keys move along the row. When brltty is not there, or
// goes away, nothing is shown or said, and a connection is tried again at
// most every `retryMs`. Nothing here waits longer than the connection's
// short deadline.
#pragma once

#include <brlapi.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/braille_line.h"
#include "widgets/braille_window.h"

namespace celunova {

class BrlapiLine final : public BrailleLine {
 public:
  explicit BrlapiLine(int retryMs = 2000);
  ~BrlapiLine() override;
  BrlapiLine(const BrlapiLine&) = delete;
  BrlapiLine& operator=(const BrlapiLine&) = delete;

  bool showLine(std::string_view text, int cursorColumn) override;
  void poll() override;

  bool connected() const { return connected_; }
  const BrailleWindow& window() const { return window_; }

 private:
  static void onException(brlapi_handle_t* handle, int error, brlapi_packetType_t type,
                          const void* packet, size_t size);
  bool due();
  bool connect();
  void disconnect();
  // Writes the row when it is new and brltty takes it without waiting.
  void flush();
  void handleKey(brlapi_keyCode_t code);

  std::vector<unsigned char> handleMemory_;
  brlapi_handle_t* handle_;
  bool connected_ = false;
  bool broken_ = false;
  bool haveRow_ = false;
  bool pending_ = false;
  BrailleWindow window_;
  std::chrono::milliseconds retry_;
  std::chrono::steady_clock::time_point nextAttempt_{};
};

}  // namespace celunova
