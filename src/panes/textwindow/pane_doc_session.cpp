#include "panes/textwindow/pane_doc_session.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/entry/entry_records.h"
#include "documents/workspace/workspace.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/document/horiz_panes.h"
#include "panes/navigation/goto_steps.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "platform/services/alert_utils.h"
#include "settings/records/pane_display_rec.h"

namespace {

// The state record's fields.
enum : int32_t {
  kStatePaneCount = 0,
  kStateStyleRuns = 2,
  kStateSplit = 4,
  kStateCompare = 7,
  kStatePosition = 8,
  kStateDisplayVersion = 60,
};
// Layouts 0-3 end their fixed part here, before a display record of layout 1.
constexpr int32_t kOlderStateSize = 60;
constexpr int32_t kOldestStateSize = 48;

TProtoVersion* OpenRecordText(const std::string& name) {
  if (gPaneDocHooks.openText != nullptr) return gPaneDocHooks.openText(name);
  return GetTextModule(name, kOpenMayLocate);
}

TPaneDoc* PlaceInWorkspace(TProtoVersion* mainText, TWorkspace* into) {
  if (into == nullptr) {
    TApplication* app = TheApplication();
    TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
    into = front != nullptr ? AsWorkspace(dynamic_cast<TQuorvaWindow*>(front)) : nullptr;
    if (into == nullptr) into = NewWorkspaceForDocument();
  }
  if (into == nullptr) return nullptr;
  TPaneDoc* window = MakeTextWindow(into->GetRootModel(), mainText);
  if (window == nullptr) return nullptr;
  if (!into->AddDocument(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

bool OpenTextWindowRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                          const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TScratchFile scratch("quorvandel-record", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadNavigationRecordHead, name)) return false;
  TFile* file = scratch.fFile;
  bool error = false;
  // A window whose text is gone is left out of the session.
  TProtoVersion* text = OpenRecordText(name);
  if (text == nullptr) return false;
  std::unique_ptr<TPaneDoc> skipped;
  TPaneDoc* window = nullptr;
  if (request.fMode == ESessionOpenMode::kSkip) {
    // Read by the class that wrote it, so the record is stepped over whole.
    skipped.reset(MakeTextWindow(nullptr, text));
    window = skipped.get();
    if (window == nullptr) return false;
  } else {
    window = gPlaceRestoredTextWindow != nullptr ? gPlaceRestoredTextWindow(text, request.fInto)
                                                 : PlaceInWorkspace(text, request.fInto);
    if (window == nullptr) return false;
    made = window;
  }
  ok = window->ReadSavedState(file, SessionFileTitle(request), error);
  if (error) return false;
  scratch.StepOver(pos);
  return true;
}

void WriteTextWindowRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* window = dynamic_cast<TPaneDoc*>(document);
  if (window == nullptr) {
    error = true;
    return;
  }
  WriteScratchRecord("quorvandel-record", swap, buffer, pos, error,
                     [window](TFile* file, bool& failed) { window->SaveToWorkspace(file, failed); });
}

}  // namespace

TPlaceRestoredTextWindow gPlaceRestoredTextWindow = nullptr;
TMakeTextWindow gMakeTextWindow = nullptr;

TPaneDoc* MakeTextWindow(TQuorvaModel* owner, TProtoVersion* mainText) {
  if (gMakeTextWindow != nullptr) return gMakeTextWindow(owner, mainText);
  return new TPaneDoc(owner, kEntryReference, mainText);
}

int32_t TPaneDoc::GetSaveVersion() {
  return fKind == kEntryReference ? kTextWindowSaveVersion : TGoToDoc::GetSaveVersion();
}

void TPaneDoc::WriteDocState(TFile* file, bool& error) {
  if (error || fKind != kEntryReference) return;
  const bool swap = GetTFileSwap(file);
  WriteTFileInt32(file, kTextWindowSaveVersion, -1, true, swap, error);
  if (error) return;
  const int32_t paneCount = GetPaneCount();
  TByteBuffer state(kTextWindowStateSize + TVerseDisplayRec::StoredSize());
  for (int32_t i = 0; i < state.GetSize(); ++i) state.PutByte(i, 0);
  state.PutInt16(kStatePaneCount, static_cast<int16_t>(paneCount), swap);
  // Stored as the number of panes in the second group.
  state.PutInt16(kStateSplit, static_cast<int16_t>(fSplitIndex > 0 ? paneCount - fSplitIndex + 1 : 0), swap);
  state.PutByte(kStateCompare, fCompareOn ? 1 : 0);
  state.PutInt32(kStatePosition, GetCurrentVerse(), swap);
  state.PutInt16(kStateDisplayVersion, static_cast<int16_t>(TVerseDisplayRec::CurrentVersion()), swap);
  TVerseDisplayRec display;
  if (fWindowDisplay != nullptr) display.Assign(*fWindowDisplay);
  int32_t at = kTextWindowStateSize;
  display.WriteToBuffer(&state, at, swap);
  WriteTFileFromBuffer(file, state, -1, state.GetSize(), true, error);
  // The listed verses as books and verses, which any numbering can read.
  TAbsRefList verses;
  auto* text = dynamic_cast<TVersion*>(MainText());
  const int32_t count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0;
  for (int32_t n = 1; text != nullptr && n <= count; ++n) {
    const int64_t ref = fCurrentList->RefAt(n);
    bool added = false;
    if (ref < kFirstNonVerseRef) verses.AddVerse(static_cast<int32_t>(ref), text, added);
  }
  verses.WriteToFile(file, error);
}

bool TPaneDoc::ReadSavedState(TFile* file, const std::string& fileName, bool& error) {
  ReadEntryRecords(this, file, error);
  const bool swap = GetTFileSwap(file);
  int32_t version = 0;
  if (!error) ReadTFileInt32(file, version, -1, false, swap, error);
  if (error) return true;
  if (!CheckSaveVersionOK(version, fileName)) return false;
  const int32_t fixed = version >= 4 ? kTextWindowStateSize : version == 3 ? kOlderStateSize : kOldestStateSize;
  TByteBuffer state;
  ReadTFileToBuffer(file, state, -1, fixed, false, error);
  if (error) return true;
  int32_t displayVersion = version >= 4 ? state.GetInt16(kStateDisplayVersion, swap) : 1;
  if (displayVersion > TVerseDisplayRec::CurrentVersion()) {
    ShowListCautionAlertDetailMac(7500, 117, 118, AnsiToMacRoman(fileName));
    return false;
  }
  TByteBuffer displayBytes;
  ReadTFileToBuffer(file, displayBytes, -1, TVerseDisplayRec::StoredSizeForVersion(displayVersion), false, error);
  if (error) return true;
  if (fWindowDisplay != nullptr) {
    int32_t at = 0;
    fWindowDisplay->ReadFromBufferVersion(&displayBytes, displayVersion, at, swap);
  }
  const int32_t paneCount = state.GetInt16(kStatePaneCount, swap);
  const int32_t styleRuns = state.GetInt16(kStateStyleRuns, swap);
  const int32_t split = state.GetInt16(kStateSplit, swap);
  const bool compare = state.GetByte(kStateCompare) != 0;
  const int32_t position = state.GetInt32(kStatePosition, swap);
  if (paneCount < 0 || styleRuns < 0 || split < 0 || split > paneCount) {
    error = true;
    return true;
  }
  // The window keeps no description text; its style runs are stepped over.
  if (styleRuns > 0) {
    TByteBuffer runs;
    ReadTFileToBuffer(file, runs, -1, styleRuns * kSaveStyleInfoRecSize, false, error);
  }
  TAbsRefList verses;
  if (!error) verses.RecallAbsRefList(file, version == 0, error);
  if (error) return true;
  auto* text = dynamic_cast<TVersion*>(MainText());
  if (text != nullptr && verses.fCount > 0) {
    std::vector<int64_t> refs;
    for (int32_t n = 1; n <= verses.fCount; ++n) {
      int16_t book = 0, verseInBook = 0;
      verses.fPairs.GetPair(n, book, verseInBook);
      int32_t verse = 0;
      bool failed = false;
      text->VerseFromRefRecord(TRefListInfoRec(book, verseInBook), verse, failed);
      if (!failed && verse != 0) refs.push_back(verse);
    }
    fCurrentList->Clear(false);
    fCurrentList->SetItems(refs);
    fPreviousList->Clear(false);
    fPreviousList->SetItems(refs);
  }
  const int32_t layout = version < 0 ? -1 : version <= 1 ? 1 : version == 2 ? 2 : -1;
  ReadPaneInfo(paneCount, split, error, file, layout);
  if (error || !fKeepReading) return fKeepReading;
  if (compare != fCompareOn) ToggleCompare();
  int32_t count = 0;
  GetRefCount(count);
  if (position >= 1 && position <= count) ScrollToPosition(position, true, true, false, false);
  return true;
}

void InstallTextWindowSessionRecords() {
  SetSessionDocumentOpener(kTextWindowSessionCode, &OpenTextWindowRecord);
  SetSessionDocumentWriter(kEntryReference, &WriteTextWindowRecord);
}
