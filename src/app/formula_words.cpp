// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formula_words.h"

#include <optional>
#include <string_view>

#include "app/number_text.h"
#include "sheet/formula_tokens.h"
#include "sheet/sheet.h"

namespace celunova {
namespace {

// How tightly a piece binds, as the reader groups: comparison, then + and -,
// then * and /; operands and function results bind tightest.
enum Level : int { kComparisonLevel = 1, kAdditiveLevel = 2, kTermLevel = 3, kOperandLevel = 9 };

// One piece of the formula already put into words, as it sits on Builder's stack. Operators and
// functions take pieces off and merge them into a larger one, using level to decide on parentheses
// and closed to decide where a pause falls.
struct Spoken {
  std::vector<std::string> phrases;  // never empty
  int level = kOperandLevel;
  bool closed = false;  // ends with a function's argument: what follows starts a phrase
};

// The level serves twice: it decides which operands get spoken parentheses, and it becomes the
// level of the joined result.
struct OperatorWords {
  int code;
  const char* words;
  int level;
};

// cp1252: \xE1 á, \xE2 â, \xE9 é, \xEA ê, \xED í, \xF3 ó, \xFA ú, \xE3 ã.
constexpr OperatorWords kOperators[] = {
    {kMAIS, "mais", kAdditiveLevel},         {kMENOS, "menos", kAdditiveLevel},
    {kVEZES, "vezes", kTermLevel},           {kDIVID, "dividido por", kTermLevel},
    {kIGUAL, "igual a", kComparisonLevel},   {kDIFER, "diferente de", kComparisonLevel},
    {kMAIOR, "maior que", kComparisonLevel}, {kMAIORIG, "maior ou igual a", kComparisonLevel},
    {kMENOR, "menor que", kComparisonLevel}, {kMENORIG, "menor ou igual a", kComparisonLevel},
};

struct FunctionWords {
  int code;
  const char* words;
};

// One-argument and block functions: the words before " de " and the argument.
constexpr FunctionWords kFunctions[] = {
    {kFnAbs, "valor absoluto"},
    {kFnExp, "exponencial"},
    {kFnFrac, "parte fracion\xE1ria"},
    {kFnFat, "fatorial"},
    {kFnLn, "logaritmo natural"},
    {kFnLog, "logaritmo"},
    {kFnRand, "n\xFAmero aleat\xF3rio abaixo"},
    {kFnTrunc, "parte inteira"},
    {kFnArred, "arredondamento"},
    {kFnSinal, "sinal"},
    {kFnRaiz, "raiz quadrada"},
    {kFnArccos, "arco cosseno"},
    {kFnArcsen, "arco seno"},
    {kFnArctan, "arco tangente"},
    {kFnCos, "cosseno"},
    {kFnSen, "seno"},
    {kFnTan, "tangente"},
    {kFnMedia,
     "m\xE9"
     "dia"},
    {kFnConta, "contagem"},
    {kFnDesvio, "desvio padr\xE3o"},
    {kFnSoma, "soma"},
    {kFnVar, "vari\xE2ncia"},
    {kFnMax, "m\xE1ximo"},
    {kFnMin, "m\xEDnimo"},
};

// Null for a code outside the table; binary then fails, and the whole formula gets no words.
const OperatorWords* findOperator(int code) {
  for (const OperatorWords& op : kOperators) {
    if (op.code == code) return &op;
  }
  return nullptr;
}

// Null for kFnElev, kFnResto and kFnHoje too: they are worded in twoArguments and function, not
// from the table.
const char* functionWords(int code) {
  for (const FunctionWords& f : kFunctions) {
    if (f.code == code) return f.words;
  }
  return nullptr;
}

Spoken operand(std::string words) {
  return {{std::move(words)}, kOperandLevel, false};
}

// a, then `words`, then b, continuing a's last phrase unless a ended closed.
Spoken joined(Spoken a, std::string_view words, const Spoken& b, int level) {
  // In @RAIZ(A1)+1 the left side is closed, so "mais 1" opens a second phrase; in A1+1 it is
  // appended to "A1".
  if (a.closed) {
    a.phrases.emplace_back(words);
  } else {
    a.phrases.back().append(" ").append(words);
  }
  // The operator always shares a phrase with the start of b, so no phrase ends on a bare operator.
  // Further phrases of b stay separate.
  a.phrases.back().append(" ").append(b.phrases.front());
  a.phrases.insert(a.phrases.end(), b.phrases.begin() + 1, b.phrases.end());
  a.level = level;
  // The result ends the way b ended: 2*@ABS(B3) is closed after "B3", so a following +1 becomes
  // its own phrase.
  a.closed = b.closed;
  return a;
}

// The spoken closing parenthesis already marks the end, so the result is open again and what
// follows continues the phrase. Operand level keeps it from being grouped twice.
Spoken grouped(Spoken s) {
  s.phrases.front().insert(0, "abre par\xEAnteses ");
  s.phrases.back().append(" fecha par\xEAnteses");
  s.level = kOperandLevel;
  s.closed = false;
  return s;
}

// A piece whose level equals the limit stays bare; a caller that wants equal levels grouped passes
// a limit one higher.
Spoken groupedBelow(Spoken s, int level) {
  return s.level < level ? grouped(std::move(s)) : s;
}

// Level and closed are carried over unchanged, so a caller whose prefix changes the binding must
// set the level itself.
Spoken prefixed(std::string_view words, Spoken s) {
  s.phrases.front().insert(0, std::string(words) + " ");
  return s;
}

// The argument is never put in parentheses, whatever its level, because the pause after it shows
// where it ends: @RAIZ(A1+1) is one phrase.
Spoken closedFunction(std::string_view words, const Spoken& argument) {
  Spoken s = prefixed(std::string(words) + " de", argument);
  s.level = kOperandLevel;
  s.closed = true;
  return s;
}

std::string stringWords(const std::string& s) {
  return s.empty() ? "texto vazio" : "\"" + s + "\"";
}

// Replays the trace on a stack: operands push a piece, operators and functions replace their
// arguments with one merged piece. For A1-B1 the stack holds "A1" and "B1" until the minus turns
// them into "A1 menos B1". The trace is held by reference and must outlive the builder.
class Builder {
 public:
  explicit Builder(const ReaderTrace& trace) : trace_(trace) {}

  // A step that fails gives up the whole formula rather than speak part of it. The stack is not
  // cleared afterwards, so a builder serves for one call.
  std::optional<Spoken> build() {
    for (const TracedCall& call : trace_.calls) {
      if (!take(call)) return std::nullopt;
    }
    // A complete formula leaves exactly one piece; none or several means the calls did not combine
    // into a single expression.
    if (stack_.size() != 1) return std::nullopt;
    return stack_.front();
  }

 private:
  bool take(const TracedCall& call) {
    switch (call.kind) {
      case TracedCall::kNumber:
        stack_.push_back(operand(decimalCommaText(call.number)));
        return true;
      case TracedCall::kString:
        // Here call.a is an index into trace_.strings; the sign is tested first because the cast
        // would turn a negative into a huge number.
        if (call.a < 0 || static_cast<size_t>(call.a) >= trace_.strings.size()) return false;
        stack_.push_back(operand(stringWords(trace_.strings[static_cast<size_t>(call.a)])));
        return true;
      case TracedCall::kCellRef:
        // The name is rebuilt from column and row, so a3 is said as A3 and B$2 as B2.
        stack_.push_back(operand(Sheet::cellName({call.a, call.b})));
        return true;
      case TracedCall::kOperator:
        return call.a == kMENOSUNARIO ? negate() : binary(call.a);
      case TracedCall::kFunction:
        return function(call.a, call.b);
    }
    return false;
  }

  // Copies the top pieces in stack order, so out[0] is the leftmost argument. When too few are
  // there, it returns false and leaves the stack as it was.
  bool pop(size_t count, std::vector<Spoken>& out) {
    if (stack_.size() < count) return false;
    out.assign(stack_.end() - static_cast<std::ptrdiff_t>(count), stack_.end());
    stack_.resize(stack_.size() - count);
    return true;
  }

  bool negate() {
    std::vector<Spoken> args;
    if (!pop(1, args)) return false;
    // A leading minus takes a whole term: -2*3 is minus (2*3).
    Spoken s = prefixed("menos", groupedBelow(args[0], kTermLevel));
    // With the additive level, (-A1)*2 gets its parentheses: 2 is below the 3 of "vezes", so the
    // minus is grouped first.
    s.level = kAdditiveLevel;
    stack_.push_back(std::move(s));
    return true;
  }

  bool binary(int code) {
    const OperatorWords* op = findOperator(code);
    std::vector<Spoken> args;
    if (!op || !pop(2, args)) return false;
    // The reader groups each level to the left, so only a right operand of
    // the same level needs its parentheses said.
    const Spoken left = groupedBelow(args[0], op->level);
    // For A1-(B1-C1) the right side has level 2 against a limit of 3 and is grouped; in A1-B1-C1
    // the left side has 2 against 2 and stays bare.
    const Spoken right = groupedBelow(args[1], op->level + 1);
    stack_.push_back(joined(left, op->words, right, op->level));
    return true;
  }

  bool function(int code, int arity) {
    std::vector<Spoken> args;
    if (arity == 0) {
      if (code != kFnHoje) return false;
      stack_.push_back(operand("data de hoje"));
      return true;
    }
    // kArityBlock marks a block argument and is no count to pop, so it has to be handled before
    // pop is given the arity.
    if (arity == kArityBlock) return blockFunction(code);
    if (!pop(static_cast<size_t>(arity), args)) return false;
    if (arity == 2) return twoArguments(code, args[0], args[1]);
    const char* words = functionWords(code);
    // Beyond the cases above, only one-argument functions have a wording; other arities fail even
    // when the code is in the table.
    if (!words || arity != 1) return false;
    stack_.push_back(closedFunction(words, args[0]));
    return true;
  }

  // The block arrives as its two corner references, so two pieces are popped and joined by "até"
  // as the function's single argument.
  bool blockFunction(int code) {
    const char* words = functionWords(code);
    if (!words) return false;
    std::vector<Spoken> corners;
    if (!pop(2, corners)) return false;
    stack_.push_back(
        closedFunction(words, joined(corners[0], "at\xE9", corners[1], kOperandLevel)));
    return true;
  }

  bool twoArguments(int code, const Spoken& a, const Spoken& b) {
    // Any operator inside an argument gets parentheses, since no pause separates the two:
    // @ELEV(2,A1+1) says them around "A1 mais 1".
    const Spoken first = groupedBelow(a, kOperandLevel);
    const Spoken second = groupedBelow(b, kOperandLevel);
    Spoken s;
    if (code == kFnElev) {
      s = joined(first, "elevado a", second, kOperandLevel);
    } else if (code == kFnResto) {
      s = joined(prefixed("resto de", first), "dividido por", second, kOperandLevel);
    } else {
      return false;
    }
    // joined copied the state of the second argument, which is open for a plain number; closing
    // here gives @RESTO(A1,3)+1 its pause before "mais 1".
    s.closed = true;
    stack_.push_back(std::move(s));
    return true;
  }

  const ReaderTrace& trace_;
  std::vector<Spoken> stack_;
};

}  // namespace

// A formula the engine cannot trace and a trace that Builder cannot word both give an empty list,
// so callers have one failure to test.
std::vector<std::string> formulaPhrases(SheetEngine& engine, std::string_view formula) {
  ReaderTrace trace;
  if (!engine.traceFormula(formula, trace)) return {};
  std::optional<Spoken> spoken = Builder(trace).build();
  if (!spoken) return {};
  return spoken->phrases;
}

}  // namespace celunova
