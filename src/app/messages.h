// SPDX-License-Identifier: GPL-3.0-or-later
// The four ways of giving a message: write and say it, say it only, say it
// as a prompt on row 2, or as a status line on row 25. Saying plays the
// recording of the key when it exists and speaks the text otherwise.
#pragma once

#include <string_view>

namespace celunova {

class Console;
class Speech;

class Messages {
 public:
  Messages(Console& console, Speech& speech) : console_(console), speech_(speech) {}

  void showMessage(std::string_view key);
  void sayMessage(std::string_view key);
  // Clears rows 2 and 3; with a key, shows it on row 2 on blue and leaves the cursor after it.
  void promptMessage(std::string_view key = {});
  // Centred on row 25 in yellow; the cursor goes back to (1, 2). No key: only clears row 25.
  void statusMessage(std::string_view key = {});
  // The same with a text of the moment before and after the key's own ("3"
  // before "fórmulas importadas como valores"), written together and said
  // in turn.
  void statusMessage(std::string_view before, std::string_view key, std::string_view after);

 private:
  Console& console_;
  Speech& speech_;
};

}  // namespace celunova
