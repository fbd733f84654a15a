// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/cp1252.h"

namespace celunova {
namespace {

// Each list is in the order a Brazilian expects (UTF-8 here, cp1252 inside).
const std::vector<std::vector<const char*>> kOrders = {
    {"abacate", "Abacate", "banana", "Zebra", "zebu"},
    {"agua", "água", "Água", "aguardente"},
    {"e", "é", "ê", "f"},
    {"maca", "maça", "maçã", "macaco"},
    {"coração", "corações", "coragem"},
    {"", " a", "1", "10", "9", "a", "a b", "ab"},
    {"Ã", "b"},
    {"ação", "acção", "açúcar"},
    {"oeuvre", "œuvre", "ovo", "strasse", "straße", "strasses"},
};

TEST(CollationTest, SortsAsABrazilianExpects) {
  for (const auto& order : kOrders) {
    std::vector<std::string> texts;
    // collationKey reads single cp1252 bytes; left in UTF-8, "á" would count as two characters.
    for (const char* t : order)
      texts.push_back(utf8ToCp1252(t));
    std::vector<std::string> sorted = texts;
    // Starting from the reverse order makes ties visible: a stable sort leaves equal keys as they
    // stand, so two texts with the same key would stay reversed and fail the comparison.
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
      return collationKey(a) < collationKey(b);
    });
    EXPECT_EQ(sorted, texts) << order[0];
  }
}

TEST(CollationTest, EqualOnlyForTheSameText) {
  EXPECT_EQ(collationKey("Casa"), collationKey("Casa"));
  // These differ only at the third level, where a capital weighs 1 and a small letter 0.
  EXPECT_NE(collationKey("casa"), collationKey("Casa"));
  // Same base letter E, so only the accent level tells them apart.
  EXPECT_NE(collationKey(utf8ToCp1252("é")), collationKey("e"));
}

}  // namespace
}  // namespace celunova
