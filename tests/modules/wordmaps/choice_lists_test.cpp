#include "modules/wordmaps/choice_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string_arrays.h"
#include "settings/records/folder_rec.h"

namespace {

// Entries written as "F1:name" (folder at level 1), "-0" (divider at level 0)
// or "M1:name" (module); the result is read back the same way.
struct TChoiceList {
  explicit TChoiceList(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      entries.Add(rec);
      names.Add(rec->isDivider ? "-" : item.substr(3));
      ++count;
    }
  }
  ~TChoiceList() { entries.FreeAll(); }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= count; ++i) {
      const TFolderRec* rec = entries.GetFolderRec(i);
      std::string level(1, static_cast<char>('0' + rec->level));
      if (rec->isDivider) out.push_back("-" + level);
      else out.push_back((rec->isFolder ? "F" : "M") + level + ":" + names.Get(i));
    }
    return out;
  }
  TFolderArray entries;
  TStrArray names;
  int16_t count = 0;
};

TEST(ChoiceListTest, DividersThatSeparateNothingGo) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"-0", "M0:a", "-0", "-0", "M0:b", "-0"}, {"M0:a", "-0", "M0:b"}},
      {{"F0:f", "-1", "M1:a"}, {"F0:f", "M1:a"}},
      {{"M0:a", "-0", "M0:b"}, {"M0:a", "-0", "M0:b"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneChoiceListDividers(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
    EXPECT_EQ(list.count, static_cast<int16_t>(c.out.size()));
  }
}

TEST(ChoiceListTest, EmptyFoldersGoAndAnOuterFolderHoldingAllIsUnwrapped) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      // An empty folder, then a divider left between nothing.
      {{"M0:a", "-0", "F0:empty", "M0:b"}, {"M0:a", "-0", "M0:b"}},
      // One folder holding everything: its entries move up a level.
      {{"F0:all", "M1:a", "F1:sub", "M2:b"}, {"M0:a", "F0:sub", "M1:b"}},
      // Nested outer folders unwrap in turn.
      {{"F0:x", "F1:y", "M2:a", "M2:b"}, {"M0:a", "M0:b"}},
      // A folder whose contents were all filtered out, last in the list.
      {{"M0:a", "F0:f"}, {"M0:a"}},
  };
  for (const Case& c : cases) {
    TChoiceList list(c.in);
    PruneTextChoiceList(list.count, list.names, list.entries);
    EXPECT_EQ(list.Items(), c.out);
  }
}

}  // namespace
