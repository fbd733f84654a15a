// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screen_review.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "widgets/widgets_test_support.h"

namespace celunova {
namespace {

using testing::joined;

// Keys typed with the reading cursor starting at (col, row), and what is said.
struct ReviewCase {
  int col, row;
  const char* keys;
  const char* said;
};

// A known screen: a title, a row with a consonant-only word and a line of
// dashes, fields in two colours, and text up to the last column.
class ScreenReviewTest : public ::testing::Test {
 protected:
  ScreenReviewTest() {
    Console& c = *rig.console;
    put(1, 1, "Celunova - Planilha");
    put(3, 5, "CPF casa " + std::string(40, '-') + " fim");
    c.setTextAttribute(0x1F);
    put(1, 7, "Nome: Joao");
    c.setTextAttribute(0x07);
    put(11, 7, " Idade 30");
    put(1, 25, std::string(79, ' ') + "Z");
    c.gotoXY(1, 1);
  }
  void put(int col, int row, const std::string& text) {
    rig.console->gotoXY(col, row);
    rig.console->writeText(text);
  }
  // What screen review handed to the speech layer: texts, characters and
  // signals, without the lines that only show how a text was voiced (number
  // words, diphones, pauses, the system voice's own line, and the letter
  // sounds that follow a text).
  std::vector<std::string> handedToSpeech() {
    std::vector<std::string> kept;
    bool voicingText = false;
    for (std::string& line : rig.said()) {
      const bool letter = line.rfind("wav ", 0) == 0;
      if (letter && voicingText) continue;
      voicingText = line.rfind("speak ", 0) == 0 || (letter && voicingText);
      if (line.rfind("number ", 0) == 0 || line.rfind("diphone ", 0) == 0 ||
          line.rfind("pause ", 0) == 0 || line.rfind("synth ", 0) == 0)
        continue;
      kept.push_back(std::move(line));
    }
    return kept;
  }
  // Starts at (col, row), types `keys`, and gives what was said after the
  // opening tone, up to the closing two tones.
  std::string review(int col, int row, const std::string& keys) {
    rig.console->gotoXY(col, row);
    rig.said();
    rig.keys(keys);
    screen.screenReview();
    std::vector<std::string> said = handedToSpeech();
    EXPECT_GE(said.size(), 3u);
    if (said.size() < 3) return "";
    EXPECT_EQ(said.front(), "tone");
    EXPECT_EQ(said[said.size() - 1], "tone");
    EXPECT_EQ(said[said.size() - 2], "tone");
    return joined({said.begin() + 1, said.end() - 2});
  }

  // A system voice is configured, but none is registered until a test does.
  testing::WidgetRig rig{"SAPI=Sim\n"};
  ScreenReview screen{*rig.console, *rig.speech, rig.hooks};
};

TEST_F(ScreenReviewTest, KeysMoveTheReadingCursorAndSpeak) {
  const ReviewCase cases[] = {
      // Right at the last column, then past it: corrected back with the tone.
      {80, 25, "<Right><Right><C-k><Esc>", "wav _90.wav / wav _32.wav / tone / speak 25 80"},
      {1, 1, "<Up><C-k><Esc>", "tone / speak 1 1"},
      {5, 25, "<Down><C-k><Esc>", "tick / tone / speak 25 1"},
      {1, 4, "<Down><C-l><Esc>",
       "tick / wav _67.wav / wav _80.wav / wav _70.wav / speak casa / speak --- / speak fim / "
       "tick / speak 5 1"},
      {5, 1, "<Left><Left><C-k><Esc>", "wav _117.wav / wav _108.wav / speak 1 3"},
      {1, 1, "<Left><C-k><Esc>", "tone / speak 1 1"},
      {1, 1, "<BS><C-k><Esc>", "tone / speak 1 1"},
      {1, 1, "<End><C-k><Home><C-k><Esc>", "speak 1 20 / speak 1 1"},
      {1, 3, "<End><C-k><Esc>", "speak 3 1"},
      {1, 3, "<Enter><C-k><Esc>", "tick / speak 4 1"},
      {7, 5, "<C-Right><C-k><C-Right><C-k><Esc>", "tick / speak 5 12 / tick / speak 5 53"},
      {57, 5, "<C-Right><C-k><Esc>", "tone / speak 5 56"},
      {13, 5, "<C-Left><C-k><C-Left><C-k><C-Left><C-k><C-Left><C-k><Esc>",
       "tick / speak 5 12 / tick / speak 5 7 / tick / speak 5 3 / tone / speak 5 1"},
      {3, 20, "<PgUp><C-k><Esc>", "speak Celunova / speak - / speak Planilha / tick / speak 1 1"},
      {3, 20, "<PgDn><C-k><Esc>", "speak Z / tick / speak 25 1"},
      {40, 9, "<C-PgUp><C-k><Esc>", "speak Celunova / speak - / speak Planilha / tick / speak 1 1"},
      {1, 1, "<C-PgDn><C-k><Esc>", "speak Z / tick / speak 25 80"},
  };
  for (const ReviewCase& c : cases)
    EXPECT_EQ(review(c.col, c.row, c.keys), c.said) << c.keys;
}

TEST_F(ScreenReviewTest, WordsAreSpokenSpelledOrCutToThreeRepeats) {
  // CPF has no vowel and is spelled; forty dashes are read as three and
  // passed as a whole.
  EXPECT_EQ(review(1, 5, "<Space><Esc>"),
            "wav _67.wav / wav _80.wav / wav _70.wav / speak casa / speak --- / speak fim / tick");
  EXPECT_EQ(review(3, 5, "<F1><C-k><F1><C-k><F1><C-k><Esc>"),
            "wav _67.wav / wav _80.wav / wav _70.wav / speak 5 6 / speak casa / speak 5 11 / "
            "speak --- / speak 5 52");
}

TEST_F(ScreenReviewTest, AccentedLettersBelongToTheirWordAndField) {
  put(1, 10,
      "Op\xE7\xF5"
      "es \xC1REA 25\xB0"
      "C \xABok\xBB");  // Opções ÁREA 25°C «ok»
  EXPECT_EQ(review(1, 10, "<Space><Esc>"),
            "speak Op\xE7\xF5"
            "es / speak \xC1REA / speak 25 / speak \xB0 / speak C / speak \xAB / speak ok / "
            "speak \xBB / tick");
  put(1, 12, "ELETR\xD4NICA");
  EXPECT_EQ(review(2, 12, "TC<Esc>"), "speak ELETR\xD4NICA / tick");
}

TEST_F(ScreenReviewTest, TwoLetterCommandsReadTheirRange) {
  const ReviewCase cases[] = {
      {7, 5, "fl<C-k><Esc>", "speak casa / speak --- / speak fim / tick / speak 5 7"},
      {8, 5, "IL<C-k><Esc>",
       "wav _67.wav / wav _80.wav / wav _70.wav / speak c / tick / speak 5 8"},
      {8, 5, "LL<Esc>",
       "wav _67.wav / wav _80.wav / wav _70.wav / speak casa / speak --- / speak fim / tick"},
      {3, 7, "TC<Esc>", "speak Nome / tick"},
      {3, 7, "IC<Esc>", "speak Nom / tick"},
      {2, 7, "FC<Esc>", "speak ome / tick"},
      {5, 7, "TC<Esc>", "tone"},  // on the separator itself the field is empty
      {1, 24, "FT<C-k><Esc>", "tick / speak Z / tick / speak 25 81"},
      {1, 1, "IT<Esc>", "tone"},
      {1, 2, "IT<C-k><Esc>", "speak Celunova / speak - / speak Planilha / tick / tick / speak 2 1"},
      {1, 1, "TX<Esc>", "tone / tick / tone"},
      {1, 1, "Q<Esc>", "tone / tick / tone"},
      {1, 1, "<F12><Esc>", "tone / tick / tone"},
  };
  for (const ReviewCase& c : cases)
    EXPECT_EQ(review(c.col, c.row, c.keys), c.said) << c.keys << " at " << c.col << "," << c.row;
}

TEST_F(ScreenReviewTest, FieldsAreRunsOfOneColourBetweenSeparators) {
  EXPECT_EQ(review(2, 7, "<Tab><C-k><Tab><C-k><Esc>"), "tick / speak 7 6 / tick / speak 7 12");
  EXPECT_EQ(review(9, 7, "<C-F1><Esc>"), "speak Joao / tick");
  // Shift+Tab as the key queue holds it (0, 15), typed once the review waits.
  bool typed = false;
  rig.hooks.onMagnify = [&](std::string_view, int) {
    if (std::exchange(typed, true)) return;
    rig.console->pushKey(0);
    rig.console->pushKey(15);
  };
  EXPECT_EQ(review(9, 7, "<C-k><Esc>"), "tick / speak 7 4");
  EXPECT_EQ(review(70, 7, "<Tab><C-k><Esc>"), "speak 7 20");
}

TEST_F(ScreenReviewTest, F6GoesToATypedRowAndColumn) {
  EXPECT_EQ(review(1, 1, "<F6>0512<C-k><Esc>"),
            "speak Entre linha e coluna / wav _48.wav / wav _53.wav / wav _49.wav / wav _50.wav / "
            "speak 5 12");
  EXPECT_EQ(review(1, 1, "<F6>9999<C-k><Esc>"),
            "speak Entre linha e coluna / wav _57.wav / wav _57.wav / wav _57.wav / wav _57.wav / "
            "tone / tone / speak 25 80");
  EXPECT_EQ(review(3, 4, "<F6>0x<C-k><Esc>"),
            "speak Entre linha e coluna / wav _48.wav / tone / tone / speak 4 3");
}

TEST_F(ScreenReviewTest, SearchFindsTheNextMatchBelowTheCursor) {
  EXPECT_EQ(review(1, 1, "<F5>fim<Enter><C-k><Esc>"),
            "speak Qual texto / wav _102.wav / wav _105.wav / wav _109.wav / tick / speak 5 53");
  EXPECT_EQ(screen.searchText(), "fim");
  // Only before the cursor on this row and nowhere below: two tones.
  EXPECT_EQ(review(60, 5, "<C-F5><C-k><Esc>"), "tone / tone / speak 5 60");
  // On the starting row a match must begin after the cursor's column.
  EXPECT_EQ(review(52, 5, "<C-F5><C-k><Esc>"), "tick / speak 5 53");
  EXPECT_EQ(review(53, 5, "<C-F5><Esc>"), "tone / tone");
  EXPECT_EQ(review(1, 1, "<F5>Jx<BS>o<Enter><C-k><Esc>"),
            "speak Qual texto / wav _74.wav / wav _120.wav / wav _120.wav / wav _111.wav / "
            "tick / speak 7 7");
  // Esc leaves the last search text as it was; the search is case-sensitive.
  EXPECT_EQ(review(1, 1, "<F5>x<Esc><C-F5><C-k><Esc>"),
            "speak Qual texto / wav _120.wav / tick / speak 7 7");
  EXPECT_EQ(
      review(1, 1, "<F5>JOAO<Enter><Esc>"),
      "speak Qual texto / wav _74.wav / wav _79.wav / wav _65.wav / wav _79.wav / tone / tone");
}

TEST_F(ScreenReviewTest, TheBuiltInVoiceReadsWordByWord) {
  EXPECT_EQ(review(12, 7, "FL<Esc>"), "speak Idade / speak 30 / tick");
}

TEST_F(ScreenReviewTest, CtrlCCopiesTheWholeScreenWithLineBreaks) {
  review(1, 1, "<C-c><Esc>");
  ASSERT_TRUE(rig.backend.clipboardText.has_value());
  const std::string& text = *rig.backend.clipboardText;
  ASSERT_EQ(text.size(), 25u * 82u);
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(text.substr(row * 82u + 80, 2), "\r\n");
  EXPECT_EQ(text.substr(0, 19), "Celunova - Planilha");
  EXPECT_EQ(text.substr(24 * 82u + 79, 1), "Z");
}

TEST_F(ScreenReviewTest, EscPutsTheProgramsCursorBackAndRepaints) {
  const int repaints = rig.backend.repaints;
  review(10, 3, "<PgDn><F6>0712<Esc>");
  EXPECT_EQ(rig.console->whereX(), 10);
  EXPECT_EQ(rig.console->whereY(), 3);
  EXPECT_EQ(rig.backend.repaints, repaints + 1);
}

TEST_F(ScreenReviewTest, AKeyPressedDuringReadingEndsTheRange) {
  EXPECT_EQ(review(1, 1, "{TT<Esc>}"), "");
}

TEST_F(ScreenReviewTest, TheMagnifierShowsTheRowWithoutLeadingBlanks) {
  std::vector<std::pair<std::string, int>> shown;
  rig.hooks.onMagnify = [&](std::string_view text, int pos) {
    shown.emplace_back(std::string(text.substr(0, 3)), pos);
  };
  review(6, 5, "<Esc>");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), (std::pair<std::string, int>{"CPF", 4}));
  review(1, 5, "<Esc>");
  EXPECT_EQ(shown.back().second, 1);
}

TEST_F(ScreenReviewTest, ASystemVoiceReadsEachStretchAsOneText) {
  testing::FakeFamily voice;
  rig.speech->synth().registerFamily(kSapi5Family, voice);
  rig.speech->initSpeech(0, (rig.folder() / "som").string());
  ASSERT_TRUE(rig.speech->voiceActive());
  EXPECT_EQ(review(3, 7, "TC<Esc>"), "speak Nome / voice Nome / tick");
  EXPECT_EQ(review(12, 7, "FL<Esc>"), "speak Idade 30 / voice Idade 30 / tick");
}

TEST(ScreenReviewCharactersTest, ClassesOfCharacters) {
  EXPECT_TRUE(isReviewWordChar('a'));
  EXPECT_TRUE(isReviewWordChar('7'));
  EXPECT_TRUE(isReviewWordChar(0xE7));   // ç
  EXPECT_TRUE(isReviewWordChar(0xC3));   // Ã
  EXPECT_FALSE(isReviewWordChar(0xB0));  // °
  EXPECT_FALSE(isReviewWordChar(0xAB));  // «
  EXPECT_TRUE(isReviewSeparator('|'));
  EXPECT_TRUE(isReviewSeparator(176));
  EXPECT_TRUE(isReviewSeparator(0xD7));   // ×
  EXPECT_FALSE(isReviewSeparator(0xD4));  // Ô
  EXPECT_FALSE(isReviewSeparator(223));   // ß
  EXPECT_FALSE(isReviewSeparator(224));
  EXPECT_FALSE(isReviewSeparator('-'));
  EXPECT_TRUE(isConsonantOnly("CPF"));
  EXPECT_TRUE(isConsonantOnly("xyz"));
  EXPECT_FALSE(isConsonantOnly("casa"));
  EXPECT_FALSE(isConsonantOnly("B2"));
}

}  // namespace
}  // namespace celunova
