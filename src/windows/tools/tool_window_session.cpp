#include "windows/tools/tool_window_session.h"

#include <algorithm>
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
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_pane_records.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_search_state.h"
#include "panes/document/pane_doc_view.h"
#include "foundation/text_convert.h"
#include "foundation/string_arrays.h"
#include "foundation/debug_log.h"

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

// The alerts of a window being read name the session file.
std::string gReadingTitle;

// A record stepped over: read through without making a window.
bool SkipToolWindowRecord(TFile* file, int16_t docKind, THelpsVersion* tool, bool& ok) {
  bool error = false;
  THelpsPaneDoc skipped(nullptr, docKind, "", 0, 0, true, tool);
  ReadEntryRecords(&skipped, file, error);
  THelpsSavedState state;
  ReadHelpsSearchState(file, state, ok, error);
  if (error || !ok) return !error;
  int64_t end = 0;
  if (!CheckHelpsStateTail(file, state.fRec.fPaneCount, state.fRec.fRangeCount, error, &end)) return false;
  file->SetThreadPosition(end);
  return true;
}

// A new search window for the record, made as a restored window with the
// pane of its tool that its saved panes replace.
THelpsSearchDoc* MakeRestoredWindow(TWorkspace* into, int16_t docKind, THelpsVersion* tool) {
  auto* doc = NewToolSearchDoc(into->GetRootModel(), docKind, tool, false, false, false, true, 1, nullptr, nullptr);
  if (!into->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  int32_t index = 0;
  if (const TSortedStringArray* names = GetModuleNameList(docKind == kEntryUserModule ? 4 : 2))
    for (int32_t n = 1; n <= names->Count() && index == 0; ++n)
      if (names->Get(n) == tool->GetModuleName()) index = n;
  TProtoPane* pane = nullptr;
  bool ok = false;
  if (index > 0) doc->AddPaneByIndex(index, kToolPane, pane, false, false, ok);
  WriteDebugLog("Tool window opened on " + tool->GetModuleName());
  return doc;
}

void SettleRestoredWindow(THelpsSearchDoc* doc) {
  doc->PlaceEntryField();
  doc->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) view->ArrangeItems();
  doc->LayOutEntryArea();
  // The go-to bar and the pane headings name the place, as in a new window.
  doc->ScrollToPosition(std::max(1, doc->GetCurrentVerse()), true, false, false, true);
}

bool OpenToolWindowRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                          const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TScratchFile scratch("quorvandel-tool-window", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadNavigationRecordHead, name)) return false;
  TFile* file = scratch.fFile;
  // A user tool's window is looked up among the user tools only.
  const bool userTool = code == kUserToolWindowSessionCode;
  THelpsVersion* tool = userTool ? GetUserToolModule(name, kSessionToolOpenFlags) : GetToolModule(name, kSessionToolOpenFlags);
  if (tool == nullptr) return false;
  const int16_t docKind = userTool ? kEntryUserModule : kEntryTool;
  if (request.fMode == ESessionOpenMode::kSkip) {
    if (!SkipToolWindowRecord(file, docKind, tool, ok)) return false;
    if (ok) scratch.StepOver(pos);
    return true;
  }
  TWorkspace* into = ToolTargetWorkspace(request.fInto);
  if (into == nullptr) return false;
  THelpsSearchDoc* doc = MakeRestoredWindow(into, docKind, tool);
  if (doc == nullptr) return false;
  made = doc;
  bool error = false;
  gReadingTitle = SessionFileTitle(request);
  doc->ReadDocState(file, ok, error);
  gReadingTitle.clear();
  if (error) return false;
  SettleRestoredWindow(doc);
  // A refused record was not read through: its end is not known here.
  if (ok) scratch.StepOver(pos);
  return true;
}

// The record of the window: its code and tool, the entry, the window's own
// state, then the panes and the article ranges after them.
void WriteToolWindowRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* window = dynamic_cast<THelpsMainDoc*>(document);
  if (window == nullptr) {
    error = true;
    return;
  }
  WriteScratchRecord("quorvandel-tool-window", swap, buffer, pos, error, [window](TFile* file, bool& failed) {
    if (THelpsSearchDoc* search = AsHelpsSearchDoc(window)) {
      search->SaveToWorkspace(file, failed);
      return;
    }
    // A tool window that does not search writes the same record.
    window->CloseBlankEditor();
    std::string name;
    window->GetModuleName(name);
    const int32_t code = window->GetDocKind() == kEntryUserModule ? kUserToolWindowSessionCode : kToolWindowSessionCode;
    WriteNavigationRecordHead(file, code, name, failed);
    if (!failed) window->WriteEntryState(file, failed);
    WriteHelpsWindowState(window, 0, nullptr, file, failed);
    if (!failed) window->WritePaneInfo(file, failed);
  });
}

}  // namespace

std::string ToolWindowRecordFileTitle() { return gReadingTitle; }

void InstallToolWindowSessionRecords() {
  SetSessionDocumentOpener(kToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentOpener(kUserToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentWriter(kEntryTool, &WriteToolWindowRecord);
  SetSessionDocumentWriter(kEntryUserModule, &WriteToolWindowRecord);
}
