#include "windows/tools/tool_window_session.h"

#include <memory>
#include <string>
#include <vector>

#include "app/sessions/session_records.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_records.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "modules/usertools/user_version.h"
#include "panes/navigation/goto_steps.h"
#include "panes/navigation/helps_pane_doc.h"
#include "panes/navigation/tool_window_state.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "framework/documents/item_operations.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_pane_records.h"
#include "windows/tools/helps_search_doc.h"

namespace {

constexpr int32_t kToolWindowSessionCode = 3;
constexpr int32_t kUserToolWindowSessionCode = 11;
// Tools are looked up by name as the tool windows do.
constexpr int32_t kSessionToolOpenFlags = 3;

TWorkspace* ToolTargetWorkspace(TWorkspace* into) {
  if (into != nullptr) return into;
  TApplication* app = TheApplication();
  TWorkspace* front = app != nullptr ? AsWorkspace(app->fWindows.GetFrontWindow()) : nullptr;
  return front != nullptr ? front : NewWorkspaceForDocument();
}

TToolWindowRecord RecordOf(THelpsPaneDoc* doc) {
  TToolWindowRecord record;
  record.fDisplayMode = doc->fDisplayMode;
  record.fVisible = true;
  if (auto* window = dynamic_cast<THelpsMainDoc*>(doc)) {
    record.fField = window->fField;
    record.fScope = window->fScope;
    record.fBrowserWidth = window->fBrowserWidth;
    record.fExtraRowCount = window->fExtraEntries != nullptr ? window->fExtraEntries->fCount : 0;
    // Only tool and notes panes have records.
    for (int32_t n = 1; n <= window->GetPaneCount(); ++n)
      if (TProtoPane* pane = window->GetPane(n); pane != nullptr)
        if (pane->GetPaneKind() == kToolPane || pane->GetPaneKind() == kHorizNotesPane) ++record.fPaneCount;
    record.fRangeCount = window->fRanges != nullptr ? window->fRanges->GetCount() : 0;
  }
  return record;
}

std::vector<TToolExtraRow> RowsOf(THelpsPaneDoc* doc) {
  std::vector<TToolExtraRow> rows;
  auto* window = dynamic_cast<THelpsMainDoc*>(doc);
  if (window == nullptr || window->fExtraEntries == nullptr) return rows;
  const TToolMultiField& lines = *window->fExtraEntries;
  for (int16_t n = 1; n <= lines.fCount; ++n) {
    TToolExtraRow row;
    row.fField = lines.Field(n);
    row.fCondition = lines.Connective(n);
    if (TUserText* text = lines.Text(n); text != nullptr && text->fText) row.fText = text->fText->GetText();
    rows.push_back(row);
  }
  return rows;
}

// The window takes back its field, scope and extra lines.
void RestoreToolWindow(THelpsMainDoc* window, const TToolWindowRecord& record, const std::vector<TToolExtraRow>& rows) {
  if (record.fField > 0) window->SetSearchField(record.fField, true);
  if (record.fScope >= 1 && record.fScope <= 3 && (record.fScope != 3 || window->ToolArticleLevel() >= 0)) {
    window->fScope = record.fScope;
    window->UpdateScopeButton();
  }
  if (record.fBrowserWidth >= kToolBrowserLeastWidth) window->fBrowserWidth = record.fBrowserWidth;
  for (const TToolExtraRow& row : rows) {
    // The entry area's stored height already holds the lines.
    window->AddOrRemoveCondition(0, true, false, false);
    const int16_t n = window->fExtraEntries->fCount;
    if (n < 1) break;
    TToolMultiField& lines = *window->fExtraEntries;
    // A field the tool no longer has falls back to the first.
    const int16_t field = row.fField >= 1 && row.fField <= window->GetNumFields() ? row.fField : 1;
    lines.fFields[n - 1] = field;
    lines.fLanguages[n - 1] = window->FieldLanguage(field);
    lines.fConnectives[n - 1] = row.fCondition >= 1 && row.fCondition <= 3 ? row.fCondition : 1;
    if (TUserText* text = lines.Text(n); text != nullptr && text->fText)
      text->fText->SetTextChars(reinterpret_cast<const uint8_t*>(row.fText.data()), 0,
                                static_cast<int32_t>(row.fText.size()), false);
    if (TQuorvaView* view = window->GetView()) {
      SetItemValue(view, kToolRowFieldItem + n, field);
      SetItemValue(view, kToolRowConnectiveItem + n, lines.fConnectives[n - 1]);
    }
  }
  window->LayOutEntryArea();
}

// The window's state after its entry: what it refuses (a newer version)
// leaves ok false.
void ReadToolState(THelpsPaneDoc* doc, TFile* file, bool& ok, bool& error) {
  int32_t version = 0;
  TToolWindowRecord record;
  ReadToolWindowState(file, version, record, ok, error);
  if (error || !ok) return;
  std::vector<TToolExtraRow> rows;
  ReadToolExtraRows(file, record.fExtraRowCount, rows, error);
  if (error) return;
  doc->fDisplayMode = RestoredDisplayMode(record.fDisplayMode);
  auto* window = dynamic_cast<THelpsMainDoc*>(doc);
  if (window != nullptr) RestoreToolWindow(window, record, rows);
  // The pane records follow, then the article ranges.
  if (record.fPaneCount > 0 && window == nullptr) {
    // Stepped over: the records are read through without making panes.
    TToolPaneRead read;
    const bool swap = GetTFileSwap(file);
    for (int32_t n = 1; n <= record.fPaneCount && !error; ++n) ReadToolPaneRecord(file, swap, read, error);
    if (error) return;
  } else if (record.fPaneCount > 0) {
    const int32_t before = window->GetPaneCount();
    window->ReadPaneInfo(record.fPaneCount, 0, error, file, version);
    // The saved panes take the place of the one the window opened with;
    // what was read before a damaged record stays.
    const int32_t made = window->GetPaneCount() - before;
    if (made > 0) DropToolPanesFrom(window, made + 1);
    if (error) return;
  }
  std::vector<int32_t> ranges;
  if (record.fRangeCount > 0) ReadToolRanges(file, record.fRangeCount, ranges, error);
  if (error || window == nullptr || ranges.empty()) return;
  if (window->fRanges == nullptr) window->fRanges = std::make_unique<TToolsRange>();
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) window->fRanges->AddRange(ranges[i], ranges[i + 1]);
}

bool OpenToolWindowRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                          const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TScratchFile scratch("quorvandel-tool-window", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadNavigationRecordHead, name)) return false;
  TFile* file = scratch.fFile;
  bool error = false;
  // A user tool's window is looked up among the user tools only.
  const bool userTool = code == kUserToolWindowSessionCode;
  THelpsVersion* tool = userTool ? GetUserToolModule(name, kSessionToolOpenFlags) : GetToolModule(name, kSessionToolOpenFlags);
  if (tool == nullptr) return false;
  const int16_t docKind = userTool ? kEntryUserModule : kEntryTool;
  std::unique_ptr<THelpsPaneDoc> skipped;
  THelpsPaneDoc* doc = nullptr;
  if (request.fMode == ESessionOpenMode::kSkip) {
    skipped = std::make_unique<THelpsPaneDoc>(nullptr, docKind, "", 0, 0, true, tool);
    doc = skipped.get();
  } else {
    TWorkspace* into = ToolTargetWorkspace(request.fInto);
    if (into == nullptr) return false;
    // The window the user gets when opening the tool, without showing it yet.
    doc = THelpsSearchDoc::Open(tool, into, docKind, false);
    if (doc == nullptr) return false;
    made = doc;
  }
  ReadEntryRecords(doc, file, error);
  if (!error) ReadToolState(doc, file, ok, error);
  if (error) return false;
  // A refused record was not read through: its end is not known here.
  if (ok) scratch.StepOver(pos);
  return true;
}

void WriteToolWindowRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* doc = dynamic_cast<THelpsPaneDoc*>(document);
  if (doc == nullptr) {
    error = true;
    return;
  }
  WriteScratchRecord("quorvandel-tool-window", swap, buffer, pos, error, [doc](TFile* file, bool& failed) {
    // An answer still being typed into a blank belongs to the tool.
    doc->CloseBlankEditor();
    std::string name;
    doc->GetModuleName(name);
    const int32_t code =
        doc->GetDocKind() == kEntryUserModule ? kUserToolWindowSessionCode : kToolWindowSessionCode;
    WriteNavigationRecordHead(file, code, name, failed);
    if (!failed) doc->WriteEntryState(file, failed);
    WriteToolWindowState(file, RecordOf(doc), failed);
    if (!failed) WriteToolExtraRows(file, RowsOf(doc), failed);
    // The panes, and after them the window's article ranges.
    if (!failed) doc->WritePaneInfo(file, failed);
  });
}

}  // namespace

void InstallToolWindowSessionRecords() {
  SetSessionDocumentOpener(kToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentOpener(kUserToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentWriter(kEntryTool, &WriteToolWindowRecord);
  SetSessionDocumentWriter(kEntryUserModule, &WriteToolWindowRecord);
}
