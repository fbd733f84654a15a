// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers, the time and the date in recorded words. The word files of one
// number are joined into one image, so the number sounds as one recording.
#include <string>

#include "console/console.h"
#include "console/transcript.h"
#include "speech/number_words.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// Speaks figures by joining word recordings and puts fixed recordings between them for times and
// dates. speakNumberWords collects samples in the shared buffer words_, which holds one wave image
// at a time; speakTimeOf and speakDateOf call it for each figure in spoken order. speakTime and
// speakDate read the console's clock once, so the parts of one announcement belong to the same
// moment.
constexpr size_t kCollectBytes = 30000;

}  // namespace

void Speech::speakNumberWords(std::string_view words, int feminine) {
  transcript_.line("number", words);
  // Room for the header stays at the front of the buffer; flush fills it in once the sample count
  // is known.
  words_.assign(kWaveHeaderSize, 0);
  const auto flush = [this] {
    const size_t collected = words_.size() - kWaveHeaderSize;
    if (collected == 0) return;
    // One header covers all the joined samples, so the word files must hold 11025 Hz, one channel,
    // 8 bits.
    makeWaveHeader(words_, static_cast<uint32_t>(collected), 11025, 1, 8);
    playWaveImageAndWait(words_);
    words_.resize(kWaveHeaderSize);
  };
  size_t start = words.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    const bool lastWord = words.find_first_not_of(' ', end) == std::string_view::npos;
    // Just the last word of the number can take the feminine form; the words before it are looked
    // up with 0.
    const std::string name = wordFileName(words.substr(start, end - start), feminine && lastWord);
    const std::vector<uint8_t>* file = player_.recording(lettersFolder_ + name + ".wav");
    if (file && file->size() > kWaveHeaderSize) {
      const size_t count = file->size() - kWaveHeaderSize;
      // With 28000 bytes collected, a word of 3000 would make 31000, so the 28000 are played first
      // and the word starts a new image. A single word above the limit is still added whole.
      if (words_.size() - kWaveHeaderSize + count > kCollectBytes) flush();
      words_.insert(words_.end(), file->begin() + kWaveHeaderSize, file->end());
    }
    start = words.find_first_not_of(' ', end);
  }
  flush();
}

// For 1:30 this gives the hour, "_EHORA" and the minutes; with speakAll_ set it gives the hour,
// "_hora", the minutes and "_minutos". A full hour stops after "_hora" or "_horas".
void Speech::speakTimeOf(int hour, int minute) {
  speakNumberWords(numberToWords(hour), 1);
  if (!speakAll_ && minute != 0) {
    playRecorded("_EHORA");
  } else {
    playRecorded(hour < 2 ? "_hora" : "_horas");
  }
  if (minute == 0) return;
  speakNumberWords(numberToWords(minute), 0);
  if (speakAll_) playRecorded(minute < 2 ? "_minuto" : "_minutos");
}

void Speech::speakDateOf(int day, int month, int year) {
  playRecorded(std::string("_") + kWeekdayNames[dayOfWeek(day, month, year)]);
  if (day == 1) {
    playRecorded("_primeir");
  } else {
    speakNumberWords(numberToWords(day), 0);
  }
  playRecorded("_de");
  // Keeps the table index in 0..11; for another month the name is left out and the rest of the
  // date is still spoken.
  if (month >= 1 && month <= 12) {
    playRecorded("_" + std::string(kMonthNames[month - 1]).substr(0, 7));
  }
  playRecorded("_de");
  speakNumberWords(numberToWords(year), 0);
}

void Speech::speakTime() {
  const DateTime now = console_.now();
  speakTimeOf(now.hour, now.minute);
}

void Speech::speakDate() {
  const DateTime now = console_.now();
  speakDateOf(now.day, now.month, now.year);
}

}  // namespace celunova
