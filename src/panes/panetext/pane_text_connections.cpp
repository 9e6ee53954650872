#include "panes/panetext/pane_text_connections.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "highlights/marks/diff_marks.h"
#include "highlights/marks/diff_text_verse.h"
#include "modules/interlinear/verse_word_info.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/lookup/pane_lookup.h"
#include "panes/panetext/interlinear_data.h"
#include "panes/panetext/interlinear_layout.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_hooks.h"
#include "panes/panetext/tool_text_elem.h"
#include "panes/panetext/word_maps.h"
#include "settings/lists/interlinear_sets.h"
#include "text/layout/text_object.h"

namespace {

TMultiText* MakeToolElement(const TRowSetup& setup, TProtoPane* pane, TPaneText* paneText, bool extendedDisplay,
                            bool tabTables) {
  return new THelpsPaneTextElem(setup, pane, extendedDisplay, tabTables, paneText,
                                pane != nullptr ? pane->GetDoc() : nullptr);
}

TMultiText* MakeHorizToolElement(const TRowSetup& setup, TProtoPane* pane, TPaneText* paneText,
                                 bool extendedDisplay, bool tabTables) {
  return new THorizHelpsTextElem(setup, pane, extendedDisplay, tabTables, paneText,
                                 pane != nullptr ? pane->GetDoc() : nullptr);
}

// The interlinear's view of a pane text and its pane.
class TPaneTextInterlinearHost : public TInterlinearHost {
 public:
  explicit TPaneTextInterlinearHost(TPaneText& text) : fText(text), fPane(text.fPane) {
    fSlots.fill(nullptr);
    if (fPane != nullptr && fPane->fInterlinear != nullptr && fPane->fInterlinear->moduleNames != nullptr)
      ResolveInterlinearModules(fPane, fSlots);
    InitWordInfoRec(fPlaceWords, false);
  }
  ~TPaneTextInterlinearHost() override {
    fPlaceText.reset();
    FreeWordInfoRec(fPlaceWords);
  }

  TIInfoArray& InterlinearInfos() override { return *fText.fInterlinearInfos; }
  TVersion* InterlinearModule() override {
    return fPane != nullptr ? dynamic_cast<TVersion*>(fPane->fModule) : nullptr;
  }
  const TInterlinearSaveRec* InterlinearSettings() override {
    return fPane != nullptr ? fPane->fInterlinear : nullptr;
  }
  TVersion* InterlinearSlotModule(int32_t slot) override {
    return slot >= 1 && slot <= kInterlinearSlotCount ? fSlots[static_cast<size_t>(slot - 1)] : nullptr;
  }
  bool UnitToVerse(int32_t unit, int32_t& verse) override {
    verse = 0;
    if (fPane == nullptr || unit < 1) return false;
    TProtoRefList* list = nullptr;
    fPane->GetRefList(list);
    if (list != nullptr && list->GetCount() > 0) {
      if (unit > list->GetCount()) return false;
      verse = static_cast<int32_t>(list->RefAt(unit));
    } else {
      verse = unit;
    }
    bool converted = false;
    fPane->ConvertReference(verse, converted);
    if (!converted || verse == 0) {
      verse = 0;
      return false;
    }
    return true;
  }
  bool UnitPlace(int32_t unit, TInterlinearUnitPlace& place) override {
    place = TInterlinearUnitPlace{};
    TMultiText* row = nullptr;
    for (int32_t n = 1; n <= fText.RowCount() && row == nullptr; ++n) {
      TMultiText* r = fText.Row(n);
      if (r != nullptr && unit >= r->fFirstVerse && unit < r->fFirstVerse + r->fVerseCount) row = r;
    }
    TText* text = row != nullptr ? row->Text(1) : nullptr;
    if (text == nullptr) return false;
    TVerseIndexRec info;
    row->GetVerseIndexInfo(unit - row->fFirstVerse + 1, info);
    place.numChars = info.start;
    place.refLength = info.refLength;
    place.labelOffset = info.refStart;
    // The words follow the label (and whatever stands before it).
    int32_t verse = 0;
    fPlaceText.reset();
    if (!UnitToVerse(unit, verse) || InterlinearModule() == nullptr ||
        !FillWordInfoRec(verse, InterlinearModule(), fPlaceWords))
      return false;
    fPlaceText = std::make_unique<TUnitWordsText>(*text, info.start + info.refStart + info.refLength,
                                                  fPlaceWords.wordEnds);
    place.text = fPlaceText.get();
    return true;
  }
  void UnitRangeInView(bool, int32_t& first, int32_t& last) override {
    first = std::max(fText.GetTopVerse(), 1);
    last = std::max(fText.LastVisibleVerse(), first);
  }
  void SelectionUnitRange(int32_t& first, int32_t& last) override {
    first = fText.fSelStartVerse;
    last = fText.fSelEndVerse;
  }
  int32_t UnitCount() override { return fText.fVerseCount; }
  void GetTextBounds(BWRect& r) override { fText.GetBounds(r); }
  std::string PaneFontName() override {
    ReadFont();
    return fFontName;
  }
  // The pane's size step (not points): the interlinear steps down from it.
  int32_t PaneTextSize() override { return fPane != nullptr ? fPane->GetTextSize() : 4; }
  RGBColor PaneTextColor() override {
    ReadFont();
    return fColor;
  }
  bool PaneBackground(RGBColor& color) override {
    if (fPane == nullptr) return false;
    fPane->GetBackgroundColor(color);
    return true;
  }
  bool IsSourceLanguageText() override {
    TVersion* module = InterlinearModule();
    return module != nullptr && (module->fLang == 2 || module->fLang == 3);
  }
  void ExtendRowsTo(int32_t unit) override {
    // Output of a whole list builds its units' rows as it goes.
    bool failed = false;
    while (!failed && fText.RowCount() > 0) {
      TMultiText* last = fText.Row(fText.RowCount());
      if (last == nullptr || unit < last->fFirstVerse + last->fVerseCount) break;
      if (!fText.LoadRowBelow(0, failed)) break;
    }
  }
  void DropRowsOutOfView() override { fText.TrimRows(); }
  bool HasRows() override { return fText.RowCount() > 0; }
  void RestartRowsAt(int32_t unit) override { fText.LoadRowsFrom(unit); }

 private:
  void ReadFont() {
    if (fFontRead) return;
    fFontRead = true;
    int16_t size = fText.fFontSize;
    fFontName = fText.fFontName;
    fColor = fText.fTextColor;
    if (fPane != nullptr) GetPaneFontInfo(fPane, fFontName, size, fColor);
  }

  TPaneText& fText;
  TProtoPane* fPane = nullptr;
  TInterlinearSlots fSlots{};
  TVerseWordInfo fPlaceWords;
  std::unique_ptr<TUnitWordsText> fPlaceText;
  bool fFontRead = false;
  std::string fFontName;
  RGBColor fColor{};
};

// The word map of the last verse asked for: a verse's words are asked one
// after the other, so one comparison serves them all.
struct TWordMapCache {
  std::mutex lock;
  const TVersion* text = nullptr;
  const TVersion* slotModule = nullptr;
  int32_t verse = 0;
  bool valid = false;
  std::unique_ptr<TDifferenceTable> table;
};
TWordMapCache& WordMapCache() {
  static TWordMapCache cache;
  return cache;
}

void ListedRowWordRange(TVersion* text, TVersion* slotModule, int32_t verse, int32_t word, int32_t& start,
                        int32_t& stop) {
  start = stop = 0;
  if (text == nullptr || slotModule == nullptr || verse == 0) return;
  TWordMapCache& cache = WordMapCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  if (!cache.valid || cache.text != text || cache.slotModule != slotModule || cache.verse != verse) {
    cache.table = std::make_unique<TDifferenceTable>(1);
    cache.text = text;
    cache.slotModule = slotModule;
    cache.verse = verse;
    cache.valid = true;
    int32_t slotVerse = verse;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(text, slotModule, slotVerse, ok);
    TDiffHiliteArray records;
    if (ok && slotVerse != 0 &&
        ComputeTextVerseDifferences(*slotModule, slotVerse, *text, verse, TDiffOptions::FromSettings(), records))
      BuildRowWordMap(text, 1, records, nullptr, *cache.table);
  }
  const TDiffWordMap* map = cache.table->GetMap(1);
  int32_t from = 0, to = 0;
  if (map == nullptr || !map->FindWord(word, from, to)) return;
  if (from < 0) {
    start = -1;
    return;
  }
  // The map keeps 0-based ranges; the rows read them from 1.
  start = from + 1;
  stop = to + 1;
}

}  // namespace

std::unique_ptr<TInterlinearHost> MakePaneTextInterlinearHost(TPaneText& text) {
  return std::make_unique<TPaneTextInterlinearHost>(text);
}

void PaneTextInterlinearAction(TPaneText* text, int16_t kind, TDictionary* params) {
  if (text == nullptr || text->fInterlinearInfos == nullptr) return;
  TPaneTextInterlinearHost host(*text);
  DoInterlinearAction(host, kind, params);
}

void InstallPaneTextConnections() {
  SetPaneElemMaker(kPaneToolElem, MakeToolElement);
  SetPaneElemMaker(kPaneHorizToolElem, MakeHorizToolElement);
  gPaneInterlinearAction = PaneTextInterlinearAction;
  SetInterlinearWordRangeProc(ListedRowWordRange);
}
