// What the tag menus learn of the front document.

#include "app/messages/front_text_info.h"

#include <gtest/gtest.h>

#include "framework/documents/document.h"

namespace {

class TKindOnlyDoc : public TDocument {
 public:
  explicit TKindOnlyDoc(int16_t kind) : TDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  int16_t fKind;
};

bool gEntryCurrent = false;
int16_t gSearchAllKind = 0;

class FrontTextInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFrontTextHooks.entryBoxIsCurrent = [](TDocument*) { return gEntryCurrent; };
    gFrontTextHooks.searchModule = [](TDocument*, std::string& name, int16_t& language, bool& tagged) {
      name = "NA28";
      language = 2;
      tagged = true;
      return true;
    };
    gFrontTextHooks.searchAllKind = [](TDocument*) { return gSearchAllKind; };
  }
  void TearDown() override { gFrontTextHooks = TFrontTextHooks{}; }
  struct Info {
    bool blocked = false;
    bool tagged = false;
    std::string module;
    int16_t language = 0;
  };
  Info Ask(TDocument* d) {
    Info i;
    GetFrontTextInfo(d, i.blocked, i.tagged, i.module, i.language);
    return i;
  }
};

TEST_F(FrontTextInfoTest, SearchWindowsTakeTagsOnlyInTheirEntryBox) {
  TKindOnlyDoc search(1);
  gEntryCurrent = false;
  Info i = Ask(&search);
  EXPECT_TRUE(i.blocked);
  EXPECT_FALSE(i.tagged);
  EXPECT_EQ(i.module, "NA28");
  gEntryCurrent = true;
  i = Ask(&search);
  EXPECT_FALSE(i.blocked);
  EXPECT_TRUE(i.tagged);
  EXPECT_EQ(i.language, 2);

  TKindOnlyDoc other(8);
  EXPECT_TRUE(Ask(&other).blocked);
  EXPECT_TRUE(Ask(nullptr).blocked);
}

TEST_F(FrontTextInfoTest, SearchAllLanguagesAboveSixCountAsOne) {
  TKindOnlyDoc research(15);
  struct Case {
    int16_t kind;
    int16_t language;
    bool tagged;
  };
  const Case cases[] = {{1, 1, false}, {2, 2, true}, {3, 3, true}, {4, 6, true}, {5, 1, false}, {7, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gSearchAllKind = c.kind;
    const Info i = Ask(&research);
    EXPECT_FALSE(i.blocked);
    EXPECT_EQ(i.language, c.language);
    EXPECT_EQ(i.tagged, c.tagged);
  }
  EXPECT_EQ(GetSearchAllLanguage(6), 101);
}

}  // namespace
