#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/strings_file.h"

namespace {

// Every list entry the menus show or name, shipped in the program's lists.
TEST(MenuTexts, EveryTextTheMenusUseIsShipped) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  ASSERT_TRUE(local.fLoadError.empty()) << local.fLoadError;
  ASSERT_TRUE(internal.fLoadError.empty()) << internal.fLoadError;
  std::vector<std::pair<int16_t, int16_t>> used = {
      {9000, 31}, {9000, 35}, {9000, 36}, {9000, 47}, {9000, 48}, {9000, 49}, {9000, 55}, {9000, 58},
      {9209, 1},  {9209, 9},  {9209, 10}, {9209, 11}, {9209, 12}, {9209, 13}, {9209, 14}, {9209, 15},
      {9060, 13}, {9060, 14}, {9060, 25}, {9170, 1},  {9170, 3},  {9170, 4},  {151, 60},  {400, 155},
      {10451, 36}, {10451, 37}, {10617, 8}};
  for (int16_t i = 1; i <= 10; ++i) used.emplace_back(10616, i);
  for (int16_t i = 1; i <= 6; ++i) used.emplace_back(9180, i);
  for (int16_t i : {2, 6, 17}) used.emplace_back(9209, i);
  for (int16_t i : {3, 4}) used.emplace_back(9127, i);
  for (int16_t i = 1; i <= 23; ++i) used.emplace_back(10800, i);
  for (int16_t i = 2; i <= 8; ++i) used.emplace_back(12803, i);
  // The pane header menus: adding panes, phrasing edits, the action menu.
  for (int16_t i = 1; i <= 12; ++i) used.emplace_back(9642, i);
  for (int16_t i = 1; i <= 7; ++i) used.emplace_back(9644, i);
  for (int16_t i = 1; i <= 17; ++i) used.emplace_back(9645, i);
  for (const auto& [list, index] : used) {
    std::string text;
    bool found = false;
    (list >= 10000 ? internal : local).FindListString(list, index, text, found);
    EXPECT_TRUE(found) << list << "_" << index;
  }
}

// Two helpers appending the same entry would leave one of them unread.
TEST(MenuTexts, NoListEntryIsGivenTwice) {
  for (const char* file : {"MyLocalizable.strings", "Internal.strings"}) {
    std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/" + file);
    ASSERT_TRUE(in.good()) << file;
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() < 2 || line[0] != '"') continue;
      const std::string key = line.substr(0, line.find('"', 1) + 1);
      EXPECT_TRUE(keys.insert(key).second) << file << " " << key;
    }
  }
}

}  // namespace
