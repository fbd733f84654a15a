// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/zip_reader.h"

#include <zip.h>

#include <memory>

namespace celunova {
namespace {

// Reads the entries of a zip archive held in memory through libzip, within size limits. After open
// has succeeded, read inflates one entry in pieces and passes each to a ZipConsumer until the
// entry ends, a limit is passed or the consumer returns false. readAll does the same with a
// consumer that gathers the pieces in a string.
constexpr size_t kPieceBytes = 64 * 1024;

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class StringConsumer : public ZipConsumer {
 public:
  StringConsumer(std::string& out, size_t maxBytes) : out_(out), maxBytes_(maxBytes) {}
  bool consume(std::string_view piece) override {
    out_.append(piece);
    // Checked after appending, so exactly maxBytes is accepted and the string can exceed the limit
    // by up to one piece before the reading stops.
    return out_.size() <= maxBytes_;
  }

 private:
  std::string& out_;
  size_t maxBytes_;
};

}  // namespace

void ZipReader::Closer::operator()(zip* archive) const {
  // Closes the archive without writing anything back.
  zip_discard(archive);
}

ZipReader::ZipReader(const OfficeLimits& limits) : limits_(limits) {}
ZipReader::~ZipReader() = default;

ZipStatus ZipReader::fail(ZipStatus status, std::string detail) {
  detail_ = std::move(detail);
  return status;
}

ZipStatus ZipReader::open(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, and it makes no copy either: the caller's bytes
  // must stay alive and unchanged as long as the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return fail(ZipStatus::kNotZip, "no source");
  }
  archive_.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive_) {
    // A successful open hands the source over to the archive; after a failed one it is still ours
    // to free.
    zip_source_free(source);
    const int code = zip_error_code_zip(&error);
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    // A zip that lost its end (a copy cut short) still starts like one.
    const bool looksZip = bytes.starts_with("PK\x03\x04");
    return fail(code == ZIP_ER_NOZIP && !looksZip ? ZipStatus::kNotZip : ZipStatus::kDamaged, why);
  }
  zip_error_fini(&error);
  return ZipStatus::kOk;
}

bool ZipReader::contains(std::string_view name) const {
  return archive_ && zip_name_locate(archive_.get(), std::string(name).c_str(), 0) >= 0;
}

ZipStatus ZipReader::read(std::string_view name, ZipConsumer& consumer) {
  if (!archive_) return fail(ZipStatus::kMissing, "not open");
  const std::string part(name);
  const zip_int64_t index = zip_name_locate(archive_.get(), part.c_str(), 0);
  if (index < 0) return fail(ZipStatus::kMissing, part);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    return fail(ZipStatus::kDamaged, part + ": " + zip_strerror(archive_.get()));
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    return fail(ZipStatus::kEncrypted, part);
  }
  // An unknown packed size counts as 0, which makes the ratio check below as strict as it can be.
  const size_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
  std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) return fail(ZipStatus::kDamaged, part + ": " + zip_strerror(archive_.get()));
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  size_t partRead = 0;
  while (true) {
    const zip_int64_t got = zip_fread(file.get(), piece.get(), kPieceBytes);
    if (got < 0) return fail(ZipStatus::kDamaged, part + ": " + zip_file_strerror(file.get()));
    if (got == 0) return ZipStatus::kOk;
    partRead += static_cast<size_t>(got);
    totalRead_ += static_cast<size_t>(got);
    // Counts the bytes really inflated, not the size the entry states. totalRead_ runs on across
    // calls, so reading a part twice counts twice. Both checks come before consume, so the piece
    // that passes a limit is not handed on.
    if (partRead > limits_.maxPartBytes || totalRead_ > limits_.maxTotalBytes) {
      return fail(ZipStatus::kTooLarge, part + ": too large");
    }
    // Dividing avoids the overflow that packed times maxRatio could bring. If maxRatio were 100
    // and packed 1000, 100099 bytes would give 1000 and pass, while 100100 would give 1001 and be
    // refused.
    if (partRead > limits_.ratioCheckBytes && partRead / limits_.maxRatio > packed) {
      return fail(ZipStatus::kTooLarge, part + ": inflates like a bomb");
    }
    if (!consumer.consume(std::string_view(piece.get(), static_cast<size_t>(got)))) {
      return ZipStatus::kStopped;
    }
  }
}

ZipStatus ZipReader::readAll(std::string_view name, std::string& out, size_t maxBytes) {
  out.clear();
  StringConsumer consumer(out, maxBytes);
  const ZipStatus status = read(name, consumer);
  // StringConsumer returns false only for size, so kStopped can mean nothing else here. out keeps
  // what was read up to then.
  return status == ZipStatus::kStopped ? ZipStatus::kTooLarge : status;
}

}  // namespace celunova
