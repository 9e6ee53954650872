// The pericope-title search on a real worker, with a headless fake title
// window: which passages the title hits give, what the word-level pass keeps,
// and the errors of a module without titles or without a hit.

#include "search/subsearch/pericope_search.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "search/search_context.h"
#include "search/subsearch/quiet_wait.h"

namespace {

struct TTitleTool {
  int32_t fieldCount = 3;
  std::vector<int32_t> hits = {1, 2, 3, 4};
  std::map<int32_t, std::vector<TTitleLink>> links;
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> wordHits;
  std::map<int32_t, int32_t> verseOfRef;  // reference index of field 1 -> verse
};

class TFakeTitleWindow : public THiddenToolSearchDoc {
 public:
  explicit TFakeTitleWindow(const TTitleTool& tool) : fTool(tool) {}
  int32_t FieldCount() const override { return fTool.fieldCount; }
  bool RunTitleSearch(int32_t field, const std::string& entry) override {
    fEntry = entry;
    return field == 2;
  }
  std::vector<int32_t> HitEntries() const override {
    return fEntry == "flood" ? fTool.hits : std::vector<int32_t>{};
  }
  std::vector<std::pair<int32_t, int32_t>> EntryHits(int32_t entry) const override {
    auto it = fTool.wordHits.find(entry);
    return it == fTool.wordHits.end() ? std::vector<std::pair<int32_t, int32_t>>{} : it->second;
  }
  std::vector<TTitleLink> EntryLinks(int32_t entry) const override {
    auto it = fTool.links.find(entry);
    return it == fTool.links.end() ? std::vector<TTitleLink>{} : it->second;
  }
  // Only field 1 is a scripture field.
  bool LinkVerse(const TTitleLink& link, int32_t& verse) const override {
    auto it = fTool.verseOfRef.find(link.fRefIndex);
    if (link.fField != 1 || it == fTool.verseOfRef.end()) return false;
    verse = it->second;
    return true;
  }

 private:
  const TTitleTool& fTool;
  std::string fEntry;
};

class TFakePericopes : public TPericopeModule {
 public:
  int32_t PericopePosition(int32_t first, int32_t) const override { return first == 20 ? 2 : 1; }
};

class PericopeSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fTool.links = {{1, {{5, 9, 0}, {1, 100, 2}}},  // the first link in a field of the tool counts
                   {2, {{2, 100, 0}}},             // not a scripture field
                   {3, {{1, 200, 1}}},             // starts before the range
                   {4, {{1, 300, 0}}}};
    fTool.wordHits = {{1, {{3, 7}}}, {3, {{0, 1}}}, {4, {{1, 2}, {4, 6}}}};
    fTool.verseOfRef = {{100, 10}, {200, 7}, {300, 20}};
    TPericopeHooks hooks;
    hooks.fToolDoc = [this](const std::string& tool) -> std::unique_ptr<THiddenToolSearchDoc> {
      if (!fHasWindow || tool != "Titles") return nullptr;
      return std::make_unique<TFakeTitleWindow>(fTool);
    };
    hooks.fModule = [](const std::string& module) -> std::unique_ptr<TPericopeModule> {
      if (module != "KJV") return nullptr;
      return std::make_unique<TFakePericopes>();
    };
    SetPericopeSearchHooks(hooks);
    fRequest = {"KJV", "Titles", 2, "flood", {}};
  }
  void TearDown() override { SetPericopeSearchHooks({}); }
  bool Run() { return GetPericopeRefList(fRequest, fInfo, fRun, fUI, fVerses, fError, fInsert); }

  TTitleTool fTool;
  bool fHasWindow = true;
  TPericopeRequest fRequest;
  TPericopeInfo fInfo;
  TSearchRun fRun;
  TQuietWait fUI;
  std::vector<int32_t> fVerses;
  int16_t fError = 0;
  std::string fInsert;
};

TEST_F(PericopeSearchTest, TitleHitsGiveTheirPassagesAndTheirWords) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(fVerses, (std::vector<int32_t>{7, 8, 10, 11, 12, 20}));

  // A passage starting before the range is skipped, even where it reaches into it.
  fInfo = TPericopeInfo{};
  fRequest.fRange = {{8, 40}};
  ASSERT_TRUE(Run());
  EXPECT_EQ(fVerses, (std::vector<int32_t>{10, 11, 12, 20}));
  EXPECT_EQ(fInfo.fFirstVerse, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(fInfo.fFirstWordRecord, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(fInfo.fWordStarts, (std::vector<int32_t>{3, 1, 4}));
  EXPECT_EQ(fInfo.fWordEnds, (std::vector<int32_t>{7, 2, 6}));
  EXPECT_EQ(fInfo.fPosition, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);
}

TEST_F(PericopeSearchTest, NoTitlesNoHitOrAFailedWorkerFailTheEvaluation) {
  struct Case {
    const char* name;
    std::string titleTool, module, entry;
    int32_t field;
    bool hasWindow;
    int16_t wantError;
  };
  const Case cases[] = {
      {"no pericope titles", "", "KJV", "flood", 2, true, 26},
      {"nothing found", "Titles", "KJV", "ark", 2, true, 26},
      {"no hidden window", "Titles", "KJV", "flood", 2, false, 0},
      {"title field outside the tool", "Titles", "KJV", "flood", 4, true, 0},
      {"the title search fails", "Titles", "KJV", "flood", 3, true, 0},
      {"searched module missing", "Titles", "NIV", "flood", 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fRequest = {c.module, c.titleTool, c.field, c.entry, {}};
    fHasWindow = c.hasWindow;
    fRun = TSearchRun{};
    EXPECT_FALSE(Run());
    EXPECT_TRUE(fVerses.empty());
    EXPECT_EQ(fError, c.wantError);
    EXPECT_EQ(fInsert, c.wantError == 26 ? c.module : std::string());
    EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);
  }
}

}  // namespace
