// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/alsa_midi_out.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace celunova {
namespace {

// Checks the port filter against a table of clients, capabilities and names, and checks that an
// output whose open failed still accepts send and close. The table needs no sequencer, while the
// second test is skipped where the sequencer device exists.
TEST(AlsaMidiOutTest, OnlyPortsThatPlayNotesAreChosen) {
  constexpr unsigned kWrite = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  // Each refused row breaks exactly one of the filter's four checks, so losing a check shows up as
  // a failing row.
  struct Case {
    int client;
    unsigned capability;
    const char* name;
    bool synthesizer;
  } cases[] = {
      {128, kWrite, "Synth input port (1234:0)", true},
      {20, kWrite | SND_SEQ_PORT_CAP_READ, "USB MIDI keyboard", true},
      {0, kWrite, "Timer", false},
      {14, kWrite, "Midi Through Port-0", false},
      {128, SND_SEQ_PORT_CAP_WRITE, "write without subscription", false},
      {128, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, "input only", false},
      {128, kWrite | SND_SEQ_PORT_CAP_NO_EXPORT, "private", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSynthesizerPort(c.client, c.capability, c.name), c.synthesizer) << c.name;
}

TEST(AlsaMidiOutTest, WithoutASequencerThereIsNoDevice) {
  if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has a sequencer";
  AlsaMidiOut out;
  EXPECT_FALSE(out.open(0));
  out.send(0x00643C90);
  out.close();
}

}  // namespace
}  // namespace celunova
