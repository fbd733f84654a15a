// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/transcript.h"

#include "text/cp1252.h"

namespace celunova {

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

bool Transcript::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void Transcript::line(std::string_view kind, std::string_view text) {
  if (!file_) return;
  std::string out(kind);
  if (!text.empty()) {
    out += ' ';
    // A line break or another control byte (a tab aside) inside a text would break the record.
    for (char c : cp1252ToUtf8(text)) {
      out += (static_cast<unsigned char>(c) < 32 && c != '\t') ? ' ' : c;
    }
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), file_);
  std::fflush(file_);
}

void Transcript::flush() {
  if (file_) std::fflush(file_);
}

}  // namespace celunova
