// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "console/test_console_backend.h"
#include "settings/settings.h"
#include "sound/midi_out.h"
#include "sound/midi_out_choice.h"

namespace celunova {
namespace {

// Checks the MIDI messages, their timing and the choice between two ports. A recording port stamps
// each message with the time of a virtual clock, which the console's waits move forward, so the
// tests can compare exact milliseconds. MidiTest wires the console, transcript and port around one
// Midi object; the port choice and the message packing are tested without it.
struct Sent {
  int64_t atMs;
  uint32_t word;
  bool operator==(const Sent&) const = default;
};

class RecordingMidiOut final : public MidiOut {
 public:
  // With `available` false the port records the attempt to open it but reports failure, like a
  // system without a synthesizer.
  explicit RecordingMidiOut(Clock& clock, bool available = true)
      : clock_(clock), available_(available) {}
  bool open(int device) override {
    opens.push_back(device);
    return available_;
  }
  void close() override { ++closes; }
  void send(uint32_t word) override { sent.push_back({clock_.nowMs(), word}); }
  // Sums the announced waits, which shows whether a software synthesizer would have been told to
  // render them.
  void advance(int ms) override { advanced += ms; }

  std::vector<int> opens;
  int closes = 0;
  std::vector<Sent> sent;
  int advanced = 0;

 private:
  Clock& clock_;
  bool available_;
};

class MidiTest : public ::testing::Test {
 protected:
  ~MidiTest() override {
    // This body runs before the members are destroyed, so the transcript may still be open here;
    // POSIX allows removing an open file.
    std::filesystem::remove(transcriptPath_);
    std::filesystem::remove(iniPath_);
  }
  std::string transcriptText() {
    // Lines still buffered would otherwise be missing from the file read below.
    transcript.flush();
    std::ifstream in(transcriptPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Members are built in the order they are declared, so the paths must stay above the settings
  // and transcript that use them. The process id keeps test processes running side by side from
  // sharing files.
  std::string stem_ =
      (std::filesystem::temp_directory_path() / ("celunova-midi-" + std::to_string(::getpid())))
          .string();
  std::string iniPath_ = stem_ + ".ini";
  std::string transcriptPath_ = stem_ + ".txt";
  Settings settings{{iniPath_, "", "/p", "/s"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  // A member only so that its initializer opens the transcript before the console and Midi are
  // built.
  bool opened_ = transcript.open(transcriptPath_);
  Console console{settings, backend, clock, transcript};
  RecordingMidiOut out{clock};
  Midi midi{console, out, transcript};
};

TEST_F(MidiTest, OpenSelectsProgramZeroOnChannelOne) {
  midi.midiOpen(0);
  EXPECT_EQ(out.opens, std::vector<int>{0});
  EXPECT_EQ(out.sent, (std::vector<Sent>{{0, 0x000000C0}}));
  midi.midiClose();
  EXPECT_EQ(out.closes, 1);
  EXPECT_EQ(transcriptText(), "midi program 0\n");
}

TEST_F(MidiTest, PlayHoldsTheNoteForItsDurationAtVelocity100) {
  midi.midiOpen(0);
  midi.midiPlay(4, 0, 300);
  midi.midiPlay(4, 7, 600);
  // 0x00643C90 reads from the low byte up: 0x90 is note on, 0x3C is key 60 = 12 * (4 + 1) + 0, and
  // 0x64 is velocity 100. The first note's off and the second's on share the time 300.
  EXPECT_EQ(out.sent, (std::vector<Sent>{{0, 0x000000C0},
                                         {0, 0x00643C90},
                                         {300, 0x00643C80},
                                         {300, 0x00644390},
                                         {900, 0x00644380}}));
  EXPECT_EQ(out.advanced, 900);
  EXPECT_EQ(clock.nowMs(), 900);
  EXPECT_EQ(transcriptText(), "midi program 0\nmidi on 60\nmidi off 60\nmidi on 67\nmidi off 67\n");
}

TEST_F(MidiTest, KeysOutsideTheMidiRangeAreNotSentButTakeTheirTime) {
  midi.midiOpen(0);
  midi.midiPlay(9, 8, 100);   // key 128
  midi.midiPlay(-1, -1, 50);  // key -1
  midi.midiPlay(9, 7, 10);    // key 127
  // The program selection plus on and off of key 127. The two unsendable notes still wait, giving
  // 100 + 50 + 10 = 160 ms.
  ASSERT_EQ(out.sent.size(), 3u);
  EXPECT_EQ(unpackShortMessage(out.sent[1].word).data1, 127);
  EXPECT_EQ(clock.nowMs(), 160);
}

TEST_F(MidiTest, WithoutADeviceTheMelodyKeepsItsTimingInSilence) {
  RecordingMidiOut none{clock, false};
  Midi silent{console, none, transcript};
  silent.midiOpen(0);
  silent.midiPlay(4, 0, 300);
  silent.midiClose();
  // The failed open keeps Midi from calling send, advance or close on the port, while the
  // console's wait and the transcript lines go on as usual.
  EXPECT_TRUE(none.sent.empty());
  EXPECT_EQ(none.advanced, 0);
  EXPECT_EQ(none.closes, 0);
  EXPECT_EQ(clock.nowMs(), 300);
  EXPECT_EQ(transcriptText(), "midi program 0\nmidi on 60\nmidi off 60\n");
}

TEST_F(MidiTest, AKeyTypedDuringANoteStaysQueued) {
  midi.midiOpen(0);
  // Escape, code 27, is pending before the note starts. The note must neither consume it nor end
  // early, so note off still comes at 300.
  backend.pending = "\x1b";
  midi.midiPlay(4, 0, 300);
  EXPECT_EQ(out.sent.back(), (Sent{300, 0x00643C80}));
  ASSERT_TRUE(console.keyPressed());
  EXPECT_EQ(console.readKey(), 27);
}

TEST(MidiOutChoiceTest, UsesTheFirstPortThatOpens) {
  VirtualClock clock;
  RecordingMidiOut missing{clock, false}, fallback{clock};
  MidiOutChoice choice{missing, fallback};
  ASSERT_TRUE(choice.open(0));
  choice.send(0x90);
  choice.advance(5);
  choice.close();
  EXPECT_TRUE(missing.sent.empty());
  EXPECT_EQ(fallback.sent.size(), 1u);
  EXPECT_EQ(fallback.advanced, 5);
  EXPECT_EQ(fallback.closes, 1);

  RecordingMidiOut real{clock};
  MidiOutChoice preferred{real, fallback};
  ASSERT_TRUE(preferred.open(0));
  preferred.send(0x80);
  EXPECT_EQ(real.sent.size(), 1u);
  // Still the one message from the first half, so the preferred port took this one alone.
  EXPECT_EQ(fallback.sent.size(), 1u);

  RecordingMidiOut alsoMissing{clock, false};
  MidiOutChoice nothing{missing, alsoMissing};
  EXPECT_FALSE(nothing.open(0));
}

TEST(MidiMessageTest, PacksLowByteFirst) {
  EXPECT_EQ(packShortMessage({0x90, 60, 100}), 0x00643C90u);
  const MidiMessage m = unpackShortMessage(0x00644380);
  EXPECT_EQ(m.status, 0x80);
  EXPECT_EQ(m.data1, 67);
  EXPECT_EQ(m.data2, 100);
}

}  // namespace
}  // namespace celunova
