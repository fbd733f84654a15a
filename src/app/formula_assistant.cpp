// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formula_assistant.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/block_checks.h"
#include "app/cell_speech.h"
#include "app/messages.h"
#include "app/sheet_view.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "text/char_classes.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Turns a chosen letter into formula text and enters it in the cursor cell. The menu's choice is
// checked against these letters, then formulaFor builds the text from the marked block or from one
// or two typed answers. An empty result anywhere along that path leaves the cell untouched. A new
// calculation needs its letter here, a list entry in the menu, and a table row or a branch in
// formulaFor.
constexpr std::string_view kFormulaLetters = "RIFATPE\\><MSND";

const MenuSpec kFormulaMenu{
    "PLINFSET",
    32,
    18,
    5,
    {"PLFMAT01", "PLFMAT10", "PLFMAT11", "PLFMAT02", "PLFMAT12", "PLFMAT14", "PLFMAT13", "PLFMAT03",
     "PLFMAT06", "PLFMAT07", "PLFMAT04", "PLFMAT05", "PLFMAT09", "PLFMAT08"},
    kFormulaLetters,
    key::kEsc};

// One-argument calculations: the function and its question.
struct SingleQuestion {
  uint8_t letter;
  const char* function;
  const char* prompt;
};
// These letters must stay apart from R, P and E, which formulaFor handles in branches of their
// own, or one choice would ask twice.
constexpr SingleQuestion kSingleQuestions[] = {
    {'I', "TRUNC", "PLDIVID"}, {'F', "FRAC", "PLDIVID"}, {'A', "ARRED", "PLARRED"},
    {'T', "FAT", "PLFAT"},     {'\\', "RAIZ", "PLRAIZ"},
};

// Block calculations: the function over the marked block.
struct BlockFunction {
  uint8_t letter;
  const char* function;
};
constexpr BlockFunction kBlockFunctions[] = {
    {'>', "MAX"}, {'<', "MIN"}, {'M', "MEDIA"}, {'S', "SOMA"}, {'N', "CONTA"},
};

}  // namespace

std::optional<std::string> percentageFormula(const std::string& value, const std::string& percent) {
  // The answer is read as an integer the way a lenient reader does: leading digits only.
  const long p = std::strtol(percent.c_str(), nullptr, 10);
  // Only the leading whole number counts for the limit: "12,5" reads as 12, and text without
  // leading digits reads as 0.
  if (p >= 1000) return {};
  const bool digitsOnly = std::all_of(percent.begin(), percent.end(), isDigit);
  // The percentage becomes a decimal by writing digits rather than by calculating: 200 and 5 give
  // "=(200*0.05)".
  if (digitsOnly && p >= 1 && p <= 9) return "=(" + value + "*0.0" + percent + ")";
  // Two digits follow the point directly: 200 and 15 give "=(200*0.15)".
  if (digitsOnly && p >= 10 && p <= 99) return "=(" + value + "*0." + percent + ")";
  // Any other answer goes in whole, in a form that still reads: a decimal
  // comma is the formula's point, and a minus sign may not follow "*".
  std::string factor = percent;
  // 200 and "12,5" give "=(200*12.5)/100"; a percentage of "-5" gives "=(200*(-5))/100".
  std::replace(factor.begin(), factor.end(), ',', '.');
  if (factor.starts_with('-')) factor = "(" + factor + ")";
  return "=(" + value + "*" + factor + ")/100";
}

std::string FormulaAssistant::ask(std::string_view promptKey) {
  p_.messages.promptMessage(promptKey);
  // Starts empty, because formulaFor takes an empty answer as giving up.
  std::string answer;
  p_.editor.readLine(answer);
  return answer;
}

bool FormulaAssistant::blockCorners(std::string& first, std::string& last) {
  // Without a valid block both strings stay as they were, so callers must check the result before
  // using them.
  if (!blockIsValid(p_.view, p_.messages)) {
    p_.messages.statusMessage("PLPFBLK");
    return false;
  }
  first = Sheet::cellName(p_.view.block.first);
  last = Sheet::cellName(p_.view.block.last);
  return true;
}

std::optional<std::string> FormulaAssistant::formulaFor(uint8_t letter) {
  // Block calculations ask nothing: S with A1 to C12 marked gives "=@SOMA(A1..C12)".
  for (const BlockFunction& f : kBlockFunctions) {
    if (f.letter != letter) continue;
    std::string first, last;
    if (!blockCorners(first, last)) return {};
    return "=@" + std::string(f.function) + "(" + first + ".." + last + ")";
  }
  // Has to return before the check for empty answers, since it asks no question and would be taken
  // for giving up.
  if (letter == 'D') return "=@HOJE";
  std::string a, b;
  for (const SingleQuestion& q : kSingleQuestions) {
    if (q.letter == letter) a = ask(q.prompt);
  }
  if (letter == 'R') {
    a = ask("PLINFDID");
    b = ask("PLINFDIS");
  } else if (letter == 'P') {
    a = ask("PLFAT");
    b = ask("PLPERC");
  } else if (letter == 'E') {
    a = ask("PLINFBAS");
    b = ask("PLINFEXP");
  }
  const bool twoQuestions = letter == 'R' || letter == 'P' || letter == 'E';
  // The second answer counts only for the letters that ask for it. A letter that matches nothing
  // asks no question, so it also ends here with an empty first answer.
  if (a.empty() || (twoQuestions && b.empty())) {
    p_.messages.statusMessage("PLDESIST");
    return {};
  }
  switch (letter) {
    case 'R':
      return "=@RESTO(" + a + "," + b + ")";
    case 'E':
      return "=@ELEV(" + a + "," + b + ")";
    case 'P':
      // This can still come back empty, for a percentage of 1000 or more, and then no formula is
      // entered.
      return percentageFormula(a, b);
    default:
      break;
  }
  for (const SingleQuestion& q : kSingleQuestions) {
    // T answered with 5 gives "=@FAT(5)".
    if (q.letter == letter) return "=@" + std::string(q.function) + "(" + a + ")";
  }
  return {};
}

void FormulaAssistant::buildFormula(uint8_t letter) {
  p_.messages.promptMessage();
  const std::optional<std::string> text = formulaFor(letter);
  if (!text) return;
  p_.engine.enterCellText(p_.view.cursor, *text, EntryRecalc::kAlways);
  p_.cells.speakCell(p_.view.cursor);
}

void FormulaAssistant::formulaAssistant() {
  const uint8_t choice = choice_.readChoice(kFormulaMenu);
  // An extended key is ruled out before the search, so its code is never looked up among the
  // letters.
  if (choice != key::kExtended &&
      kFormulaLetters.find(static_cast<char>(choice)) != std::string_view::npos) {
    buildFormula(choice);
  } else if (choice == key::kEsc) {
    p_.messages.statusMessage("PLDESIST");
  } else {
    p_.messages.statusMessage("PLOPINV");
  }
  // Spoken after every outcome, whether a formula was entered, the user gave up or the choice was
  // invalid.
  p_.messages.sayMessage("PLEDITAN");
}

}  // namespace celunova
