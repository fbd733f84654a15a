// SPDX-License-Identifier: GPL-3.0-or-later
// An INI text held as its lines, so that writing one key keeps every other
// byte of the file (comments, order, unknown sections) as the user left it.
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

  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Lines end in CR LF, as the suite's other programs expect.
  std::string serialize() const;

 private:
  struct Line {
    std::string text;  // without its line ending
  };
  // Index of the section header line, or npos.
  size_t findSection(std::string_view section) const;
  // End (exclusive) of the section whose header is at `header`.
  size_t sectionEnd(size_t header) const;
  std::optional<size_t> findKey(size_t header, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace celunova
