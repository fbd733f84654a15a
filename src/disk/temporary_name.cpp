// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk/temporary_name.h"

#include <charconv>

namespace celunova {
namespace {

// Builds the names of temporaries and reads the writer's pid back out of them. Both directions
// start from prefixOf, so a change to the prefix reaches both, and a name built with a positive
// pid and an n of 0 or more is recognised again.
constexpr std::string_view kMark = ".celunova-";
constexpr std::string_view kEnd = ".tmp";

std::string prefixOf(std::string_view targetName) {
  return "." + std::string(targetName.substr(0, kKeptNameBytes)) + std::string(kMark);
}

// A run of digits at the front of `text`, taken off it.
std::optional<int> takeNumber(std::string_view& text) {
  // from_chars would accept a minus sign, so a digit is demanded first.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits too large for an int give nothing rather than a wrong pid.
  if (ec != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string temporaryName(std::string_view targetName, int pid, int n) {
  return prefixOf(targetName) + std::to_string(pid) + "-" + std::to_string(n) + std::string(kEnd);
}

std::optional<int> temporaryWriter(std::string_view entry, std::string_view targetName) {
  const std::string prefix = prefixOf(targetName);
  if (!entry.starts_with(prefix)) return std::nullopt;
  entry.remove_prefix(prefix.size());
  const std::optional<int> pid = takeNumber(entry);
  if (!pid || *pid <= 0 || !entry.starts_with('-')) return std::nullopt;
  entry.remove_prefix(1);
  // For "a.csv", ".a.csv.celunova-41-2.tmp" gives 41; one more character at the end gives nothing.
  if (!takeNumber(entry) || entry != kEnd) return std::nullopt;
  return pid;
}

}  // namespace celunova
