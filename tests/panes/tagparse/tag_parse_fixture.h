#pragma once
// Panes over small tagged texts for the tag parse manager's tests: a pane
// document whose text panes show verses of a module written for the test,
// one verse a row ("<n> " then the verse's words, the number before the
// verse's first character), laid out with fixed metrics (characters 5 wide,
// rows 10 high); and details writers that record what they were asked.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "verse_group_fixture.h"
#include "documents/export/single_verse.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/text/text_hit_test.h"
#include "platform/data/dictionary.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace tagparsetest {

// A tagged Greek text: Gen 1:1 "en arch hn o logos" (five words, the last
// two sharing one display word "o-logos"), Gen 1:2 "logos", Gen 1:3 "hn".
inline TTextModuleSpec TaggedGreekSpec() {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "GNTT";
  spec.tagged = true;
  spec.textWords = {"arch", "en", "hn", "logos", "o"};
  spec.codes = {2, 1, 3, 5, 4, 4, 3};
  spec.verseStarts = {0, 5, 6};
  spec.tags = {"N-NSF", "P", "V-IAI-3S", "T-NSM"};
  spec.tagCodes = {2, 1, 3, 4, 1, 1, 3};
  spec.lexicalForms = {"arch", "eimi", "en", "logos", "o"};
  spec.lexicalCodes = {3, 1, 2, 5, 4, 4, 2};
  // A tagged Greek entry starts with one byte the reader skips; the word
  // ends count from it.
  spec.entries = {{"#en arch hn o-logos", {2, 7, 10, 18, 18}, {}},
                  {"#logos", {5}, {}},
                  {"#hn", {2}, {}}};
  return spec;
}

// The same words untagged, in English.
inline TTextModuleSpec PlainEnglishSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "PLN";
  spec.textWords = {"beginning", "god", "in"};
  spec.verseStarts = {0, 3, 5};
  spec.codes = {3, 1, 2, 1, 2, 3};
  spec.entries = {{"in beginning god", {2, 12, 16}, {}}, {"beginning in", {9, 12}, {}}, {"god", {3}, {}}};
  return spec;
}

// A pane document whose panes read their verses through a reference list.
class TRefPaneDoc : public panetest::TTestPaneDoc {
 public:
  TObj* GetRefList() override { return fRefs; }
  int16_t GetDocKind() override { return fKind; }
  bool HasTextPanes() override { return GetPaneCount() > 0; }
  TObj* fRefs = nullptr;
  int16_t fKind = kEntryReference;
};

// What the recording details writers were asked.
struct TWriterLog {
  std::vector<int32_t> tagged, expanded, keys;
  std::vector<bool> referenceMode;
};
inline TWriterLog gWriterLog;

inline bool RecordTagged(TTagParseManager& m, int32_t word, TSingleVerse* details, TDictionary*) {
  gWriterLog.tagged.push_back(word);
  details->AppendString("word " + std::to_string(word));
  return true;
}
inline bool RecordExpanded(TTagParseManager&, int32_t word, int32_t, bool, bool referenceMode, bool,
                           TSingleVerse* details, TDictionary*) {
  gWriterLog.expanded.push_back(word);
  gWriterLog.referenceMode.push_back(referenceMode);
  details->AppendString("article " + std::to_string(word));
  return true;
}
inline void RecordKeys(TTagParseManager&, int32_t word, TSingleVerse* details, TDictionary*) {
  gWriterLog.keys.push_back(word);
  details->AppendString("keys " + std::to_string(word));
}

// Gen 1:1-3 of the verses.
inline constexpr int32_t kGen1 = -32767;

class TagParsePaneTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    panetest::PaneTest::SetUp();
    fSavedOps = gTagParseOps;
    gTagParseOps = TTagParseOps();
    gTagParseOps.showTaggedWordDetails = &RecordTagged;
    gTagParseOps.showLexiconArticle = &RecordExpanded;
    gTagParseOps.showKeyNumberDetails = &RecordKeys;
    gWriterLog = TWriterLog();
    fDoc = std::make_unique<TRefPaneDoc>();
    fDoc->SetViewSize(600, 816);
    NewDictionary(fResults);
    NewDictionary(fParams);
  }
  void TearDown() override {
    fDoc.reset();
    fRefs.clear();
    fTexts.clear();
    FreeDictionaryAndContents(fResults);
    FreeDictionaryAndContents(fParams);
    gTagParseOps = fSavedOps;
    panetest::PaneTest::TearDown();
  }

  TVersion* OpenText(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    fTexts.push_back(std::move(text));
    return fTexts.back().get();
  }

  // A text pane over Gen 1:1-3 of the text, showing the verses given; the
  // document's reference list is made with the first pane.
  TProtoPane* AddPane(TVersion* text, const std::vector<std::string>& verses, double share = 1.0) {
    if (fDoc->fRefs == nullptr) {
      fRefs.push_back(std::make_unique<TProtoRefList>(text, false));
      for (int32_t v = 1; v <= 3; ++v) fRefs.back()->AddRef(kGen1 + v);
      fDoc->fRefs = fRefs.back().get();
    }
    TProtoPane* pane = fDoc->Add(kTextPane, share);
    pane->fModule = text;
    auto* group = new TVerseGroup(&fRender, verses);
    group->Init(fDoc.get(), nullptr, BWRect{0, 300, kTextTop, kTextTop + 100}, "Test", 10, RGBColor{}, false);
    group->fVerseCount = static_cast<int32_t>(verses.size());
    pane->fPaneText = group;
    group->ScrollToElement(1, false, false, false, true);
    return pane;
  }

  // The pane text starts below the document's header band; in these tests a
  // pane's local points are the document's.
  static constexpr float kTextTop = 60;
  // The local point over character c of verse row n (0-based characters of
  // the row, the number included).
  static PointF At(int32_t row, int32_t c) {
    return PointF{static_cast<float>(c * 5 + 2), kTextTop + static_cast<float>(row * 10 - 5)};
  }
  static Point DocPoint(int32_t row, int32_t c) {
    const PointF p = At(row, c);
    return Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  }

  // Raises characters from..to-1 of a verse row: a marked run, as the
  // texts mark what an outline tool explains.
  static void MarkRun(TProtoPane* pane, int32_t row, int32_t from, int32_t to) {
    TText* text = pane->GetPaneText()->Row(row)->Text(1);
    TStyleElem raised;
    text->MakeStyle("Test", 0, 10, 0, false, RGBColor{}, 1, 0, false, false, raised);
    text->SetStyleForRange(from, to, raised);
    text->UpdateLayout();
    ForgetTextPosCache();
  }

  bool Hover(TProtoPane* pane, int32_t row, int32_t c, bool expanded = false, bool alternate = false,
             bool force = false) {
    SetDictionaryBoolean(fParams, kDetailsExpandedKey, expanded);
    SetDictionaryBoolean(fParams, kDetailsAlternateKey, alternate);
    SetDictionaryBoolean(fParams, kDetailsForceKey, force);
    ClearDictionary(fResults);
    bool updated = false;
    fManager.UpdatePaneDetails(fDoc.get(), pane, Point{}, At(row, c), pane->GetPaneText(), fParams, &fDetails,
                               fResults, updated);
    return updated;
  }
  bool DidUpdate() const {
    bool value = false;
    return GetDictionaryBooleanOK(fResults, kDetailsDidUpdateKey, value) && value;
  }

  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TTempPathOverride fTemp;
  std::vector<std::unique_ptr<TVersion>> fTexts;
  std::vector<std::unique_ptr<TProtoRefList>> fRefs;
  std::unique_ptr<TRefPaneDoc> fDoc;
  TTagParseManager fManager;
  TSingleVerse fDetails;
  TDictionary* fResults = nullptr;
  TDictionary* fParams = nullptr;
  TTagParseOps fSavedOps;
};

}  // namespace tagparsetest
