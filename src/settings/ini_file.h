// SPDX-License-Identifier: GPL-3.0-or-later
// An INI text held as the file's own lines, so that writing one key changes
// that one line (or adds one) and keeps every other byte as it was: comments,
// order, unknown sections, the line endings and the encoding. The file may be
// shared with programs that write UTF-8; it is read as UTF-8 when it has a
// byte-order mark or is valid UTF-8 with a multi-byte sequence, otherwise as
// cp1252. Values come and go as cp1252, converted at this edge.
// Sections and keys compare without regard to case; a value runs to the end
// of its line (outer blanks trimmed) and is cut at kMaxValue characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

class IniFile {
 public:
  static constexpr size_t kMaxValue = 49999;

  IniFile() = default;
  // Any bytes are accepted: lines that are neither sections nor KEY=value are kept and ignored.
  static IniFile parse(std::string_view bytes);

  // `section`, `key` and the result are cp1252.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // A key present gets the value on its own line; a missing one is added at
  // the end of its section, or in a new section at the end of the file. New
  // lines end as the file's first line does (CR LF in a new file).
  void set(std::string_view section, std::string_view key, std::string_view value);
  std::string serialize() const;

  bool isUtf8() const { return utf8_; }

 private:
  struct Line {
    std::string text;    // the file's bytes, without the line ending
    std::string ending;  // "\r\n", "\n", or "" for a last line without one
  };
  // Index of the section header line, or npos.
  size_t findSection(std::string_view section) const;
  // End (exclusive) of the section whose header is at `header`.
  size_t sectionEnd(size_t header) const;
  std::optional<size_t> findKey(size_t header, std::string_view key) const;
  std::string fromFile(std::string_view text) const;
  std::string toFile(std::string_view text) const;
  void insertLine(size_t at, std::string text);

  std::string byteOrderMark_;
  bool utf8_ = false;
  std::string newline_ = "\r\n";
  std::vector<Line> lines_;
};

}  // namespace celunova
