// SPDX-License-Identifier: GPL-3.0-or-later
// Where the recordings of the built-in voice meet: twenty ordinary sentences,
// spoken word by word, measured at every join inside a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <tuple>

#include "diphone/diphone_database.h"
#include "diphone/diphone_fixture.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

constexpr const char* kVoiceFolder = CELUNOVA_BINARY_DIR "/share/celunova/difones";

constexpr const char* kSentences[] = {
    "A planilha calcula os valores das células automaticamente.",
    "Bom dia, o cão comeu a maçã da vizinha.",
    "Quando chove muito, eu fico em casa lendo um livro.",
    "Digite o número e pressione a tecla de confirmação.",
    "Não foi possível abrir o arquivo que você escolheu.",
    "Hoje é dia de pagar as contas do mês.",
    "O maior valor da coluna está na linha doze.",
    "Meu pai saiu cedo para o trabalho.",
    "A festa começa às oito horas da noite.",
    "Ela pode sair agora se quiser.",
    "Os ovos estão na geladeira perto do leite.",
    "Você quer salvar as alterações antes de sair?",
    "O sangue bom não mente, disse o velho.",
    "Essa janela mostra o conteúdo da célula.",
    "Amanhã vamos viajar para o interior de Minas.",
    "A soma dos gastos ficou maior que a receita.",
    "Ninguém sabe onde ela guardou as chaves.",
    "Pressione a seta para baixo e ouça o valor.",
    "Ao lado da porta há uma cadeira azul.",
    "Isso é muito importante para o nosso projeto.",
};

// One word spoken alone: its samples, centred on 0, and where one recording
// meets the next.
struct SpokenWord {
  std::vector<int> samples;
  std::vector<size_t> joins;
};

SpokenWord speakWord(std::string_view word) {
  testing::RecordingOutput output;
  DiphoneSynth synth(output);
  EXPECT_EQ(synth.openFolders(kVoiceFolder, kVoiceFolder), 0);
  testing::RecordingLookups lookups;
  synth.setLookupObserver(&lookups);
  synth.diphoneSpeak(synth.textToDiphonePhonetics(word));
  SpokenWord spoken;
  size_t at = 0;
  for (const auto& l : lookups.seen) {
    if (l.result != DiphoneLookup::kFound || l.bytes == 0) continue;
    if (at > 0) spoken.joins.push_back(at);
    at += l.bytes;
  }
  for (const uint8_t s : output.samples())
    spoken.samples.push_back(s - 128);
  return spoken;
}

std::vector<std::string> wordsOf(const char* sentence) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : utf8ToCp1252(sentence) + " ") {
    if (c == ' ' || c == ',' || c == '.' || c == '?') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

double rms(const std::vector<int>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i)
    sum += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The voice's pitch period in samples (its pitch is flat): the best lag of
// the normalised autocorrelation of a long vowel, from 55 to 200 Hz.
size_t voicePeriod() {
  DiphoneDatabase database;
  EXPECT_TRUE(database.open(std::string(kVoiceFolder) + "/DIFONES2.IND",
                            std::string(kVoiceFolder) + "/DIFONES2.DIF"));
  const auto vowel = database.find("$A");
  if (!vowel) return 0;
  std::vector<int> x;
  for (const uint8_t s : *vowel)
    x.push_back(s - 128);
  size_t best = 0;
  double bestR = 0;
  for (size_t lag = kDiphoneRate / 200; lag <= kDiphoneRate / 55 && 2 * lag < x.size(); ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i + lag < x.size(); ++i) {
      xy += static_cast<double>(x[i]) * x[i + lag];
      xx += static_cast<double>(x[i]) * x[i];
      yy += static_cast<double>(x[i + lag]) * x[i + lag];
    }
    const double r = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
    if (r > bestR) std::tie(best, bestR) = std::make_tuple(lag, r);
  }
  return bestR > 0.5 ? best : 0;
}

// Voiced sound: audible, and crossing zero no more often than a vowel or a
// nasal does (a hiss crosses at nearly every other sample).
bool voiced(const std::vector<int>& x, size_t from, size_t to) {
  constexpr double kAudible = 4.0;  // of 127
  constexpr double kMostCrossings = 0.25;
  size_t crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    crossings += (x[i - 1] < 0) != (x[i] < 0);
  return rms(x, from, to) >= kAudible &&
         static_cast<double>(crossings) <= kMostCrossings * static_cast<double>(to - from);
}

// A join inside a voiced stretch (10 ms of voiced sound on each side) and its
// dip: the loudness of a quarter period on each side of the join against the
// same stretch one period earlier and one period later (their mean), at the
// same point of the glottal cycle. Loudness below the 8-bit
// samples' own grain counts as that grain. A fade or a gap shows as a dip
// towards 0; recordings that meet at matching points keep it near 1.
struct JoinDip {
  bool voiced = false;
  double dip = 1.0;
};

JoinDip measureJoin(const std::vector<int>& x, size_t j, size_t period) {
  constexpr size_t kSide = kDiphoneRate / 100;
  constexpr double kGrain = 2.0;
  const size_t quarter = period / 4;
  const size_t reach = std::max(kSide, period + quarter);
  if (j < reach || j + reach > x.size() || !voiced(x, j - kSide, j) || !voiced(x, j, j + kSide))
    return {};
  const auto around = [&](size_t c) { return std::max(kGrain, rms(x, c - quarter, c + quarter)); };
  return {true, 2 * around(j) / (around(j - period) + around(j + period))};
}

// The step across the join against the largest step of the recordings around it.
bool clicks(const std::vector<int>& x, size_t j) {
  int own = 0;
  for (size_t i = j > 40 ? j - 40 : 1; i < std::min(x.size(), j + 40); ++i) {
    if (i != j) own = std::max(own, std::abs(x[i] - x[i - 1]));
  }
  return std::abs(x[j] - x[j - 1]) > std::max(own, 2);
}

// The longest stretch of silence strictly inside the word, in milliseconds.
size_t longestGapMs(const std::vector<int>& x) {
  size_t first = 0, last = x.size();
  while (first < last && std::abs(x[first]) <= 2)
    ++first;
  while (last > first && std::abs(x[last - 1]) <= 2)
    --last;
  size_t run = 0, longest = 0;
  for (size_t i = first; i < last; ++i) {
    run = std::abs(x[i]) <= 2 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest * 1000 / kDiphoneRate;
}

TEST(BuiltVoiceJoinsTest, UnitsJoinWithoutHolesClicksOrGaps) {
  constexpr double kMinDip = 0.5;
  constexpr size_t kMaxGapMs = 60;
  const size_t period = voicePeriod();
  ASSERT_GT(period, 0u) << "no steady vowel $A in the database";
  size_t joins = 0, voicedJoins = 0, holes = 0;
  double worst = 1.0;
  for (const char* sentence : kSentences) {
    for (const std::string& word : wordsOf(sentence)) {
      const SpokenWord spoken = speakWord(word);
      const auto& x = spoken.samples;
      for (const size_t j : spoken.joins) {
        ASSERT_LT(j, x.size());
        ++joins;
        EXPECT_FALSE(clicks(x, j)) << cp1252ToUtf8(word) << " at " << j;
        const JoinDip dip = measureJoin(x, j, period);
        if (!dip.voiced) continue;
        ++voicedJoins;
        worst = std::min(worst, dip.dip);
        if (dip.dip < kMinDip) {
          ++holes;
          ADD_FAILURE() << cp1252ToUtf8(word) << ": the join at " << j << " dips to " << dip.dip;
        }
      }
      EXPECT_LE(longestGapMs(x), kMaxGapMs) << cp1252ToUtf8(word);
    }
  }
  std::printf(
      "joins: %zu, inside a voiced stretch %zu, dipping below %.0f %%: %zu (deepest %.2f)\n", joins,
      voicedJoins, 100 * kMinDip, holes, worst);
  // Most joins of ordinary speech are between voiced sounds; a measure that
  // finds few has lost its way.
  EXPECT_GT(voicedJoins, joins / 3);
}

// Renders the sentences into the build tree, for a look at their spectrograms:
//   sox diphone_sentences.wav -n spectrogram -o diphone_sentences.png
TEST(BuiltVoiceJoinsTest, WritesTheSentencesAsAWaveFile) {
  testing::RecordingOutput output;
  DiphoneSynth synth(output);
  ASSERT_EQ(synth.openFolders(kVoiceFolder, kVoiceFolder), 0);
  for (const char* sentence : kSentences)
    synth.diphoneSpeak(synth.textToDiphonePhonetics(utf8ToCp1252(sentence)));
  const std::vector<uint8_t> samples = output.samples();
  ASSERT_GT(samples.size(), kDiphoneRate * 20u);
  std::vector<uint8_t> file(kDiphoneHeaderSize);
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(file.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(samples.size()));
  file.insert(file.end(), samples.begin(), samples.end());
  const std::string path = CELUNOVA_BINARY_DIR "/diphone_sentences.wav";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  EXPECT_EQ(readWaveSamples(path, file.size()), samples);
}

}  // namespace
}  // namespace celunova
