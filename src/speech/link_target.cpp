// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/link_target.h"

#include <sys/stat.h>

#include <array>
#include <fstream>

#include "speech/text_case.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Files the desktop's opener would run rather than show: Windows programs
// (run by Wine where it is installed), Java archives, launchers.
constexpr std::array<std::string_view, 10> kRunnable = {"EXE", "COM", "BAT", "CMD",     "MSI",
                                                        "PIF", "SCR", "JAR", "DESKTOP", "APPIMAGE"};

bool runnableByName(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string last = upperSimple(name.substr(dot + 1));
  for (std::string_view ext : kRunnable) {
    if (last == ext) return true;
  }
  return false;
}

// A program whatever its name: an ELF binary, a script, a Windows program.
bool runnableByContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[4] = {};
  in.read(head, sizeof head);
  const std::string_view start(head, static_cast<size_t>(in.gcount()));
  return start.starts_with(
             "\x7F"
             "ELF") ||
         start.starts_with("#!") || start.starts_with("MZ");
}

}  // namespace

LinkTarget classifyLink(std::string_view name, const std::string& folder) {
  LinkTarget target;
  const size_t dot = name.find('.');
  target.ext = upperSimple(dot == std::string_view::npos ? "" : name.substr(dot + 1, 3));
  // A name that looks like an option would change what the opener does.
  if (name.empty() || name.front() == '-') return target;
  if (name.starts_with("http://") || name.starts_with("https://") || name.starts_with("www.")) {
    target.kind = LinkTarget::Kind::kWeb;
    return target;
  }
  if (runnableByName(name) || target.ext == "EXE" || target.ext == "COM") {
    target.kind = LinkTarget::Kind::kProgram;
    return target;
  }
  const std::string local = cp1252ToUtf8(name);
  const std::string path = local.front() == '/' ? local : folder + "/" + local;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    target.kind = LinkTarget::Kind::kMissingFile;
  } else if (S_ISREG(st.st_mode) && runnableByContent(path)) {
    target.kind = LinkTarget::Kind::kProgram;
  } else {
    target.kind = LinkTarget::Kind::kFile;
  }
  return target;
}

}  // namespace celunova
