// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_code.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sheet/formula_evaluator.h"
#include "sheet/formula_tokens.h"

namespace celunova {

namespace {

// Translates a reading's trace into words and runs the numeric kind. compileTrace() first tries
// compileNumeric(), which follows operand kinds on a model stack to choose a class; if that gives
// up, compileSlow() lists what the formula may read. Word 0 is a placeholder until finish() knows
// the length. runNumeric() replays the ops without checking its stack, so it depends on
// compileNumeric() having proved that operands exist and the depth fits.
constexpr uint32_t kSmallLimit = 1u << 24;

// The argument has 24 bits. The largest cell key, for Z50000, is 50000 * 32 + 26 = 1600026 and
// fits.
uint32_t op(Opcode code, uint32_t argument = 0) {
  return code | (argument << 8);
}

// Copied bit for bit, since a pair of words may start where a double would be misaligned;
// readDouble() is the reverse.
void appendDouble(std::vector<uint32_t>& code, double x) {
  uint32_t words[2];
  std::memcpy(words, &x, sizeof x);
  code.push_back(words[0]);
  code.push_back(words[1]);
}

void appendNumber(std::vector<uint32_t>& code, double x) {
  // 16777215 still fits an argument, 16777216 does not. Negative zero passes the comparisons, so
  // the sign bit is tested as well or its sign would be lost.
  if (x >= 0 && x < kSmallLimit && x == std::floor(x) && !std::signbit(x)) {
    code.push_back(op(kOpSmall, static_cast<uint32_t>(x)));
    return;
  }
  code.push_back(op(kOpNumber));
  appendDouble(code, x);
}

void appendText(std::vector<uint32_t>& code, std::string_view text) {
  code.push_back(static_cast<uint32_t>(text.size()));
  size_t first = code.size();
  // Rounded up to whole words: 5 bytes take 2. The zero fill makes equal texts give equal words,
  // which FormulaCache::store() compares.
  code.resize(first + (text.size() + 3) / 4, 0);
  std::memcpy(code.data() + first, text.data(), text.size());
}

void finish(std::vector<uint32_t>& code, CodeClass kind) {
  // Word 0 is not counted: "=1+2" makes four words, stores 3, and codeLength() returns 4.
  code[0] = kind | (static_cast<uint32_t>(code.size() - 1) << 8);
}

// The two corners were pushed last: they become one block.
void appendBlock(std::vector<uint32_t>& code, int function) {
  // The shift drops the opcode and leaves the cell key. Both kOpRef words must go, because at run
  // time they would demand a number from each corner. For A3..A1 the block is stored as A1, A3.
  uint32_t second = code.back() >> 8;
  code.pop_back();
  uint32_t first = code.back() >> 8;
  code.pop_back();
  const CellArea area = CellArea::between(keyPlace(first), keyPlace(second));
  code.push_back(op(kOpBlock, static_cast<uint32_t>(function)));
  code.push_back(cellKey(area.first.col, area.first.row));
  code.push_back(cellKey(area.last.col, area.last.row));
}

// The cells a failing reading may read: every reference it met.
void compileSlow(const ReaderTrace& trace, std::vector<uint32_t>& code) {
  code.assign(1, kSlow);
  for (const TracedCall& call : trace.calls) {
    if (call.kind == TracedCall::kCellRef) code.push_back(op(kOpRef, cellKey(call.a, call.b)));
    if (call.kind == TracedCall::kFunction && call.b == kArityBlock) appendBlock(code, call.a);
    // Kept so that codeIsVolatile() finds it. The words of a kSlow code are a list of
    // dependencies, not a program, so no operand goes with it.
    if (call.kind == TracedCall::kFunction && call.a == kFnRand)
      code.push_back(op(kOpFunction1, kFnRand));
  }
  finish(code, kSlow);
}

// kCell is apart from kNumber because a cell's content is unknown here: it may serve as a number,
// which kOpRef checks at run time, or stand alone as a reference.
enum class Slot : uint8_t { kNumber, kText, kCell };

// Follows the operand kinds through the calls; false when the reading would
// fail whatever the cells hold (a text used as a number, too many operands).
bool compileNumeric(const ReaderTrace& trace, std::vector<uint32_t>& code) {
  std::vector<Slot> stack;
  code.assign(1, kNumeric);
  auto popNumber = [&stack]() {
    if (stack.empty() || stack.back() == Slot::kText) return false;
    stack.pop_back();
    return true;
  };
  for (const TracedCall& call : trace.calls) {
    // A full stack stops calls that push without popping. Operators and functions with operands
    // pop first, so they may still go ahead.
    if (stack.size() == kStackLimit && call.kind != TracedCall::kOperator &&
        !(call.kind == TracedCall::kFunction && call.b != 0)) {
      return false;
    }
    switch (call.kind) {
      case TracedCall::kNumber:
        appendNumber(code, call.number);
        stack.push_back(Slot::kNumber);
        break;
      case TracedCall::kString:
        // No word is emitted: a text is accepted just when it is the whole formula, and then the
        // code is rebuilt below.
        stack.push_back(Slot::kText);
        break;
      case TracedCall::kCellRef:
        code.push_back(op(kOpRef, cellKey(call.a, call.b)));
        stack.push_back(Slot::kCell);
        break;
      case TracedCall::kOperator:
        if (!popNumber()) return false;
        if (call.a != kMENOSUNARIO && !popNumber()) return false;
        if (call.a == kMENOSUNARIO)
          code.push_back(op(kOpNeg));
        else if (call.a == kMAIS)
          code.push_back(op(kOpAdd));
        else if (call.a == kMENOS)
          code.push_back(op(kOpSub));
        else if (call.a == kVEZES)
          code.push_back(op(kOpMul));
        else
          code.push_back(op(kOpOperator, static_cast<uint32_t>(call.a)));
        stack.push_back(Slot::kNumber);
        break;
      case TracedCall::kFunction:
        // A function without operands counts as text, like @HOJE: fine alone, a failure in
        // arithmetic.
        if (call.b == 0) {
          stack.push_back(Slot::kText);
          break;
        }
        for (int i = 0; i < (call.b == kArityBlock ? 2 : call.b); ++i) {
          if (!popNumber()) return false;
        }
        if (call.b == kArityBlock)
          appendBlock(code, call.a);
        else
          code.push_back(
              op(call.b == 1 ? kOpFunction1 : kOpFunction2, static_cast<uint32_t>(call.a)));
        stack.push_back(Slot::kNumber);
        break;
    }
  }
  if (stack.size() != 1) return false;
  if (stack.back() == Slot::kText) {
    if (trace.calls.size() != 1) return false;
    if (trace.calls[0].kind == TracedCall::kString) {
      code.assign(1, kText);
      appendText(code, trace.strings[0]);
      finish(code, kText);
    } else {
      code.assign(1, kToday);
    }
    return true;
  }
  // A lone reference may show a text, so it cannot be numeric. Its word loses the opcode and keeps
  // the bare key, 66 for B2.
  if (stack.back() == Slot::kCell && trace.calls.size() == 1) {
    code.resize(2);
    code[1] = code[1] >> 8;
    finish(code, kReference);
    return true;
  }
  finish(code, kNumeric);
  return true;
}

double readDouble(const uint32_t* words) {
  double x;
  std::memcpy(&x, words, sizeof x);
  return x;
}

}  // namespace

void compileTrace(const ReaderTrace& trace, bool readOk, std::vector<uint32_t>& code) {
  // compileNumeric() may give up with words already written; compileSlow() starts the vector
  // afresh.
  if (!readOk || !compileNumeric(trace, code)) compileSlow(trace, code);
}

bool codeIsVolatile(const uint32_t* code) {
  const CodeClass kind = codeClass(code);
  if (kind == kToday) return true;
  // The words after the header are text bytes or a bare key in these classes and must not be
  // scanned as ops.
  if (kind != kNumeric && kind != kSlow) return false;
  const uint32_t end = codeLength(code);
  // Stepping by opLength() skips the data words of doubles and blocks, which could otherwise look
  // like a RAND op.
  for (uint32_t i = 1; i < end; i += opLength(code[i])) {
    if (code[i] == op(kOpFunction1, kFnRand)) return true;
  }
  return false;
}

// The view points into the code itself, so it ends when those words move, as when the cache stores
// or packs.
std::string_view codeText(const uint32_t* code) {
  return {reinterpret_cast<const char*>(code + 2), code[1]};
}

// `out` is written on success alone. Pushing ops use `continue`; the others leave their result to
// the shared end of the loop.
bool runNumeric(const uint32_t* code, const Sheet& sheet, FormulaRandom& random,
                std::vector<double>& scratch, double& out) {
  double stack[kStackLimit + 1];
  int sp = 0;
  uint32_t end = codeLength(code);
  for (uint32_t i = 1; i < end; ++i) {
    uint32_t word = code[i];
    uint32_t argument = word >> 8;
    double result = 0;
    switch (word & 0xff) {
      case kOpSmall:
        stack[sp++] = argument;
        continue;
      case kOpNumber:
        stack[sp++] = readDouble(code + i + 1);
        // Steps over the double's two words; the loop's own increment passes the op.
        i += 2;
        continue;
      case kOpRef: {
        CellNumber n = cellNumber(sheet, keyPlace(argument));
        if (!n.ok) return false;
        stack[sp++] = n.value;
        continue;
      }
      case kOpNeg:
        result = -stack[sp - 1];
        break;
      case kOpAdd:
        result = stack[sp - 2] + stack[sp - 1];
        --sp;
        break;
      case kOpSub:
        result = stack[sp - 2] - stack[sp - 1];
        --sp;
        break;
      case kOpMul:
        result = stack[sp - 2] * stack[sp - 1];
        --sp;
        break;
      case kOpOperator:
        if (applyOperatorMath(static_cast<int>(argument), stack[sp - 2], stack[sp - 1], result) !=
            Calc::kOk) {
          return false;
        }
        --sp;
        break;
      case kOpFunction1:
        if (unaryFunction(static_cast<int>(argument), stack[sp - 1], random, result) != Calc::kOk) {
          return false;
        }
        break;
      case kOpFunction2:
        if (binaryFunction(static_cast<int>(argument), stack[sp - 2], stack[sp - 1], result) !=
            Calc::kOk) {
          return false;
        }
        --sp;
        break;
      case kOpBlock: {
        const CellArea area{keyPlace(code[i + 1]), keyPlace(code[i + 2])};
        i += 2;
        if (blockFunction(static_cast<int>(argument), sheet, area, result, scratch) != Calc::kOk) {
          return false;
        }
        stack[sp++] = result;
        continue;
      }
      default:
        return false;
    }
    // Tested after each calculation, so an overflow such as @FAT(170)*@FAT(170) stops here, before
    // a later op can use the infinity.
    if (!std::isfinite(result)) return false;
    // Binary ops have already lowered sp, so this overwrites the left operand: for 2-3 the stack
    // goes from 2, 3 to -1.
    stack[sp - 1] = result;
  }
  out = stack[0];
  return true;
}

}  // namespace celunova
