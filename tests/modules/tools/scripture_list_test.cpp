#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/proto_array.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/text/word_group.h"
#include "modules/tools/tool_fields.h"

namespace {

// Entries under Gen 1:3, 1:4, 1:5, 2:4, 5:1 and Exod 1:2 (book, verse of book).
class ScriptureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fText.fLoadedOK);
    bool err = false;
    fList = std::make_unique<TScriptureList>(nullptr, err, 0, &fText);
    fList->fRecords = std::make_unique<TIntArray>();
    for (auto [book, verse] : std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {1, 5}, {1, 14}, {1, 41}, {2, 2}}) {
      fList->fRecords->Add(book);
      fList->fRecords->Add(verse);
    }
    fList->fRecordCount = 6;
    fList->fLoaded = true;
  }
  static std::vector<int32_t> Values(const TLongIntArray& a) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= a.Count(); ++i) out.push_back(a.Get(i));
    return out;
  }

  TReferenceTestText fText;
  std::unique_ptr<TScriptureList> fList;
};

TEST_F(ScriptureListTest, VersesAndEntriesMapBothWays) {
  const struct {
    int16_t verse;
    int32_t index;
    bool found;
  } cases[] = {
      {fText.V(1, 2, 4), 4, true},   {fText.V(2, 1, 2), 6, true},  {fText.V(1, 1, 1), 1, false},
      {fText.V(1, 1, 8), 4, false},  {fText.V(2, 3, 1), 7, false},
  };
  for (const auto& c : cases) {
    int32_t index = 0;
    bool found = false;
    fList->FindVerse(c.verse, index, found);
    EXPECT_EQ(index, c.index) << c.verse;
    EXPECT_EQ(found, c.found) << c.verse;
  }
  int16_t verse = 0;
  EXPECT_TRUE(fList->GetVerseOfEntry(4, verse));
  EXPECT_EQ(verse, fText.V(1, 2, 4));
  EXPECT_TRUE(fList->GetVerseOfEntry(6, verse));
  EXPECT_EQ(verse, fText.V(2, 1, 2));
  EXPECT_FALSE(fList->GetVerseOfEntry(0, verse));
  EXPECT_FALSE(fList->GetVerseOfEntry(7, verse));
  EXPECT_EQ(verse, 0);
}

TEST_F(ScriptureListTest, TypedReferencesCollectTheirEntries) {
  const struct {
    const char* typed;
    bool fallBack;
    std::vector<int32_t> hits;
    std::vector<int32_t> excluded;
    bool nothingFound;
  } cases[] = {
      {"Gen 1:3-5", false, {1, 2, 3}, {}, false},
      {"Gen 1:4; 5:1", false, {2, 5}, {}, false},
      {"=Gen 1:4", false, {2}, {1, 3}, false},     // neighbours with entries are kept out
      {"=Gen 1:3-5", false, {1, 2, 3}, {}, false},
      {"Gen 1:8", false, {}, {}, true},
      {"Gen 1:8", true, {3}, {}, false},           // next entry in the following chapter
      {"Gen 1:1", true, {1}, {}, false},           // before every entry: the first one
      {"Gen 3:1", true, {}, {}, false},            // next entry two chapters on
      {"Gen 5:5", true, {}, {}, false},            // next entry in another book
      {"Exod 3:1", true, {}, {}, false},           // no entry after it
  };
  for (const auto& c : cases) {
    TWdGroup group;
    std::string text = c.typed;
    bool nothing = false, err = false;
    fList->CollectEntries(text, nothing, err, c.fallBack, &group);
    EXPECT_FALSE(err) << c.typed;
    EXPECT_EQ(Values(group.fHits), c.hits) << c.typed;
    EXPECT_EQ(Values(group.fSecondHits), c.excluded) << c.typed;
    EXPECT_EQ(nothing, c.nothingFound) << c.typed;
    EXPECT_EQ(group.fFlag1, c.typed[0] == '=') << c.typed;
  }
  TWdGroup all;
  std::string star = "*";
  bool nothing = true, err = true;
  fList->CollectEntries(star, nothing, err, false, &all);
  EXPECT_TRUE(all.fMatchesAll);
  EXPECT_FALSE(nothing);
  EXPECT_FALSE(err);
}

}  // namespace
