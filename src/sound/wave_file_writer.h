// SPDX-License-Identifier: GPL-3.0-or-later
// A 16-bit mono PCM wave file being written. The header is brought up to date
// on request, so that a file is valid whenever it was last updated, even if
// the program ends abruptly. The writer owns the open file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace celunova {

class WaveFileWriter {
 public:
  WaveFileWriter() = default;
  ~WaveFileWriter() { close(); }
  WaveFileWriter(const WaveFileWriter&) = delete;
  WaveFileWriter& operator=(const WaveFileWriter&) = delete;

  // Creates (or empties) the file and writes a header for no samples; false
  // (and no file open) when either fails.
  bool open(const std::string& path, int rate);
  bool isOpen() const { return file_ != nullptr; }
  // False when the disk refused them.
  bool append(std::span<const int16_t> samples);
  // False when the disk refused the header.
  bool updateHeader();
  void close();

 private:
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  uint64_t samples_ = 0;
};

}  // namespace celunova
