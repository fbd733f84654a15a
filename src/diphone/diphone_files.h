// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the diphone voice's files whole (rules, exceptions, database,
// letter sounds): they are small and read once.
#pragma once

#include <optional>
#include <string>

namespace celunova {

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> readDiphoneFile(const std::string& path);

}  // namespace celunova
