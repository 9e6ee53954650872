#pragma once
// A pane text of generated units, one unit a row and one 10-high line a
// unit ("u<n> lorem ipsum", or a text a test puts in), laid out with fixed
// metrics; and an entry document that makes more such texts (the private
// copies of a find).

#include <algorithm>
#include <map>
#include <string>

#include "../../text/layout/fixed_metrics_render.h"
#include "documents/entry/entry_doc.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace panetexttest {

class TUnitGroup : public TUserTextGrp {
 public:
  TUnitGroup(TRender* render, const std::map<int32_t, std::string>* texts) : fRender(render), fTexts(texts) {}

  std::string UnitText(int32_t n) const {
    if (fTexts != nullptr) {
      auto it = fTexts->find(n);
      if (it != fTexts->end()) return it->second;
    }
    return "u" + std::to_string(n) + " lorem ipsum";
  }
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    failed = element < 1 || element > fVerseCount;
    if (failed) return;
    auto* row = new TMultiText(RowSetup());
    row->Text(1)->fRender = fRender;
    row->fIndex->AddPair(0, 0);
    row->Text(1)->SetTextString(UnitText(element), false);
    // A tab parts the unit into side-by-side member texts.
    if (fSplitColumns) row->SplitColumns(TColumnWidths{});
    row->fFirstVerse = element;
    row->fVerseCount = 1;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
    ++fMade;
  }

  TRender* fRender = nullptr;
  const std::map<int32_t, std::string>* fTexts = nullptr;
  int32_t fMade = 0;
  bool fSplitColumns = false;
};

// The document whose entry texts are unit groups over the same units.
class TUnitDoc : public TEntryDoc {
 public:
  TUnitDoc(TRender* render, const std::map<int32_t, std::string>* texts)
      : TEntryDoc(nullptr, kEntryReference, "Test", 12, 0, true), fRender(render), fTexts(texts) {}
  TUserText* CreateEntryText() override {
    ++fCopies;
    if (fRender == nullptr) return TEntryDoc::CreateEntryText();
    auto* group = new TUnitGroup(fRender, fTexts);
    group->fSplitColumns = fSplitColumns;
    return group;
  }
  void TextSelectionChanged() override { ++fSelectionChanges; }

  TRender* fRender = nullptr;
  const std::map<int32_t, std::string>* fTexts = nullptr;
  bool fSplitColumns = false;
  int fCopies = 0;
  int fSelectionChanges = 0;
};

// A pane text 200 wide and height high over count units, shown from unit top.
struct UnitTextFixture {
  UnitTextFixture(int32_t count, float height, int32_t top)
      : document(&render, &texts), group(&render, &texts), top(top) {
    group.Init(&document, nullptr, BWRect{0, 200, 0, height}, "Test", 10, RGBColor{}, false);
    group.fVerseCount = count;
    Reload();
  }
  // Loads the rows again from the top unit (after the texts changed).
  void Reload() { group.ScrollToElement(top, false, false, false, true); }
  // Units with tabs become rows of several member texts.
  void SplitColumns() {
    group.fSplitColumns = document.fSplitColumns = true;
    Reload();
  }
  void Select(int32_t unit, int32_t offset) {
    group.fSelStartVerse = group.fSelEndVerse = group.fFixedVerse = unit;
    group.fSelStartOffset = group.fSelEndOffset = group.fFixedOffset = offset;
    group.fHasSelection = true;
    group.MirrorSelection();
  }
  int32_t FirstUnit() const { return group.Row(1)->fFirstVerse; }
  int32_t LastUnit() const { return group.Row(group.RowCount())->fFirstVerse; }

  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  std::map<int32_t, std::string> texts;
  TUnitDoc document;
  TUnitGroup group;
  int32_t top;
};

}  // namespace panetexttest
