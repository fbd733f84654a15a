// SPDX-License-Identifier: MIT
#include "files/sheet_file_writer.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace celunova {
namespace {

constexpr std::string_view kEol = "\r\n";

void appendInt(std::string& out, long long value) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kEol;
}

void appendInts(std::string& out, std::initializer_list<long long> values) {
  bool first = true;
  for (long long v : values) {
    if (!first) out += ' ';
    appendInt(out, v);
    first = false;
  }
  out += kEol;
}

void appendValueField(std::string& out, double value) {
  out += std::signbit(value) ? '-' : ' ';
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    out += std::isnan(magnitude) ? "Nan" : "Inf";
    return;
  }
  char buf[40];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14).ptr;
  const std::string_view digits(buf, static_cast<size_t>(end - buf));
  const size_t e = digits.find('e');
  out += digits.substr(0, e);
  out += 'E';
  out += digits[e + 1];
  const std::string_view exponent = digits.substr(e + 2);
  out.append(4 - exponent.size(), '0');
  out += exponent;
}

void appendTaggedInt(std::string& out, char tag, int value) {
  out += tag;
  appendInt(out, value);
  out += kEol;
}

void appendCell(std::string& out, int col, int row, const TCELULA& cell) {
  appendLine(out, "*");
  appendInts(out, {col, row});
  if (!cell.text.empty()) {
    out += 'C';
    appendLine(out, cell.text);
  }
  if (cell.kind != 0) appendTaggedInt(out, 'T', cell.kind);
  if (cell.format != 0) appendTaggedInt(out, 'F', cell.format);
  appendTaggedInt(out, 'D', cell.decimals);
  if (cell.justify != 0) appendTaggedInt(out, 'I', cell.justify);
  if (cell.value != 0) {
    out += 'V';
    appendValueField(out, cell.value);
    out += kEol;
  }
  if (cell.resultKind != 0) appendTaggedInt(out, 'R', cell.resultKind);
  appendLine(out, "@");
}

void appendSettings(std::string& out, const Sheet& sheet) {
  appendLine(out, "*NOMEPLAN");
  appendLine(out, sheet.sheetName);
  appendLine(out, "*POSICAO");
  appendInts(out, {sheet.curCol, sheet.curRow});
  appendLine(out, "*TELA");
  appendInts(out, {sheet.leftCol, sheet.topRow, sheet.lastVisibleCol});
  appendLine(out, "*BLOCO");
  appendInts(out,
             {sheet.block.startCol, sheet.block.startRow, sheet.block.endCol, sheet.block.endRow});
  appendLine(out, "*RECALC");
  appendInts(out, {sheet.recalcMode});
  appendLine(out, "*COLUNAS");
  appendInts(out, {kSheetColumns});
  for (int col = 1; col <= kSheetColumns; ++col)
    appendInts(out, {sheet.colWidth[col]});
}

}  // namespace

std::string valueField(double value) {
  std::string out;
  appendValueField(out, value);
  return out;
}

std::string sheetFileText(const Sheet& sheet) {
  std::string out;
  appendSettings(out, sheet);
  for (int row = 1; row <= kSheetRows; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = 1; col <= kSheetColumns; ++col) {
      if (const TCELULA* cell = sheet.cellAt(col, row)) appendCell(out, col, row, *cell);
    }
  }
  return out;
}

}  // namespace celunova
