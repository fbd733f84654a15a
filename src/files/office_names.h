// SPDX-License-Identifier: GPL-3.0-or-later
// Names the office formats put limits on.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// A sheet's name as both suites accept it: at most 31 characters, none of
// [ ] : * ? / \, no apostrophe at either end, never empty ("Planilha1").
std::string officeSheetName(std::string_view name);

}  // namespace celunova
