#include "panes/textwindow/pane_report_parts.h"

#include <algorithm>
#include <string>

#include "app/menus/passage_report.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/tagparse/tool_details.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"
#include "settings/records/module_headers.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

constexpr int16_t kReportPartsList = 400;
constexpr int16_t kInfoPaneNameEntry = 183;

// The references of a pane's module, for the range label.
class TReportRefSource : public TTextVerseSource {
 public:
  explicit TReportRefSource(const TProtoVersion& module) : fModule(module) {}
  std::string Name() const override { return fModule.GetModuleName(); }
  int16_t Language() const override { return fModule.fLang; }
  bool IsUnicode() const override { return fModule.IsUnicode(); }
  int32_t VerseCount() const override { return 0; }
  std::string VerseRefText(int32_t verse) const override {
    std::string text;
    fModule.GetVerseRefText(static_cast<int16_t>(verse), text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  bool ReadVerse(int32_t, std::string&) override { return false; }

 private:
  const TProtoVersion& fModule;
};

// Characters from..to (to < 0: the end) of a verse (list position) as the
// pane shows it, each style run in its own encoding; false when its row is
// not loaded.
bool ReportVerseText(const TUserTextGrp& text, int32_t verse, int32_t from, int32_t to, std::u16string& out) {
  for (int32_t r = 1; r <= text.RowCount(); ++r) {
    TMultiText* row = text.Row(r);
    if (row == nullptr || row->fIndex == nullptr || verse < row->fFirstVerse) continue;
    const int32_t index = verse - row->fFirstVerse + 1;
    const int32_t count = row->fIndex->GetPairCount();
    if (index > std::max(count, 1)) continue;
    TText* t = row->Text(1);
    if (t == nullptr) return false;
    const int32_t start = count == 0 ? 0 : row->fIndex->VerseStartChar(index);
    const int32_t end = index < count ? row->fIndex->VerseStartChar(index + 1) : t->fLength;
    if (start < 0 || end < start || end > t->fLength) return false;
    const int32_t a = std::clamp(start + from, start, end);
    const int32_t b = to < 0 ? end : std::clamp(start + to, a, end);
    out = t->GetUTextRange(a, b - a);
    return true;
  }
  return false;
}

// The pane's selection as it shows it, labels and headings included.
std::u16string ReportSelectedText(const TUserTextGrp& text) {
  std::u16string out;
  if (!text.fHasSelection || text.fSelEndVerse < text.fSelStartVerse) return out;
  for (int32_t v = text.fSelStartVerse; v <= text.fSelEndVerse; ++v) {
    std::u16string part;
    const int32_t from = v == text.fSelStartVerse ? text.fSelStartOffset : 0;
    const int32_t to = v == text.fSelEndVerse ? text.fSelEndOffset : -1;
    if (ReportVerseText(text, v, from, to, part)) out += part;
  }
  return out;
}

void ReportTrimReturns(std::u16string& text) {
  while (!text.empty() && (text.back() == u'\r' || text.back() == u' ')) text.pop_back();
}

// Every column of every row, as the pane shows it.
std::u16string ReportWholePaneText(TUserTextGrp* text) {
  std::u16string out;
  if (text == nullptr) return out;
  for (int32_t r = 1; r <= text->RowCount(); ++r) {
    TMultiText* row = text->Row(r);
    if (row == nullptr) continue;
    for (int16_t c = 1; c <= row->fTextCount; ++c)
      if (TText* t = row->Text(c)) out += t->GetUTextRange(0, t->fLength);
  }
  return out;
}

// The module verse of a list position, in the pane's own numbering; 0 when
// the pane's text has no such verse.
int32_t ReportPaneVerseAt(TProtoPane* pane, int32_t position) {
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr || position < 1 || position > list->GetCount()) return 0;
  auto verse = static_cast<int32_t>(list->RefAt(position));
  bool converted = false;
  pane->ConvertReference(verse, converted);
  return converted ? verse : 0;
}

}  // namespace

void PaneReportParts(TDocument* document, int16_t kind, TPassageReportParts& parts) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr) return;
  parts.hasDocument = true;
  TProtoPane* pane = doc->GetCurrentPane();
  TProtoVersion* module = nullptr;
  if (!GetPaneModule(pane, module)) {
    // The info pane and other panes without a module quote what they show.
    GetListString(kReportPartsList, kInfoPaneNameEntry, parts.name);
    if (kind == kReportWordMap) return;
    parts.quoted = u"\u201C\u201D\r\n" + ReportWholePaneText(pane != nullptr ? pane->GetPaneText() : nullptr);
    return;
  }
  parts.hasModule = true;
  parts.name = MacRomanToUStr(module->GetModuleName());
  TUserTextGrp* text = pane->GetPaneText();
  if (text == nullptr || kind == kReportWordMap) return;

  const int32_t category = module->IsToolModule()       ? kModuleKindTool
                           : module->IsParallelModule() ? kModuleKindParallel
                                                        : kModuleKindText;
  std::string version;
  bool error = false;
  // The module reads on from where it stands in its file: the header read
  // leaves that place as it was.
  TFile* file = module->GetFromFile();
  const int64_t place = file != nullptr ? file->GetThreadPosition() : 0;
  ReadModuleVersion(file, category, version, error);
  if (file != nullptr && file->HasHandle()) file->SetPositionOK(place);
  if (error) return;
  parts.versionText = u"v" + AnsiToUStr(version);

  parts.selected = ReportSelectedText(*text);
  ReportTrimReturns(parts.selected);
  const bool selected = !parts.selected.empty();
  const int32_t first = selected ? text->fSelStartVerse : pane->GetCurrentIndex();
  const int32_t last = selected ? std::max(text->fSelEndVerse, first) : first;
  int32_t linkVerse = 0;
  if (module->IsToolModule()) {
    if (ReportVerseText(*text, first, 0, -1, parts.reference)) ReportTrimReturns(parts.reference);
    parts.reference += u" (Paragraph " + AnsiToUStr(std::to_string(first)) + u")";
    linkVerse = first;
  } else {
    const int32_t from = ReportPaneVerseAt(pane, first);
    const int32_t to = ReportPaneVerseAt(pane, last);
    if (from != 0) {
      TReportRefSource source(*module);
      parts.reference = AnsiToUStr(MakeVerseRangeLabel(source, from, to > from ? to - from : 0));
    }
    linkVerse = from;
  }
  if (selected && linkVerse != 0) {
    std::string link;
    MakeVerseLink(module, static_cast<int16_t>(linkVerse), link);
    parts.programLink = AnsiToUStr(link);
  }
}

void InstallPaneReportParts() { gReportPartsProc = &PaneReportParts; }

void RemovePaneReportParts() {
  if (gReportPartsProc == &PaneReportParts) gReportPartsProc = nullptr;
}
