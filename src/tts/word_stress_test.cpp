// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/word_stress.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace celunova::tts {
namespace {

// Checks the stress position and the unstressed-word test against tables of sample words. The
// words are converted to cp1252 before the call, so an accented letter is one byte and positions
// count letters: CAFÉ gives 4, the É.
TEST(WordStressTest, StressedLetterFromTheSpelling) {
  struct Case {
    const char* word;
    size_t position;
  } cases[] = {
      {"CAFÉ", 4},     {"CASA", 2},   {"AMOR", 3},   {"PAGUE", 2},  {"LUA", 2},     {"AQUI", 4},
      {"PAPAI", 4},    {"HOMEM", 2},  {"JARDIM", 5}, {"CASAS", 2},  {"FALAM", 2},   {"ÁRVORE", 1},
      {"PÃO", 2},      {"ÓRFÃO", 4},  {"TÁXI", 2},   {"TAXI", 4},   {"URUBU", 5},   {"SAÚDE", 3},
      {"CAIXA", 2},    {"QUEIJO", 3}, {"GUERRA", 3}, {"SANGUE", 2}, {"AGÜENTA", 4}, {"BOMBONS", 5},
      {"CAIU", 3},     {"RAIZ", 3},   {"PARTIR", 5}, {"BRR", 0},    {"", 0},        {"Y", 0},
      {"AMENDOIM", 7}, {"QUIS", 3},   {"ÍNDIO", 1},  {"SAIA", 3},   {"GUIA", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stressPosition(utf8ToCp1252(c.word)), c.position) << c.word;
}

// Length alone does not decide: POR, DAS and NÃO are expected to be unstressed, while QUE and NOS,
// just as short, are not.
TEST(WordStressTest, ShortAndFunctionWordsAreUnstressed) {
  for (const char* word : {"O", "DE", "EM", "POR", "DAS", "DOS", "COM", "NÃO", "SIM"})
    EXPECT_TRUE(isUnstressedWord(utf8ToCp1252(word))) << word;
  for (const char* word : {"QUE", "PARA", "NOS", "SIMPLES", "CASA"})
    EXPECT_FALSE(isUnstressedWord(utf8ToCp1252(word))) << word;
}

}  // namespace
}  // namespace celunova::tts
