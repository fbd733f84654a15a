// SPDX-License-Identifier: GPL-3.0-or-later
// The shared-strings part of an XLSX file: the texts that cells name by
// number. Read whole before the sheet, within the limits for their count
// and size. Kept in cp1252, one buffer for all of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/office_read_result.h"
#include "files/zip_reader.h"

namespace celunova {

class SharedStrings {
 public:
  OfficeReadStatus read(ZipReader& zip, std::string_view part, const OfficeLimits& limits,
                        std::string& detail);
  size_t size() const { return ends_.size(); }
  // Empty for a number past the table.
  std::string_view at(size_t index) const;
  void add(std::string_view cp1252Text);

 private:
  std::string texts_;
  std::vector<size_t> ends_;
};

}  // namespace celunova
