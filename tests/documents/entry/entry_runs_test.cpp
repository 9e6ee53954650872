// Running entries: the chain of windows an entry names, the modified mark
// and how it spreads, duplicate names, links and which document leads,
// link identifiers, and the document's item hits, keys and errors.

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

#include "documents/entry/search_history.h"
#include "foundation/setting_descriptors.h"
#include "platform/data/dialog_items.h"
#include "foundation/settings_cache.h"
#include "entry_test_support.h"
#include "text/user/error_record.h"

using namespace entrytest;

namespace {

struct RunFixture : DocsFixture<> {
  RunFixture() {
    static Recorder* current = nullptr;
    current = &recorder;
    gEntryDocHooks.showAlert = [](int16_t list, int16_t index, int16_t, const std::string& insert) {
      current->alerts.emplace_back(std::to_string(list) + "/" + std::to_string(index), insert);
    };
  }
  TTestEntryDoc* Make(int16_t kind, const std::u16string& name) { return &Add(kind, name); }
};

void RunEntry(TEntryDoc* doc) {
  bool ok = false;
  doc->DoOKButton(false, true, ok);
}

TEST(EntryRuns, NamedWindowsRunFirstAndDependentsAfter) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* b = f.Make(kEntrySearchTab, u"B");
  TTestEntryDoc* c = f.Make(kEntrySearchTab, u"C");
  a->fRefersTo = {u"B"};
  c->fRefersTo = {u"A"};
  b->MarkEntryModified();
  c->MarkEntryModified();
  a->SetEntry("a");
  RunEntry(a);
  EXPECT_EQ(f.recorder.runs, (std::vector<std::string>{"B(linked)", "A", "C(linked)"}));
  EXPECT_FALSE(a->IsEntryModified());
  EXPECT_FALSE(b->IsEntryModified());
  EXPECT_EQ(a->fHistory->Count(), 1);
}

TEST(EntryRuns, ACycleRunsEachEntryOnce) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* b = f.Make(kEntrySearchTab, u"B");
  a->fRefersTo = {u"B"};
  b->fRefersTo = {u"A"};
  a->MarkEntryModified();
  b->MarkEntryModified();
  RunEntry(a);
  EXPECT_EQ(f.recorder.runs, (std::vector<std::string>{"B(linked)", "A"}));
}

TEST(EntryRuns, DuplicateNamesStopTheChainWithAnAlert) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"Search");
  TTestEntryDoc* b = f.Make(kEntrySearchTab, u"search");
  a->fRefersTo = {u"search"};
  b->MarkEntryModified();
  bool ok = true;
  a->DoOKButton(false, true, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(f.recorder.runs.empty());
  ASSERT_FALSE(f.recorder.alerts.empty());
  EXPECT_EQ(f.recorder.alerts.front().first, "7003/17");
}

TEST(EntryRuns, AFailedRunLeavesTheEntryModifiedAndOutOfTheHistory) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntryTool, u"Tool");
  a->fRunSucceeds = false;
  a->SetEntry("x");
  bool ok = true;
  a->DoOKButton(false, true, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(a->IsEntryModified());
  EXPECT_EQ(a->fHistory->Count(), 0);
}

TEST(EntryRuns, TypingMarksDependentWindowsByKind) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* tool = f.Make(kEntryTool, u"T");
  TTestEntryDoc* all = f.Make(kEntrySearchAll, u"All");
  TTestEntryDoc* construct = f.Make(kEntryConstruct, u"K");
  TTestEntryDoc* parallel = f.Make(kEntryParallel, u"P");
  TTestEntryDoc* other = f.Make(kEntrySearchTab, u"Other");
  tool->fRefersTo = {u"A"};
  all->fRefersTo = {u"A"};
  parallel->fRefersTo = {u"A"};
  a->fRefersTo = {u"K"};
  a->ContentChanged();
  EXPECT_TRUE(a->IsEntryModified());
  EXPECT_TRUE(tool->IsEntryModified());
  EXPECT_TRUE(all->IsEntryModified());
  EXPECT_TRUE(construct->IsEntryModified());
  EXPECT_FALSE(parallel->IsEntryModified());
  EXPECT_FALSE(other->IsEntryModified());

  TTestEntryDoc* p2 = f.Make(kEntryParallel, u"P2");
  p2->fRefersTo = {u"P"};
  parallel->ContentChanged();
  EXPECT_TRUE(p2->IsEntryModified());
}

// What the tab menu lists and a session writes and ties again.
TEST(EntryLinks, LinkIdsListsAndTiesForMenusAndSessions) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* b = f.Make(kEntryReference, u"B");
  TTestEntryDoc* c = f.Make(kEntrySearchTab, u"C");
  EXPECT_NE(EntryLinkId(a), 0);
  EXPECT_NE(EntryLinkId(a), EntryLinkId(b));
  EXPECT_EQ(EntryLinkId(nullptr), 0);
  TieEntryDocuments(a, b);
  TieEntryDocuments(b, a);  // tied already: no second link
  TieEntryDocuments(a, a);
  TieEntryDocuments(a, c);
  std::vector<TDocument*> linked;
  LinkedEntryDocuments(a, linked);
  EXPECT_EQ(linked, (std::vector<TDocument*>{b, c}));
  LinkedEntryDocuments(b, linked);
  EXPECT_EQ(linked, (std::vector<TDocument*>{a}));
  LinkedEntryDocuments(nullptr, linked);
  EXPECT_TRUE(linked.empty());
}

TEST(EntryLinks, LinksAreSymmetricAndTheScrolledWindowLeads) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* b = f.Make(kEntryReference, u"B");
  a->LinkTo(b);
  EXPECT_EQ(a->LinkCount(), 1);
  EXPECT_EQ(b->LinkedDoc(1), a);
  EXPECT_EQ(b->fFollowed, 1);

  a->ScrollToPosition(5, true, false, false, true);
  a->FollowLinks(a, 5);
  EXPECT_EQ(b->fFollowed, 2);
  EXPECT_EQ(a->fFollowed, 0);

  b->ScrollToPosition(6, true, false, false, true);
  b->FollowLinks(b, 6);
  EXPECT_EQ(a->fFollowed, 1);
  EXPECT_EQ(b->fFollowed, 2);

  // Freeing one side leaves no dangling partner.
  f.docs.erase(f.docs.begin() + 1);
  EXPECT_EQ(a->LinkCount(), 0);
}

TEST(EntryLinks, CountTextShowsFromTwoLinksAndIdsStayUnique) {
  RunFixture f;
  static std::string countText;
  countText.clear();
  gEntryDocHooks.setLinkCountText = [](TEntryDoc*, const std::string& text) { countText = text; };
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  TTestEntryDoc* b = f.Make(kEntrySearchTab, u"B");
  TTestEntryDoc* c = f.Make(kEntrySearchTab, u"C");
  a->AddLink(b);
  EXPECT_EQ(countText, "");
  a->AddLink(c);
  EXPECT_EQ(countText, "2");
  a->RemoveLink(c);
  EXPECT_EQ(countText, "2");

  b->fLinkId = 0x7FFFFFFE;
  c->fLinkId = 0x7FFFFFFE;
  a->fLinkId = 1;
  c->MakeLinkIdUnique();
  EXPECT_EQ(c->fLinkId, 2u);
}

TEST(EntryItems, ConditionButtonsAndOptionsPopup) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  QuorvaEvent event;
  a->DoItemHit(kEntryAddConditionItem, event);
  EXPECT_EQ(a->fConditionCalls, (std::vector<std::string>{"+0"}));
  EXPECT_TRUE(a->IsEntryModified());
  a->AddOrRemoveCondition(1, true, false, true);
  a->AddOrRemoveCondition(2, true, false, true);
  a->fConditionCalls.clear();
  a->DoItemHit(kEntryAddConditionItem, event);  // three rows: all go, last first
  EXPECT_EQ(a->fConditionCalls, (std::vector<std::string>{"-3", "-2", "-1"}));
  a->fConditionCalls.clear();
  a->DoItemHit(273, event);
  EXPECT_EQ(a->fConditionCalls, (std::vector<std::string>{"-3"}));

  struct Case {
    int16_t kind;
    int32_t value;
    bool modified;
  };
  const Case cases[] = {{kEntrySearchTab, 4, false}, {kEntrySearchTab, 3, true}, {kEntryTool, 4, false},
                        {kEntryNotes, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.value);
    TTestEntryDoc* doc = f.Make(c.kind, u"O");
    doc->fItemValues[kEntryOptionsItem] = {c.value, 4};
    doc->DoItemHit(kEntryOptionsItem, event);
    EXPECT_EQ(doc->IsEntryModified(), c.modified);
  }
}

TEST(EntryItems, HistoryPopupRecallsAndRunsOrClears) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  a->SetEntry("first");
  RunEntry(a);
  a->fSetting1 = 9;
  a->SetEntry("second");
  RunEntry(a);
  f.recorder.runs.clear();
  QuorvaEvent event;
  a->fItemValues[kEntryHistoryItem] = {3, 5};  // item 3: the second entry
  a->DoItemHit(kEntryHistoryItem, event);
  EXPECT_EQ(a->EntryBytes(), "first");
  EXPECT_EQ(a->fApplied.first, 1);
  EXPECT_EQ(f.recorder.runs, (std::vector<std::string>{"A"}));
  EXPECT_EQ(a->fItemValues[kEntryHistoryItem].first, 0);
  a->fItemValues[kEntryHistoryItem] = {5, 5};
  a->DoItemHit(kEntryHistoryItem, event);
  EXPECT_EQ(a->fHistory->Count(), 0);
}

TEST(EntryItems, CancelTabAndErrors) {
  RunFixture f;
  TTestEntryDoc* a = f.Make(kEntrySearchTab, u"A");
  bool handled = true;
  a->fHasQuickEntry = true;
  a->fQuickEntryShown = true;
  a->DoCancel(handled);
  EXPECT_TRUE(handled);
  a->DoCancel(handled);
  EXPECT_FALSE(handled);

  // Tab in a wholly selected entry asks the document first.
  a->SetActiveText(a->fEntryText.get());
  a->SetEntry("word");
  a->Text().SetSelection(0, 4);
  a->fAllowFocus = false;
  a->DoTabKey(true);
  EXPECT_TRUE(a->fFocused.empty());
  a->fAllowFocus = true;
  a->DoTabKey(true);
  EXPECT_EQ(a->fFocused, (std::vector<int16_t>{kEntryFieldItem}));

  // An error already reported selects nothing and shows nothing.
  a->Text().SetSelection(0, 0);
  a->fError->fListID = 7001;
  a->fError->fIndex = kErrorAlreadyShown;
  a->fError->fStart = 1;
  a->fError->fEnd = 3;
  a->ShowEntryError(false);
  EXPECT_EQ(a->Text().fSelEnd, 0);
  EXPECT_TRUE(f.recorder.alerts.empty());
  a->fError->fIndex = 4;
  a->fError->fStart = -1;
  a->ShowEntryError(false);
  EXPECT_EQ(a->Text().fSelEnd, 0);
  ASSERT_EQ(f.recorder.alerts.size(), 1u);
  EXPECT_EQ(f.recorder.alerts[0].first, "7001/4");
  a->fError->fStart = 1;
  a->ShowEntryError(false);
  EXPECT_EQ(a->Text().fSelStart, 1);
  EXPECT_EQ(a->Text().fSelEnd, 3);
}

}  // namespace

namespace {

// The analysis settings go back to their defaults around each test.
class AnalysisSettingsScope {
 public:
  AnalysisSettingsScope() { Reset(); }
  ~AnalysisSettingsScope() { Reset(); }

 private:
  static void Reset() {
    for (const SettingRec* rec : {&kSettingShowSearchGraph, &kSettingShowHitsGraph, &kSettingShowAnalysisGraph,
                                  &kSettingShowAnalysisBarGraph, &kSettingShowAnalysisPieGraph,
                                  &kSettingShowBookBarGraph, &kSettingShowSearchAnalysis, &kSettingShowSearchConcord,
                                  &kSettingShowSearchTable})
      RemoveSetting(rec->fKey, rec->fLocation);
  }
};

std::vector<std::pair<int16_t, int16_t>> gOpened;
bool gOpenFails = false;
bool gHasZone = false;

TEST(EntryAnalyses, RequestsAndSettingsChooseWhatOpens) {
  RunFixture f;
  AnalysisSettingsScope settings;
  gEntryDocHooks.analysisButtonShown = [](TEntryDoc*) { return true; };
  gEntryDocHooks.hasLinkZone = [](TEntryDoc*) { return gHasZone; };
  gEntryDocHooks.openLinkZone = [](TEntryDoc*, int16_t kind, int16_t subKind) {
    gOpened.emplace_back(kind, subKind);
    return !gOpenFails;
  };
  TTestEntryDoc* tab = f.Make(kEntrySearchTab, u"Tab");
  TTestEntryDoc* tool = f.Make(kEntryTool, u"Tool");
  using Opened = std::vector<std::pair<int16_t, int16_t>>;

  gOpened.clear();
  tab->OpenSearchAnalyses(0);  // defaults: the hits graph
  EXPECT_EQ(gOpened, (Opened{{1, 2}}));

  SetBoolSetting(kSettingShowHitsGraph, false, true);
  SetBoolSetting(kSettingShowSearchAnalysis, true, true);
  SetBoolSetting(kSettingShowSearchTable, true, true);
  gOpened.clear();
  tab->OpenSearchAnalyses(0);  // no graph chosen: the hits graph all the same
  EXPECT_EQ(gOpened, (Opened{{1, 2}, {2, 0}, {4, 0}}));
  gOpened.clear();
  tool->OpenSearchAnalyses(0);  // a tool window has no search analysis
  EXPECT_EQ(gOpened, (Opened{{1, 2}, {4, 0}}));

  SetBoolSetting(kSettingShowSearchGraph, false, true);
  SetBoolSetting(kSettingShowSearchTable, false, true);
  gOpened.clear();
  gOpenFails = true;
  tab->OpenSearchAnalyses(9);  // one requested: the concordance
  tab->OpenSearchAnalyses(0);
  EXPECT_EQ(gOpened, (Opened{{3, 0}, {2, 0}}));
  gOpenFails = false;

  // Nothing chosen: one alert per program run.
  gNoAnalysisAlertShown = false;
  SetBoolSetting(kSettingShowSearchAnalysis, false, true);
  tab->OpenSearchAnalyses(0);
  tab->OpenSearchAnalyses(1);
  EXPECT_EQ(std::count_if(f.recorder.alerts.begin(), f.recorder.alerts.end(),
                          [](const auto& a) { return a.first == "7003/9"; }),
            1);
  // With the zone already there only a request opens something.
  gHasZone = true;
  gOpened.clear();
  tab->OpenSearchAnalyses(0);
  tab->OpenSearchAnalyses(3);
  EXPECT_EQ(gOpened, (Opened{{1, 3}}));
  gHasZone = false;
}

}  // namespace

namespace {

TEST(EntryItems, DescriptionsOfTheEntryItems) {
  RunFixture f;
  TTestEntryDoc* tab = f.Make(kEntrySearchTab, u"Tab");
  tab->fEntryHeight = 120;
  tab->AddOrRemoveCondition(0, true, false, false);
  tab->AddOrRemoveCondition(1, true, false, false);
  std::unique_ptr<TControlItemInfo> row(tab->GetItemInfo(271));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->fName, "removeCondition1");
  EXPECT_EQ(row->fOffsetV, 120 - 33 - (2 - 1) * 28);
  std::unique_ptr<TControlItemInfo> field(tab->GetItemInfo(kEntryFieldItem));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->fName, "entryBox");
  EXPECT_EQ(static_cast<TEditTextItemInfo*>(field.get())->fTextOwner, tab->fEntryText.get());
  std::unique_ptr<TControlItemInfo> history(tab->GetItemInfo(kEntryHistoryItem));
  EXPECT_EQ(history->fName, "historyBtn");
  EXPECT_EQ(tab->GetColumnWidth(kEntryQuickListItem), 10);
}

}  // namespace

namespace {

TEST(EntryItems, TheEntryIsTheActiveTextOnlyWhereItsFieldIs) {
  RunFixture f;
  TTestEntryDoc* tab = f.Make(kEntrySearchTab, u"Tab");
  tab->fEntryText->fText->SetBounds(BWRect{10, 200, 5, 25});
  TUserText* text = nullptr;
  EXPECT_TRUE(tab->GetActiveUserText(text, true, PointF{50, 10}));
  EXPECT_EQ(text, tab->fEntryText.get());
  EXPECT_FALSE(tab->GetActiveUserText(text, true, PointF{50, 40}));
  EXPECT_EQ(text, tab->fEntryText.get());
  EXPECT_FALSE(tab->GetActiveUserText(text, false, PointF{50, 10}));
}

}  // namespace
