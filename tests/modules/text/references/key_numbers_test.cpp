#include "modules/text/references/key_numbers.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/companion_modules.h"
#include "modules/text/ref_list.h"
#include "modules/text/word_list.h"
#include "modules/text/references/reference_fixture.h"

namespace {

class KeyNumbersTest : public ::testing::Test {
 protected:
  std::unique_ptr<TGloss> Table(const std::string& name, const std::vector<std::string>& keys,
                                const std::vector<std::string>& texts) {
    TModuleWriter w;
    TModuleFrontSpec front;
    front.writeInfo = false;
    WriteModuleFront(w, front);
    WriteWordList(w, keys);
    WriteWordList(w, texts);
    const std::string path = fText.fTemp.Path() + name;
    EXPECT_TRUE(w.WriteFile(path));
    bool err = true;
    auto table = std::make_unique<TGloss>(OpenModuleTestFile(path), err);
    EXPECT_FALSE(err);
    return table;
  }
  void SetUp() override {
    auto tables = std::make_shared<TKeyTables>();
    tables->fThird = Table("third.bin", {"1"}, {"x"});
    // Verses as 1-based standard verse numbers: 2-4 and 12 are Genesis 1:2-4
    // and 2:2; 1000 lies in Genesis, past the end of this text's Genesis.
    tables->fVerses = Table("verses.bin", {"1", "2", "3"}, {"2-4,12", "1000", "x,5"});
    tables->fEntries = Table("entries.bin", {"1", "2", "3", "4"},
                             {"love\tnoun", "love\tverb\textra", "lovely\tadjective", "loyal"});
    ReplaceKeyTables(tables);
    fLists.Set(430, 1, "noun");
    fLists.Set(430, 2, "verb");
  }
  void TearDown() override { ReplaceKeyTables(nullptr); }

  std::vector<int64_t> Verses(int32_t key) {
    TRefList list(&fText);
    AddVersesOfKey(key, list);
    std::vector<int64_t> refs;
    for (int32_t n = 1; n <= list.fCount; ++n) refs.push_back(list.Item(n));
    return refs;
  }

  TReferenceTestText fText;
  TScopedStringLists fLists;
};

TEST_F(KeyNumbersTest, VersesOfAKey) {
  EXPECT_EQ(Verses(1), (std::vector<int64_t>{fText.V(1, 1, 2), fText.V(1, 1, 3), fText.V(1, 1, 4),
                                             fText.V(1, 2, 2)}));
  EXPECT_EQ(Verses(2), std::vector<int64_t>{});  // never spills into the next book
  EXPECT_EQ(Verses(3), std::vector<int64_t>{fText.V(1, 1, 5)});  // "x" reads as 0
  EXPECT_EQ(Verses(9), std::vector<int64_t>{});
}

TEST_F(KeyNumbersTest, EntriesOfAHeadword) {
  const struct {
    const char16_t* name;
    bool withVersesOnly;
    std::vector<int32_t> keys;
    bool exact;
    const char16_t* nameAfter;
  } cases[] = {
      {u"lov", false, {1, 2, 3}, false, u"lov"},
      {u"LOVE", false, {1, 2, 3}, true, u"LOVE"},
      {u"love (verb)", false, {2}, true, u"love"},
      {u"love (Noun)", false, {1}, true, u"love"},
      {u"love (friend)", false, {}, false, u"love (friend)"},
      {u"lo", true, {1, 2, 3}, false, u"lo"},
      {u"lo", false, {1, 2, 3, 4}, false, u"lo"},
  };
  for (const auto& c : cases) {
    std::u16string name = c.name;
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    TLongIntArray keys;
    TUStrArray headwords;
    bool exact = !c.exact;
    FindKeyEntries(name, c.withVersesOnly, keys, exact, headwords);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= keys.Count(); ++n) got.push_back(keys.Get(n));
    EXPECT_EQ(got, c.keys);
    EXPECT_EQ(headwords.Count(), static_cast<int32_t>(c.keys.size()));
    EXPECT_EQ(exact, c.exact);
    EXPECT_EQ(name, c.nameAfter);
  }
}

TEST_F(KeyNumbersTest, HeadwordsWithVersesAreListedOnce) {
  TUnicodeWordList* list = GetKeyHeadwordList(&fText);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> words;
  for (int32_t n = 1; n <= list->GetCount(); ++n) words.push_back(std::string(list->WordView(n)));
  EXPECT_EQ(words, (std::vector<std::string>{"love (noun)", "love (verb)", "lovely (adjective)"}));
  EXPECT_EQ(GetKeyHeadwordList(&fText), list);
}

TEST_F(KeyNumbersTest, ThreadsShareOneHeadwordList) {
  std::vector<TUnicodeWordList*> got(4, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([this, &got, i] { got[i] = GetKeyHeadwordList(&fText); });
  for (std::thread& t : threads) t.join();
  for (TUnicodeWordList* list : got) {
    ASSERT_EQ(list, got[0]);
    EXPECT_EQ(list->GetCount(), 3);
  }
}

TEST_F(KeyNumbersTest, MissingTablesFindNothing) {
  ReplaceKeyTables(nullptr);  // the Resources folder has no key tables here
  EXPECT_EQ(Verses(1), std::vector<int64_t>{});
  std::u16string name = u"love";
  TLongIntArray keys;
  TUStrArray headwords;
  bool exact = true;
  FindKeyEntries(name, false, keys, exact, headwords);
  EXPECT_EQ(keys.Count(), 0);
  EXPECT_FALSE(exact);
  ASSERT_NE(GetKeyHeadwordList(&fText), nullptr);
  EXPECT_EQ(GetKeyHeadwordList(&fText)->GetCount(), 0);
}

}  // namespace
