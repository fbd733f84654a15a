// SPDX-License-Identifier: GPL-3.0-or-later
// What openLink may hand to the desktop's opener: a web address, or a file
// (a document, a folder). A program never: a sheet received from someone
// else must not start one with a key. Pure apart from reading the start of
// the named file.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

struct LinkTarget {
  enum class Kind {
    kNothing,  // empty, or looks like an option of the opener
    kWeb,      // http://, https://, www.
    kFile,
    kProgram,  // refused
    kMissingFile,
  };
  Kind kind = Kind::kNothing;
  // upperSimple of the (at most) three characters after the first ".", the
  // suite's key for the PROG.ext setting.
  std::string ext;
};

// `name` as written in the cell (cp1252); a relative file name is looked up
// in `folder`.
LinkTarget classifyLink(std::string_view name, const std::string& folder);

}  // namespace celunova
