// SPDX-License-Identifier: GPL-3.0-or-later
// Reading parts of a zip container held in memory (libzip), within the
// limits an office file is given: every part and all parts together are
// capped by the bytes they really inflate to, not by what their headers say,
// and a part that inflates far beyond what it takes of the file is a bomb.
// Encrypted parts are reported as such and never read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/office_limits.h"

struct zip;

namespace celunova {

enum class ZipStatus {
  kOk,
  kNotZip,
  kMissing,
  kEncrypted,
  kTooLarge,
  kDamaged,
  kStopped,  // the consumer stopped the reading
};

// Takes a part's bytes piece by piece; false stops the reading.
class ZipConsumer {
 public:
  virtual ~ZipConsumer() = default;
  virtual bool consume(std::string_view piece) = 0;
};

class ZipReader {
 public:
  explicit ZipReader(const OfficeLimits& limits);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // `bytes` must outlive the reader.
  ZipStatus open(std::string_view bytes);
  bool contains(std::string_view name) const;
  ZipStatus read(std::string_view name, ZipConsumer& consumer);
  // A whole small part into `out`; kTooLarge past maxBytes.
  ZipStatus readAll(std::string_view name, std::string& out, size_t maxBytes);
  // What went wrong, for the developer's log.
  const std::string& detail() const { return detail_; }

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  ZipStatus fail(ZipStatus status, std::string detail);

  const OfficeLimits& limits_;
  std::unique_ptr<zip, Closer> archive_;
  size_t totalRead_ = 0;
  std::string detail_;
};

}  // namespace celunova
