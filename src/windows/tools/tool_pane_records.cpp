#include "windows/tools/tool_pane_records.h"

#include <cmath>

#include "foundation/debug_log.h"
#include "framework/modules/module_icons.h"
#include "foundation/string_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/document/horiz_panes.h"
#include "panes/navigation/tool_pane.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/records/record_padding.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "windows/tools/helps_main_doc.h"

// ---- THelpsPaneInfoRec ---------------------------------------------------------------

TRecord* THelpsPaneInfoRec::Clone() const {
  auto* copy = new THelpsPaneInfoRec();
  copy->fDisplayFormat = fDisplayFormat;
  copy->fPaneKind = fPaneKind;
  copy->fSizeOneGroup = fSizeOneGroup;
  copy->fSizeSplit = fSizeSplit;
  copy->fStartsSecondGroup = fStartsSecondGroup;
  return copy;
}

void THelpsPaneInfoRec::Reset() {
  fDisplayFormat = 1;
  fPaneKind = kStoredToolPaneKind;
  fSizeOneGroup = fSizeSplit = 0;
  fStartsSecondGroup = false;
}

void THelpsPaneInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fDisplayFormat, swap, pos);
  BufPutInt32(buffer, fPaneKind, swap, pos);
  BufPutSingle(buffer, fSizeOneGroup, swap, pos);
  BufPutSingle(buffer, fSizeSplit, swap, pos);
  BufPutBoolean(buffer, fStartsSecondGroup, pos);
  PutZeroBytes(buffer, 3 + 5 * 4, pos);
}

void THelpsPaneInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  Reset();
  BufGetInt32(buffer, swap, fDisplayFormat, pos);
  BufGetInt32(buffer, swap, fPaneKind, pos);
  BufGetSingle(buffer, swap, fSizeOneGroup, pos);
  BufGetSingle(buffer, swap, fSizeSplit, pos);
  uint8_t flag = 0;
  BufGetByte(buffer, flag, pos);
  fStartsSecondGroup = flag != 0;
  pos += 3 + 5 * 4;
}

// ---- TToolExtraPaneInfoRec -----------------------------------------------------------

TToolExtraPaneInfoRec::TToolExtraPaneInfoRec() : fDisplay(std::make_unique<TNotesDisplayRec>()) {}

TToolExtraPaneInfoRec::~TToolExtraPaneInfoRec() = default;

void TToolExtraPaneInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fVersion, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutPString(buffer, fNotesName.substr(0, kToolNotesNameField - 1), kToolNotesNameField, pos);
  BufPutSingle(buffer, fSizeOneGroup, swap, pos);
  BufPutSingle(buffer, fSizeSplit, swap, pos);
  BufPutBoolean(buffer, fStartsSecondGroup, pos);
  PutZeroBytes(buffer, 3, pos);
  fDisplay->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, kToolExtraPaneSpare, pos);
}

void TToolExtraPaneInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  fVersion = 0;
  fNotesName.clear();
  fSizeOneGroup = fSizeSplit = 0;
  fStartsSecondGroup = false;
  BufGetInt16(buffer, swap, fVersion, pos);
  pos += 2;
  BufGetPString(buffer, kToolNotesNameField, fNotesName, pos);
  BufGetSingle(buffer, swap, fSizeOneGroup, pos);
  BufGetSingle(buffer, swap, fSizeSplit, pos);
  uint8_t flag = 0;
  BufGetByte(buffer, flag, pos);
  fStartsSecondGroup = flag != 0;
  pos += 3;
  fDisplay->ReadFromBuffer(buffer, pos, swap);
  pos += kToolExtraPaneSpare;
}

bool IsInstalledNotesName(const std::string& name) {
  if (name.empty()) return false;
  const TSortedStringArray* names = GetModuleNameList(kNotesModuleKind);
  return names != nullptr && names->Contains(name);
}

namespace {

// A size share as stored: a fraction of the window. Anything else is damage.
bool SaneShare(float share) { return std::isfinite(share) && share >= 0 && share <= 1.001f; }

// The buffer at size, every byte zero: the records leave their padding
// and the unused part of their texts as they find them.
void Cleared(TByteBuffer& buffer, int32_t size) {
  buffer.SetSize(0);
  buffer.SetSize(size);
}

// Reads count bytes at the file's position; a read past the end is an error.
bool ReadRecordBytes(TFile* file, TByteBuffer& buffer, int32_t count, bool& error) {
  if (error) return false;
  if (count < 0 || !TFileHoldsBytes(file, -1, count)) {
    error = true;
    return false;
  }
  buffer.SetSize(count);
  ReadTFileToBuffer(file, buffer, -1, count, false, error);
  return !error;
}

}  // namespace

TToolPaneRead::TToolPaneRead() : fDisplay(std::make_unique<THelpsDisplayRec>()) {}

TToolPaneRead::~TToolPaneRead() = default;

bool ReadToolPaneRecord(TFile* file, bool swap, TToolPaneRead& read, bool& error) {
  if (error) return false;
  if (file == nullptr) {
    error = true;
    return false;
  }
  TByteBuffer& buffer = read.fBuffer;
  if (!ReadRecordBytes(file, buffer, kHelpsPaneInfoSize, error)) return false;
  int32_t pos = 0;
  THelpsPaneInfoRec& rec = read.fPane;
  rec.ReadFromBuffer(&buffer, pos, swap);
  if (rec.fPaneKind == kStoredToolPaneKind) {
    THelpsDisplayRec& display = *read.fDisplay;
    const bool first = rec.fDisplayFormat < 1;
    const int32_t size = first ? THelpsDisplayRec::StoredSizeForVersion(0) : THelpsDisplayRec::StoredSize();
    if (!ReadRecordBytes(file, buffer, size, error)) return false;
    pos = 0;
    display.SetDefaults();
    if (first)
      display.ReadFromBufferVersion(&buffer, 0, pos, swap);
    else
      display.ReadFromBuffer(&buffer, pos, swap);
  } else if (rec.fPaneKind == kStoredNotesPaneKind) {
    if (!ReadRecordBytes(file, buffer, read.fNotes.GetFlattenedSize(), error)) return false;
    pos = 0;
    read.fNotes.ReadFromBuffer(&buffer, pos, swap);
  } else {
    // No other kind is ever written: nothing tells how far it reaches.
    WriteDebugLog("Tool window pane record of kind " + std::to_string(rec.fPaneKind) + " refused");
    error = true;
    return false;
  }
  const bool isNotes = rec.fPaneKind == kStoredNotesPaneKind;
  const float oneShare = isNotes ? read.fNotes.fSizeOneGroup : rec.fSizeOneGroup;
  const float splitShare = isNotes ? read.fNotes.fSizeSplit : rec.fSizeSplit;
  if (!SaneShare(oneShare) || !SaneShare(splitShare)) {
    WriteDebugLog("Tool window pane record with a size out of range refused");
    error = true;
    return false;
  }
  return true;
}

// ---- the document's side ---------------------------------------------------------------

void THelpsMainDoc::WritePaneInfo(TFile* file, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const bool swap = GetTFileSwap(file);
  THelpsPaneInfoRec rec;
  TToolExtraPaneInfoRec notes;
  TByteBuffer buffer;
  for (int32_t n = 1; n <= GetPaneCount() && !error; ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr) continue;
    rec.Reset();
    // The pane keeps one width share; it serves whichever arrangement the
    // window has when it comes back.
    const auto share = static_cast<float>(pane->fWidthShare);
    const int32_t kind = pane->GetPaneKind();
    if (kind == kToolPane) {
      rec.fSizeOneGroup = rec.fSizeSplit = share;
      rec.fStartsSecondGroup = pane->fInSecondGroup;
      Cleared(buffer, kHelpsPaneInfoSize);
      int32_t pos = 0;
      rec.WriteToBuffer(&buffer, pos, swap);
      WriteTFileFromBuffer(file, buffer, -1, kHelpsPaneInfoSize, true, error);
      if (error) break;
      THelpsDisplayRec display;
      if (const TPaneDisplayRec* shown = pane->GetDisplayRec()) display.Assign(*shown);
      const int32_t size = display.GetFlattenedSize();
      Cleared(buffer, size);
      pos = 0;
      display.WriteToBuffer(&buffer, pos, swap);
      WriteTFileFromBuffer(file, buffer, -1, size, true, error);
    } else if (kind == kHorizNotesPane) {
      rec.fDisplayFormat = 0;
      rec.fPaneKind = kStoredNotesPaneKind;
      auto* notesPane = dynamic_cast<THorizNotesPane*>(pane);
      notes.fVersion = 0;
      notes.fNotesName.clear();
      if (notesPane != nullptr && notesPane->fNotesModule != nullptr)
        notes.fNotesName = notesPane->fNotesModule->GetModuleName();
      notes.fSizeOneGroup = notes.fSizeSplit = share;
      notes.fStartsSecondGroup = pane->fInSecondGroup;
      notes.fDisplay->SetDefaults();
      if (const TPaneDisplayRec* shown = pane->GetDisplayRec()) notes.fDisplay->Assign(*shown);
      const int32_t size = kHelpsPaneInfoSize + notes.GetFlattenedSize();
      Cleared(buffer, size);
      int32_t pos = 0;
      rec.WriteToBuffer(&buffer, pos, swap);
      notes.WriteToBuffer(&buffer, pos, swap);
      WriteTFileFromBuffer(file, buffer, -1, size, true, error);
    }
  }
  if (error || fRanges == nullptr || !fRanges->HasRanges()) return;
  WriteTFileInt32(file, kToolPaneRangesMarker, -1, true, swap, error);
  for (int32_t n = 1; n <= fRanges->GetCount() && !error; ++n) {
    int32_t first = 0, last = 0;
    fRanges->GetRange(n, first, last);
    WriteTFileInt32(file, first, -1, true, swap, error);
    if (!error) WriteTFileInt32(file, last, -1, true, swap, error);
  }
}

void THelpsMainDoc::ReadPaneInfo(int32_t paneCount, int32_t split, bool& error, TFile* file, int32_t version) {
  (void)version;  // the pane records carry their own formats
  if (error) return;
  if (file == nullptr || paneCount < 0) {
    error = true;
    return;
  }
  fSplitIndex = static_cast<int16_t>(split > 0 && split <= paneCount ? paneCount - split + 1 : 0);
  const bool swap = GetTFileSwap(file);
  TToolPaneRead read;
  bool secondGroupSeen = false;
  int32_t made = 0;
  for (int32_t i = 1; i <= paneCount && !error; ++i) {
    if (!ReadToolPaneRecord(file, swap, read, error)) break;
    const THelpsPaneInfoRec& rec = read.fPane;
    const TToolExtraPaneInfoRec& notes = read.fNotes;
    const bool isNotes = rec.fPaneKind == kStoredNotesPaneKind;
    const float oneShare = isNotes ? notes.fSizeOneGroup : rec.fSizeOneGroup;
    const float splitShare = isNotes ? notes.fSizeSplit : rec.fSizeSplit;
    // A pane that starts the second group sets the split where it stands.
    const bool startsSecond = isNotes ? notes.fStartsSecondGroup : rec.fStartsSecondGroup;
    if (startsSecond && !secondGroupSeen) {
      fSplitIndex = static_cast<int16_t>(made + 1);
      secondGroupSeen = true;
    }
    const bool inSecondGroup = fSplitIndex > 0 && made + 1 >= fSplitIndex;
    const bool oneGroup = fSplitIndex <= 0 || fStackedPanes;
    double size = oneGroup ? oneShare : splitShare;
    TProtoPane* pane = nullptr;
    if (!isNotes) {
      if (size == 0) size = 1;
      pane = new THelpsPane(this);
      InsertSubModel(made + 1, pane);
      pane->fInSecondGroup = inSecondGroup;
      if (fDisplayRec != nullptr) fDisplayRec->Assign(*read.fDisplay);
      InitPane(pane, 0, inSecondGroup, fTool, pane->fHeightShare, size);
    } else {
      // The name is looked up among the installed notes files only.
      TProtoUserNotes* module = IsInstalledNotesName(notes.fNotesName) ? GetUserNotesModule(notes.fNotesName, 1) : nullptr;
      if (module == nullptr) {
        WriteDebugLog("Tool window notes pane left out: no notes file \"" + notes.fNotesName + "\"");
        continue;
      }
      auto* notesPane = dynamic_cast<THorizNotesPane*>(MakeHorizPaneOfKind(this, kHorizNotesPane));
      if (notesPane == nullptr) continue;
      pane = notesPane;
      InsertSubModel(made + 1, pane);
      notesPane->fInSecondGroup = inSecondGroup;
      notesPane->Init(module, size, notes.fSizeSplit, inSecondGroup, 0);
      if (TPaneDisplayRec* shown = notesPane->GetDisplayRec()) shown->Assign(*notes.fDisplay);
    }
    pane->fWidthShare = size;
    ++made;
    if (made == 1) {
      fCurrentPane = pane;
      SetScrollText(this, pane->GetPaneText());
    }
  }
  if (fSplitIndex > GetPaneCount()) fSplitIndex = 0;
  if (made > 0) {
    ArrangePanes();
    if (TQuorvaView* view = GetView()) view->ArrangeControls();
    // The restored panes are named like the panes a window opens with.
    UpdatePaneTitles();
  }
  WriteDebugLog("Tool window panes read: " + std::to_string(made));
}

void DropToolPanesFrom(THelpsMainDoc* doc, int32_t first) {
  if (doc == nullptr || first < 1) return;
  while (doc->GetPaneCount() >= first) {
    const int32_t index = doc->GetPaneCount();
    TProtoPane* pane = doc->GetPane(index);
    if (pane == nullptr) break;
    TUserText* text = pane->GetPaneText();
    if (text != nullptr && doc->fMainText == text) doc->fMainText = nullptr;
    if (text != nullptr && doc->fScrollText == text) doc->fScrollText = nullptr;
    if (doc->fCurrentPane == pane) doc->fCurrentPane = nullptr;
    doc->DeleteSubModel(index);
    delete pane;
  }
  if (doc->fSplitIndex >= first) doc->fSplitIndex = 0;
  if (doc->fCurrentPane == nullptr && doc->GetPaneCount() > 0) {
    doc->fCurrentPane = doc->GetPane(1);
    SetScrollText(doc, doc->fCurrentPane->GetPaneText());
  }
  doc->ArrangePanes();
}
