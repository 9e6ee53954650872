#include "search/tab/search_doc_session.h"

#include <sys/mman.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "panes/document/pane_doc_view.h"
#include "panes/navigation/goto_steps.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/search_context.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"

namespace {

constexpr int32_t kSearchTabSessionCode = 1;
constexpr int32_t kTextModuleKind = 1;

// The tab's records go through the file routines it saves with; an anonymous
// in-memory file stands between them and the session's buffer.
class TRecordFile {
 public:
  explicit TRecordFile(bool swap) {
    const int handle = memfd_create("quorvandel-search-tab", MFD_CLOEXEC);
    if (handle < 0) return;
    fFile = new TFile();
    fFile->SetHandle(handle);
    SetTFileSwap(fFile, swap);
  }
  ~TRecordFile() { DisposeTFile(fFile); }
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;

  // The buffer's bytes from pos on, the file left at its start.
  bool Fill(const TByteBuffer& buffer, int32_t pos) {
    if (fFile == nullptr || pos < 0 || pos > buffer.GetSize()) return false;
    const int32_t count = buffer.GetSize() - pos;
    std::string bytes;
    if (count > 0) buffer.GetStrBytes(pos, count, bytes);
    if (count > 0 && !fFile->PosWriteFromBuffOK(bytes.data(), 0, count, false)) return false;
    return fFile->SetPositionOK(0);
  }
  // Everything written, appended to the buffer at pos.
  bool CopyTo(TByteBuffer& buffer, int32_t& pos) {
    bool error = fFile == nullptr;
    const int64_t size = error ? 0 : GetTFileSize(fFile, error);
    if (error || size < 0 || size > static_cast<int64_t>(INT32_MAX) - pos) return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && !fFile->PosReadToBuffOK(bytes.data(), 0, size, false)) return false;
    if (buffer.GetSize() < pos + static_cast<int32_t>(size)) buffer.SetSize(pos + static_cast<int32_t>(size));
    buffer.PutStrBytes(pos, bytes);
    pos += static_cast<int32_t>(size);
    return true;
  }
  TFile* fFile = nullptr;
};

std::string SessionFileTitle(const TSessionOpenRequest& request) {
  if (request.fFile == nullptr) return std::string();
  std::string name = UStrToAnsi(request.fFile->fName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// The stored text, or its successor when it was renamed; when neither is
// installed, the stand-in of the stored name, so the tab and its search are
// kept. Only a tab that is made is logged.
TVersion* RecordText(const std::string& name, bool logged) {
  auto* text =
      dynamic_cast<TVersion*>(GetModuleType(kTextModuleKind, name, kOpenMayLocate | kOpenErrorModule, true));
  if (text == nullptr || !logged) return text;
  if (text->GetModuleName() != name)
    WriteDebugLog("OpenSearchDocument substitute:" + name + " --> " + text->GetModuleName());
  else
    WriteDebugLog("OpenSearchDocument:" + name);
  return text;
}

TWorkspace* TargetWorkspace(TWorkspace* into) {
  if (into != nullptr) return into;
  TApplication* app = TheApplication();
  TWorkspace* front = app != nullptr ? AsWorkspace(app->fWindows.GetFrontWindow()) : nullptr;
  return front != nullptr ? front : NewWorkspaceForDocument();
}

// The entry above the panes, the panes below it, as a new tab lays them out.
void LayOut(TSearchDoc* tab) {
  tab->PlaceEntryField();
  tab->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(tab->GetView())) view->ArrangeItems();
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(tab);
  tab->ScrollToPosition(1, true, false, false, true);
}

bool OpenSearchTabRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                         const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TRecordFile scratch(swap);
  if (!scratch.Fill(buffer, pos)) return false;
  TFile* file = scratch.fFile;
  int32_t kind = 0;
  std::string name;
  bool error = false;
  ReadNavigationRecordHead(file, kind, name, error);
  if (error || kind != code) return false;
  TVersion* text = RecordText(name, request.fMode != ESessionOpenMode::kSkip);
  if (text == nullptr) return false;
  std::unique_ptr<TSearchDoc> skipped;
  TSearchDoc* tab = nullptr;
  if (request.fMode == ESessionOpenMode::kSkip) {
    // Read by the class that wrote it, so the record is stepped over whole.
    skipped = std::make_unique<TSearchDoc>(text, false, false, true);
    tab = skipped.get();
  } else {
    TWorkspace* into = TargetWorkspace(request.fInto);
    if (into == nullptr) return false;
    tab = new TSearchDoc(text, false, false, true, into->GetRootModel());
    if (!into->AddDocument(tab)) {
      delete tab;
      return false;
    }
    made = tab;
  }
  ok = tab->ReadDocState(file, SessionFileTitle(request), error);
  if (error) return false;
  if (made != nullptr && ok) LayOut(tab);
  pos += static_cast<int32_t>(file->GetThreadPosition());
  return true;
}

void WriteSearchTabRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  TRecordFile scratch(swap);
  if (tab == nullptr || scratch.fFile == nullptr) {
    error = true;
    return;
  }
  // The record begins with its code and the name of the tab's text.
  tab->SaveToWorkspace(scratch.fFile, error);
  if (!error && !scratch.CopyTo(buffer, pos)) error = true;
}

}  // namespace

void InstallSearchTabSessionRecords() {
  SetSessionDocumentOpener(kSearchTabSessionCode, &OpenSearchTabRecord);
  SetSessionDocumentWriter(kSearchTabKind, &WriteSearchTabRecord);
}
