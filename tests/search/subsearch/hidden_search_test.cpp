// The inter-text sub-search on a real worker with a headless fake document:
// what the other search is given, which verses and hits come back, and how a
// missing document or a failed run ends the evaluation.

#include "search/subsearch/hidden_search.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "search/search_context.h"

namespace {

// What the fake documents saw, written on the worker and read after the wait.
struct TSeen {
  std::mutex lock;
  std::string module, entry;
  int32_t type = 0, searchType = 0;
  int16_t rangeChoice = 0, optionMode = 0;
  bool closed = false;
};

struct TOtherSearch {
  std::vector<int32_t> verses;
  std::vector<int64_t> hits;
  std::map<int32_t, int32_t> starts;    // verse -> word start
  std::map<int32_t, int32_t> counterparts;  // other verse -> searched verse
  bool runs = true;
  bool startsLoad = true;
};

class TFakeHiddenDoc : public THiddenSearchDoc {
 public:
  TFakeHiddenDoc(TSeen& seen, const TOtherSearch& other) : fSeen(seen), fOther(other) {}
  void SetSearchOptions(int32_t searchType, int16_t rangeChoice, int16_t optionMode) override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    fSeen.searchType = searchType;
    fSeen.rangeChoice = rangeChoice;
    fSeen.optionMode = optionMode;
  }
  void SetEntry(const std::string& entry) override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    fSeen.entry = entry;
  }
  bool RunEntry() override { return fOther.runs; }
  std::vector<int32_t> GetRefList() const override { return fOther.verses; }
  std::vector<int64_t> GetHitPositions() const override { return fOther.hits; }
  bool LoadEntryStarts() override { return fOther.startsLoad; }
  int32_t WordStart(int32_t verse) const override {
    auto it = fOther.starts.find(verse);
    return it == fOther.starts.end() ? 0 : it->second;
  }
  bool MapVerseTo(int32_t verse, int32_t& searched) const override {
    auto it = fOther.counterparts.find(verse);
    if (it == fOther.counterparts.end()) return false;
    searched = it->second;
    return true;
  }
  void Close() override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    fSeen.closed = true;
  }

 private:
  TSeen& fSeen;
  const TOtherSearch& fOther;
};

// A quick job never reaches the dialog; pumping only lets the worker run.
class TQuietWait : public TSubSearchWaitUI {
 public:
  uint32_t Ticks() override { return 0; }
  void PumpFor(uint32_t) override { std::this_thread::yield(); }
  void OpenProgress() override { ++fOpened; }
  bool ShowProgress(int32_t) override { return true; }
  void CloseProgress() override {}
  int fOpened = 0;
};

class HiddenSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHiddenSearchDocFactory([this](const std::string& module, int32_t type) -> std::unique_ptr<THiddenSearchDoc> {
      {
        std::lock_guard<std::mutex> guard(fSeen.lock);
        fSeen.module = module;
        fSeen.type = type;
      }
      if (!fHasDocument) return nullptr;
      return std::make_unique<TFakeHiddenDoc>(fSeen, fOther);
    });
    fCache.fOtherModule = "GNT";
    fCache.fEntry = "logos";
    // Other verses 10, 11, 12: 11 has no counterpart; 12 is the last.
    fOther.verses = {10, 11, 12};
    fOther.hits = {101, 105, 111, 125, 130};
    fOther.starts = {{10, 100}, {11, 110}, {12, 120}, {13, 140}};
    fOther.counterparts = {{10, 7}, {12, 9}};
  }
  void TearDown() override { SetHiddenSearchDocFactory(nullptr); }

  bool Run() { return GetIntertextRefList(fRequest, fCache, fRun, fUI, fList, fError, fInsert); }

  TSeen fSeen;
  TOtherSearch fOther;
  bool fHasDocument = true;
  TIntertextRequest fRequest;
  TIntertextCache fCache;
  TSearchRun fRun;
  TQuietWait fUI;
  TIntertextVerses fList;
  int16_t fError = 0;
  std::string fInsert;
};

TEST_F(HiddenSearchTest, CounterpartsOfTheOtherSearchsVersesAndItsHitsAreKept) {
  fRequest = {2, 5, 1, 1, 1};
  ASSERT_TRUE(Run());
  EXPECT_EQ(fList.fVerses, (std::vector<int32_t>{7, 9}));
  EXPECT_FALSE(fList.fEntire);
  EXPECT_EQ(fCache.fHits, fOther.hits);
  ASSERT_EQ(fCache.fVerseMap.size(), 2u);
  EXPECT_EQ(fCache.fVerseMap[0].fSearchedVerse, 7);
  EXPECT_EQ(fCache.fVerseMap[0].fOtherVerse, 10);
  EXPECT_EQ(fCache.fVerseMap[1].fOtherVerse, 12);
  EXPECT_EQ(fSeen.module, "GNT");
  EXPECT_EQ(fSeen.type, 1);
  EXPECT_EQ(fSeen.entry, "logos");
  EXPECT_EQ(fSeen.searchType, 1);
  EXPECT_EQ(fSeen.rangeChoice, 2);
  EXPECT_EQ(fSeen.optionMode, 5);
  EXPECT_TRUE(fSeen.closed);
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);
  EXPECT_EQ(fUI.fOpened, 0);
}

TEST_F(HiddenSearchTest, SearchTypeFollowsTheLanguagesAndANegatedItemIsTheWholeModule) {
  struct Case {
    int32_t searched, other, wantType;
  };
  for (const Case& c : {Case{2, 1, 3}, Case{1, 1, 1}, Case{2, 2, 1}, Case{1, 2, 1}}) {
    SCOPED_TRACE(c.searched * 10 + c.other);
    fRequest = {0, 0, 1, c.searched, c.other};
    ASSERT_TRUE(Run());
    EXPECT_EQ(fSeen.searchType, c.wantType);
  }
  fCache.fNegated = true;
  ASSERT_TRUE(Run());
  EXPECT_TRUE(fList.fEntire);
  EXPECT_TRUE(fList.fVerses.empty());
  EXPECT_EQ(fCache.fHits, fOther.hits);  // the word-level pass still has them
}

TEST_F(HiddenSearchTest, AMissingDocumentOrAFailedRunFailsTheEvaluation) {
  struct Case {
    const char* name;
    bool hasDocument, runs, startsLoad;
    int16_t wantError;
  };
  const Case cases[] = {
      {"no hidden document", false, true, true, 26},
      {"the run fails", true, false, true, 0},
      {"no verse starts", true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fHasDocument = c.hasDocument;
    fOther.runs = c.runs;
    fOther.startsLoad = c.startsLoad;
    fCache.fHits.clear();
    fRun = TSearchRun{};
    EXPECT_FALSE(Run());
    EXPECT_EQ(fError, c.wantError);
    EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);
    EXPECT_TRUE(fList.fVerses.empty());
    EXPECT_TRUE(fCache.fHits.empty());  // a partial run is no result
  }
}

}  // namespace
