// SPDX-License-Identifier: GPL-3.0-or-later
// Sample-rate conversion of a whole recording (libsamplerate, sinc).
#pragma once

#include <vector>

namespace celunova::tools {

// `ratio` is the output rate over the input rate; empty on failure.
std::vector<float> resample(const std::vector<float>& samples, double ratio);

}  // namespace celunova::tools
