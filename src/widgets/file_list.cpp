// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/file_list.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "speech/text_case.h"
#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace fs = std::filesystem;
namespace {

// Lists the entries of one folder that fit the user's patterns and sorts them. buildFileList reads
// the folder once, has splitPatterns turn the text into parts, and tests each entry against each
// part by attributes first and then by name. Matching, short names and the name and extension sort
// keys work on the cp1252 name, while diskName keeps the real bytes. Records come out part by part
// in directory order, so a caller that needs a fixed order calls sortFileList afterwards. Nothing
// is kept between calls.
bool globMatch(std::string_view p, std::string_view n) {
  size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and the rest is tried again. With
      // "*.PLA" and "A.B.PLA" the first dot matches but "P" meets "B", so the star grows until it
      // covers "A.B".
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  // Stars left over when the name ends match nothing; any other leftover means no match.
  while (pi < p.size() && p[pi] == '*')
    ++pi;
  return pi == p.size();
}

std::vector<std::string> splitAtBars(std::string_view text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    // Without a further bar the length is huge, and substr cuts it to the end of the text.
    std::string part(text.substr(from, bar - from));
    if (!part.empty()) parts.push_back(std::move(part));
    if (bar == std::string_view::npos) return parts;
    from = bar + 1;
  }
}

std::vector<std::string> splitPatterns(std::string_view patterns) {
  // The groups must stay in the order of "aeiou", because the vowel's position there is the index
  // here. The bar at the start of each only yields an empty part, which splitAtBars drops.
  static constexpr std::string_view kAccentGroups[] = {
      "|a|\xe1|\xe0|\xe3|\xe2|\xe4", "|e|\xc9|\xe8|\xea|\xeb", "|i|\xed|\xec|\xee|\xef",
      "|o|\xf3|\xf2|\xf4|\xf5|\xf6", "|u|\xfa|\xf9|\xfb|\xfc"};
  std::vector<std::string> parts;
  for (std::string& part : splitAtBars(patterns)) {
    // Setting bit 0x20 folds a capital to lower case, so "E" and "e" both give index 1. Longer
    // parts are never expanded.
    const size_t vowel =
        part.size() == 1 ? std::string_view("aeiou").find(part[0] | 0x20) : std::string_view::npos;
    if (vowel == std::string_view::npos) {
      parts.push_back(std::move(part));
    } else {
      for (std::string& accented : splitAtBars(kAccentGroups[vowel])) {
        parts.push_back(std::move(accented));
      }
    }
  }
  return parts;
}

uint32_t attributesOf(const fs::directory_entry& entry, const std::string& diskName) {
  std::error_code ec;
  // status follows links, so a link to a folder counts as a folder. The error code form keeps an
  // unreadable entry from throwing.
  const fs::file_status st = entry.status(ec);
  uint32_t attrs = 0;
  if (fs::is_directory(st)) {
    attrs = kAttrFolder;
  } else if (fs::is_regular_file(st)) {
    attrs = kAttrArchive;
  } else {
    attrs = kAttrSystem;  // devices, pipes, sockets, broken links
  }
  // Added on top of the kind, so ".hidden.PLA" gets 32 + 2 = 34.
  if (diskName.front() == '.') attrs |= kAttrHidden;
  return attrs;
}

int64_t writeTimeOf(const fs::directory_entry& entry) {
  std::error_code ec;
  const auto t = entry.last_write_time(ec);
  // An entry without a readable time gets 0, which sorts it before files written after 1970.
  if (ec) return 0;
  const auto system = fs::file_time_type::clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// The file search finds ordinary entries and those whose special bits were asked for.
bool searchFinds(uint32_t attrs, uint32_t mask) {
  // With mask 32, attributes 34 leave the hidden bit over and the entry is not found. The archive
  // bit is not special, so ordinary files pass whatever the mask.
  const uint32_t special = kAttrHidden | kAttrSystem | kAttrFolder;
  return (attrs & special & ~mask) == 0;
}

bool kept(uint32_t attrs, uint32_t mask) {
  // Every requested bit must be present. This is what removes ordinary files from a list of
  // folders.
  if ((attrs & mask) == mask) return true;
  return mask == kAttrArchive && (attrs & (kAttrFolder | kAttrVolume)) == 0;
}

std::string nameKey(std::string_view name) {
  std::string key = upperNoAccents(name);
  const size_t digits = key.find_first_not_of("0123456789");
  const size_t run = digits == std::string::npos ? key.size() : digits;
  // Pads the leading digits to 15 places so that text order equals number order: "2" gets 14 zeros
  // and "10" gets 13. Longer runs stay as they are, and digits further into the name compare as
  // text.
  if (run > 0 && run < 15) key.insert(0, 15 - run, '0');
  return key;
}

std::string extensionKey(std::string_view name) {
  const size_t dot = name.rfind('.');
  // A name without a dot gives an empty key and so sorts before every name with an extension.
  return dot == std::string_view::npos ? std::string() : upperSimple(name.substr(dot + 1));
}

}  // namespace

// Case is folded on both sides but accents are kept, so "a" doesn't match "Á". That is why
// splitPatterns adds the accented forms.
bool matchesWildcard(std::string_view pattern, std::string_view name) {
  const std::string p = upperSimple(pattern);
  const std::string n = upperSimple(name);
  if (globMatch(p, n)) return true;
  // As in the suite's file search, a final "." with only "*" after it may match nothing.
  const size_t stars = p.find_last_not_of('*');
  if (stars == std::string::npos || p[stars] != '.' || stars + 1 == p.size()) return false;
  // "VE*.*" is tried again as "VE*" and then matches "VERDE". A name that has a dot gets no second
  // try.
  return n.find('.') == std::string::npos && globMatch(std::string_view(p).substr(0, stars), n);
}

std::string shortNameOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  const auto clean = [](std::string_view part, bool& changed) {
    std::string out;
    for (const char c : upperNoAccents(part)) {
      if (isAsciiUpper(c) || isDigit(c) || c == '_' || c == '-' || c == '~') {
        out += c;
      } else {
        changed = true;
      }
    }
    // A stripped accent counts as a change even when no character was dropped: "ÁGATA" becomes
    // "AGATA~1".
    changed = changed || upperNoAccents(part) != upperSimple(part);
    return out;
  };
  bool changed = false;
  std::string base = clean(name.substr(0, dot), changed);
  // The extension has its own flag, so cleaning it never adds "~1" to the base.
  bool extChanged = false;
  std::string ext = dot == std::string_view::npos ? "" : clean(name.substr(dot + 1), extChanged);
  if (changed || base.size() > 8) base = base.substr(0, 6) + "~1";
  ext.resize(std::min<size_t>(ext.size(), 3));
  return ext.empty() ? base : base + "." + ext;
}

std::vector<TMySearchRec> buildFileList(std::string_view folder, std::string_view patterns,
                                        uint32_t mask) {
  std::vector<TMySearchRec> list;
  const std::vector<std::string> parts = splitPatterns(patterns);
  const fs::path where = folder.empty() ? fs::path(".") : fs::path(cp1252ToUtf8(folder));
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // A folder that can't be opened sets ec and leaves the list empty. The iterator itself skips "."
  // and "..".
  for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  for (const std::string& part : parts) {
    // The added star makes each part match as a beginning: "2" becomes "2*.*" and "*.PLA" becomes
    // "*.PLA*".
    const std::string wildcard = part + (part.find('.') != std::string::npos ? "*" : "*.*");
    for (const fs::directory_entry& entry : entries) {
      TMySearchRec rec;
      rec.diskName = entry.path().filename().string();
      rec.name = utf8ToCp1252(rec.diskName);
      rec.attributes = attributesOf(entry, rec.diskName);
      if (!searchFinds(rec.attributes, mask) || !kept(rec.attributes, mask)) continue;
      if (!matchesWildcard(wildcard, rec.name)) continue;
      rec.shortName = shortNameOf(rec.name);
      rec.size = rec.attributes & kAttrArchive ? entry.file_size(ec) : 0;
      rec.time = writeTimeOf(entry);
      list.push_back(std::move(rec));
    }
  }
  return list;
}

// Any order other than 1, 2 or 3 sorts by name. Equal extensions fall back to the name, while
// equal sizes or times keep the order the list already had.
void sortFileList(std::vector<TMySearchRec>& list, int order) {
  const auto byName = [](const TMySearchRec& a, const TMySearchRec& b) {
    return nameKey(a.name) < nameKey(b.name);
  };
  switch (order) {
    case 1:
      std::stable_sort(list.begin(), list.end(), [&](const TMySearchRec& a, const TMySearchRec& b) {
        const std::string ea = extensionKey(a.name), eb = extensionKey(b.name);
        return ea != eb ? ea < eb : byName(a, b);
      });
      break;
    case 2:
      std::stable_sort(list.begin(), list.end(), [](const TMySearchRec& a, const TMySearchRec& b) {
        return a.size < b.size;
      });
      break;
    case 3:
      std::stable_sort(list.begin(), list.end(), [](const TMySearchRec& a, const TMySearchRec& b) {
        return a.time < b.time;
      });
      break;
    default:
      std::stable_sort(list.begin(), list.end(), byName);
  }
}

}  // namespace celunova
