// SPDX-License-Identifier: GPL-3.0-or-later
// Building a zip container in memory (libzip): parts in the order added,
// each stored as is or deflated at the fastest level (a full sheet's XML
// deflates five times faster so, for a file a third larger).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace celunova {

enum class ZipCompression { kStore, kDeflate };

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool add(std::string_view name, std::string data, ZipCompression compression);
  // The container's bytes; false (with a reason) when libzip failed.
  bool finish(std::string& out, std::string& error);

 private:
  zip_source* buffer_ = nullptr;
  zip* archive_ = nullptr;
  std::deque<std::string> data_;  // kept until finish(): libzip reads it then
  std::string error_;
};

}  // namespace celunova
