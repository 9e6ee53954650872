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
#include "modules/usertools/user_version.h"
#include "panes/navigation/goto_steps.h"
#include "panes/navigation/helps_pane_doc.h"
#include "panes/navigation/tool_window_state.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"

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
  return record;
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
  std::vector<int32_t> ranges;
  if (record.fRangeCount > 0) ReadToolRanges(file, record.fRangeCount, ranges, error);
  if (error) return;
  doc->fDisplayMode = RestoredDisplayMode(record.fDisplayMode);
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
    doc = new THelpsPaneDoc(into->GetRootModel(), docKind, "", 0, 0, true, tool);
    if (!into->AddDocument(doc)) {
      delete doc;
      return false;
    }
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
  });
}

}  // namespace

void InstallToolWindowSessionRecords() {
  SetSessionDocumentOpener(kToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentOpener(kUserToolWindowSessionCode, &OpenToolWindowRecord);
  SetSessionDocumentWriter(kEntryTool, &WriteToolWindowRecord);
  SetSessionDocumentWriter(kEntryUserModule, &WriteToolWindowRecord);
}
