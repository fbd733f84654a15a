// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles for the Iriel engine's tests: an MBROLA synthesizer that notes
// every call and fails when told to (around a real one, or on its own), a
// sample output that hands the samples to the player unconverted, and a rig
// that wires an IrielVoice over the sound layer's rig with the built voice
// and language files, in a private engine folder of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mbrola/psola_synthesizer.h"
#include "sound/sound_test_support.h"
#include "tts/iriel_voice.h"

namespace celunova::tts::testing {

namespace fs = std::filesystem;

// Notes each call as one line ("open PATH", "write LINE", "flush", "read N",
// "reset", "close"); forwards to `inner` when there is one, otherwise opens
// any path and reads nothing. Fails the n-th write or read (1-based, counted
// across opens) with `failure`.
class ScriptedSynthesizer final : public MbrolaSynthesizer {
 public:
  explicit ScriptedSynthesizer(MbrolaSynthesizer* inner = nullptr) : inner_(inner) {}
  std::vector<std::string> calls;
  bool openResult = true;
  int failWrite = 0, failRead = 0;
  int16_t samplesAtFlush = 0;  // without `inner`: what the next read after a flush gives
  MbrolaError failure = MbrolaError::kProcess;

  bool open(const std::string& path) override {
    calls.push_back("open " + path);
    open_ = openResult && (!inner_ || inner_->open(path));
    return open_;
  }
  void close() override {
    calls.push_back("close");
    open_ = false;
    if (inner_) inner_->close();
  }
  bool write(std::string_view text) override {
    calls.push_back("write " + std::string(text.substr(0, text.find('\r'))));
    if (++writes_ == failWrite) return fail();
    return !inner_ || inner_->write(text);
  }
  bool flush() override {
    calls.push_back("flush");
    owed_ = samplesAtFlush;
    return !inner_ || inner_->flush();
  }
  long read(std::span<int16_t> out) override {
    if (++reads_ == failRead) {
      fail();
      return -1;
    }
    const long n = inner_ ? inner_->read(out) : std::exchange(owed_, 0);
    if (n != 0) calls.push_back("read " + std::to_string(n));
    return n;
  }
  void reset() override {
    calls.push_back("reset");
    error_ = MbrolaError::kNone;
    if (inner_) inner_->reset();
  }
  void setNoError(int value) override {
    noError_ = value;
    if (inner_) inner_->setNoError(value);
  }
  int noError() const override { return noError_; }
  int sampleRate() const override { return inner_ ? inner_->sampleRate() : (open_ ? 16000 : 0); }
  MbrolaError lastError() const override {
    return inner_ && error_ == MbrolaError::kNone ? inner_->lastError() : error_;
  }
  std::string lastErrorText() const override { return "scripted"; }

  // The calls of one kind ("write", "open").
  std::vector<std::string> only(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(kind, 0) == 0) out.push_back(c);
    return out;
  }

 private:
  bool fail() {
    calls.push_back("fails");
    error_ = failure;
    return false;
  }
  MbrolaSynthesizer* inner_;
  bool open_ = false;
  int writes_ = 0, reads_ = 0;
  int noError_ = 0;
  long owed_ = 0;
  MbrolaError error_ = MbrolaError::kNone;
};

// The samples to the player in their own format, whole blocks at once.
class DirectSamples final : public VoiceSamples {
 public:
  explicit DirectSamples(SoundPlayer& player) : player_(player) {}
  int adds = 0;
  void begin(int rate) override {
    rate_ = rate;
    pending_.clear();
  }
  void add(std::span<const int16_t> samples) override {
    ++adds;
    const auto bytes = std::as_bytes(samples);
    for (const std::byte b : bytes)
      pending_.push_back(static_cast<uint8_t>(b));
    const size_t taken = player_.queueWholeBlocks(pending_, format());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  void end() override {
    player_.playSamples(pending_, format());
    pending_.clear();
  }
  void drop() override { pending_.clear(); }

 private:
  WaveFormat format() const { return {rate_, 16, 1}; }
  SoundPlayer& player_;
  int rate_ = 16000;
  std::vector<uint8_t> pending_;
};

// Milliseconds a phone line asks for ("a 80 50 210": 80); 0 for a comment.
inline double phoneLineMs(std::string_view line) {
  const size_t blank = line.find(' ');
  if (line.empty() || line[0] == ';' || blank == std::string_view::npos) return 0;
  return std::stod(std::string(line.substr(blank + 1)));
}

// ... of all the lines of a transcript's "phones" line.
inline double phonesMs(std::string_view transcriptLine) {
  double ms = 0;
  std::string_view rest = transcriptLine.substr(transcriptLine.find(' ') + 1);
  for (size_t bar; (bar = rest.find(" | ")) != std::string_view::npos; rest.remove_prefix(bar + 3))
    ms += phoneLineMs(rest.substr(0, bar));
  return ms + phoneLineMs(rest);
}

inline const std::string kBuiltVoice = CELUNOVA_BINARY_DIR "/share/celunova/mbrola/br4";
inline const std::string kBuiltLanguage = CELUNOVA_BINARY_DIR "/share/celunova/irieltts";

// An engine folder of the test's own: irieltts/ and mbrola/br4 link to the
// built files, unless the test puts others there.
struct EngineFolder {
  EngineFolder() {
    fs::create_directories(path / "mbrola");
    fs::create_directory_symlink(kBuiltLanguage, path / "irieltts");
    fs::create_symlink(kBuiltVoice, path / "mbrola" / "br4");
  }
  ~EngineFolder() { fs::remove_all(path); }
  EngineFolder(const EngineFolder&) = delete;
  EngineFolder& operator=(const EngineFolder&) = delete;
  IrielPlaces places() const { return {path.string(), {(path / "system-mbrola").string()}}; }

  // Two rigs of one test each have their own.
  const fs::path path{celunova::testing::tempPath(
      "iriel-engine-" + std::to_string(reinterpret_cast<uintptr_t>(this)))};
};

struct IrielRig {
  // The built voice behind `own`, or none (the scripted synthesizer alone).
  enum class Voice : uint8_t { kBuilt, kScripted };
  explicit IrielRig(const std::string& ini = "", Voice v = Voice::kBuilt)
      : sound(ini), own(v == Voice::kBuilt ? &psola : nullptr) {}
  EngineFolder engine;
  celunova::testing::SoundRig sound;
  PsolaSynthesizer psola;
  ScriptedSynthesizer own;
  ScriptedSynthesizer user;
  DirectSamples samples{sound.player};
  std::unique_ptr<IrielVoice> voice = make();

  std::unique_ptr<IrielVoice> make() {
    return std::make_unique<IrielVoice>(IrielParts{sound.settings, sound.console, sound.player,
                                                   samples, sound.transcript, own, user},
                                        engine.places());
  }
  // Bytes the device received since the last call.
  size_t played() {
    size_t bytes = 0;
    for (const auto& block : sound.recording.blocks)
      bytes += block.bytes.size();
    sound.recording.blocks.clear();
    return bytes;
  }
};

}  // namespace celunova::tts::testing
