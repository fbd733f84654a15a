// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <string_view>

#include "text/cp1252.h"

namespace celunova {

const char* const kUsage =
    "uso: celunova [opções] [PLANILHA.PLA | ARQUIVO.CSV | ARQUIVO.XLSX | ARQUIVO.ODS]\n"
    "\n"
    "  --console window|terminal|script   onde a tela aparece (padrão: janela com\n"
    "                                     um servidor gráfico, senão o terminal)\n"
    "  --keys ARQUIVO|-                   teclas de um roteiro (console script)\n"
    "  --transcript ARQUIVO               cada som, uma linha por evento\n"
    "  --screen-out ARQUIVO               a tela ao terminar\n"
    "  --audio-out ARQUIVO.wav            todo o som numa gravação WAV\n"
    "  --settings ARQUIVO                 outro Audira.ini\n"
    "  --now AAAA-MM-DDTHH:MM:SS          o relógio começa aí\n"
    "  --help, --version\n";

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--console") {
      std::string kind;
      if (!value(kind)) return false;
      if (kind == "window") {
        out.console = ConsoleKind::Window;
      } else if (kind == "terminal") {
        out.console = ConsoleKind::Terminal;
      } else if (kind == "script") {
        out.console = ConsoleKind::Script;
      } else {
        error = "unknown console '" + kind + "' (window, terminal or script)";
        return false;
      }
    } else if (arg == "--keys") {
      if (!value(out.keysFile)) return false;
    } else if (arg == "--transcript") {
      if (!value(out.transcriptFile)) return false;
    } else if (arg == "--screen-out") {
      if (!value(out.screenOutFile)) return false;
    } else if (arg == "--audio-out") {
      if (!value(out.audioOutFile)) return false;
    } else if (arg == "--settings") {
      if (!value(out.settingsFile)) return false;
    } else if (arg == "--now") {
      std::string text;
      if (!value(text)) return false;
      DateTime t;
      if (!parseIsoDateTime(text.c_str(), t)) {
        error = "--now takes YYYY-MM-DDTHH:MM:SS, not '" + text + "'";
        return false;
      }
      out.now = t;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      error = "unknown option " + std::string(arg);
      return false;
    } else {
      out.files.push_back(utf8ToCp1252(arg));
    }
  }
  if (!out.keysFile.empty() && out.console == ConsoleKind::Default)
    out.console = ConsoleKind::Script;
  if (out.console == ConsoleKind::Script && out.keysFile.empty()) {
    error = "--console script needs --keys FILE";
    return false;
  }
  if (out.console != ConsoleKind::Script && !out.keysFile.empty()) {
    error = "--keys works only with --console script";
    return false;
  }
  return true;
}

}  // namespace celunova
