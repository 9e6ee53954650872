// Highlighting every hit of a search window: one range per hit word, hits
// that run on into the next listed verse, Hebrew offsets, removal, and the
// cases that change nothing (too many hits, a full highlight file, a verse
// that cannot be read).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_settings_file.h"
#include "support/temp_path_override.h"
#include "support/test_main_doc.h"
#include "support/text_module_writer.h"
#include "windows/search/hit_list.h"
#include "windows/search/main_doc.h"

using namespace panetest;

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Genesis 1: three verses of three words; then one-word verses.
TTextModuleSpec HitsSpec(int32_t language) {
  TTextModuleSpec spec;
  spec.language = language;
  spec.textWords = {"word"};
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.entries = {{"In the beginning", {2, 6, 16}, {}},
                  {"God made light", {3, 8, 14}, {}},
                  {"ab|cd|ef", {2, 5, 8}, {}}};
  for (int32_t v = 3; v < 9; ++v) spec.entries.push_back({"x", {1}, {}});
  for (int32_t v = 0; v < 9; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
  }
  return spec;
}

int gHitBeeps = 0;

class HighlightAllHitsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedFolder = gHighlightFilesFolder;
    gHighlightFilesFolder = UStrFromNativePath(fFolder.Path());
    fHilite = std::make_unique<TColorHilite>(u"Test.hlt");
    gColorHilite = fHilite.get();
    fSavedBeep = gErrorBeepHook;
    gHitBeeps = 0;
    gErrorBeepHook = [] { ++gHitBeeps; };
    SetText(kHighlightAlertList, kTooManyHitsToHighlightIndex, "too many hits");
    SetText(kHighlightAlertList, kHighlightVerseUnreadableIndex, "unreadable verse");
    SetText(kHighlightAlertList, kHighlightFileFullIndex, "highlight file full");
  }
  void TearDown() override {
    fDocs.clear();
    gErrorBeepHook = fSavedBeep;
    gColorHilite = nullptr;
    fHilite.reset();
    gHighlightFilesFolder = fSavedFolder;
    PaneTest::TearDown();
  }
  std::unique_ptr<TVersion> Load(int32_t language) {
    const std::string path = fFolder.Path() + "text" + std::to_string(language) + ".qvt";
    EXPECT_TRUE(WriteTextModule(HitsSpec(language)).WriteFile(path));
    bool error = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
    EXPECT_FALSE(error);
    return text;
  }
  // A search window showing the verses (relative) with hits at word
  // positions, each with its count of words.
  TTestMainDoc* Window(TVersion* text, const std::vector<int64_t>& verses,
                       const std::vector<std::pair<int64_t, int32_t>>& hits) {
    fDocs.push_back(std::make_unique<TTestMainDoc>(text));
    TTestMainDoc* doc = fDocs.back().get();
    doc->fCurrentList->Clear(false);
    doc->fCurrentList->SetItems(verses);
    for (auto [position, words] : hits) {
      TWdStatInfo info;
      info.syntaxLength = words;
      doc->fHitList->AddHitWord(info, position);
    }
    return doc;
  }
  // The highlighted ranges of a verse, in the order stored.
  Ranges RangesOf(const TVersion* text, int32_t verse) {
    Ranges out;
    int32_t index = 0;
    gColorHilite->FindCorpus(text->fCorpus, false, index);
    THiliteVerseInfoRec* set = index > 0 ? gColorHilite->GetCorpusInfo(index) : nullptr;
    int32_t entry = 0;
    if (set == nullptr || !FindVerseHiliteEntry(*set, text, verse, entry)) return out;
    int32_t first = 0, last = 0;
    set->GetHiliteRange(entry, first, last);
    for (int32_t r = first; r <= last && r >= 1; ++r) {
      int32_t textIndex = 0, start = 0, stop = 0, style = 0;
      set->fVerseHiliteInfo.GetHilite(r, textIndex, start, stop, style);
      out.emplace_back(start, stop);
    }
    return out;
  }
  size_t AlertsWith(const std::string& text) {
    size_t n = 0;
    const std::u16string wanted(text.begin(), text.end());
    for (const TAlertBoxSpec& a : fAlerts.fShown)
      if (a.fText.find(wanted) != std::u16string::npos || a.fCaption.find(wanted) != std::u16string::npos) ++n;
    return n;
  }

  TTempFolder fFolder;
  std::u16string fSavedFolder;
  std::unique_ptr<TColorHilite> fHilite;
  TErrorBeepHook fSavedBeep = nullptr;
  std::vector<std::unique_ptr<TTestMainDoc>> fDocs;
};

constexpr int32_t kV1 = -32766, kV2 = -32765, kV3 = -32764;

TEST_F(HighlightAllHitsTest, EachHitWordBecomesARangeAndLongHitsRunIntoTheNextListedVerse) {
  auto text = Load(1);
  // Word 2 of verse 1, a three-word hit at its last word, word 2 of verse 3.
  TTestMainDoc* doc = Window(text.get(), {kV1, kV2, kV3}, {{2, 0}, {3, 3}, {8, 0}});
  doc->HighlightAllHits(nullptr, text.get(), 1);
  // "the" without the blank before it; "beginning" up to the verse's end.
  EXPECT_EQ(RangesOf(text.get(), kV1), (Ranges{{3, 6}, {7, 16}}));
  // The two words left over: "God made".
  EXPECT_EQ(RangesOf(text.get(), kV2), (Ranges{{0, 8}}));
  EXPECT_EQ(RangesOf(text.get(), kV3), (Ranges{{2, 5}}));
  EXPECT_TRUE(fAlerts.fShown.empty());
  // The highlight file was written.
  EXPECT_TRUE(std::filesystem::exists(fFolder.Path() + "Test.hlt"));

  // Style 0 takes them all off again and leaves the hits as they were.
  doc->HighlightAllHits(nullptr, text.get(), 0);
  EXPECT_TRUE(RangesOf(text.get(), kV1).empty());
  EXPECT_TRUE(RangesOf(text.get(), kV2).empty());
  EXPECT_TRUE(RangesOf(text.get(), kV3).empty());
  EXPECT_EQ(doc->fHitList->fCount, 3);
}

TEST_F(HighlightAllHitsTest, HebrewRangesSitOneCharacterEarlier) {
  auto latin = Load(1);
  auto hebrew = Load(3);
  hebrew->fCorpus = static_cast<int16_t>(latin->fCorpus + 1);
  Window(latin.get(), {kV3}, {{8, 0}})->HighlightAllHits(nullptr, latin.get(), 1);
  Window(hebrew.get(), {kV3}, {{8, 0}})->HighlightAllHits(nullptr, hebrew.get(), 1);
  EXPECT_EQ(RangesOf(latin.get(), kV3), (Ranges{{2, 5}}));
  EXPECT_EQ(RangesOf(hebrew.get(), kV3), (Ranges{{1, 4}}));
}

TEST_F(HighlightAllHitsTest, TooManyHitsOrAFullFileChangeNothing) {
  auto text = Load(1);
  std::vector<std::pair<int64_t, int32_t>> many;
  for (int64_t p = 1; p <= kMaxHitsToHighlight + 1; ++p) many.emplace_back(p, 0);
  TTestMainDoc* doc = Window(text.get(), {kV1}, many);
  doc->HighlightAllHits(nullptr, text.get(), 1);
  EXPECT_EQ(AlertsWith("too many hits"), 1u);
  EXPECT_EQ(gColorHilite->GetNumCorpora(), 0);

  // Sixteen other corpora fill the file: an alert, not silence.
  for (int16_t corpus = 100; corpus < 116; ++corpus) {
    int32_t index = 0;
    gColorHilite->FindCorpus(corpus, true, index);
  }
  ASSERT_EQ(gColorHilite->GetNumCorpora(), 16);
  Window(text.get(), {kV1}, {{2, 0}})->HighlightAllHits(nullptr, text.get(), 1);
  EXPECT_EQ(AlertsWith("highlight file full"), 1u);
  EXPECT_TRUE(RangesOf(text.get(), kV1).empty());
}

TEST_F(HighlightAllHitsTest, AVerseThatCannotBeReadPutsTheHighlightsBack) {
  auto text = Load(1);
  Window(text.get(), {kV1}, {{1, 0}})->HighlightAllHits(nullptr, text.get(), 1);
  const Ranges before = RangesOf(text.get(), kV1);
  ASSERT_EQ(before, (Ranges{{0, 2}}));

  // The second verse of the list lies past the text's display list.
  TTestMainDoc* doc = Window(text.get(), {kV1, 5000}, {{2, 0}, {3, 0}});
  doc->HighlightAllHits(nullptr, text.get(), 2);
  EXPECT_EQ(AlertsWith("unreadable verse"), 1u);
  EXPECT_EQ(RangesOf(text.get(), kV1), before);

  // A failed first run leaves no corpus behind either.
  auto other = Load(3);
  other->fCorpus = static_cast<int16_t>(text->fCorpus + 1);
  const int32_t corpora = gColorHilite->GetNumCorpora();
  Window(other.get(), {5000}, {{2, 0}})->HighlightAllHits(nullptr, other.get(), 1);
  EXPECT_EQ(gColorHilite->GetNumCorpora(), corpora);
}

TEST_F(HighlightAllHitsTest, TheQuestionRunsWithThePanesStyleOnlyForTheFirstButton) {
  auto text = Load(1);
  TTestMainDoc* doc = Window(text.get(), {kV1}, {{2, 0}});
  TTestMainDocPane pane(doc, 1);
  pane.fModule = text.get();
  doc->fCurrentPane = &pane;
  doc->fAllHitsStyleRequest = 3;
  doc->AlertResult(kHighlightAllQuestionList, kHighlightAllQuestionIndex, 0, nullptr, 2);
  EXPECT_TRUE(RangesOf(text.get(), kV1).empty());
  EXPECT_EQ(doc->fAllHitsStyleRequest, 0);
  doc->fAllHitsStyleRequest = 3;
  doc->AlertResult(kHighlightAllQuestionList, kHighlightAllQuestionIndex, 0, nullptr, 1);
  EXPECT_EQ(RangesOf(text.get(), kV1), (Ranges{{3, 6}}));
  doc->fCurrentPane = nullptr;
}

}  // namespace
