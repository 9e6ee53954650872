#pragma once
// A stand-in for the text panes' pane text, installed as the alignment
// pane's pane-text kind: one element a row, each element's text (its verse
// label included) taken from a table by text and element number.

#include <map>
#include <string>
#include <utility>

#include "panes/alignment/alignment_word.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

class TRender;
class TVersion;

namespace aligntest {

struct TWordTexts {
  TRender* render = nullptr;
  std::map<std::pair<const TVersion*, int32_t>, std::string> entries;
  const TVersion* askedFor = nullptr;
};
inline TWordTexts& WordTexts() {
  static auto* texts = new TWordTexts;
  return *texts;
}

class TEntryGroup : public TUserTextGrp {
 public:
  explicit TEntryGroup(const TVersion* text) : fText(text) {}
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    const auto found = WordTexts().entries.find({fText, element});
    failed = found == WordTexts().entries.end();
    if (failed) return;
    auto* row = new TMultiText(RowSetup());
    row->Text(1)->fRender = WordTexts().render;
    row->fIndex->AddPair(0, 0);
    row->Text(1)->SetTextString(found->second, false);
    row->fFirstVerse = element;
    row->fVerseCount = 1;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
  }
  const TVersion* fText;
};

inline TUserTextGrp* MakeEntryGroup(TAlignmentPane*, TVersion* text) {
  WordTexts().askedFor = text;
  return new TEntryGroup(text);
}

// Installs the stand-in with a fresh table for the test's life.
class TWordTextsInstalled {
 public:
  explicit TWordTextsInstalled(TRender* render) {
    WordTexts() = TWordTexts{};
    WordTexts().render = render;
    SetAlignmentPaneTextMaker(MakeEntryGroup);
  }
  ~TWordTextsInstalled() {
    SetAlignmentPaneTextMaker(nullptr);
    WordTexts() = TWordTexts{};
  }
};

}  // namespace aligntest
