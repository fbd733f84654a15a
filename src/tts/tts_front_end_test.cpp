// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/tts_front_end.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tts/prosody_tokens.h"
#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::kDataFolder;
using Lines = std::vector<std::string>;

// Runs the whole engine with the voice's real language files and checks what it says: phones and
// stress of hard words, linking between words, the direction of the pitch, the form of the MBROLA
// lines and the errors of a failed load. The fixture loads a fresh engine for each test. Phone
// checks stop before timing and read the transcriber's output, while pitch checks parse the
// finished MBROLA lines, so a change in the tables can break either kind.
class TtsFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const LoadStatus status = engine_.load(LanguageFiles::named(kDataFolder));
    // A fatal failure in SetUp keeps the test body from running, so no test speaks with
    // half-loaded tables.
    ASSERT_TRUE(status.ok) << status.detail;
    EXPECT_TRUE(status.notices.empty());
  }

  // The phones of each word of a sentence as the engine says it (stress
  // marked ">"), without the pitch tags.
  Lines spoken(const char* utf8) const {
    // Repeats the first steps of phoneText by hand, because the stress marks are wanted before the
    // timer turns the phones into MBROLA lines.
    const std::vector<std::string> items = assignPitchPatterns(
        tokenizeForProsody(engine_.normalizer().normalizeText(utf8ToCp1252(utf8)),
                           engine_.prosody()),
        engine_.prosody());
    Lines words;
    std::string word;
    for (const std::string& line : engine_.transcriber().tokensToPhones(items)) {
      // An empty line or a ";" tag ends the word gathered so far; the check for an empty word
      // keeps two such lines in a row from adding a blank entry.
      if (line.empty() || line[0] == ';') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        continue;
      }
      // Pauses are skipped without ending the word, as only the lines above do that.
      if (line[0] == '_') continue;
      std::string phone = cp1252ToUtf8(line);
      std::erase(phone, '\xC2');  // the UTF-8 lead byte of "¨"
      std::erase(phone, '\xA8');
      // Phones are joined by single blanks, so the expected strings in the tables must be spaced
      // in the same way.
      word += (word.empty() ? "" : " ") + phone;
    }
    return words;
  }

  TtsFrontEnd engine_;
};

TEST_F(TtsFrontEndTest, ClassicHardCases) {
  struct Case {
    const char* word;
    const char* phones;
  } cases[] = {
      {"sangue", "s >an g i"},
      {"Henrique", "en rr >i k i"},
      {"isso", ">i s u"},
      {"uso", ">u z u"},
      {"uma", ">u m a"},
      {"próxima", "p r >oo s i m a"},
      {"anexo", "a n >ee k s u"},
      {"xícara", "x >i k a r a"},
      {"exame", "e z >an m i"},
      {"táxi", "t >a k s i"},
      {"agüenta", "a g u >en t a"},
      {"bombons", "b on b >on s2"},
      {"amendoim", "a m en d o >in"},
      {"caiu", "k a >i w"},
      {"saída", "s a >i d a"},
      {"homens", ">o m en y s2"},
      {"imagens", "i m >a j en y s2"},
      {"também", "t an b >en y"},
      {"pão", "p >an w"},
      {"mãe", "m >an y"},
      {"órfão", ">oo r2 f an w"},
      {"rainha", "rr a >i nh a"},
      {"meio", "m >e y u"},
      {"praia", "p r >a y a"},
      {"glória", "g l >oo r y a"},
      {"família", "f a m >i lh a"},
      {"cabelo", "k a b >e l u"},
      {"bela", "b >ee l a"},
      {"formoso", "f o r2 m >o z u"},
      {"formosa", "f o r2 m >oo z a"},
      {"muito", "m w >in t u"},
      {"possível", "p o s >i v e w"},
  };
  // The expected list has exactly one element, so a word that came out split in two would fail as
  // well.
  for (const Case& c : cases)
    EXPECT_EQ(spoken(c.word), Lines{c.phones}) << c.word;
}

TEST_F(TtsFrontEndTest, ProcliticsAreUnstressedAndWordsLink) {
  // Each word is one entry even when it links to the next. "que", "se", "de" and "me" carry no
  // ">", while "chama" and "Pedro" do.
  EXPECT_EQ(spoken("o menino que se chama de Pedro me deu a bola"),
            (Lines{"u", "m e n >i n u", "k i", "s i", "x >an m a", "d i", "p >ee d r u", "m i",
                   "d >e w", "a", "b >oo l a"}));
  // A final r or s before a vowel is heard as r or z, before a consonant it closes the syllable.
  EXPECT_EQ(spoken("mar azul, mar calmo, as asas"),
            (Lines{"m >a r", "a z >u w", "m >a r2", "k >a w m u", "a z", ">a z a s2"}));
}

// Pitch points of each word of an utterance, in hertz.
std::vector<std::vector<int>> pitchByWord(const Lines& mbrola) {
  // A ";" line opens a new word and the points of the phone lines after it are added to that word;
  // points before the first such line are dropped.
  std::vector<std::vector<int>> words;
  for (const std::string& line : mbrola) {
    if (!line.empty() && line[0] == ';') {
      words.emplace_back();
      continue;
    }
    std::istringstream fields(line);
    std::string phone;
    int ms = 0, position = 0, hertz = 0;
    fields >> phone >> ms;
    // After the phone and its length come pairs of position and hertz. The loop ends when no full
    // pair is left, so "a 90 50 120" adds 120 and "s 80" adds nothing.
    while (fields >> position >> hertz) {
      if (!words.empty() && phone != "_") words.back().push_back(hertz);
    }
  }
  // Words without a pitch point are removed, so front() and back() mean the first and last words
  // that have one.
  std::erase_if(words, [](const std::vector<int>& w) { return w.empty(); });
  return words;
}

TEST_F(TtsFrontEndTest, StatementsFallQuestionsRiseCommasRiseAndPause) {
  // All phrases run on the same engine with default factors, so the pitches can be compared with
  // one another.
  const SpeechFactors normal;
  const auto statement = pitchByWord(engine_.phoneText("O arquivo foi salvo.", normal));
  const auto question = pitchByWord(engine_.phoneText("O arquivo foi salvo?", normal));
  const auto plain = pitchByWord(engine_.phoneText("Célula limpa", normal));
  // These checks are fatal because the lines below index three points without looking at the size
  // again.
  ASSERT_EQ(statement.back().size(), 3u);
  ASSERT_EQ(question.back().size(), 3u);
  ASSERT_EQ(plain.back().size(), 3u);
  // salvo: start, stressed a, final o
  EXPECT_LT(statement.back()[2], statement.back()[1]);
  // The last point must also lie below the start of the sentence, so a fall within the last word
  // alone is not enough.
  EXPECT_LT(statement.back()[2], statement.front()[0]);
  EXPECT_LT(plain.back()[2], plain.back()[1]);
  EXPECT_GT(question.back()[1], question.back()[0]);
  EXPECT_GT(question.back()[2], question.back()[1]);
  // Statement and question differ only in the final mark, which makes the statement's first pitch
  // a fair reference for the question's end.
  EXPECT_GT(question.back()[2], statement.front()[0]);

  const Lines comma = engine_.phoneText("Agora, o arquivo foi salvo.", normal);
  const auto words = pitchByWord(comma);
  ASSERT_EQ(words.front().size(), 3u);  // agora rises to its end
  EXPECT_GT(words.front()[2], words.front()[1]);
  // The prefix is tested first, so stoi only sees text after "_ "; it reads the length in
  // milliseconds and stops at the next blank.
  const auto pause = std::find_if(comma.begin(), comma.end(), [](const std::string& line) {
    return line.starts_with("_ ") && std::stoi(line.substr(2)) >= 150;
  });
  EXPECT_NE(pause, comma.end()) << "no pause after the comma";
}

TEST_F(TtsFrontEndTest, PhoneTextIsMbrolaLines) {
  // One text mixes punctuation, a cardinal, a currency sign and a decimal, so that several
  // branches of the normaliser feed the later stages.
  const Lines lines = engine_.phoneText("Olá, mundo! 1234 R$ 10,50.", SpeechFactors{});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(0, 2), "_ ");
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == ';') continue;
    std::istringstream fields(line);
    std::string phone;
    // Starting at -1 makes a line that holds a phone and no length fail the check below, since the
    // failed read leaves the value alone.
    int ms = -1;
    fields >> phone >> ms;
    EXPECT_FALSE(phone.empty()) << line;
    EXPECT_GE(ms, 0) << line;
    EXPECT_LT(line.size(), 1024u);
  }
}

TEST_F(TtsFrontEndTest, EachMissingFileGivesTheEnginesMessage) {
  // The pointer to member picks which path to spoil, so one loop serves all five files.
  struct Case {
    std::string LanguageFiles::*file;
    const char* message;
    Lines notices;
  } cases[] = {
      {&LanguageFiles::rules, "Erro na base de dados de português", {}},
      {&LanguageFiles::exceptions, "Erro na base de dados de português", {}},
      {&LanguageFiles::abbreviations, "Erro no arquivo de abreviaturas", {}},
      {&LanguageFiles::prosody,
       "Erro no arquivo de prosódia",
       {"Configuração da prosódia não foi achada"}},
      {&LanguageFiles::diphones, "Erro no arquivo de prosódia", {}},
  };
  for (const Case& c : cases) {
    // Four paths stay good in each round, so the message can only come from the spoiled one; the
    // new engine carries nothing over from the round before.
    LanguageFiles files = LanguageFiles::named(kDataFolder);
    files.*c.file = CELUNOVA_BINARY_DIR "/no/such/file";
    TtsFrontEnd engine;
    const LoadStatus status = engine.load(files);
    EXPECT_FALSE(status.ok) << c.message;
    EXPECT_EQ(cp1252ToUtf8(status.message), c.message);
    // The prosody row expects a notice together with the failure, so notices must survive a load
    // that returns early.
    EXPECT_EQ(testing::utf8Lines(status.notices), c.notices) << c.message;
  }
}

}  // namespace
}  // namespace celunova::tts
