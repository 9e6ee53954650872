#include "windows/lists/verses_doc_session.h"

#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_records.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "panes/navigation/goto_steps.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/lists/verses_doc.h"

namespace {

constexpr int32_t kVerseListSessionCode = 5;
constexpr int32_t kTextBrowserSessionCode = 26;
constexpr int32_t kTextModuleKind = 1;

// The stored text, or its successor when it was renamed; when neither is
// installed, the stand-in of the stored name, so the window and its verses
// are kept for when the text comes back.
TVersion* RecordText(const std::string& name) {
  return dynamic_cast<TVersion*>(GetModuleType(kTextModuleKind, name, kOpenMayLocate | kOpenErrorModule, true));
}

TWorkspace* TargetWorkspace(TWorkspace* into) {
  if (into != nullptr) return into;
  TApplication* app = TheApplication();
  TWorkspace* front = app != nullptr ? AsWorkspace(app->fWindows.GetFrontWindow()) : nullptr;
  return front != nullptr ? front : NewWorkspaceForDocument();
}

// The document of the record's kind on the text; owner places it in a
// workspace's model (nil for a document that only steps over its record).
TVersesDoc* MakeRecordDocument(int32_t code, TVersion* text, TQuorvaModel* owner) {
  if (code == kTextBrowserSessionCode) return new TTextBrowserDoc(text, "", false, true);
  return new TVersesDoc(text, nullptr, 0, "", "", false, false, true, true, owner);
}

// The record after its head: the entry, then the window's own state. ok is
// false when the window refuses a record a newer version wrote.
void ReadRecordBody(int32_t code, TVersesDoc* doc, TFile* file, bool& ok, bool& error) {
  ReadEntryRecords(doc, file, error);
  if (error) return;
  if (code == kTextBrowserSessionCode) {
    static_cast<TTextBrowserDoc*>(doc)->ReadDocState(file, ok, error);
    return;
  }
  ok = doc->ReadDocState(file, error);
}

bool OpenVerseListRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                         const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TScratchFile scratch("quorvandel-verse-list", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadNavigationRecordHead, name)) return false;
  TFile* file = scratch.fFile;
  bool error = false;
  TVersion* text = RecordText(name);
  if (text == nullptr) return false;
  std::unique_ptr<TVersesDoc> skipped;
  TVersesDoc* doc = nullptr;
  if (request.fMode == ESessionOpenMode::kSkip) {
    // Read by the class that wrote it, so the record is stepped over whole.
    skipped.reset(MakeRecordDocument(code, text, nullptr));
    doc = skipped.get();
  } else {
    TWorkspace* into = TargetWorkspace(request.fInto);
    if (into == nullptr) return false;
    doc = MakeRecordDocument(code, text, into->GetRootModel());
    if (!into->AddDocument(doc)) {
      delete doc;
      return false;
    }
    made = doc;
  }
  ReadRecordBody(code, doc, file, ok, error);
  if (error) return false;
  // A refused record was not read through: its end is not known here.
  if (ok) scratch.StepOver(pos);
  return true;
}

void WriteVerseListSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* doc = dynamic_cast<TVersesDoc*>(document);
  if (doc == nullptr) {
    error = true;
    return;
  }
  // The record begins with its code and the name of the window's text.
  WriteScratchRecord("quorvandel-verse-list", swap, buffer, pos, error,
                     [doc](TFile* file, bool& failed) { doc->SaveToWorkspace(file, failed); });
}

}  // namespace

void InstallVerseListSessionRecords() {
  SetSessionDocumentOpener(kVerseListSessionCode, &OpenVerseListRecord);
  SetSessionDocumentOpener(kTextBrowserSessionCode, &OpenVerseListRecord);
  SetSessionDocumentWriter(kEntryVerseList, &WriteVerseListSessionRecord);
  SetSessionDocumentWriter(kEntryTextBrowser, &WriteVerseListSessionRecord);
}
