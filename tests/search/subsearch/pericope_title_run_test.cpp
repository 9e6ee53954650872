// A search of pericope titles started like any text search: the passages of
// the titles that hit become the result, and a text without titles, a
// document that cannot wait for a worker or a cancelled worker end the run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "search/search_context.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/subsearch/pericope_search.h"
#include "support/shipped_string_lists.h"

namespace {

// The cancel test holds the title search in its worker until the dialog has
// been cancelled, so the worker cannot finish before the first poll.
std::atomic<bool> gHoldTitleSearch{false};
std::atomic<bool> gCancelShown{false};

// Title 1 opens the passage of verses 2-3, title 2 the one at verse 7.
class TTitleWindow : public THiddenToolSearchDoc {
 public:
  int32_t FieldCount() const override { return 2; }
  bool RunTitleSearch(int32_t field, const std::string& entry) override {
    for (int i = 0; i < 500 && gHoldTitleSearch.load() && !gCancelShown.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fEntry = entry;
    return field == 2;
  }
  std::vector<int32_t> HitEntries() const override {
    if (fEntry == "creation") return {1};
    if (fEntry == "any") return {1, 2};
    return {};
  }
  std::vector<std::pair<int32_t, int32_t>> EntryHits(int32_t) const override { return {{0, 1}}; }
  std::vector<TTitleLink> EntryLinks(int32_t entry) const override {
    return entry == 1 ? std::vector<TTitleLink>{{1, 2, 1}} : std::vector<TTitleLink>{{1, 7, 0}};
  }
  bool LinkVerse(const TTitleLink& link, int32_t& verse) const override {
    verse = link.fRefIndex;
    return link.fField == 1;
  }

 private:
  std::string fEntry;
};

class TSinglePericopes : public TPericopeModule {
 public:
  int32_t PericopePosition(int32_t, int32_t) const override { return 1; }
};

// Cancels from the dialog at once when asked to.
class TWait : public TSubSearchWaitUI {
 public:
  uint32_t Ticks() override { return fTicks += fStep; }
  void PumpFor(uint32_t) override { std::this_thread::yield(); }
  void OpenProgress() override { fOpened = true; }
  bool ShowProgress(int32_t) override {
    if (fCancel) gCancelShown = true;
    return !fCancel;
  }
  void CloseProgress() override {}
  uint32_t fTicks = 0;
  uint32_t fStep = 0;
  bool fCancel = false;
  bool fOpened = false;
};

class TTitleSearchDoc : public TFakeSearchDoc {
 public:
  bool GetPericopeTitleTool(std::string& tool, int32_t& field) const override {
    tool = fTool;
    field = 2;
    return !fTool.empty();
  }
  TSubSearchWaitUI* GetSubSearchWait() override { return fCanWait ? &fWait : nullptr; }
  std::string fTool = "Titles";
  bool fCanWait = true;
  TWait fWait;
};

class PericopeTitleRunTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fDoc.fSearchType = kSearchPericopes;
    TPericopeHooks hooks;
    hooks.fToolDoc = [](const std::string& tool) -> std::unique_ptr<THiddenToolSearchDoc> {
      if (tool != "Titles") return nullptr;
      return std::make_unique<TTitleWindow>();
    };
    hooks.fModule = [](const std::string&) -> std::unique_ptr<TPericopeModule> {
      return std::make_unique<TSinglePericopes>();
    };
    SetPericopeSearchHooks(hooks);
  }
  void TearDown() override {
    SetPericopeSearchHooks({});
    fText.reset();
    ShippedStringListsTest::TearDown();
  }
  // The verses (1-based) of the result, or {-1} when the run failed.
  std::vector<int32_t> Verses(const std::string& entry) {
    fResult = TSearchResult();
    fRun = TSearchRun();
    fDoc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&fDoc, fText.get(), entry, fRun, fResult)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n) + kRefBase));
    return verses;
  }

  TTempFolder fFolder;
  TTitleSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  TSearchResult fResult;
  TSearchRun fRun;
};

TEST_F(PericopeTitleRunTest, TheTitlesThatHitGiveTheirPassages) {
  EXPECT_EQ(Verses("creation"), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);
  EXPECT_EQ(fResult.fHitUnitCount, 2);
  EXPECT_EQ(Verses("any"), (std::vector<int32_t>{2, 3, 7}));

  // A passage that starts before the search range is left out.
  fDoc.fRange.AddRange(static_cast<int16_t>(3 - kRefBase), static_cast<int16_t>(9 - kRefBase));
  EXPECT_EQ(Verses("any"), (std::vector<int32_t>{7}));
}

TEST_F(PericopeTitleRunTest, WithoutTitlesHitsOrAWaitTheRunFailsWithAnError) {
  struct Case {
    const char* name;
    std::string tool;
    bool canWait;
    std::string entry;
    int16_t wantError;
  };
  const Case cases[] = {
      {"no title tool", "", true, "creation", 26},
      {"no title hits", "Titles", true, "nothing", 26},
      {"no way to wait", "Titles", false, "creation", kNotSearchableIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fDoc.fTool = c.tool;
    fDoc.fCanWait = c.canWait;
    EXPECT_EQ(Verses(c.entry), (std::vector<int32_t>{-1}));
    EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);
    EXPECT_EQ(fDoc.fError.fIndex, c.wantError);
  }
}

TEST_F(PericopeTitleRunTest, ACancelledWorkerEndsTheRunSilently) {
  fDoc.fWait.fStep = 100;  // past the dialog's delay at the first poll
  fDoc.fWait.fCancel = true;
  gHoldTitleSearch = true;
  gCancelShown = false;
  EXPECT_EQ(Verses("creation"), (std::vector<int32_t>{-1}));
  gHoldTitleSearch = false;
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kCancelled);
  EXPECT_EQ(fDoc.fError.fIndex, 0);
}

}  // namespace
