// SPDX-License-Identifier: MIT
// Wires the platform into the modules and starts the program.
#include <cstdio>
#include <string>

#include "app/app.h"
#include "console/console.h"
#include "console/transcript.h"
#include "platform/backend_factory.h"
#include "platform/command_line.h"
#include "settings/settings.h"
#include "speech/speech.h"

using namespace celunova;

namespace {

int usageError(const std::string& message) {
  std::fprintf(stderr, "celunova: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine;
  std::string error;
  if (!parseCommandLine(argc, argv, commandLine, error)) return usageError(error);
  if (commandLine.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (commandLine.version) {
    std::puts("celunova 1.1");
    return 0;
  }

  Settings settings(commandLine.settingsFile.empty()
                        ? defaultSettingsLocation()
                        : settingsLocationForFile(commandLine.settingsFile));
  Transcript transcript;
  if (!commandLine.transcriptFile.empty() && !transcript.open(commandLine.transcriptFile)) {
    return usageError("cannot write the transcript " + commandLine.transcriptFile);
  }
  ConsolePlatform platform;
  if (!makeConsolePlatform(commandLine, platform, error)) return usageError(error);

  Console console(settings, *platform.backend, *platform.clock, transcript, commandLine.now);
  console.setScreenOutPath(commandLine.screenOutFile);
  Speech speech(settings, console, transcript);
  App app(settings, console, speech);
  app.run(commandLine.files);
}
