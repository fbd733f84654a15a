// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer's small services: DTMF tones, the battery report and the
// opening of links, files, programs and the program's own pages.
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "speech/text_case.h"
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

void Speech::openLink(std::string_view link) {
  const std::string name(link.substr(0, 255));
  const std::string folder = currentFolder();
  std::string program, argument;
  if (name.starts_with("http://") || name.starts_with("https://") || name.starts_with("www.")) {
    program = settings_.readSetting("AUDIRA", "PROG.HTM");
    argument = name;
  } else {
    const size_t dot = name.find('.');
    const std::string ext =
        upperSimple(dot == std::string::npos ? "" : std::string_view(name).substr(dot + 1, 3));
    if (ext == "EXE" || ext == "COM") {
      program = name.starts_with("/") ? name : folder + "/" + name;
    } else {
      program = settings_.readSetting("AUDIRA", "PROG." + ext);
      argument = name;
    }
  }
  // A name that looks like an option would change what that program does.
  if (argument.starts_with("-") || name.empty()) return;
  launch(program, argument, folder);
}

void Speech::openPage(const std::string& path) {
  launch(settings_.readSetting("AUDIRA", "PROG.HTM"), path, currentFolder());
}

void Speech::launch(const std::string& program, const std::string& argument,
                    const std::string& folder) {
  // Without a program of its own the name goes to the desktop's opener.
  const std::string opener = program.empty() ? "xdg-open" : program;
  waitWhileSpeaking();
  transcript_.line("open", opener + " " + argument);
  launcher_.launch(opener, argument, folder);
  waitWhileSpeaking();
}

}  // namespace celunova
