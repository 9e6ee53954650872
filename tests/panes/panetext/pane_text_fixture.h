#pragma once
// A small Bible text for the pane text tests: Genesis 1 (3 verses) and 2 (2),
// Exodus 1 (4) and Leviticus 1 (2), each verse stored as display text. Gen
// 1:3 opens a paragraph by its mark; Exod 1:3 has a mark inside the verse. A
// pane shows it through a reference list of its own, can be told that
// verses are missing from its text, and records the highlights applied.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_elem.h"
#include "panes/panetext/pane_text_hooks.h"
#include "framework/services/help_records.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"

namespace panetexttest {

// Verse n of the fixture text (1-based).
constexpr int32_t Verse(int32_t n) { return n - 32767; }

inline TTextModuleSpec MakeFixtureTextSpec() {
  TTextModuleSpec spec;
  spec.chapterVerses = {{3, 2}, {4}, {2}};
  spec.bookNames = {"Genesis", "Exodus", "Leviticus"};
  spec.bookAbbrevs = {"Gen", "Exod", "Lev"};
  spec.textWords = {"word"};
  spec.sentenceTable = true;
  const std::vector<std::string> texts = {
      "In the beginning.", "Earth was void.", "\xA6Light came.", "Heavens done.", "God rested.",
      "These are names.",  "Reuben came.",    "Joseph died. \xA6Israel grew.", "A new king.",
      "The Lord called.",  "Speak now."};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (size_t v = 0; v < texts.size(); ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    // Gen 1:3 begins with the paragraph mark (special word 2: code -102).
    if (v == 2) spec.codes.push_back(-102);
    spec.codes.push_back(1);
    spec.codes.push_back(1);
    spec.entries.push_back({texts[v], {static_cast<int16_t>(texts[v].size())}, {}});
  }
  return spec;
}

// A text pane with its own reference list and missing verses.
class TVersePane : public panetest::TTestPane {
 public:
  TVersePane(TProtoPaneDoc* doc, int32_t kind) : panetest::TTestPane(doc, kind) {}
  void GetRefList(TProtoRefList*& list) override { list = fRefList; }
  void ConvertReference(int32_t& verse, bool& converted) override {
    converted = fMissing.count(verse) == 0;
    if (!converted) verse = 0;
  }
  struct Applied {
    int16_t style;
    int32_t firstUnit, lastUnit, start, end;
  };
  void ApplyHilite(int16_t style, int32_t firstUnit, int32_t lastUnit, int32_t start, int32_t end, int32_t,
                   int32_t, bool& done) override {
    fApplied.push_back({style, firstUnit, lastUnit, start, end});
    done = true;
  }
  TProtoRefList* fRefList = nullptr;
  std::set<int32_t> fMissing;
  std::vector<Applied> fApplied;
};

class TVersePaneDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TVersePane(this, kind); }
  void GetRefCount(int32_t& count) override { count = 0; }
  int32_t GetHitRefCount() override { return fHitRefs.empty() ? fHitCount : static_cast<int32_t>(fHitRefs.size()); }
  int32_t GetHitRef(int32_t n) override {
    return n >= 1 && n <= static_cast<int32_t>(fHitRefs.size()) ? fHitRefs[static_cast<size_t>(n - 1)] : 0;
  }
  // The document takes the view over (it frees it). The panes' views still
  // hang under the old view, so it goes only after them.
  void GiveView(TQuorvaView* view) {
    delete fOldView;
    fOldView = fView;
    fView = view;
  }
  ~TVersePaneDoc() override {
    while (GetPaneCount() > 0) {
      TProtoPane* pane = GetPane(GetPaneCount());
      DeleteSubModel(GetPaneCount());
      delete pane;
    }
    fCurrentPane = nullptr;
    delete fOldView;
  }
  TQuorvaView* fOldView = nullptr;
  int32_t fHitCount = 0;
  std::vector<int32_t> fHitRefs;  // the verses of a search's list
};

// A view that lends the pane text a fixed-metrics render.
class TRenderView : public TQuorvaView {
 public:
  TRenderView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 600, 400}, nullptr) {
    fRender = new textlay::TFixedMetricsRender();  // the view frees it
    SetOwnRender(fRender);
  }
  textlay::TFixedMetricsRender* fRender;
};

class PaneTextTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    OpenText(MakeFixtureTextSpec());
  }
  void TearDown() override {
    if (fPane != nullptr) fPane->fModule = nullptr;
    fDoc.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  void OpenText(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + "FIXT.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    OpenTextFile(path);
  }
  // The text of the module file at path in a pane of a new document.
  void OpenTextFile(const std::string& path) {
    if (fPane != nullptr) fPane->fModule = nullptr;
    fDoc.reset();
    fList.reset();
    fText.reset();
    fPane = nullptr;
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    fDoc = std::make_unique<TVersePaneDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = dynamic_cast<TVersePane*>(fDoc->Add(kTextPane));
    ASSERT_NE(fPane, nullptr);
    fPane->fModule = fText.get();
    fList = std::make_unique<TRefList>(fText.get());
    fPane->fRefList = fList.get();
    TPaneDisplayRec& display = *fPane->GetDisplayRec();
    display.showsectionheadings = false;
    display.showbookdividers = false;
    display.refsize = 4;  // 12 points
  }
  // The list holds verses first..last of the text.
  void ListVerses(int32_t first, int32_t last) {
    fList->Clear(false);
    for (int32_t n = first; n <= last; ++n) fList->AddRef(Verse(n));
  }
  TRowSetup RowSetup() {
    TRowSetup s;
    s.render = &fRender;
    s.bounds = BWRect{0, 400, 0, 600};
    s.fontName = "Test";
    s.fontSize = 10;
    return s;
  }
  std::unique_ptr<TPaneTextElem> Build(int32_t unit, bool keepStart, bool& error, TPaneText* group = nullptr) {
    auto elem = std::make_unique<TPaneTextElem>(RowSetup(), fPane, false, group);
    error = false;
    elem->BuildText(unit, keepStart, false, error);
    return elem;
  }
  static std::string Chars(TMultiText& elem) {
    TText* text = elem.Text(1);
    return text->fChars->GetStr(0, text->fLength);
  }
  // "start+length:kind" of each piece of the element, units separated by "/".
  static std::string Pieces(TMultiText& elem) {
    std::string out;
    const TIndexInfo& index = *elem.fIndex;
    for (int32_t u = 1; u <= index.GetPairCount(); ++u) {
      if (u > 1) out += "/";
      int32_t first = 0, last = -1;
      if (u <= index.fFirstSkip->Count()) index.VerseSkipSpan(u, first, last);
      for (int32_t k = first; k >= 1 && k <= last; ++k) {
        if (k > first) out += ",";
        int32_t start = 0, length = 0;
        index.fSkipRanges->GetRange(k, start, length);
        out += std::to_string(start) + "+" + std::to_string(length) + ":" +
               std::to_string(index.fSkipTypes->GetItem(k));
      }
    }
    return out;
  }

  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersePaneDoc> fDoc;
  std::unique_ptr<TRefList> fList;
  TVersePane* fPane = nullptr;
};

// A tool entry for tests: one unit a row, with the text and links the test
// puts in for its unit (links are (start, stop) of kind 5).
struct TToolEntry {
  std::string text;
  std::vector<std::pair<int32_t, int32_t>> links;
};
class TFakeToolElem : public TPaneProtoTextElem {
 public:
  TFakeToolElem(const TRowSetup& setup, TProtoPane* pane, const std::map<int32_t, TToolEntry>* entries)
      : TPaneProtoTextElem(setup, pane, false, false, false), fEntries(entries) {}
  void BuildText(int32_t unit, bool, bool, bool& error) override {
    auto it = fEntries->find(unit);
    error = it == fEntries->end();
    if (error) return;
    fFirstVerse = unit;
    fVerseCount = 1;
    fIndex->Clear();
    fIndex->AddPair(0, 0);
    Text(1)->SetTextString(it->second.text, false);
    for (const auto& [start, stop] : it->second.links) fHypers->Add(start, stop, 5, 1, 0);
  }
  const std::map<int32_t, TToolEntry>* fEntries;
};
// The entries the maker below builds from.
inline std::map<int32_t, TToolEntry> gToolEntries;
inline TMultiText* MakeFakeToolElem(const TRowSetup& setup, TProtoPane* pane, TPaneText*, bool, bool) {
  return new TFakeToolElem(setup, pane, &gToolEntries);
}

}  // namespace panetexttest
