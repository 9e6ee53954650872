// The link-target and picture-block tables of editable text: insertion and
// deletion keep every other entry intact, trimming drops characters with the
// targets, and tables from a file are checked before they are used.

#include "windows/dialogs/edit_side_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Targets(const TLinkTargetTable& t) {
  std::vector<std::string> all;
  for (int32_t k = 1; k <= t.Count(); ++k) all.push_back(t.Target(k));
  return all;
}

std::vector<std::string> Pictures(const TPictureBlockTable& t) {
  std::vector<std::string> all;
  for (int32_t n = 1; n < t.BlockCount(); n += 2) {
    std::string thumbnail, picture;
    EXPECT_TRUE(t.GetRecord(n, thumbnail, picture));
    all.push_back(thumbnail + "|" + picture);
  }
  return all;
}

}  // namespace

TEST(LinkTargetTable, InsertAndDeleteKeepTheOtherTargets) {
  TLinkTargetTable t;
  t.Insert(1, "http://b.org");
  t.Insert(1, "[KJV, W, love]");
  t.Insert(3, "/home/a.pdf");
  t.Insert(2, "www.x.org");
  EXPECT_EQ(Targets(t), (std::vector<std::string>{"[KJV, W, love]", "www.x.org", "http://b.org", "/home/a.pdf"}));
  EXPECT_EQ(t.Total(), 14 + 9 + 12 + 11);

  t.Delete(2);
  EXPECT_EQ(Targets(t), (std::vector<std::string>{"[KJV, W, love]", "http://b.org", "/home/a.pdf"}));
  t.Delete(3);
  EXPECT_EQ(Targets(t), (std::vector<std::string>{"[KJV, W, love]", "http://b.org"}));
  EXPECT_EQ(t.Total(), 26);
  t.Delete(7);
  t.Delete(1);
  t.Delete(1);
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.Total(), 0);
  EXPECT_EQ(t.Target(1), "");
}

TEST(LinkTargetTable, KeepingFewerTargetsDropsTheirCharactersToo) {
  TLinkTargetTable t;
  for (const char* target : {"a.org", "b.org", "c.org"}) t.Insert(t.Count() + 1, target);
  t.KeepFirst(1);
  EXPECT_EQ(Targets(t), (std::vector<std::string>{"a.org"}));
  EXPECT_EQ(t.Total(), 5);
  // A target added later is its own, not glued to the dropped ones.
  t.Insert(2, "d.org");
  EXPECT_EQ(t.Target(2), "d.org");
  t.KeepFirst(0);
  EXPECT_EQ(t.Total(), 0);
}

TEST(LinkTargetTable, DamagedTablesFromAFileAreRefused) {
  struct Case {
    const char* what;
    int32_t count, total;
    std::vector<int32_t> offsets;
    std::string chars;
    bool ok;
  };
  const Case cases[] = {
      {"good", 2, 6, {0, 3}, "abcdef", true},
      {"empty", 0, 0, {}, "", true},
      {"descending", 2, 6, {3, 0}, "abcdef", false},
      {"first not at 0", 2, 6, {1, 3}, "abcdef", false},
      {"offset past total", 2, 6, {0, 9}, "abcdef", false},
      {"total past characters", 1, 9, {0}, "abc", false},
      {"fewer offsets than targets", 3, 6, {0, 3}, "abcdef", false},
      {"negative count", -1, 0, {}, "", false},
      {"characters without targets", 0, 3, {}, "abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLinkTargetTable t;
    EXPECT_EQ(t.Load(c.count, c.total, c.offsets, c.chars), c.ok);
    if (!c.ok) EXPECT_EQ(t.Count(), 0);
  }
}

TEST(PictureBlockTable, PicturesAreBlockPairsThatMoveDownWhenOneGoes) {
  TPictureBlockTable t;
  EXPECT_EQ(t.Add("t1", "pic-1"), 1);
  EXPECT_EQ(t.Add("t2", "pic-22"), 3);
  EXPECT_EQ(t.Add("t3", "p3"), 5);
  EXPECT_EQ(t.BlockCount(), 6);
  EXPECT_EQ(Pictures(t), (std::vector<std::string>{"t1|pic-1", "t2|pic-22", "t3|p3"}));
  EXPECT_EQ(t.Block(3), "t2");
  EXPECT_EQ(t.Block(7), "");

  t.Delete(3);
  EXPECT_EQ(Pictures(t), (std::vector<std::string>{"t1|pic-1", "t3|p3"}));
  EXPECT_EQ(t.Offset(t.BlockCount() + 1), t.BytesUsed());
  // Deleting the last one leaves the end offset at the bytes still used.
  t.Delete(3);
  EXPECT_EQ(t.BlockCount(), 2);
  EXPECT_EQ(t.BytesUsed(), 7);
  EXPECT_EQ(t.Offset(3), 7);
  // A picture added afterwards reads back whole.
  EXPECT_EQ(t.Add("t4", "p4"), 3);
  EXPECT_EQ(Pictures(t), (std::vector<std::string>{"t1|pic-1", "t4|p4"}));

  std::string thumbnail, picture;
  EXPECT_FALSE(t.GetRecord(0, thumbnail, picture));
  EXPECT_FALSE(t.GetRecord(4, thumbnail, picture));
}

TEST(PictureBlockTable, DamagedTablesFromAFileAreRefused) {
  struct Case {
    const char* what;
    int32_t count, used;
    std::vector<int32_t> offsets;
    std::string data;
    bool ok;
  };
  const Case cases[] = {
      {"good", 2, 5, {0, 2, 5}, "ttppp", true},
      {"empty", 0, 0, {0}, "", true},
      {"odd block count", 1, 5, {0, 5}, "ttppp", false},
      {"end offset not bytes used", 2, 5, {0, 2, 4}, "ttppp", false},
      {"descending", 2, 5, {0, 4, 2}, "ttppp", false},
      {"bytes used past data", 2, 50, {0, 2, 50}, "ttppp", false},
      {"missing end offset", 2, 5, {0, 2}, "ttppp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPictureBlockTable t;
    EXPECT_EQ(t.Load(c.count, c.used, c.offsets, c.data), c.ok);
    if (!c.ok) EXPECT_EQ(t.BlockCount(), 0);
  }
}
