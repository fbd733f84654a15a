// SPDX-License-Identifier: GPL-3.0-or-later
// The family switch and the speech layer over a system voice: which family a
// code reaches, what is handed over, and what the user hears when the chosen
// voice cannot speak.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "speech/speech.h"
#include "speech/speech_test_support.h"
#include "speech/voice_list.h"
#include "speech/voice_scales.h"

namespace celunova {
namespace {

using testing::FakeFamily;
using testing::SpeechRig;
using Lines = std::vector<std::string>;

// A rig whose settings turn the system voice on, with the given [SERVFALA]
// keys, once the rig's own start is over.
struct VoiceRig {
  // The rig's Speech has already started when these settings are written; they take effect at
  // start().
  explicit VoiceRig(std::initializer_list<std::pair<const char*, int>> servfala) {
    rig.settings.writeSetting("TRADUTOR", "SAPI", "Sim");
    for (const auto& [key, value] : servfala)
      rig.settings.writeSetting("SERVFALA", key, std::to_string(value));
  }
  // Register the fakes before this call, since initSpeech opens the voice. Reading lines() first
  // drops what the rig's own start wrote, so a test sees just the lines that follow.
  void start() {
    rig.lines();
    rig.speech.initSpeech(0, "");
  }
  SpeechRig rig;
  FakeFamily sapi4, sapi5;
};

// Codes 0 and 17 stand for unknown codes, which share the slot of 5 and 54. Code 3 has no family
// registered here, so neither fake may see a call.
TEST(SynthSwitch, EachCodeReachesItsFamily) {
  struct Case {
    int code;
    const char* family;  // which fake is opened, or "" for none
  } cases[] = {{4, "sapi4"}, {5, "sapi5"}, {54, "sapi5"}, {0, "sapi5"}, {17, "sapi5"}, {3, ""}};
  for (const Case& c : cases) {
    VoiceRig v({{"TIPOSAPI", c.code}, {"VOZ", 2}, {"VELOCIDADE", 4}, {"TOM", 3}});
    v.rig.speech.synth().registerFamily(kSapi4Family, v.sapi4);
    v.rig.speech.synth().registerFamily(kSapi5Family, v.sapi5);
    v.start();
    const std::string family = c.family;
    EXPECT_EQ(v.rig.speech.voiceActive(), !family.empty()) << c.code;
    // The code is reported as set, even for 3, where the open fails.
    EXPECT_EQ(v.rig.speech.voiceFamily(), c.code);
    // Voice, rate, pitch and output file, in that order; the space at the end precedes the empty
    // file name.
    const Lines opened{"open 2 4 3 "};
    EXPECT_EQ(v.sapi4.calls, family == "sapi4" ? opened : Lines{}) << c.code;
    EXPECT_EQ(v.sapi5.calls, family == "sapi5" ? opened : Lines{}) << c.code;
  }
}

// The same setting of 180 reaches family 5 as 0 and family 4 unchanged.
TEST(SynthSwitch, ARateAboveTenIsKeptOnlyForSapi4) {
  VoiceRig v({{"TIPOSAPI", 5}, {"VELOCIDADE", 180}});
  v.rig.speech.synth().registerFamily(kSapi5Family, v.sapi5);
  v.start();
  EXPECT_EQ(v.sapi5.calls, Lines{"open 0 0 0 "});
  VoiceRig w({{"TIPOSAPI", 4}, {"VELOCIDADE", 180}});
  w.rig.speech.synth().registerFamily(kSapi4Family, w.sapi4);
  w.start();
  EXPECT_EQ(w.sapi4.calls, Lines{"open 0 180 0 "});
}

TEST(SynthSwitch, OpenWaitsUntilNothingIsSpoken) {
  VoiceRig v({{"TIPOSAPI", 5}});
  // Three polls answer true and the fourth false, so the open waits 3 times 50 ms, the 150 checked
  // below.
  v.sapi5.speakingPolls = 3;
  v.rig.speech.synth().registerFamily(kSapi5Family, v.sapi5);
  const int64_t before = v.rig.clock.nowMs();
  v.start();
  EXPECT_EQ(v.rig.clock.nowMs() - before, 150);
}

// Covers the normal route of a text and its interruption: a new text waits for the one before it,
// and a key during that wait stops the voice and drops the new text.
TEST(SystemVoiceSpeech, TextsGoToTheVoiceAndAKeyStopsIt) {
  VoiceRig v({{"TIPOSAPI", 5}});
  v.rig.speech.synth().registerFamily(kSapi5Family, v.sapi5);
  v.start();
  v.rig.speech.speakText("Ok");
  EXPECT_EQ(v.rig.lines(), (Lines{"speak Ok", "voice Ok", "synth falsa Ok"}));
  // Enough polls to keep "Ok" being spoken well past the key, which comes after 30 ms.
  v.sapi5.speakingPolls = 1000;
  v.rig.backend.keyAt(v.rig.clock.nowMs() + 30, 'x');
  v.rig.speech.speakText("Segunda");
  // The first text is still being spoken until the key: the second never goes out.
  EXPECT_EQ(v.sapi5.calls, (Lines{"open 0 0 0 ", "speak Ok", "stop"}));
  // The key that stopped the speech is not used up; the program still reads it.
  EXPECT_EQ(v.rig.console.readKey(), 'x');
}

// Each kind of trouble has its own sentence, followed by the same promise to go on with the
// built-in voice.
TEST(SystemVoiceSpeech, AFamilyThatCannotOpenIsReportedOnceAndTheBuiltInVoiceSpeaks) {
  struct Case {
    VoiceTrouble trouble;
    const char* heard;
  } cases[] = {
      {VoiceTrouble::Unavailable, "Voz falsa indispon\xC3\xADvel. Continuo com a voz interna."},
      {VoiceTrouble::NoModule,
       "Voz falsa sem m\xC3\xB3"
       "dulo de s\xC3\xADntese. Continuo com a voz interna."},
      {VoiceTrouble::NoPortuguese,
       "Voz falsa sem voz em portugu\xC3\xAAs. Continuo com a voz interna."},
  };
  for (const Case& c : cases) {
    VoiceRig v({{"TIPOSAPI", 4}});
    v.sapi4.openResult = c.trouble;
    v.rig.speech.synth().registerFamily(kSapi4Family, v.sapi4);
    v.start();
    EXPECT_FALSE(v.rig.speech.voiceActive());
    const Lines said = v.rig.lines();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), std::string("speak ") + c.heard);
    // Said by the built-in output.
    EXPECT_NE(std::find(said.begin(), said.end(), "diphone  Continuo com a voz interna"),
              said.end());
    // Restarting speech (a speed change) opens the voice again but says nothing new.
    v.rig.speech.shutdownSpeech();
    v.rig.speech.initSpeech(2, "");
    EXPECT_EQ(v.rig.lines(), Lines{});
    v.rig.speech.speakText("Ok");
    EXPECT_EQ(v.rig.lines(), (Lines{"speak Ok", "diphone Ok "}));
  }
}

// With no family to ask, the switch supplies the name "Iriel" itself and reports the voice as
// unavailable.
TEST(SystemVoiceSpeech, AnUnregisteredFamilySaysSo) {
  VoiceRig v({{"TIPOSAPI", 3}});
  v.start();
  const Lines said = v.rig.lines();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "speak Voz Iriel indispon\xC3\xADvel. Continuo com a voz interna.");
}

// The text is first offered to the system voice, then the notice is said, and then the same text
// is spoken again by the built-in voice, so the user loses nothing. In the notice each full stop
// plays _46.wav, named by its character code, and a pause.
TEST(SystemVoiceSpeech, AVoiceLostWhileSpeakingFallsBackForThatTextAndAfter) {
  VoiceRig v({{"TIPOSAPI", 5}});
  v.rig.speech.synth().registerFamily(kSapi5Family, v.sapi5);
  v.start();
  // This also makes the fake's trouble() answer Lost, which selects the "interrompida" notice.
  v.sapi5.speakResult = false;
  v.rig.speech.speakText("Casa");
  EXPECT_EQ(v.rig.lines(), (Lines{"speak Casa", "voice Casa", "synth falsa Casa",
                                  "speak Voz falsa interrompida. Continuo com a voz interna.",
                                  "diphone Voz falsa interrompida", "wav _46.wav", "pause 250",
                                  "diphone  Continuo com a voz interna", "wav _46.wav", "pause 250",
                                  "diphone Casa "}));
  // One refusal turns the system voice off, so the next text goes straight to the built-in voice
  // without another notice.
  EXPECT_FALSE(v.rig.speech.voiceActive());
  v.rig.speech.speakText("Ok");
  EXPECT_EQ(v.rig.lines(), (Lines{"speak Ok", "diphone Ok "}));
}

// In the rows from -10 to 10, ssip is ten times the setting and pitch is 50 plus five times it: 5
// gives 50 and 75. A setting of -30 gives the same as -10. In the rows above 10 the setting is
// itself the words per minute, held within 80..450, so 60 gives 80 and 500 gives 450, and ssip
// stays at 100.
TEST(VoiceScales, SettingsOnEachBackendsScale) {
  struct Case {
    int setting;
    int wpm, ssip, pitch;
  } cases[] = {
      {0, 175, 0, 50},     {10, 450, 100, 100},  {-10, 80, -100, 0},
      {5, 303, 50, 75},    {-5, 101, -50, 25},   {-30, 80, -100, 0},
      {180, 180, 100, 80}, {500, 450, 100, 100}, {60, 80, 100, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(espeakWordsPerMinute(c.setting), c.wpm) << c.setting;
    EXPECT_EQ(ssipRate(c.setting), c.ssip) << c.setting;
    EXPECT_EQ(espeakPitch(c.setting), c.pitch) << c.setting;
  }
}

// Case does not matter and "_" counts like "-", so "pt_br" joins the Brazilian group, while "ptx"
// is not Portuguese at all. Within a group the input order is kept: "pt" stays before "PT-pt".
TEST(VoiceList, BrazilianPortugueseFirstThenPortugueseThenTheRest) {
  std::vector<VoiceEntry> voices;
  for (const char* language : {"en", "pt", "pt-BR", "pt-br-x-pirate", "ptx", "pt_br", "PT-pt"})
    voices.push_back({language, language, ""});
  sortPortugueseFirst(voices);
  std::vector<std::string> names;
  for (const VoiceEntry& v : voices)
    names.push_back(v.name);
  EXPECT_EQ(names, (Lines{"pt-BR", "pt-br-x-pirate", "pt_br", "pt", "PT-pt", "en", "ptx"}));
}

// The results are 1-based positions in the whole list, the numbers a VoiceRequest takes.
// "Brasil+Adam" at position 2 has a variant name and so goes to variants; "English" at 6 is in
// neither list.
TEST(VoiceList, PortugueseVoicesAndTheirVariantsApart) {
  const std::vector<VoiceEntry> sorted{
      {"Brasil", "pt-BR", "1"},  {"Brasil+Adam", "pt-BR", "2", "Adam"},
      {"Leticia", "pt-BR", "3"}, {"Portugal+Adam", "pt", "4", "Adam"},
      {"Portugal", "pt", "5"},   {"English", "en", "6"}};
  const PortugueseVoices found = portugueseVoices(sorted);
  EXPECT_EQ(found.voices, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(found.variants, (std::vector<int>{2, 4}));
  EXPECT_TRUE(portugueseVoices({}).voices.empty());
}

}  // namespace
}  // namespace celunova
