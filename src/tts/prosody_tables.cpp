// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/prosody_tables.h"

#include <algorithm>
#include <charconv>

#include "speech/text_case.h"
#include "text/blanks.h"
#include "text/cp1252.h"
#include "tts/language_file.h"

namespace celunova::tts {
namespace {

// Parses the prosody file into duration, keyword and pattern tables and answers lookups in the
// first two. loadProsody reads the file and passes its lines to parse, which clears the tables and
// then extracts and reads the sections in a fixed order, wherever they stand in the file. A
// missing section or malformed line empties the tables again and returns a failure with its
// notice, whereas an unreadable duration only adds a notice. Headers and messages with accents are
// converted to CP1252 here so that they match and join the file's lines byte for byte.
struct Words {
  std::string durationHeader = utf8ToCp1252("[DURAÇÃO]");
  std::string keywordHeader = "[CHAVES]";
  std::string patternHeader = utf8ToCp1252("[PROSÓDIA]");
  std::string notFound = utf8ToCp1252("Configuração da prosódia não foi achada");
  std::string noDurations = utf8ToCp1252("Duração dos difones errada ou ausente");
  std::string noKeywords = utf8ToCp1252("Prosódia: palavras chaves ausentes");
  std::string noPatterns = utf8ToCp1252("Prosódia: especificações ausentes");
  std::string badPhone = utf8ToCp1252("Configuração da prosódia: fonema errado: ");
  std::string badKey = utf8ToCp1252("Configuração da prosódia: chave errada: ");
};

const Words& words() {
  // Built on the first call, so the conversions do not run during static initialisation.
  static const Words kWords;
  return kWords;
}

// The lines of a section: after the first line that is its header, up to a
// line beginning with "[" or the end; blank, "*" and ";" lines left out.
std::optional<std::vector<std::string>> section(const std::vector<std::string>& lines,
                                                const std::string& header) {
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return trimBlanks(line) == header; });
  // A missing header gives nullopt, which parse treats as an error; a header with no lines under
  // it gives an empty list, which is accepted.
  if (it == lines.end()) return std::nullopt;
  std::vector<std::string> out;
  for (++it; it != lines.end(); ++it) {
    const std::string_view line = trimBlanks(*it);
    // The line is already trimmed, so an indented header such as "  [CHAVES]  " ends the section
    // too.
    if (!line.empty() && line[0] == '[') break;
    if (line.empty() || line[0] == '*' || line[0] == ';') continue;
    out.emplace_back(line);
  }
  return out;
}

std::optional<int> parseInt(std::string_view text, int low, int high) {
  text = trimBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole trimmed text: "80ms" stops early and is refused, as are "oito",
  // an empty value and one that overflows int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A phone of at most two characters as one number; 0 for a longer name.
uint16_t phoneKey(std::string_view phone) {
  if (phone.empty() || phone.size() > 2) return 0;
  const auto first = static_cast<uint8_t>(phone[0]);
  const auto second = phone.size() == 2 ? static_cast<uint8_t>(phone[1]) : uint8_t{0};
  // The first character takes the high byte: "lh" becomes 0x6C68 and "a" becomes 0x6100, so one-
  // and two-character names cannot collide.
  return static_cast<uint16_t>(first << 8 | second);
}

bool isPattern(std::string_view p) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Only the first place may be "?", because assignPitchPatterns fills in that place alone: "?35"
  // and "246" pass, "24" and "2A6" do not.
  return p.size() == 3 && (digit(p[0]) || p[0] == '?') && digit(p[1]) && digit(p[2]);
}

}  // namespace

void ProsodyTables::clear() {
  durations_.clear();
  keywords_.clear();
  patterns_.clear();
  hertz_ = kDefaultHertz;
  tabHertz_.fill(0);
}

std::optional<std::string> ProsodyTables::readDurations(const std::vector<std::string>& lines,
                                                        std::vector<std::string>& notices) {
  for (const std::string& line : lines) {
    // Reading stops here, so lines past the capacity are not even checked for errors.
    if (durations_.size() == kDurationCapacity) break;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return words().badPhone + line;
    // Cutting to two characters keeps phoneKey from returning 0 for a long name: "lhx=70" is
    // stored under "lh".
    const std::string_view phone =
        trimBlanks(std::string_view(line).substr(0, equals)).substr(0, 2);
    const std::optional<int> ms =
        parseInt(std::string_view(line).substr(equals + 1), 0, kMaxDuration);
    if (!ms) notices.push_back(words().badPhone + line);
    // A phone whose value was refused still gets an entry, with the default duration. It takes up
    // a place and, being found first, hides any later line for the same phone.
    durations_.push_back({phoneKey(phone), ms.value_or(kUnknownDuration)});
  }
  return std::nullopt;
}

std::optional<std::string> ProsodyTables::readKeywords(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (keywords_.size() == kKeywordCapacity) break;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return words().badKey + line;
    std::string word = upperSimple(trimBlanks(std::string_view(line).substr(0, equals)));
    std::string code = upperSimple(trimBlanks(std::string_view(line).substr(equals + 1)));
    // Items carry the class as exactly two characters ("[XX]word").
    if (code.size() < 2) return words().badKey + line;
    // Longer codes are cut, so "PRx" is stored as "PR".
    keywords_.push_back({std::move(word), code.substr(0, 2)});
  }
  // keywordClass searches by bisection and needs this order. The stable sort keeps repeated words
  // in file order, so the first of them is the one found.
  std::stable_sort(keywords_.begin(), keywords_.end(),
                   [](const TChave& a, const TChave& b) { return a.word < b.word; });
  return std::nullopt;
}

std::optional<std::string> ProsodyTables::readPatterns(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    // Keys and classes are matched in upper case, while raw is kept so that notices quote the line
    // as written.
    const std::string line = upperSimple(raw);
    const std::string_view view = line;
    if (view.starts_with("HERTZ=")) {
      const std::optional<int> hertz = parseInt(view.substr(6), 1, 10000);
      if (!hertz) return words().badKey + raw;
      hertz_ = *hertz;
      continue;
    }
    if (view.starts_with("TABHERTZ=")) {
      std::string_view rest = view.substr(9);
      for (size_t k = 0; k < tabHertz_.size(); ++k) {
        const size_t comma = rest.find(',');
        const bool lastOne = k + 1 == tabHertz_.size();
        // Each of the first nine values must be followed by a comma and the tenth must not. With
        // nine values the check fails at k = 8, with eleven at k = 9.
        if ((comma == std::string_view::npos) != lastOne) return words().badKey + raw;
        const std::optional<int> value = parseInt(rest.substr(0, comma), 0, 1000);
        if (!value) return words().badKey + raw;
        tabHertz_[k] = *value;
        if (!lastOne) rest.remove_prefix(comma + 1);
      }
      continue;
    }
    const size_t equals = view.find('=');
    if (equals == std::string_view::npos) return words().badKey + raw;
    const std::string_view pattern = trimBlanks(view.substr(equals + 1));
    if (!isPattern(pattern)) return words().badKey + raw;
    // Skips rather than stops, after the line has been checked: a HERTZ or TABHERTZ line after the
    // last stored pattern still counts, and a malformed line still fails the file.
    if (patterns_.size() == kPatternCapacity) continue;
    std::string_view codes = trimBlanks(view.substr(0, equals));
    std::array<std::string, 3> parts;
    // "--|XX|" gives "--", "XX" and an empty class. With no bar at all, as in "XX=246", the text
    // becomes the previous token's class and the other two stay empty.
    for (std::string& part : parts) {
      const size_t bar = codes.find('|');
      part = std::string(trimBlanks(codes.substr(0, bar)).substr(0, 3));
      codes = bar == std::string_view::npos ? std::string_view() : codes.substr(bar + 1);
    }
    patterns_.push_back(
        {std::move(parts[0]), std::move(parts[1]), std::move(parts[2]), std::string(pattern)});
  }
  return std::nullopt;
}

LoadStatus ProsodyTables::parse(const std::vector<std::string>& lines,
                                const std::string& fileName) {
  clear();
  LoadStatus status;
  const auto fail = [&](const std::string& notice, std::string_view why) {
    clear();
    LoadStatus failed = LoadStatus::failed(kLoadError, fileName + ": " + std::string(why));
    // Notices gathered so far come first and the reason for the failure last. They are moved out
    // of status, so the caller must return at once.
    failed.notices = std::move(status.notices);
    failed.notices.push_back(notice);
    return failed;
  };
  const auto durations = section(lines, words().durationHeader);
  if (!durations) return fail(words().noDurations, "no [DURACAO] section");
  if (auto bad = readDurations(*durations, status.notices)) return fail(*bad, "bad duration line");
  const auto keywords = section(lines, words().keywordHeader);
  if (!keywords) return fail(words().noKeywords, "no [CHAVES] section");
  if (auto bad = readKeywords(*keywords)) return fail(*bad, "bad keyword line");
  const auto patterns = section(lines, words().patternHeader);
  if (!patterns) return fail(words().noPatterns, "no [PROSODIA] section");
  if (auto bad = readPatterns(*patterns)) return fail(*bad, "bad pattern line");
  return status;
}

LoadStatus ProsodyTables::loadProsody(const std::string& fileName) {
  // Cleared before reading, so that a failed read leaves the defaults and not the tables of an
  // earlier file.
  clear();
  const LanguageText text = readLanguageFile(fileName);
  if (text.status != FileRead::kOk) {
    LoadStatus failed = LoadStatus::failed(kLoadError, readDetail(fileName, text));
    if (text.status == FileRead::kMissing) failed.notices.push_back(words().notFound);
    return failed;
  }
  return parse(text.lines, fileName);
}

// The view returned points into keywords_, so it must not be kept across another load or parse.
std::string_view ProsodyTables::keywordClass(std::string_view word) const {
  const std::string key = upperSimple(word);
  const auto it =
      std::lower_bound(keywords_.begin(), keywords_.end(), key,
                       [](const TChave& k, const std::string& w) { return k.word < w; });
  // The search yields the first word not less than the key, so equality still has to be checked.
  return it != keywords_.end() && it->word == key ? std::string_view(it->code) : std::string_view();
}

int ProsodyTables::duration(std::string_view phone) const {
  const uint16_t key = phoneKey(phone);
  if (key == 0) return kUnknownDuration;
  // Scans in file order, so the first entry for a repeated phone wins.
  for (const Duration& d : durations_) {
    if (d.phone == key) return d.ms;
  }
  return kUnknownDuration;
}

}  // namespace celunova::tts
