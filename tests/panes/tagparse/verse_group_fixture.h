#pragma once
// A pane text of verses for the tag parse manager's tests and benchmark:
// one verse a row, "<n> " and then the verse's text, the number standing
// before the verse's first character.

#include <string>
#include <vector>

#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace tagparsetest {

// One verse a row, the verse number before the verse's text.
class TVerseGroup : public TUserTextGrp {
 public:
  TVerseGroup(TRender* render, std::vector<std::string> verses) : fRender(render), fVerses(std::move(verses)) {}
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    failed = element < 1 || element > static_cast<int32_t>(fVerses.size());
    if (failed) return;
    auto* row = new TMultiText(RowSetup());
    row->Text(1)->fRender = fRender;
    const std::string number = std::to_string(element) + " ";
    row->fIndex->AddPair(static_cast<int32_t>(number.size()), 0);
    row->Text(1)->SetTextString(number + fVerses[static_cast<size_t>(element - 1)], false);
    row->fFirstVerse = element;
    row->fVerseCount = 1;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
  }
  TRender* fRender;
  std::vector<std::string> fVerses;
};

}  // namespace tagparsetest
