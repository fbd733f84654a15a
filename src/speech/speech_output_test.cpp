// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "speech/speech.h"
#include "speech/speech_test_support.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

using testing::SpeechRig;
using Lines = std::vector<std::string>;

// Speaks one text on a fresh SpeechRig and returns its transcript, so no sound, setting or queued
// key carries over between calls. The tests below compare such transcripts line by line: "wav"
// names a recording, "number" joined number words, "diphone" a run for the letter voice, "pause" a
// wait in ms. Where the transcript cannot tell two sounds apart, they compare the recorded audio
// blocks instead.
Lines spoken(const std::string& text, const std::string& ini = "") {
  SpeechRig rig(ini);
  rig.speech.speakText(text);
  return rig.lines();
}

// The walk adds a blank to the text, which is why a last letter run ends in one ("diphone b ") and
// a final "." gets its 250 ms pause, while the "." in "1.5" gets none. A "-" depends on its
// neighbours: inside a digit run it makes the whole run spelled, between letters it is dropped,
// before a digit it says _MENOS, and before a blank it is a mark with the comma's pause.
TEST(SpeakText, WalksDigitsLettersAndMarks) {
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"007", {"speak 007", "wav _zero.wav", "wav _zero.wav", "number sete"}},
      {"123456",
       {"speak 123456", "number cento e vinte e tres mil quatrocentos e cinquenta e seis"}},
      {"12-3", {"speak 12-3", "wav _49.wav", "wav _50.wav", "wav _45.wav", "wav _51.wav"}},
      {"-5", {"speak -5", "wav _MENOS.wav", "number cinco"}},
      {"x -", {"speak x -", "diphone x ", "wav _45.wav", "pause 150"}},
      {"a-b", {"speak a-b", "diphone a", "diphone b "}},
      {"a, b.",
       {"speak a, b.", "diphone a", "wav _44.wav", "pause 150", "diphone  b", "wav _46.wav",
        "pause 250"}},
      {"(a)", {"speak (a)", "wav _40.wav", "pause 200", "diphone a", "wav _41.wav", "pause 200"}},
      {"1.5", {"speak 1.5", "number um", "wav _46.wav", "number cinco"}},
      {"******",
       {"speak ******", "wav _42.wav", "wav _42.wav", "wav _42.wav", "wav _42.wav", "tick",
        "tick"}},
      {"guarda-chuva", {"speak guarda-chuva", "diphone guarda", "diphone chuva "}},
      {"www.sp.br",
       {"speak www.sp.br", "wav _119.wav", "wav _119.wav", "wav _119.wav", "wav _46.wav",
        "diphone sp", "wav _46.wav", "diphone br "}},
      {"http://x",
       {"speak http://x", "diphone http", "wav _58.wav", "wav _47.wav", "wav _47.wav",
        "diphone x "}},
      {"a\tb", {"speak a\tb", "diphone a", "wav _FON9.wav", "diphone b "}},
      {"@", {"speak @", "wav _64.wav"}},
      {"\xE7\xE3o", {"speak \xC3\xA7\xC3\xA3o", "diphone \xC3\xA7\xC3\xA3o "}},
  };
  for (const Case& c : cases) {
    Lines expected = c.lines;
    // Transcript lines are UTF-8; these cases use ASCII apart from the last.
    EXPECT_EQ(spoken(c.text), expected) << c.text;
  }
}

// Expected lines with accented words are built in cp1252 and converted, since the transcript is
// UTF-8.
std::string utf8(const std::string& cp1252) {
  return cp1252ToUtf8(cp1252);
}

TEST(SpeakText, DigitRunsUpToTwelveDigitsInWords) {
  // The literals are split after \xF5 because a hex escape takes in every hex digit that follows,
  // and the "e" of "es" is one.
  EXPECT_EQ(spoken("2500000"), (Lines{"speak 2500000", utf8("number dois milh\xF5"
                                                            "es e quinhentos mil ")}));
  EXPECT_EQ(spoken("999999999999"),
            (Lines{"speak 999999999999",
                   utf8("number novecentos e noventa e nove bilh\xF5"
                        "es novecentos e noventa e nove milh\xF5"
                        "es novecentos e noventa e nove mil novecentos e noventa e nove")}));
  // The run begins with 1, so it is taken whole and its zeros are spelled as character 48; only a
  // zero met at the start of the remaining text plays _zero.wav.
  Lines spelled{"speak 1000000000000", "wav _49.wav"};
  spelled.insert(spelled.end(), 12, "wav _48.wav");
  EXPECT_EQ(spoken("1000000000000"), spelled) << "thirteen digits are spelled";
}

// With NUMEROSPOREXTENSO off the limit falls from twelve digits to six: 999999 is still said in
// words, 1234567 is spelled.
TEST(SpeakText, NumbersByDigitsFromSevenDigitsWhenAsked) {
  const std::string ini = "[AUDIRA]\nNUMEROSPOREXTENSO=Nao\n";
  EXPECT_EQ(spoken("1234567", ini),
            (Lines{"speak 1234567", "wav _49.wav", "wav _50.wav", "wav _51.wav", "wav _52.wav",
                   "wav _53.wav", "wav _54.wav", "wav _55.wav"}));
  EXPECT_EQ(spoken("999999", ini),
            (Lines{"speak 999999",
                   "number novecentos e noventa e nove mil novecentos e noventa e nove"}));
}

// Dates are tried before the zero and digit branches, otherwise 05/03/26 would start with
// _zero.wav. 31/02/2026 is no real date, so it falls through to those branches: 31 as a number,
// the slash, the zero of 02 by itself, then 2.
TEST(SpeakText, DatesAndTimesAsRecordedWords) {
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"25/12/2026",
       {"speak 25/12/2026", "number vinte e cinco de Dezembro de dois mil e vinte e seis"}},
      {"Vence 05/03/26.",
       {"speak Vence 05/03/26.", "diphone Vence ", "number cinco de Marco de vinte e seis",
        "wav _46.wav", "pause 250"}},
      {"14:35", {"speak 14:35", "number quatorze e trinta e cinco"}},
      {"1:00", {"speak 1:00", "number uma hora"}},
      {"31/02/2026",
       {"speak 31/02/2026", "number trinta e um", "wav _47.wav", "wav _zero.wav", "number dois",
        "wav _47.wav", "number dois mil e vinte e seis"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(spoken(c.text), c.lines) << c.text;
}

// Without the date step the colon of 14:35 is ordinary punctuation with its 200 ms pause, and the
// slashes are plain characters without one.
TEST(SpeakText, DatesAndTimesAsCharactersWhenAsked) {
  const std::string ini = "[AUDIRA]\nDATAHORAPOREXTENSO=N\n";
  EXPECT_EQ(spoken("14:35", ini), (Lines{"speak 14:35", "number quatorze", "wav _58.wav",
                                         "pause 200", "number trinta e cinco"}));
  EXPECT_EQ(spoken("1/3/2026", ini),
            (Lines{"speak 1/3/2026", "number um", "wav _47.wav", "number tres", "wav _47.wav",
                   "number dois mil e vinte e seis"}));
}

// A system voice takes the whole text in one call, so dates must be put into words before it is
// handed over; with the setting off the text arrives unchanged.
TEST(SpeakText, ASystemVoiceGetsDatesAndTimesWrittenOut) {
  for (const char* setting : {"S", "N"}) {
    SpeechRig rig(std::string("SAPI=S\n[AUDIRA]\nDATAHORAPOREXTENSO=") + setting + "\n");
    testing::FakeFamily voice;
    // The family must be registered before initSpeech runs, because that call opens the voice.
    rig.speech.synth().registerFamily(kSapi5Family, voice);
    rig.speech.initSpeech(0, "");
    ASSERT_TRUE(rig.speech.voiceActive());
    rig.speech.speakText("Prazo 01/03/2026 14:30");
    // The voice receives cp1252, so the UTF-8 literal is converted before comparing.
    const std::string expected = setting[0] == 'S' ? utf8ToCp1252(
                                                         "Prazo primeiro de março de dois mil e "
                                                         "vinte e seis quatorze e trinta")
                                                   : "Prazo 01/03/2026 14:30";
    EXPECT_EQ(voice.calls.back(), "speak " + expected) << setting;
  }
}

// The replacement applies only to texts longer than one character, so a lone "*" can still be
// heard. In "a*b" the star turns into a blank and the whole text becomes a single letter run.
TEST(SpeakText, UnspokenCharactersBecomeBlanksExceptAlone) {
  const std::string ini = "[AUDIRA]\nCARACTERESNAOFALAR=*#\n";
  EXPECT_EQ(spoken("a*b", ini), (Lines{"speak a b", "diphone a b "}));
  EXPECT_EQ(spoken("*", ini), (Lines{"speak *", "wav _42.wav"}));
}

// The two marks alternate so that the repeat count keeps returning to 0 and each one plays its
// recording instead of a tick. The walk looks for a key before each element, and the key has to
// remain queued for whoever reads next.
TEST(SpeakText, APendingKeyStopsWithinOneElement) {
  SpeechRig rig;
  rig.backend.keyAt(1500, 'q');
  rig.speech.speakText("*+*+*+*+*+*+*+*+*+*+*+*+");
  const Lines lines = rig.lines();
  EXPECT_GT(lines.size(), 3u);
  EXPECT_LT(lines.size(), 10u);
  // Speech must end within 20 ms of the key due at 1500, so the recording being played is cut
  // short, not played out.
  EXPECT_LT(rig.clock.nowMs(), 1520);
  ASSERT_TRUE(rig.console.keyPressed());
  EXPECT_EQ(rig.console.readKey(), 'q');
}

TEST(SpeakText, NumberWordsAreJoinedIntoOneSound) {
  SpeechRig rig;
  rig.speech.speakText("17");
  const std::vector<uint8_t>* file =
      rig.player.recording(rig.speech.lettersFolder() + "_dezeset.wav");
  ASSERT_NE(file, nullptr);
  ASSERT_FALSE(rig.recording.blocks.empty());
  const std::vector<uint8_t>& first = rig.recording.blocks[0].bytes;
  ASSERT_GT(first.size(), 100u);
  // The first 44 bytes of the file are the WAV header; the device receives only the samples after
  // it.
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + 100, file->begin() + 44))
      << "17 plays _dezeset.wav";

  // Many words: one image, flushed only when 30000 bytes would be passed.
  rig.recording.blocks.clear();
  // 777777 in words is long enough to pass the buffer limit, so this covers the flush in the
  // middle of a number.
  rig.speech.speakNumberWords("setecentos e setenta e sete mil e setecentos e setenta e sete", 0);
  size_t total = 0;
  for (const auto& b : rig.recording.blocks)
    total += b.bytes.size();
  EXPECT_GT(total, 30000u);
  EXPECT_GE(rig.recording.blocks.size(), 4u);
}

// Codes 1 to 11 and 13 to 31 are silent, which leaves 12 as the one low control that plays a
// sound.
TEST(SpeakChar, SilentControlsAndUnknownFallback) {
  SpeechRig rig;
  rig.speech.speakChar(7);
  rig.speech.speakChar(13);
  rig.speech.speakChar(12);
  EXPECT_EQ(rig.lines(), (Lines{"wav _12.wav"}));
  const std::string folder = testing::tempPath("fewletters");
  std::filesystem::create_directories(folder);
  // Overwriting lets the test run again when the temporary folder is left from an earlier run. The
  // folder gets no _97.wav, so playWaveFile returns -1 for "a" and _unknown.wav plays.
  std::filesystem::copy_file(rig.speech.lettersFolder() + "_unknown.wav", folder + "/_unknown.wav",
                             std::filesystem::copy_options::overwrite_existing);
  SpeechRig few("[TRADUTOR]\nDIRLETRAS=" + folder + "\n");
  few.speech.speakChar('a');
  EXPECT_EQ(few.lines(), Lines{"wav _unknown.wav"});
}

TEST(SpokenTime, HoursAndMinutes) {
  SpeechRig all;
  all.speech.speakTimeOf(1, 1);
  EXPECT_EQ(all.lines(), (Lines{"number um", "wav _hora.wav", "number um", "wav _minuto.wav"}));
  // lines() returns just what was added since the last call. Zero minutes are left out, and the
  // unit names follow singular and plural.
  all.speech.speakTimeOf(2, 0);
  EXPECT_EQ(all.lines(), (Lines{"number dois", "wav _horas.wav"}));

  // With FALARTUDO off, _EHORA.wav joins hour and minutes and no minute unit is said.
  SpeechRig brief("[AUDIRA]\nFALARTUDO=N\n");
  brief.speech.speakTimeOf(13, 20);
  EXPECT_EQ(brief.lines(), (Lines{"number treze", "wav _EHORA.wav", "number vinte"}));
}

// The transcript says "number dois" even for the feminine form, so only the samples show that
// _duas.wav was played.
TEST(SpokenTime, FeminineHourUsesUmaAndDuas) {
  SpeechRig rig;
  rig.speech.speakTimeOf(2, 0);
  const std::vector<uint8_t>* duas = rig.player.recording(rig.speech.lettersFolder() + "_duas.wav");
  ASSERT_NE(duas, nullptr);
  ASSERT_FALSE(rig.recording.blocks.empty());
  EXPECT_TRUE(
      std::equal(duas->begin() + 44, duas->begin() + 144, rig.recording.blocks[0].bytes.begin()));
}

// The weekday is worked out from the date. Day 1 uses the ordinal recording _primeir.wav, other
// days such as 18 the number words.
TEST(SpokenDate, WeekdayDayMonthYear) {
  SpeechRig rig;
  rig.speech.speakDateOf(1, 3, 2026);
  EXPECT_EQ(rig.lines(),
            (Lines{"wav _Domingo.wav", "wav _primeir.wav", "wav _de.wav", "wav _Marco.wav",
                   "wav _de.wav", "number dois mil e vinte e seis"}));
  rig.speech.speakDateOf(18, 9, 2026);
  EXPECT_EQ(rig.lines(),
            (Lines{"wav _Sexta.wav", "number dezoito", "wav _de.wav", "wav _Setembr.wav",
                   "wav _de.wav", "number dois mil e vinte e seis"}));
}

TEST(ReadKeyExtended, HotKeysSpeakAndKeepWaiting) {
  SpeechRig rig;  // the console's clock starts on Sunday 1 March 2026, 13:20
  rig.console.pushKey(0);
  rig.console.pushKey(66);
  // The key is due long after the time has been said, since a queued key would stop the speech.
  rig.backend.keyAt(10000, 'a');
  ExtendedKey key = rig.speech.readKeyExtended();
  EXPECT_EQ(key.ch, 'a');
  EXPECT_EQ(key.code, 32);
  EXPECT_EQ(rig.lines(), (Lines{"number treze", "wav _horas.wav", "number vinte",
                                "wav _minutos.wav", "wav _97.wav"}));
  EXPECT_EQ(rig.console.screenCharAt(1, 1), 'a');

  // An extended key arrives as two bytes, 0 and then its code. Code 101 says the date and code 66
  // above the time; neither is returned to the caller.
  rig.console.pushKey(0);
  rig.console.pushKey(101);
  rig.backend.keyAt(20000, 13);
  key = rig.speech.readKeyExtended();
  EXPECT_EQ(key.ch, 13);
  const Lines date = rig.lines();
  ASSERT_FALSE(date.empty());
  EXPECT_EQ(date.front(), "wav _Domingo.wav");
  EXPECT_EQ(date.back(), "number dois mil e vinte e seis") << "Enter is not echoed";
}

// The first playClick empties the queue; the later "z" survives both playBeep and
// playClickKeepingKeys.
TEST(SignalSounds, TickKeepsKeysToneDiscardsThem) {
  SpeechRig rig;
  rig.console.pushKey('z');
  rig.speech.playClick();
  EXPECT_FALSE(rig.console.keyPressed());
  rig.speech.playBeep();
  rig.console.pushKey('z');
  rig.speech.playBeep();
  EXPECT_TRUE(rig.console.keyPressed());
  rig.speech.playClickKeepingKeys();
  EXPECT_EQ(rig.console.readKey(), 'z');
  EXPECT_EQ(rig.lines(), (Lines{"tone", "tick", "tick", "tone"}));
}

// playDtmf turns fast playback off for the tones and restores it afterwards. "*" maps to the file
// dtmf_X.wav, and "a" is skipped without a delay.
TEST(Dtmf, TonesAndPauses) {
  SpeechRig rig("[SINTETIZADOR]\nRAPIDINHO3=S\n");
  EXPECT_TRUE(rig.player.fastPlayback());
  const int64_t start = rig.clock.nowMs();
  rig.speech.playDtmf("1*#,9a");
  EXPECT_EQ(rig.lines(),
            (Lines{"wav dtmf_1.wav", "wav dtmf_X.wav", "wav dtmf_#.wav", "wav dtmf_9.wav"}));
  // Four tones with 100 ms after each and 1000 ms for the comma give at least 1400 ms.
  EXPECT_GE(rig.clock.nowMs() - start, 1400);
  EXPECT_EQ(rig.recording.opens.front().rate, 11025) << "played at the normal rate";
  EXPECT_TRUE(rig.player.fastPlayback());
}

TEST(Battery, ReportsChargeAndMains) {
  SpeechRig rig;
  rig.speech.speakBattery();
  EXPECT_EQ(rig.lines(), Lines{"wav _SEMBAT.wav"});
  // A battery flag other than 128 has the charge spoken as text, so 80% becomes a number and
  // character 37; acLine 0 adds _SEMENER.wav.
  rig.power.status = {0, 80, 0};
  rig.speech.speakBattery();
  EXPECT_EQ(rig.lines(), (Lines{"speak 80%", "number oitenta", "wav _37.wav", "wav _SEMENER.wav"}));
}

// Speeds 9 and 7 are not accepted and end as 3. The digit in CORTAFALA3 ties it to speed 3, so
// changing to speed 2 turns the compression off again.
TEST(InitSpeech, SpeedAndParameters) {
  SpeechRig rig("[TRADUTOR]\nVELOCIDADE=9\n[SINTETIZADOR]\nCORTAFALA3=Sim\nPAUSAVIRG3=x\n");
  EXPECT_EQ(rig.speech.speed(), 3);
  EXPECT_TRUE(rig.player.compressSpeech());
  rig.speech.initSpeech(7, "");
  EXPECT_EQ(rig.speech.speed(), 3);
  rig.speech.initSpeech(2, "");
  EXPECT_EQ(rig.speech.speed(), 2);
  EXPECT_FALSE(rig.player.compressSpeech());
  EXPECT_FALSE(rig.speech.voiceActive()) << "no system voice registered";
}

}  // namespace
}  // namespace celunova
