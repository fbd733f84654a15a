// SPDX-License-Identifier: GPL-3.0-or-later
// The name of the hidden file a replacement writes beside its target before
// renaming it into place:
//
//   "." kept-name ".celunova-" pid "-" n ".tmp"
//
// kept-name is the target's own name, cut to kKeptNameBytes so that the whole
// fits a folder entry; pid is the writing process, n counts tries. The name
// ties a temporary to its file and its writer, so that one left by a writer
// that has ended can be told from one being written now.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace celunova {

inline constexpr size_t kKeptNameBytes = 200;

std::string temporaryName(std::string_view targetName, int pid, int n);

// The writer's pid when `entry` (a name in the target's folder) is a
// temporary of `targetName`; nothing for every other name.
std::optional<int> temporaryWriter(std::string_view entry, std::string_view targetName);

}  // namespace celunova
