#include "modules/usertools/module_edit_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ModuleEditLinkStore, LinksAndPictureHalvesComeBackAsStored) {
  TModuleEditLinkStore store;
  EXPECT_EQ(store.AddLink("https://example.org"), 1);
  EXPECT_EQ(store.AddLink(""), 2);
  EXPECT_EQ(store.AddLink("[Tool,Field,Entry]"), 3);
  EXPECT_EQ(store.AddPicture("JPEG", "thumb"), 1);
  EXPECT_EQ(store.AddPicture("", "T2"), 2);
  EXPECT_EQ(store.LinkOffsets(), (std::vector<int32_t>{0, 19, 19}));
  EXPECT_EQ(store.PartOffsets(), (std::vector<int32_t>{0, 4, 9, 9}));

  std::string target, one, two;
  ASSERT_TRUE(store.GetLinkTarget(2, target));
  EXPECT_EQ(target, "");
  ASSERT_TRUE(store.GetLinkTarget(3, target));  // the last one runs to the text's end
  EXPECT_EQ(target, "[Tool,Field,Entry]");
  ASSERT_TRUE(store.GetPictureParts(1, one, two));
  EXPECT_EQ(one + "|" + two, "JPEG|thumb");
  ASSERT_TRUE(store.GetPictureParts(2, one, two));
  EXPECT_EQ(one + "|" + two, "|T2");
  for (int32_t n : {0, 4}) EXPECT_FALSE(store.GetLinkTarget(n, target)) << n;
  for (int32_t n : {0, 3}) EXPECT_FALSE(store.GetPictureParts(n, one, two)) << n;
}

TEST(ModuleEditLinkStore, StoredOffsetsThatLeaveTheirBytesAreRefused) {
  TModuleEditLinkStore store;
  store.AddLink("kept");
  struct Case {
    std::vector<int32_t> offsets;
    bool ok;
  };
  const Case cases[] = {{{0, 3, 3, 6}, true}, {{}, true},       {{1, 3}, false},
                        {{0, 7}, false},      {{0, 4, 2}, false}, {{0, -1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsets.size());
    EXPECT_EQ(store.SetLinks("abcdef", c.offsets), c.ok);
    EXPECT_EQ(store.SetPictures("abcdef", c.offsets), c.ok && c.offsets.size() % 2 == 0);
  }
  // An odd number of picture parts cannot pair up.
  EXPECT_FALSE(store.SetPictures("abc", {0, 1, 2}));
  // A refused set leaves what was there.
  ASSERT_TRUE(store.SetLinks("abcdef", {0, 3}));
  EXPECT_FALSE(store.SetLinks("xyz", {0, 7}));
  std::string target;
  ASSERT_TRUE(store.GetLinkTarget(2, target));
  EXPECT_EQ(target, "def");
}

}  // namespace
