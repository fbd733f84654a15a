// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a failure never costs the user the previous one:
// the data goes to a new file beside it, is flushed to the disk and only then
// takes the old file's place. Temporaries that an earlier writer left behind
// are cleared first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "disk/file_system.h"

namespace celunova {

// Receives a file's bytes piece by piece; false stops the writing.
using ByteSink = std::function<bool(std::string_view)>;
// Writes a file's bytes into the sink; false when the sink refused some.
using ByteProducer = std::function<bool(const ByteSink&)>;

// On failure `path` is exactly as it was and no new file is left behind.
bool replaceFile(FileSystem& fs, const std::string& path, const ByteProducer& produce,
                 DiskError& error);
bool replaceFile(FileSystem& fs, const std::string& path, std::string_view data, DiskError& error);

}  // namespace celunova
