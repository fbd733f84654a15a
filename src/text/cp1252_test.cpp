// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp1252.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Sends bytes 1 to 255 to UTF-8 and back, then tries a character outside cp1252, a byte order
// mark, a stray byte and the UTF-8 guess.
TEST(Cp1252, RoundTripsEveryDefinedByte) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string back = utf8ToCp1252(cp1252ToUtf8(one));
    EXPECT_EQ(back, one) << b;
  }
  EXPECT_EQ(utf8ToCp1252("€ ção 😀"), "\x80 \xE7\xE3o ?");
  EXPECT_EQ(utf8ToCp1252("\xEF\xBB\xBF"
                         "a\xFF"),
            "a?");
  EXPECT_TRUE(looksLikeUtf8("ação"));
  EXPECT_FALSE(looksLikeUtf8("acao"));
  // 0xE7 announces three bytes, but 0xE3 is no continuation.
  EXPECT_FALSE(looksLikeUtf8("a\xE7\xE3o"));
}

}  // namespace
}  // namespace celunova
