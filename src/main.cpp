// SPDX-License-Identifier: GPL-3.0-or-later
// Wires the platform into the modules and starts the program.
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/transcript.h"
#include "mbrola/psola_synthesizer.h"
#include "platform/alsa_midi_out.h"
#include "platform/backend_factory.h"
#include "platform/cli_messages.h"
#include "platform/command_line.h"
#include "platform/end_signals.h"
#include "platform/espeak_fallback_voice.h"
#include "platform/espeak_voice.h"
#include "platform/fluidsynth_midi_out.h"
#include "platform/linux_power_source.h"
#include "platform/mbrola_process.h"
#include "platform/null_audio_device.h"
#include "platform/player_voice_samples.h"
#include "platform/sdl_audio_device.h"
#include "platform/spawn_launcher.h"
#include "platform/speechd_voice.h"
#include "platform/wav_file_sink.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"
#include "sound/midi.h"
#include "sound/midi_out_choice.h"
#include "sound/midi_sound_sink.h"
#include "sound/sound_player.h"
#include "speech/diphone_letter_voice.h"
#include "speech/speech.h"
#include "text/cp1252.h"
#include "tts/iriel_voice.h"

using namespace celunova;

namespace {

// A bad option: the reason, and where the options are told.
int usageError(CliLanguage language, const CliError& error) {
  std::fprintf(stderr, "celunova: %s\n%s\n", cliErrorText(language, error).c_str(),
               cliSeeHelpText(language).c_str());
  return 2;
}

// The console or a file named by an option cannot be had: the reason alone.
int startError(CliLanguage language, const CliError& error) {
  std::fprintf(stderr, "celunova: %s\n", cliErrorText(language, error).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // First, before any library starts a thread of its own.
  EndSignals endSignals;
  const CliLanguage language = cliLanguageFromEnvironment();
  CommandLine commandLine;
  CliError error;
  if (!parseCommandLine(argc, argv, commandLine, error)) return usageError(language, error);
  const SettingsLocation settingsLocation = commandLine.settingsFile.empty()
                                                ? defaultSettingsLocation()
                                                : settingsLocationForFile(commandLine.settingsFile);
  if (commandLine.help) {
    std::fputs(helpText(language, {userGuidePath(), settingsLocation.userFile}).c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::fputs(versionText(language).c_str(), stdout);
    return 0;
  }

  Settings settings(settingsLocation);
  Transcript transcript;
  if (!commandLine.transcriptFile.empty() && !transcript.open(commandLine.transcriptFile)) {
    return startError(language, {CliProblem::CannotWrite, commandLine.transcriptFile});
  }
  ConsolePlatform platform;
  if (!makeConsolePlatform(commandLine, platform, error)) return startError(language, error);
  platform.backend = endingOnSignals(std::move(platform.backend), endSignals);

  Console console(settings, *platform.backend, *platform.clock, transcript, commandLine.now);
  console.setScreenOutPath(commandLine.screenOutFile);
  // --audio-out records the real timeline; key scripts otherwise run silently;
  // the other consoles play for real.
  std::unique_ptr<WavFileSink> sink;
  if (!commandLine.audioOutFile.empty()) {
    sink = std::make_unique<WavFileSink>(*platform.clock, commandLine.audioOutFile);
    if (!sink->ok())
      return startError(language, {CliProblem::CannotWrite, commandLine.audioOutFile});
  }
  NullAudioDevice silent;
  SdlAudioDevice live(platform.kind == ConsoleKind::Terminal ? SdlAudioDevice::Report::Later
                                                             : SdlAudioDevice::Report::AtOnce);
  AudioDevice& audio = sink                                   ? static_cast<AudioDevice&>(*sink)
                       : platform.kind == ConsoleKind::Script ? static_cast<AudioDevice&>(silent)
                                                              : live;
  SoundPlayer player(console, audio, transcript);
  DiphoneLetterVoice letters(settings, console, player, transcript);
  LinuxPowerSource power;
  SpawnLauncher launcher;
  EspeakFallbackVoice fallback;
  Speech speech(settings, console, transcript,
                SpeechServices{player, letters, power, launcher, fallback});
  // The system voices: SAPI 4's code speaks through espeak-ng, SAPI 5's
  // through speech-dispatcher (whose wave files espeak-ng renders).
  EspeakVoice espeak(console, player);
  SpeechdVoice speechd(espeak);
  speech.synth().registerFamily(kSapi4Family, espeak);
  speech.synth().registerFamily(kSapi5Family, speechd);
  // The Iriel engine speaks through the user's mbrola program when its voice
  // is installed, otherwise through our own synthesizer and voice.
  PsolaSynthesizer ownMbrola;
  MbrolaProcess userMbrola;
  PlayerVoiceSamples irielSamples(player);
  tts::IrielVoice iriel(
      tts::IrielParts{settings, console, player, irielSamples, transcript, ownMbrola, userMbrola},
      tts::IrielPlaces::installed());
  speech.synth().registerFamily(kIrielFamily, iriel);
  // MIDI notes go to a real synthesizer when there is one, otherwise to the
  // embedded one, whose samples join the sound queue.
  AlsaMidiOut alsaMidi;
  MidiSoundSink midiSink(player);
  FluidSynthMidiOut embeddedMidi(*platform.clock, midiSink);
  MidiOutChoice midiOut(alsaMidi, embeddedMidi);
  Midi midi(console, midiOut, transcript);
  App app(settings, console, speech, midi);
  try {
    app.run(commandLine.files);
  } catch (const ProgramEnd&) {
    // Every way out ends here, the console already closed.
  }
  player.closeDevice();
  if (sink) sink->finish();
  live.reportProblem();
  for (const std::string& line : console.exitReport()) {
    std::fprintf(stderr, "celunova: %s\n", cp1252ToUtf8(line).c_str());
  }
  return console.exitStatus();
}
