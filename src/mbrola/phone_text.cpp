// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/phone_text.h"

namespace celunova {

// Splits the text at each LF, drops a CR before it and reads the pieces with readPhoneLine(),
// keeping phones and flushes. At the first refused line it returns false while `lines` still holds
// the earlier ones, so use them only on true. Each kept `text` points into the caller's buffer,
// which must outlive it.
bool readPhoneText(std::string_view text, std::vector<WrittenLine>& lines, MbrolaError& error,
                   std::string& why) {
  lines.clear();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view one = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    PhoneLine line = readPhoneLine(one);
    switch (line.kind) {
      case PhoneLineKind::kNothing:
        break;
      case PhoneLineKind::kTooLong:
      case PhoneLineKind::kBad:
        error = line.kind == PhoneLineKind::kTooLong ? MbrolaError::kLineTooLong
                                                     : MbrolaError::kBadLine;
        why = std::move(line.error);
        return false;
      case PhoneLineKind::kPhone:
      case PhoneLineKind::kFlush:
        lines.push_back({std::move(line), one});
        break;
    }
  }
  return true;
}

}  // namespace celunova
