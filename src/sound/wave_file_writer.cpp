// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_file_writer.h"

#include <vector>

#include "sound/wave_format.h"

namespace celunova {

// Appends samples behind a header that is rewritten in place from the running sample count.
// Opening writes that header first, so the samples begin at offset 44, and opening again finishes
// the previous file.
bool WaveFileWriter::open(const std::string& path, int rate) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  rate_ = rate;
  samples_ = 0;
  if (!file_) return false;
  if (updateHeader()) return true;
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

bool WaveFileWriter::append(std::span<const int16_t> samples) {
  if (!file_) return false;
  const size_t written = std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file_);
  samples_ += written;
  return written == samples.size();
}

bool WaveFileWriter::updateHeader() {
  if (!file_) return false;
  std::vector<uint8_t> header(kWaveHeaderSize);
  makeWaveHeader(header, static_cast<uint32_t>(samples_ * 2), rate_, 1, 16);
  // makeWaveHeader leaves the block align at 1, while a 16-bit mono frame takes 2 bytes.
  header[32] = 2;  // a complete header for 16-bit readers
  std::fseek(file_, 0, SEEK_SET);
  const bool written = std::fwrite(header.data(), 1, header.size(), file_) == header.size();
  // Back to the end, or the next append would overwrite the first samples.
  std::fseek(file_, 0, SEEK_END);
  return std::fflush(file_) == 0 && written;
}

void WaveFileWriter::close() {
  if (!file_) return;
  updateHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace celunova
