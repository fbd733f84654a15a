// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/zip_writer.h"

#include <zip.h>

namespace celunova {
namespace {

// Builds a zip archive over a libzip memory buffer. The constructor opens the archive, add()
// queues parts, and finish() closes it, which is when libzip compresses and writes, then copies
// the buffer out. A failure in the constructor or in add() stays in error_ and makes finish()
// refuse.
constexpr zip_uint32_t kFastest = 1;

}  // namespace

ZipWriter::ZipWriter() {
  zip_error_t error;
  zip_error_init(&error);
  buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer_) {
    // The opened archive takes over one reference and drops it when closed; this extra one keeps
    // the buffer readable for finish() until the destructor frees it.
    zip_source_keep(buffer_);
    archive_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error);
  }
  if (!archive_) error_ = zip_error_strerror(&error);
  zip_error_fini(&error);
}

ZipWriter::~ZipWriter() {
  if (archive_) zip_discard(archive_);
  if (buffer_) zip_source_free(buffer_);
}

bool ZipWriter::add(std::string_view name, std::string data, ZipCompression compression) {
  if (!archive_) return false;
  // libzip gets a pointer, not a copy, so the bytes must stay put until zip_close. Appending to a
  // deque never moves its elements, which matters for short strings held inline.
  const std::string& kept = data_.emplace_back(std::move(data));
  zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
  if (!source) {
    error_ = zip_strerror(archive_);
    return false;
  }
  const zip_int64_t index =
      zip_file_add(archive_, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add owns the source only when it succeeds.
    zip_source_free(source);
    error_ = zip_strerror(archive_);
    return false;
  }
  const bool store = compression == ZipCompression::kStore;
  if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index),
                               store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : kFastest) != 0) {
    error_ = zip_strerror(archive_);
    return false;
  }
  return true;
}

bool ZipWriter::finish(std::string& out, std::string& error) {
  if (!archive_ || !error_.empty()) {
    error = error_.empty() ? "no archive" : error_;
    return false;
  }
  if (zip_close(archive_) != 0) {
    error = zip_strerror(archive_);
    return false;
  }
  // zip_close has freed the archive, so the destructor must not discard it.
  archive_ = nullptr;
  data_.clear();
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer_, &stat) != 0 || zip_source_open(buffer_) != 0) {
    error = zip_error_strerror(zip_source_error(buffer_));
    return false;
  }
  out.resize(stat.size);
  const zip_int64_t got = zip_source_read(buffer_, out.data(), stat.size);
  zip_source_close(buffer_);
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
    error = "reading the container back";
    return false;
  }
  return true;
}

}  // namespace celunova
