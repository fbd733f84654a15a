// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/text_normalizer.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"
#include "tts/language_file.h"

namespace celunova::tts {
namespace {

// Checks the normaliser and the abbreviation table through their public calls, with the table
// parsed from text written in the tests. Inputs and expected results are UTF-8 literals, while the
// code under test works in cp1252, so the first test converts on the way in and on the way out.
// The table tests show which entry wins, how many fit and how long an expansion may be, and the
// last one covers a file that cannot be opened.
Abbreviations testAbbreviations() {
  Abbreviations table;
  // The line starting with ";" holds an "=" too, so the table must tell a comment from an entry by
  // its first character.
  table.parse(splitLanguageText("SR = senhor\nDRA=doutora\netc = et cétera\nKM=quilômetros\n"
                                "; not=an entry\n")
                  .lines);
  return table;
}

// Results as «…» in the comments so that the blanks show.
TEST(TextNormalizerTest, ReadsTextAsABrazilianDoes) {
  // Each row is normalised on its own, so blanks at either end of a result belong to the
  // expectation: "12" must give " doze ", not "doze".
  struct Case {
    const char* text;
    const char* normalized;
  } cases[] = {
      {"", ""},
      {"12", " doze "},
      {"007", " zero zero sete "},
      {"00", " zero zero "},
      {"0", "zéro"},  // a lone character is named
      {"7", "séte"},
      {"ç", "Cê cedilha"},
      {"à", "A grave"},
      {"€", ""},
      {"\t", ""},
      {"1.000", " mil  "},
      {"1.000.000", " um milhão  "},
      {"1.5", " um ponto cinco "},
      {"3,05", " três vírgula zero cinco "},
      {"1.234,56", " mil duzentos e trinta e quatro vírgula cinqüenta e seis "},
      {"-7", "menos  sete "},
      {"-3,5", "menos  três vírgula cinco "},
      {"5 - 3", " cinco  ,  três "},
      {"021-555", "  zero dois um traço cinco cinco cinco "},
      {"2024-05-01", "  dois zero dois quatro traço zero cinco traço zero um "},
      {"1º", " primeiro "},
      {"2ª", " segunda "},
      {"3os.", " terceiros "},
      {"4as.", " quartas "},
      {"5o. lugar", " quinto  lugar"},
      {"22ª", " vigésima segunda "},
      {"1999º", " milésimo nongentésimo nonagésimo nono "},
      {"2000º", " dois mil  "},
      {"1200", " mil e duzentos "},
      {"1234", " mil duzentos e trinta e quatro "},
      {"1520", " mil quinhentos e vinte "},
      {"2000000", " dois milhões  "},
      {"1000100", " um milhão e cem "},
      {"1234567890123456",
       " cento e vinte e três trilhões quatrocentos e cinqüenta e seis bilhões setecentos e "
       "oitenta e nove milhões doze mil trezentos e quarenta e cinco  seis "},
      {"CPF", " sê pê éfe"},
      {"km", " cá ême"},
      {"5 km. a pé", " cinco  quilômetros a pé"},
      {"Sr. Silva", "senhor Silva"},
      {"A Dra. Ana", "A doutora Ana"},
      {"Sr.", "Sr."},  // at the end: neither expanded nor spelled
      {"frutas etc. e mais", "frutas et cétera e mais"},
      {"50%", " cinqüenta  porcento "},
      {"R$ 10,50", " érre cifrão   dez vírgula cinqüenta "},
      {"a.b", "a ponto  bê"},
      {"fim.", "fim."},
      {"Olá, mundo!", "Olá, mundo!"},
      {"ué...", "ué... "},
      {"guarda-chuva", "guarda-chuva"},
      {"linha\r\nseguinte", "linhaseguinte"},
      {"x=y", " xis igual  ípsilon"},
  };
  // The normaliser keeps only a reference, so the table has to be a named object that lives
  // through the loop.
  const Abbreviations abbreviations = testAbbreviations();
  const TextNormalizer normalizer(abbreviations);
  for (const Case& c : cases) {
    // The comparison is made in UTF-8 so that a failure prints readable text, followed by the
    // input that caused it.
    EXPECT_EQ(cp1252ToUtf8(normalizer.normalizeText(utf8ToCp1252(c.text))), c.normalized) << c.text;
  }
}

TEST(TextNormalizerTest, AbbreviationsKeepFirstEntryAndTheirLimit) {
  Abbreviations table;
  std::string file = "; comment\n\n  sr = senhor  \nSR=segundo\nnoequals\n=orphan\n";
  table.parse(splitLanguageText(file).lines);
  // Key and expansion are stored without the blanks around them, case does not matter in the
  // lookup, and the earlier "sr" line wins over "SR=segundo".
  EXPECT_EQ(table.findAbbreviation("Sr"), "senhor");
  EXPECT_EQ(table.findAbbreviation("noequals"), "");
  // The line "=orphan" has an empty key, yet looking up an empty word must not return its text.
  EXPECT_EQ(table.findAbbreviation(""), "");
  EXPECT_EQ(table.size(), 2u);

  std::string many;
  // The "<=" writes one key more than the table holds, so the last one must be dropped.
  for (size_t i = 0; i <= Abbreviations::kCapacity; ++i)
    many += "K" + std::to_string(i) + "=x\n";
  table.parse(splitLanguageText(many + "ZZ=" + std::string(2000, 'y')).lines);
  EXPECT_EQ(table.size(), Abbreviations::kCapacity);
  // The literals fit a capacity of 2000: K0 to K1999 fill it. K1999 is found only if the two
  // entries parsed before have given up their places.
  EXPECT_EQ(table.findAbbreviation("K1999"), "x");
  EXPECT_EQ(table.findAbbreviation("K2000"), "");

  table.parse(splitLanguageText("LONGA=" + std::string(2000, 'y')).lines);
  // LONGA fits only because parsing again empties the full table; its 2000 characters are cut to
  // the limit.
  EXPECT_EQ(table.findAbbreviation("longa").size(), Abbreviations::kExpansionSize);
}

TEST(TextNormalizerTest, AbbreviationFileThatCannotBeReadFails) {
  Abbreviations table;
  const LoadStatus status = table.loadAbbreviations(CELUNOVA_BINARY_DIR "/none/portug.abr");
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(cp1252ToUtf8(status.message), "Erro no arquivo de abreviaturas");
}

}  // namespace
}  // namespace celunova::tts
