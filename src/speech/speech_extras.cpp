// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer's small services: DTMF tones, the battery report and the
// opening of links, files, programs and the program's own pages.
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "speech/link_target.h"
#include "speech/speech.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

}  // namespace

void Speech::playDtmf(std::string_view text) {
  const bool fast = player_.fastPlayback();
  player_.setFastPlayback(false);
  for (const char raw : text) {
    const char c = upperAscii(raw);
    if (c == '#' || c == '*' || isDigit(c)) {
      player_.playWaveFile(lettersFolder_ + "dtmf_" + (c == '*' ? 'X' : c) + ".wav");
      waitWhileSpeaking();
      console_.delay(100);
    } else if (c == ',') {
      console_.delay(1000);
    }
  }
  player_.setFastPlayback(fast);
}

void Speech::speakBattery() {
  const PowerStatus status = power_.powerStatus();
  if (status.batteryFlag == 128) {
    playRecorded("_SEMBAT");
  } else {
    speakText(std::to_string(status.batteryPercent) + "%");
  }
  if (status.acLine == 0) playRecorded("_SEMENER");
}

// A web address or a document goes to the program of PROG.HTM or PROG.ext,
// or to the desktop's opener. Unlike the suite, a program is never started:
// a sheet from someone else could start one with a key.
void Speech::openLink(std::string_view link) {
  const std::string name(link.substr(0, 255));
  const std::string folder = currentFolder();
  const LinkTarget target = classifyLink(name, folder);
  switch (target.kind) {
    case LinkTarget::Kind::kNothing:
      return;
    case LinkTarget::Kind::kProgram:
      playRecorded("_NAOEXEC");
      return;
    case LinkTarget::Kind::kMissingFile:
      playRecorded("_SEMARQ");
      return;
    case LinkTarget::Kind::kWeb:
    case LinkTarget::Kind::kFile:
      break;
  }
  const bool web = target.kind == LinkTarget::Kind::kWeb;
  std::string program = settings_.readSetting("AUDIRA", web ? "PROG.HTM" : "PROG." + target.ext);
  std::string argument = name;
  if (program.empty()) {
    program = "xdg-open";
    // xdg-open takes "www.x" for a file name; a browser takes it as it is.
    if (argument.starts_with("www.")) argument = "http://" + argument;
  }
  launch(program, argument, folder);
}

void Speech::openPage(const std::string& path) {
  const std::string program = settings_.readSetting("AUDIRA", "PROG.HTM");
  launch(program.empty() ? "xdg-open" : program, path, currentFolder());
}

void Speech::launch(const std::string& program, const std::string& argument,
                    const std::string& folder) {
  waitWhileSpeaking();
  transcript_.line("open", program + " " + argument);
  if (launcher_.launch(program, argument, folder) == LaunchResult::kProgramMissing) {
    playRecorded("_SEMPROG");
  }
  waitWhileSpeaking();
}

}  // namespace celunova
