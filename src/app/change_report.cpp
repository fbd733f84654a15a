// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/change_report.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "app/messages.h"
#include "app/number_text.h"
#include "app/sheet_view.h"
#include "settings/settings.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// Keeps what the last recalculation changed and puts it into sentences. record replaces the stored
// changes and marks them fresh; speakChanges says them on request as often as asked, while
// entryEnded says them once, and only if automatic speech is on and a recalculation came since
// entryStarting. Both go through changeTexts, which leaves out the entered cell, orders the rest
// and caps the list. An empty text result is said as "vazio".
std::string resultWords(const CellResult& result) {
  if (result.kind == kResultNumber) return decimalCommaText(result.value);
  return result.text.empty() ? "vazio" : result.text;
}

int distance(CellPlace a, CellPlace b) {
  return std::abs(a.col - b.col) + std::abs(a.row - b.row);
}

}  // namespace

std::vector<std::string> changeTexts(std::vector<ValueChange> changes, CellPlace origin,
                                     size_t most) {
  std::erase_if(changes, [&](const ValueChange& c) { return c.place == origin; });
  // Distance is columns plus rows, so from B5 to C10 it is 1 + 5 = 6. Row and then column settle
  // ties, which makes the order independent of how the changes arrived.
  std::stable_sort(changes.begin(), changes.end(), [&](const ValueChange& a, const ValueChange& b) {
    return std::tuple(distance(a.place, origin), a.place.row, a.place.col) <
           std::tuple(distance(b.place, origin), b.place.row, b.place.col);
  });
  std::vector<std::string> texts;
  for (size_t i = 0; i < changes.size() && i < most; ++i) {
    const ValueChange& c = changes[i];
    texts.push_back(Sheet::cellName(c.place) + " passou de " + resultWords(c.before) + " para " +
                    resultWords(c.after));
  }
  if (changes.size() > most) {
    // Seven changes with a limit of 5 leave 2 for the closing text.
    const size_t rest = changes.size() - most;
    // cp1252 \xE9: "células".
    texts.push_back("e mais " + std::to_string(rest) + (rest == 1 ? " c\xE9lula" : " c\xE9lulas"));
  }
  return texts;
}

void ChangeReport::start(Settings& settings) {
  automatic_ = settingIsYes(settings.readSetting("CELUNOVA", "FALARMUDANCAS"));
}

void ChangeReport::record(const std::vector<ValueChange>& changes) {
  changes_ = changes;
  // The cursor may have moved by the time the changes are asked for, so the place is kept with
  // them.
  origin_ = view_.cursor;
  fresh_ = true;
}

void ChangeReport::speakChanges() {
  const std::vector<std::string> texts = changeTexts(changes_, origin_);
  if (texts.empty()) {
    messages_.statusMessage("PLSEMMUD");
    return;
  }
  for (const std::string& text : texts)
    speech_.speakText(text);
}

void ChangeReport::entryEnded() {
  if (!automatic_ || !fresh_) return;
  fresh_ = false;
  // Said only when there is something: silence is the common case.
  if (!changeTexts(changes_, origin_).empty()) speakChanges();
}

}  // namespace celunova
