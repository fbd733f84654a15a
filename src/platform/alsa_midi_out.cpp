// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/alsa_midi_out.h"

#include <alsa/asoundlib.h>

#include <cstring>

namespace celunova {
namespace {

// Connects a port of its own on the ALSA sequencer to a synthesizer port and turns packed short
// MIDI messages into sequencer events. open gets the sequencer handle, creates the source port,
// then lets findPort walk the other clients until enough ports have passed isSynthesizerPort.
// After a failed open or a close seq_ is null, and send and close then return at once.
constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

// ALSA prints its own errors on stderr, which would spoil a terminal screen.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool isSynthesizerPort(int client, unsigned capability, const char* name) {
  if (client == SND_SEQ_CLIENT_SYSTEM) return false;
  // Both bits must be set, because open reaches the port by subscription: a port with the write
  // bit alone is turned down.
  if ((capability & kWritable) != kWritable) return false;
  if (capability & SND_SEQ_PORT_CAP_NO_EXPORT) return false;
  return std::strncmp(name, "Midi Through", 12) != 0;
}

AlsaMidiOut::~AlsaMidiOut() {
  close();
}

bool AlsaMidiOut::open(int device) {
  close();
  snd_lib_error_set_handler(quietAlsaErrors);
  if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
    seq_ = nullptr;
    return false;
  }
  snd_seq_set_client_name(seq_, "Celunova");
  int client = 0;
  int port = 0;
  ownPort_ =
      snd_seq_create_simple_port(seq_, "Celunova", SND_SEQ_PORT_CAP_READ,
                                 SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  // The order matters: findPort fills client and port before the connection uses them. A failure
  // at any step gives the handle back through close.
  if (ownPort_ < 0 || !findPort(device, client, port) ||
      snd_seq_connect_to(seq_, ownPort_, client, port) < 0) {
    close();
    return false;
  }
  return true;
}

bool AlsaMidiOut::findPort(int device, int& client, int& port) {
  const int self = snd_seq_client_id(seq_);
  snd_seq_client_info_t* clientInfo = nullptr;
  snd_seq_port_info_t* portInfo = nullptr;
  snd_seq_client_info_alloca(&clientInfo);
  snd_seq_port_info_alloca(&portInfo);
  // The queries return the next number above the stored one, so -1 starts before client 0; the
  // port search restarts the same way for each client.
  snd_seq_client_info_set_client(clientInfo, -1);
  while (snd_seq_query_next_client(seq_, clientInfo) >= 0) {
    client = snd_seq_client_info_get_client(clientInfo);
    if (client == self) continue;
    snd_seq_port_info_set_client(portInfo, client);
    snd_seq_port_info_set_port(portInfo, -1);
    while (snd_seq_query_next_port(seq_, portInfo) >= 0) {
      if (!isSynthesizerPort(client, snd_seq_port_info_get_capability(portInfo),
                             snd_seq_port_info_get_name(portInfo)))
        continue;
      // Counts accepted ports only, across all clients: device 1 passes over the first one and
      // takes the second.
      if (device-- == 0) {
        port = snd_seq_port_info_get_port(portInfo);
        return true;
      }
    }
  }
  return false;
}

void AlsaMidiOut::close() {
  if (!seq_) return;
  snd_seq_drain_output(seq_);
  snd_seq_close(seq_);
  seq_ = nullptr;
  ownPort_ = -1;
}

void AlsaMidiOut::send(uint32_t shortMessage) {
  if (!seq_) return;
  const MidiMessage m = unpackShortMessage(shortMessage);
  // The low four bits are the channel and the high four the kind: status 0x93 is a note-on for
  // channel 3.
  const uint8_t channel = m.status & 0x0F;
  snd_seq_event_t ev;
  snd_seq_ev_clear(&ev);
  switch (m.status & 0xF0) {
    case 0x80:
      snd_seq_ev_set_noteoff(&ev, channel, m.data1, m.data2);
      break;
    case 0x90:
      snd_seq_ev_set_noteon(&ev, channel, m.data1, m.data2);
      break;
    case 0xC0:
      snd_seq_ev_set_pgmchange(&ev, channel, m.data1);
      break;
    default:
      // Other kinds, such as control changes (0xB0), are dropped here.
      return;
  }
  snd_seq_ev_set_source(&ev, ownPort_);
  // No destination is named: the event goes to the subscribers of ownPort_, which is why open has
  // to connect it first.
  snd_seq_ev_set_subs(&ev);
  snd_seq_ev_set_direct(&ev);
  snd_seq_event_output_direct(seq_, &ev);
}

}  // namespace celunova
