// SPDX-License-Identifier: GPL-3.0-or-later
// A small program that runs the console in its desktop window for the window
// test: it draws a known screen, optionally the magnified line, then writes
// every key byte it reads to a file (one decimal number a line) and echoes
// printable ones on the screen. Shift+Insert pastes the clipboard on the
// screen, Ctrl+Insert copies a fixed text, F2 closes the magnifier. Ctrl+Break or closing ends it.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "platform/real_clock.h"
#include "platform/sdl_window_backend.h"
#include "settings/settings.h"
#include "widgets/magnifier.h"

namespace celunova {
namespace {

struct Options {
  std::string settings, keysOut, screenOut, ready;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--settings")
      o.settings = argv[i + 1];
    else if (name == "--keys-out")
      o.keysOut = argv[i + 1];
    else if (name == "--screen-out")
      o.screenOut = argv[i + 1];
    else if (name == "--ready")
      o.ready = argv[i + 1];
    else
      return false;
  }
  return !o.settings.empty() && !o.keysOut.empty() && !o.ready.empty();
}

// Row 1: the sixteen background colours, two cells each; row 2: the
// foreground colours on black; row 4: cp1252 letters.
void drawTestScreen(Console& console) {
  for (int c = 0; c < 16; ++c) {
    console.gotoXY(1 + 2 * c, 1);
    console.setTextAttribute(static_cast<uint8_t>(c << 4));
    console.writeText("  ");
    console.gotoXY(1 + 2 * c, 2);
    console.setTextAttribute(static_cast<uint8_t>(c));
    console.writeText("MM");
  }
  console.setTextAttribute(0x0F);
  console.gotoXY(1, 4);
  console.writeText("Celunova: a\xE7\xE3o \xE9 \xFC \x80");
  console.gotoXY(1, 20);
}

void echo(Console& console, Magnifier& magnifier, uint8_t b, bool extended) {
  if (extended) {
    if (b == 60) magnifier.closeMagnifier();
    if (b == 254) {
      std::string pasted;
      console.pasteFromClipboard(pasted, 80);
      console.gotoXY(1, 22);
      console.writeText(pasted);
      console.gotoXY(1, 20);
    } else if (b == 255) {
      console.copyToClipboard("c\xF3pia da janela");
    }
    return;
  }
  if (b >= 32 && b != 127) console.writeText(std::string(1, static_cast<char>(b)));
}

int run(const Options& o) {
  RealClock clock;
  ConsoleGap why;
  std::unique_ptr<SdlWindowBackend> backend = SdlWindowBackend::create(clock, why);
  if (!backend) {
    std::fprintf(stderr, "window_probe: %s\n", consoleGapText(CliLanguage::English, why).c_str());
    return 2;
  }
  Settings settings(settingsLocationForFile(o.settings));
  Transcript transcript;
  Console console(settings, *backend, clock, transcript);
  if (!o.screenOut.empty()) console.setScreenOutPath(o.screenOut);
  std::FILE* keys = std::fopen(o.keysOut.c_str(), "w");
  if (!keys) return 2;

  Magnifier magnifier(console);
  magnifier.start(settings);
  drawTestScreen(console);
  if (magnifier.magnification() > 0) magnifier.showInMagnifier("Magnificado", 5);
  console.processMessages();
  if (std::FILE* ready = std::fopen(o.ready.c_str(), "w")) {
    std::fprintf(ready, "%d %d %s\n", backend->cell().width, backend->cell().height,
                 backend->fontFile().c_str());
    std::fclose(ready);
  }
  bool extended = false;
  try {
    for (;;) {
      const uint8_t b = console.readKey();
      std::fprintf(keys, "%d\n", b);
      std::fflush(keys);
      echo(console, magnifier, b, extended);
      extended = !extended && b == 0;
    }
  } catch (const ProgramEnd&) {
    std::fclose(keys);
  }
  return 0;
}

}  // namespace
}  // namespace celunova

int main(int argc, char** argv) {
  celunova::Options options;
  if (!celunova::parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: window_probe --settings FILE --keys-out FILE --ready FILE "
                 "[--screen-out FILE]\n");
    return 2;
  }
  return celunova::run(options);
}
