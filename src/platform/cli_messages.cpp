// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cli_messages.h"

#include <cstdlib>
#include <string_view>

namespace celunova {
namespace {

// Turns typed reasons into text: the locale picks a language, the language picks a table of
// patterns, and the {} marks in a pattern are filled with the option, file or value concerned. An
// error about consoles first turns its gaps into text, then puts that text into its own pattern.
// Help and version texts are whole blocks per language, with paths found at run time added at the
// end of the help. Nothing here prints or keeps state.
bool isSet(const char* value) {
  return value && *value;
}

// Both tables below fill this struct by position, so a new field needs its text at the same place
// in each. All members have the same type: a swapped pair would compile and show the wrong
// message. The first group serves cliErrorText and cliSeeHelpText, the second consoleGapText.
struct Texts {
  std::string_view needsValue, unknownConsole, badTime, unknownOption, scriptNeedsKeys,
      keysNeedScript, cannotReadKeys, badKeyScript, cannotWrite, noWindow, noTerminal, noConsole,
      seeHelp;
  std::string_view noDisplay, displaySilent, noFixedFont, notATerminal, unknownTerminal;
};

constexpr Texts kEnglish = {
    "{} needs a value",
    "unknown console '{}' (window, terminal or script)",
    "--now takes YYYY-MM-DDTHH:MM:SS, not '{}'",
    "unknown option {}",
    "--console script needs --keys FILE",
    "--keys works only with --console script",
    "cannot read the key script {}",
    "{}: ",
    "cannot write {}",
    "cannot open the window: {}",
    "--console terminal needs a terminal: {}",
    "no window and no terminal: {}, and {}. Start Celunova in a graphical session or in a terminal",
    "Try 'celunova --help' for the options.",
    "there is no display (DISPLAY and WAYLAND_DISPLAY are empty)",
    "no display answered at {}",
    "found no fixed-pitch font",
    "standard input and output are not a terminal",
    "the terminal TERM={} is unknown",
};

// Each entry has as many {} marks as its English twin, because the same code fills both. Option
// names and console words stay untranslated, since the parser compares them literally.
constexpr Texts kPortuguese = {
    "{} precisa de um valor",
    "console desconhecido '{}' (window, terminal ou script)",
    "--now espera AAAA-MM-DDTHH:MM:SS, não '{}'",
    "opção desconhecida {}",
    "--console script precisa de --keys ARQUIVO",
    "--keys só funciona com --console script",
    "não consigo ler o roteiro de teclas {}",
    "{}: ",
    "não consigo escrever {}",
    "não consegui abrir a janela: {}",
    "--console terminal precisa de um terminal: {}",
    "sem janela nem terminal: {}, e {}. Abra o Celunova numa sessão gráfica ou num terminal",
    "Veja as opções com 'celunova --help'.",
    "não há tela gráfica (DISPLAY e WAYLAND_DISPLAY vazios)",
    "nenhuma tela gráfica respondeu em {}",
    "não achei uma fonte de largura fixa",
    "a entrada e a saída padrão não são um terminal",
    "o terminal TERM={} é desconhecido",
};

// Any value other than Portuguese gets English. The reference stays valid for the whole run, as
// both tables are static.
const Texts& texts(CliLanguage language) {
  return language == CliLanguage::Portuguese ? kPortuguese : kEnglish;
}

// Replaces the first {} only; a pattern without one comes back unchanged and the subject is
// dropped. With "unknown option {}" and "--verbose", the mark is at 15, so the 15 characters
// before it are kept and the rest, from 17 on, is empty.
std::string fill(std::string_view pattern, std::string_view subject) {
  const size_t at = pattern.find("{}");
  if (at == std::string_view::npos) return std::string(pattern);
  return std::string(pattern.substr(0, at)) + std::string(subject) +
         std::string(pattern.substr(at + 2));
}

// CELUNOVA_VERSION must be a string literal, since it is joined to its neighbours at compile time.
// The blank line at the end parts the options from the places that helpText appends.
constexpr std::string_view kEnglishHelp =
    "Celunova " CELUNOVA_VERSION
    " - talking spreadsheet for blind and low-vision people\n"
    "\n"
    "Usage: celunova [OPTIONS] [SHEET.PLA | FILE.CSV | FILE.XLSX | FILE.ODS]\n"
    "\n"
    "A .PLA file is loaded; a .CSV, .XLSX or .ODS file is imported.\n"
    "Every key is answered by speech in Brazilian Portuguese.\n"
    "\n"
    "Two ways to start:\n"
    "  celunova --console window     in a desktop window (the default with a\n"
    "                                display; the desktop menu starts it so)\n"
    "  celunova --console terminal   in the terminal (the default without a\n"
    "                                display); it needs 80 columns and 25 rows\n"
    "\n"
    "In the sheet: the arrows move and speak the cell, Enter edits it, F9 opens\n"
    "the menus, Esc the finish menu and Ctrl+F12 the user guide (in Portuguese),\n"
    "which tells every key.\n"
    "\n"
    "Options for testers (no screen, no sound, virtual time):\n"
    "  --console script              keys come from a key script (needs --keys)\n"
    "  --keys FILE|-                 the key script (implies --console script)\n"
    "  --transcript FILE             every sound event, one line each\n"
    "  --screen-out FILE             the screen at the end\n"
    "  --audio-out FILE.wav          all sound recorded into a WAV file\n"
    "  --settings FILE               another settings file\n"
    "  --now YYYY-MM-DDTHH:MM:SS     the clock starts there\n"
    "\n"
    "  -h, --help                    this help\n"
    "  --version                     the version and the licence\n"
    "\n";

// Must list the same options as the English block, because both describe the one parser,
// parseCommandLine.
constexpr std::string_view kPortugueseHelp =
    "Celunova " CELUNOVA_VERSION
    " - planilha falante para pessoas cegas e com baixa visão\n"
    "\n"
    "Uso: celunova [OPÇÕES] [PLANILHA.PLA | ARQUIVO.CSV | ARQUIVO.XLSX | ARQUIVO.ODS]\n"
    "\n"
    "Um arquivo .PLA é lido; um arquivo .CSV, .XLSX ou .ODS é importado.\n"
    "Cada tecla é respondida por fala.\n"
    "\n"
    "Duas maneiras de começar:\n"
    "  celunova --console window     numa janela da área de trabalho (o padrão\n"
    "                                com tela gráfica; o menu começa assim)\n"
    "  celunova --console terminal   no terminal (o padrão sem tela gráfica);\n"
    "                                ele precisa de 80 colunas e 25 linhas\n"
    "\n"
    "Na planilha: as setas movem e falam a célula, Enter edita, F9 abre os\n"
    "menus, Esc o menu de finalizar e Ctrl+F12 o guia do usuário, que traz\n"
    "todas as teclas.\n"
    "\n"
    "Opções para testes (sem tela, sem som, com tempo virtual):\n"
    "  --console script              as teclas vêm de um roteiro (exige --keys)\n"
    "  --keys ARQUIVO|-              o roteiro de teclas (implica --console script)\n"
    "  --transcript ARQUIVO          cada som, uma linha por evento\n"
    "  --screen-out ARQUIVO          a tela ao terminar\n"
    "  --audio-out ARQUIVO.wav       todo o som gravado num arquivo WAV\n"
    "  --settings ARQUIVO            outro arquivo de configurações\n"
    "  --now AAAA-MM-DDTHH:MM:SS     o relógio começa aí\n"
    "\n"
    "  -h, --help                    esta ajuda\n"
    "  --version                     a versão e a licença\n"
    "\n";

}  // namespace

// The variable is chosen before its language is looked at: LC_MESSAGES "C" gives English even when
// LANG is "pt_BR", while an empty LC_ALL lets LC_MESSAGES decide.
CliLanguage cliLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
  // The last choice, lang, was taken unchecked, so this is what keeps a null pointer from reaching
  // the string_view below.
  if (!isSet(locale)) return CliLanguage::English;
  // Once "pt" has matched, the size is at least 2, and size 2 is tested before name[2] is read, so
  // the index stays in range. "ptx_XX" fails on its x.
  const std::string_view name = locale;
  // "pt", "pt_BR.UTF-8", "pt_PT@euro": the language part ends at "_", "." or "@".
  const bool portuguese = name.starts_with("pt") &&
                          (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
  return portuguese ? CliLanguage::Portuguese : CliLanguage::English;
}

CliLanguage cliLanguageFromEnvironment() {
  return cliLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// The subject is used only for a silent display and an unknown terminal; for the other kinds it
// may stay empty.
std::string consoleGapText(CliLanguage language, const ConsoleGap& gap) {
  const Texts& t = texts(language);
  switch (gap.kind) {
    case ConsoleGapKind::NoDisplay:
      return std::string(t.noDisplay);
    case ConsoleGapKind::DisplaySilent:
      return fill(t.displaySilent, gap.subject);
    case ConsoleGapKind::NoFixedFont:
      return std::string(t.noFixedFont);
    case ConsoleGapKind::NotATerminal:
      return std::string(t.notATerminal);
    case ConsoleGapKind::UnknownTerminal:
      return fill(t.unknownTerminal, gap.subject);
  }
  // Reached only by a value outside the enumerators. With no default label above, the compiler can
  // warn about a new kind that has no case.
  return {};
}

std::string cliErrorText(CliLanguage language, const CliError& error) {
  const Texts& t = texts(language);
  // A gap that was not given becomes empty text instead of a read past the end, since a CliError
  // can be built without gaps.
  const auto gap = [&](size_t i) {
    return i < error.gaps.size() ? consoleGapText(language, error.gaps[i]) : std::string();
  };
  switch (error.problem) {
    case CliProblem::NeedsValue:
      return fill(t.needsValue, error.subject);
    case CliProblem::UnknownConsole:
      return fill(t.unknownConsole, error.subject);
    case CliProblem::BadTime:
      return fill(t.badTime, error.subject);
    case CliProblem::UnknownOption:
      return fill(t.unknownOption, error.subject);
    case CliProblem::ScriptNeedsKeys:
      return std::string(t.scriptNeedsKeys);
    case CliProblem::KeysNeedScript:
      return std::string(t.keysNeedScript);
    case CliProblem::CannotReadKeys:
      return fill(t.cannotReadKeys, error.subject);
    case CliProblem::BadKeyScript:
      // The detail is appended after the filled pattern, so it is never searched for a mark: file
      // "k.keys" gives "k.keys: " and then the detail.
      return fill(t.badKeyScript, error.subject) + error.detail;
    case CliProblem::CannotWrite:
      return fill(t.cannotWrite, error.subject);
    case CliProblem::NoWindow:
      return fill(t.noWindow, gap(0));
    case CliProblem::NoTerminal:
      return fill(t.noTerminal, gap(0));
    case CliProblem::NoConsole:
      // The gaps must come in the order window, terminal: the inner call replaces the first mark,
      // and the outer call works on its result.
      return fill(fill(t.noConsole, gap(0)), gap(1));
  }
  return {};
}

std::string cliSeeHelpText(CliLanguage language) {
  return std::string(texts(language).seeHelp);
}

std::string helpText(CliLanguage language, const HelpPlaces& places) {
  const bool pt = language == CliLanguage::Portuguese;
  std::string text(pt ? kPortugueseHelp : kEnglishHelp);
  // The brackets matter: + binds tighter than ?:, so without them the path and the newline would
  // belong to the English branch alone. Labels are padded to 18 characters in Portuguese and 13 in
  // English, which lines up the three values; count characters, not bytes, as accented letters
  // take two bytes in UTF-8.
  text += (pt ? "Guia do usuário:  " : "User guide:  ") + places.guide + "\n";
  text += (pt ? "Configurações:    " : "Settings:    ") + places.settings + "\n";
  text += pt ? "Manual:           man celunova\n" : "Manual:      man celunova\n";
  return text;
}

// Carries its own final newline, as helpText does and cliErrorText does not.
std::string versionText(CliLanguage language) {
  if (language == CliLanguage::Portuguese) {
    return "celunova " CELUNOVA_VERSION
           "\n"
           "Copyright (C) 2026 Celunova developers\n"
           "Licença GPLv3+: GNU GPL versão 3 ou posterior <https://gnu.org/licenses/gpl.html>.\n"
           "Este é um software livre: você pode alterá-lo e redistribuí-lo.\n"
           "NÃO HÁ GARANTIA, na máxima extensão permitida em lei.\n";
  }
  return "celunova " CELUNOVA_VERSION
         "\n"
         "Copyright (C) 2026 Celunova developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace celunova
