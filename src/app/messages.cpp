// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messages.h"

#include <algorithm>

#include "app/messages_table.h"
#include "console/console.h"
#include "speech/speech.h"
#include "text/cp1252.h"

namespace celunova {

// Looks message keys up in the table and gives their text on screen, by voice or both. Prompts and
// status lines build on showMessage, which writes the text and then hands the key to sayMessage.
// An unknown key still yields a visible text that names it.
std::string messageText(std::string_view key) {
  for (const MessageEntry& entry : kMessageTable) {
    if (key == entry.key) return utf8ToCp1252(entry.text);
  }
  return utf8ToCp1252("--> Mensagem inválida: ") + std::string(key);
}

void Messages::sayMessage(std::string_view key) {
  if (speech_.recordedExists(key)) {
    speech_.playRecorded(key);
  } else {
    speech_.speakText(messageText(key));
  }
}

void Messages::showMessage(std::string_view key) {
  console_.writeText(messageText(key));
  sayMessage(key);
}

void Messages::promptMessage(std::string_view key) {
  console_.gotoXY(1, 3);
  console_.clearToEndOfLine();
  // Row 2 is cleared last so that the cursor is already at its start for the prompt.
  console_.gotoXY(1, 2);
  console_.clearToEndOfLine();
  if (key.empty()) return;
  // Set after the clearing, so the blue lies only behind the prompt's own characters.
  console_.setBackColor(1);
  showMessage(key);
  console_.setBackColor(0);
}

void Messages::statusMessage(std::string_view key) {
  if (key.empty()) {
    console_.gotoXY(1, 25);
    console_.clearToEndOfLine();
    console_.setBackColor(0);
    return;
  }
  statusMessage({}, key, {});
}

void Messages::statusMessage(std::string_view before, std::string_view key,
                             std::string_view after) {
  console_.gotoXY(1, 25);
  console_.clearToEndOfLine();
  console_.setBackColor(0);
  const int length = static_cast<int>(before.size() + messageText(key).size() + after.size());
  // "Ok" alone gets (80 - 2) / 2 = 39 blanks. A text longer than 80 makes the difference negative,
  // and the clamp turns that into no blanks.
  const int blanks = std::clamp((80 - length) / 2, 0, 40);
  console_.setTextColor(14);
  console_.writeText(std::string(static_cast<size_t>(blanks), ' '));
  if (!before.empty()) {
    console_.writeText(before);
    speech_.speakText(before);
  }
  showMessage(key);
  if (!after.empty()) {
    console_.writeText(after);
    speech_.speakText(after);
  }
  console_.setTextColor(15);
  console_.gotoXY(1, 2);
}

}  // namespace celunova
