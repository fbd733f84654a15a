// SPDX-License-Identifier: GPL-3.0-or-later
// A formula as the office suites mean it, as a small tree: what both of our
// translations go through. Our own formulas are turned into this form with
// the office meaning of each function (SOMA becomes SUM); the office text of
// either dialect is read into it and printed from it. Texts are cp1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace celunova {

// The largest office sheet (Excel's and LibreOffice's).
inline constexpr int kMaxOfficeColumn = 16384;
inline constexpr int kMaxOfficeRow = 1048576;

enum class FormulaDialect {
  kOoxml,  // XLSX: SUM(A1:B3), "," between arguments, no leading "="
  kOdf,    // ODS: of:=SUM([.A1:.B3]), ";" between arguments
};

// A cell of an office sheet, 1-based. A whole column has row 0, a whole row
// column 0 (A:C, 1:3).
struct OfficeRef {
  int col = 0;
  int row = 0;
  bool absCol = false;
  bool absRow = false;
  bool operator==(const OfficeRef&) const = default;
};

enum class BinaryOp : uint8_t {
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,
  kConcat,
  kEq,
  kNe,
  kLt,
  kLe,
  kGt,
  kGe
};

struct FormulaNode {
  enum Kind : uint8_t {
    kNumber,
    kString,
    kBool,
    kRef,
    kRange,
    kNegate,
    kPercent,
    kBinary,
    kCall,
  };
  Kind kind = kNumber;
  BinaryOp op = BinaryOp::kAdd;
  double number = 0;  // also the value of a kBool
  std::string text;   // a string's value, a function's upper-case name
  OfficeRef ref;      // kRef, first corner of a kRange
  OfficeRef ref2;     // second corner of a kRange
  int first = 0;      // operands or arguments: tree.links[first .. first + count)
  int count = 0;
};

// Nodes refer to their operands through `links`, so that a whole formula
// lives in two vectors.
struct FormulaTree {
  std::vector<FormulaNode> nodes;
  std::vector<int> links;
  int root = -1;

  const FormulaNode& node(int index) const { return nodes[static_cast<size_t>(index)]; }
  int operand(const FormulaNode& n, int i) const { return links[static_cast<size_t>(n.first + i)]; }
  const FormulaNode& child(const FormulaNode& n, int i) const { return node(operand(n, i)); }

  int add(FormulaNode n) {
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size()) - 1;
  }
  // A node whose operands are `operands`, in order.
  int add(FormulaNode n, std::initializer_list<int> operands) {
    n.first = static_cast<int>(links.size());
    n.count = static_cast<int>(operands.size());
    links.insert(links.end(), operands);
    return add(std::move(n));
  }
  int add(FormulaNode n, const std::vector<int>& operands) {
    n.first = static_cast<int>(links.size());
    n.count = static_cast<int>(operands.size());
    links.insert(links.end(), operands.begin(), operands.end());
    return add(std::move(n));
  }
};

}  // namespace celunova
