// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a language file of the engine: the whole file, as cp1252 lines.
// Lines end at LF, CR LF or a lone CR. A file written as UTF-8 is converted;
// a file that holds bytes cp1252 leaves undefined, or control characters other
// than tab and the line ends, is refused, as is one whose UTF-8 has characters
// outside cp1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace celunova::tts {

enum class FileRead { kOk, kMissing, kNotCp1252 };

struct LanguageText {
  FileRead status = FileRead::kOk;
  std::vector<std::string> lines;
  size_t badLine = 0;  // 1-based line of the first refused byte; 0: the whole file
};

LanguageText splitLanguageText(std::string_view bytes);
LanguageText readLanguageFile(const std::string& path);

// "file:line: reason", for LoadStatus::detail.
std::string lineDetail(const std::string& file, size_t line, std::string_view reason);
// Why a file could not be read (status other than kOk), in the same form.
std::string readDetail(const std::string& file, const LanguageText& text);

}  // namespace celunova::tts
