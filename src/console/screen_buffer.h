// SPDX-License-Identifier: GPL-3.0-or-later
// The 80 x 25 text screen as plain data: one cp1252 byte and one attribute
// byte per cell, the cursor and the current attribute, and the rules of
// writing text (backspace, line feed, the column-81 wrap, scrolling at row 25).
// It does no I/O: each operation reports what must be repainted, and the
// console hands that to its backend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// What an operation changed. Columns are 0-based and `to` is exclusive.
struct Damage {
  enum class Kind : uint8_t { Run, Scroll, Whole, Bell } kind = Kind::Run;
  int row = 0;
  int from = 0;
  int to = 0;
};

class ScreenBuffer {
 public:
  explicit ScreenBuffer(uint8_t startAttribute = 0x0F);

  // 0-based cell access.
  uint8_t charAt(int col, int row) const { return chars_[index(col, row)]; }
  uint8_t attrAt(int col, int row) const { return attrs_[index(col, row)]; }
  std::string_view rowText(int row) const {
    return {reinterpret_cast<const char*>(&chars_[index(0, row)]), kScreenColumns};
  }
  void put(int col, int row, uint8_t ch, uint8_t attr);

  // 0-based cursor; the column may be 80 right after a write filled the row.
  int cursorCol() const { return col_; }
  int cursorRow() const { return row_; }
  // 1-based, clamped to the screen.
  void gotoXY(int col, int row);

  uint8_t textAttribute = 0x0F;

  void writeText(std::string_view text, std::vector<Damage>& damage);
  void clearScreen(std::vector<Damage>& damage);
  void clearToEndOfLine(std::vector<Damage>& damage);
  void fill(uint8_t attr);

 private:
  static size_t index(int col, int row) { return static_cast<size_t>(row * kScreenColumns + col); }
  void newLine(int& runFrom, int& runTo, std::vector<Damage>& damage);

  std::array<uint8_t, kScreenColumns * kScreenRows> chars_{};
  std::array<uint8_t, kScreenColumns * kScreenRows> attrs_{};
  int col_ = 0;
  int row_ = 0;
};

}  // namespace celunova
