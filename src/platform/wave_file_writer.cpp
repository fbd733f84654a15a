// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wave_file_writer.h"

#include <vector>

#include "sound/wave_format.h"

namespace celunova {

// Writes 16-bit mono samples behind a header that is rewritten in place. open() puts down a header
// for zero samples, so the audio starts after it. append() counts the samples written, and
// updateHeader() turns that count into a byte length.
bool WaveFileWriter::open(const std::string& path, int rate) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  rate_ = rate;
  samples_ = 0;
  updateHeader();
  return isOpen();
}

bool WaveFileWriter::append(std::span<const int16_t> samples) {
  if (!file_) return false;
  const size_t written = std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file_);
  samples_ += written;
  return written == samples.size();
}

void WaveFileWriter::updateHeader() {
  if (!file_) return;
  std::vector<uint8_t> header(kWaveHeaderSize);
  makeWaveHeader(header, static_cast<uint32_t>(samples_ * 2), rate_, 1, 16);
  header[32] = 2;  // a complete header for 16-bit readers
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
  // Without this the next append() would overwrite the first samples, right behind the header.
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

void WaveFileWriter::close() {
  if (!file_) return;
  updateHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace celunova
