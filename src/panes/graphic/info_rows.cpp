#include "panes/graphic/info_rows.h"

#include <algorithm>

#include "framework/target/proto_pane_application.h"
#include "platform/windows/view.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_worker.h"

TInfoRowServices gInfoRowServices;

std::vector<TInfoDataRec*> InfoSectionRows(TGraphicPane* pane, int16_t section) {
  std::vector<TInfoDataRec*> rows;
  auto* info = dynamic_cast<TInfoPane*>(pane);
  if (info == nullptr || section < 1 || section > kInfoSectionCount) return rows;
  for (const TInfoRowBox& box : info->Sections()[section - 1].rows)
    if (box.rec != nullptr) rows.push_back(box.rec.get());
  return rows;
}

std::string JoinInfoReferences(const std::vector<std::string>& refs) {
  std::string out;
  for (const std::string& ref : refs) {
    if (!out.empty()) {
      const char last = out.back();
      out += (last >= '0' && last <= '9') ? "; " : " ";
    }
    out += ref;
  }
  return out;
}

std::u16string FormatInfoVerseDetails(const std::u16string& moduleName, const std::u16string& reference,
                                      const std::vector<std::u16string>& verses, int32_t furtherVerses) {
  std::u16string out = u"[" + moduleName + u"] " + reference;
  const size_t shown = std::min<size_t>(verses.size(), static_cast<size_t>(kInfoDetailsMoreVerses) + 1);
  for (size_t i = 0; i < shown; ++i) out += u" " + verses[i];
  if (furtherVerses > kInfoDetailsMoreVerses) out += u" ...";
  return out;
}

TRecord* TCrossRefRec::Clone() const {
  auto* row = new TCrossRefRec(fPane);
  row->fRect = fRect;
  row->fLevel = fLevel;
  row->fVerse = fVerse;
  row->fFurtherVerses = fFurtherVerses;
  row->fModuleName = fModuleName;
  row->fRefText = fRefText;
  row->fDisplayText = fDisplayText;
  row->fSelected = fSelected;
  return row;
}

TRecord* TWordListRec::Clone() const {
  auto* row = new TWordListRec(fPane);
  row->fRect = fRect;
  std::copy(std::begin(fValues), std::end(fValues), std::begin(row->fValues));
  row->fWord = fWord;
  row->fLemma = fLemma;
  row->fThirdText = fThirdText;
  row->fUnicodeWord = fUnicodeWord;
  return row;
}

void TCrossRefRec::Click(const QuorvaEvent& event) {
  TProtoPaneApplication* app = GetPaneApplication();
  if (app == nullptr || fLevel != 1 || fModuleName.empty()) return;
  if (!event.control) {
    app->OpenTextAtReference(fModuleName, fRefText, nullptr);
    return;
  }
  std::vector<std::string> refs;
  for (TInfoDataRec* row : InfoSectionRows(fPane, kInfoCrossRefSection)) {
    auto* ref = dynamic_cast<TCrossRefRec*>(row);
    if (ref != nullptr && ref->fLevel == 1) refs.push_back(ref->fRefText);
  }
  if (refs.empty()) refs.push_back(fRefText);
  app->ShowVerses(fModuleName, JoinInfoReferences(refs), nullptr);
}

void TCrossRefRec::FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
  details.clear();
  ok = false;
  if (fLevel != 1 || gInfoRowServices.readVerses == nullptr) return;
  // Read one verse past the shown ones only to know the listing is cut.
  const int32_t count = std::min(fFurtherVerses, kInfoDetailsMoreVerses) + 1;
  std::vector<std::u16string> verses;
  if (!gInfoRowServices.readVerses(fModuleName, fVerse, count, verses)) return;
  details = FormatInfoVerseDetails(InfoTitleToUnicode(fModuleName), InfoTitleToUnicode(fRefText), verses,
                                   fFurtherVerses);
  ok = true;
}
