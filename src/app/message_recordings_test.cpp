// SPDX-License-Identifier: GPL-3.0-or-later
// The sound set's generator speaks every message from its own list; that list
// must say exactly what the message table says, key for key, in table order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/messages_table.h"

namespace celunova {
namespace {

TEST(MessageRecordings, GeneratorListMatchesTheMessageTable) {
  std::ifstream in(std::string(CELUNOVA_SOURCE_DIR) + "/tools/soundset/messages.txt");
  ASSERT_TRUE(in);
  std::vector<std::pair<std::string, std::string>> listed;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string quoted = line.substr(tab + 1);
    ASSERT_GE(quoted.size(), 2u) << line;
    listed.emplace_back(line.substr(0, tab), quoted.substr(1, quoted.size() - 2));
  }
  ASSERT_EQ(listed.size(), kMessageTable.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].first, kMessageTable[i].key) << i;
    EXPECT_EQ(listed[i].second, kMessageTable[i].text) << kMessageTable[i].key;
  }
}

}  // namespace
}  // namespace celunova
