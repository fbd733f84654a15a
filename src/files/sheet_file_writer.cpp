// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_file_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace celunova {
namespace {

// Produces the bytes of a sheet file and passes them to a sink in large pieces. writeSheetFile
// puts the settings first, then walks the rows up to the last used one and writes a record per
// existing cell. Every byte goes through RecordBuffer, whose puts don't check for space, so room
// must be called with a sufficient bound before each group of puts, and finish must come last to
// send the remainder and report whether the sink took everything.
constexpr std::string_view kEol = "\r\n";
// The most a cell record takes besides its text; the settings lines take
// less besides the sheet name.
constexpr size_t kRecordBound = 96;
constexpr size_t kChunkBytes = size_t{1} << 20;
// Small sheets never need more than this, and a whole chunk costs more to
// set up than such a sheet takes to write.
constexpr size_t kFirstChunkBytes = size_t{1} << 16;

// Collects records in a chunk that stays in the cache and hands each full
// chunk to the sink; `room` is asked before every record so that the puts
// need no checks.
class RecordBuffer {
 public:
  // Keeps a reference to the sink, which must therefore outlive the buffer.
  explicit RecordBuffer(const ByteSink& sink)
      : sink_(sink), chunk_(std::make_unique_for_overwrite<char[]>(kFirstChunkBytes)) {
    p_ = chunk_.get();
  }

  // Needed at the end of every use: no destructor sends what is still in the chunk.
  bool finish() {
    flush();
    return ok_;
  }

  // Flushes before it replaces the chunk, so no bytes are lost, and never cuts a record in two.
  // Where the pieces end depends only on the sizes asked for, which sheetFingerprint relies on,
  // since it hashes the tail of each piece separately. The first overflow moves from 64 KiB to 1
  // MiB; later the chunk grows only for a larger record.
  void room(size_t bytes) {
    if (static_cast<size_t>(chunk_.get() + size_ - p_) >= bytes) return;
    flush();
    const size_t wanted = std::max(bytes, kChunkBytes);
    if (size_ < wanted) {
      chunk_ = std::make_unique_for_overwrite<char[]>(wanted);
      size_ = wanted;
      p_ = chunk_.get();
    }
  }

  void put(char c) { *p_++ = c; }
  void put(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void putInt(long long v) { p_ = std::to_chars(p_, p_ + 24, v).ptr; }
  void line(std::string_view s) {
    put(s);
    put(kEol);
  }
  void ints(std::initializer_list<long long> values) {
    bool first = true;
    for (long long v : values) {
      if (!first) put(' ');
      putInt(v);
      first = false;
    }
    put(kEol);
  }
  void taggedInt(char tag, int v) {
    put(tag);
    putInt(v);
    put(kEol);
  }
  void valueField(double value);

 private:
  // 15 significant digits as one integer when a few decimal shifts make the
  // value whole: then it is already the correctly rounded field, found far
  // faster than by general formatting.
  bool putShortValue(double magnitude);
  void putDigits(std::string_view digits, int exponent);

  void flush() {
    const std::string_view full(chunk_.get(), static_cast<size_t>(p_ - chunk_.get()));
    // After one refusal ok_ stays false and the sink is not called again, though the chunk is
    // still emptied so that later puts have space.
    ok_ = ok_ && (full.empty() || sink_(full));
    p_ = chunk_.get();
  }

  const ByteSink& sink_;
  std::unique_ptr<char[]> chunk_;
  size_t size_ = kFirstChunkBytes;
  char* p_;
  bool ok_ = true;
};

// Takes 1 to 15 digits without a point and fills up with zeros: "12" with exponent 1 becomes
// 1.20000000000000E+0001.
void RecordBuffer::putDigits(std::string_view digits, int exponent) {
  put(digits[0]);
  put('.');
  put(digits.substr(1));
  for (size_t n = digits.size(); n < 15; ++n)
    put('0');
  put('E');
  put(exponent < 0 ? '-' : '+');
  const int e = std::abs(exponent);
  put(static_cast<char>('0' + e / 1000));
  put(static_cast<char>('0' + e / 100 % 10));
  put(static_cast<char>('0' + e / 10 % 10));
  put(static_cast<char>('0' + e % 10));
}

bool RecordBuffer::putShortValue(double magnitude) {
  double scale = 1;
  for (int shift = 0; shift <= 6; ++shift, scale *= 10) {
    const double scaled = magnitude * scale;
    // From 1e15 on the number has more than 15 digits and must be rounded by the general path. The
    // limit also keeps the cast to long long in range.
    if (scaled >= 1e15) return false;
    // Zero is whole at every shift, so the test against 1 is what sends it to the general path.
    if (scaled != std::floor(scaled) || scaled < 1) continue;
    char buf[24];
    char* end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(scaled)).ptr;
    // Taken before the trailing zeros go, as it needs the full length: 1234.5 is whole after one
    // shift as 12345, giving 5 - 1 - 1 = 3.
    const int exponent = static_cast<int>(end - buf) - 1 - shift;
    while (end[-1] == '0' && end - buf > 1)
      --end;
    putDigits(std::string_view(buf, static_cast<size_t>(end - buf)), exponent);
    return true;
  }
  return false;
}

void RecordBuffer::valueField(double value) {
  put(std::signbit(value) ? '-' : ' ');
  const double magnitude = std::fabs(value);
  // These have no digits to lay out, so the field is just the sign and three letters.
  if (!std::isfinite(magnitude)) {
    put(std::isnan(magnitude) ? "Nan" : "Inf");
    return;
  }
  if (putShortValue(magnitude)) return;
  char buf[40];
  const char* end =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14).ptr;
  const std::string_view text(buf, static_cast<size_t>(end - buf));
  const size_t e = text.find('e');
  int exponent = 0;
  // Skips the "e" and the exponent sign, because std::from_chars refuses a plus; the sign is
  // applied in the last line.
  std::from_chars(text.data() + e + 2, end, exponent);
  const std::string_view mantissa = text.substr(0, e);
  std::string digits;
  digits += mantissa[0];
  digits += mantissa.substr(2);
  putDigits(digits, text[e + 1] == '-' ? -exponent : exponent);
}

void writeCell(RecordBuffer& out, int col, int row, const TCELULA& cell) {
  out.line("*");
  out.ints({col, row});
  if (!cell.text.empty()) {
    out.put('C');
    out.line(cell.text);
  }
  if (cell.kind != 0) out.taggedInt('T', cell.kind);
  if (cell.format != 0) out.taggedInt('F', cell.format);
  // Written even when 0, since a new cell starts with 2 decimals and would keep them on loading.
  out.taggedInt('D', cell.decimals);
  if (cell.justify != 0) out.taggedInt('I', cell.justify);
  if (cell.value != 0) {
    out.put('V');
    out.valueField(cell.value);
    out.put(kEol);
  }
  // Has to come after T, because the reader resets the result kind when it meets a formula.
  if (cell.resultKind != 0) out.taggedInt('R', cell.resultKind);
  out.line("@");
}

void writeSettings(RecordBuffer& out, const Sheet& sheet, const SheetPositions& at) {
  out.line("*NOMEPLAN");
  out.line(sheet.sheetName);
  out.line("*POSICAO");
  out.ints({at.cursor.col, at.cursor.row});
  out.line("*TELA");
  out.ints({at.leftCol, at.topRow, at.lastVisibleCol});
  out.line("*BLOCO");
  out.ints({at.block.first.col, at.block.first.row, at.block.last.col, at.block.last.row});
  out.line("*RECALC");
  out.ints({sheet.recalcMode});
  out.line("*COLUNAS");
  out.ints({kSheetColumns});
  for (int col = 1; col <= kSheetColumns; ++col)
    out.ints({sheet.colWidth[col]});
}

}  // namespace

std::string valueField(double value) {
  std::string out;
  const ByteSink sink = [&](std::string_view bytes) {
    out += bytes;
    return true;
  };
  // No room call is needed: a single field always fits the first chunk.
  RecordBuffer buffer(sink);
  buffer.valueField(value);
  buffer.finish();
  return out;
}

bool writeSheetFile(const Sheet& sheet, const SheetPositions& positions, const ByteSink& sink) {
  RecordBuffer out(sink);
  // With positions inside the sheet the settings take at most 238 bytes besides the name, well
  // below the 384 asked for.
  out.room(kRecordBound * 4 + sheet.sheetName.size());
  writeSettings(out, sheet, positions);
  const int last = sheet.lastUsedRow();
  for (int row = 1; row <= last; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = 1; col <= kSheetColumns; ++col) {
      const TCELULA* cell = sheet.cellAt({col, row});
      if (!cell) continue;
      // Even with three-digit codes a record needs only 75 bytes besides its text.
      out.room(kRecordBound + cell->text.size());
      writeCell(out, col, row, *cell);
    }
  }
  return out.finish();
}

// The result can be ignored because this sink never refuses.
std::string sheetFileText(const Sheet& sheet, const SheetPositions& positions) {
  std::string text;
  writeSheetFile(sheet, positions, [&](std::string_view bytes) {
    text += bytes;
    return true;
  });
  return text;
}

}  // namespace celunova
