#include "highlights/undo/hilite_undo.h"

#include <algorithm>

#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "foundation/text_convert.h"

namespace {

TColorHilite* const* gUndoFile = &gColorHilite;

bool IsHiliteUndoKind(int16_t kind) { return kind >= kUndoHiliteApply && kind <= kUndoHilitePen; }

bool Contains(const std::vector<int32_t>& units, int32_t unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

void RedrawHighlights() {
  if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
}

}  // namespace

void SetHiliteUndoFile(TColorHilite* const* file) { gUndoFile = file != nullptr ? file : &gColorHilite; }

// ---- Text and tool entries ------------------------------------------------------------

THiliteUndo::THiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
                         std::unique_ptr<THiliteUnitStore> store, char commandCode, int32_t unit)
    : TProtoHiliteUndo(owner, commandCode),
      fCurrentUnit(unit),
      fPaneText(pane),
      fRefList(refList),
      fStore(std::move(store)) {}

void THiliteUndo::SetUndoKind(char commandCode) {
  switch (commandCode) {
    case '+': fUndoKind = kUndoHiliteDrag; break;
    case '^': fUndoKind = kUndoHiliteRemove; break;
    case '-': fUndoKind = kUndoHiliteErase; break;
    case '!': fUndoKind = kUndoHilitePen; break;
    default: fUndoKind = kUndoHiliteApply; break;
  }
}

void THiliteUndo::SaveState() {
  fUnits.clear();
  fPositions.clear();
  fRecords.clear();
  fBeforeRecords.clear();
  fAfterRecords.clear();
  CaptureBefore();
}

void THiliteUndo::CaptureState(bool after) {
  if (after) {
    SaveUnit(fSavedUnit, true);
  } else if (fCurrentUnit != fSavedUnit) {
    SaveUnit(fCurrentUnit, false);
    fSavedUnit = fCurrentUnit;
  }
}

void THiliteUndo::SetCurrentUnit(int32_t unit) {
  if (unit == fCurrentUnit) return;
  fCurrentUnit = unit;
  CaptureBefore();
}

THiliteUndo::TRecords THiliteUndo::SaveEntry(int32_t unit) {
  int32_t index = 0;
  if (!fStore->FindEntry(unit, index)) return std::nullopt;
  int32_t first = 0, last = 0;
  fStore->GetRange(index, first, last);
  std::vector<THiliteValues> records;
  for (int32_t r = first; r <= last; ++r) records.push_back(fStore->GetRecord(r));
  return records;
}

void THiliteUndo::CaptureBefore() {
  if (!fStore->HasGroup()) return;
  switch (fUndoKind) {
    case kUndoHiliteApply:
    case kUndoHiliteDrag: {
      const THiliteInsertCache* cache = fStore->Cache();
      if (cache == nullptr || !cache->IsActive()) return;
      const TLongIntArray& units = *cache->fCachedHiliteVerse;
      for (int32_t i = 1; i <= units.Count(); ++i) {
        fUnits.push_back(units.Get(i));
        const int32_t position = cache->fCachedHilitePos ? cache->fCachedHilitePos->Get(i) : 0;
        fPositions.push_back(position);
        fRecords.push_back(fStore->GetRecord(position));
      }
      break;
    }
    case kUndoHiliteRemove: {
      if (fPaneText == nullptr) return;
      int32_t first = 0, last = 0;
      fPaneText->GetSelectedUnits(first, last);
      for (int32_t n = first; n <= last && n > 0; ++n) {
        int32_t unit = 0;
        if (!fStore->PaneUnit(n, unit)) continue;
        TRecords records = SaveEntry(unit);
        if (!records) continue;
        fUnits.push_back(unit);
        fBeforeRecords.push_back(std::move(records));
      }
      break;
    }
    case kUndoHiliteErase:
      CaptureState(false);
      break;
    default:
      break;
  }
}

void THiliteUndo::SaveUnit(int32_t paneUnit, bool after) {
  if (!fStore->HasGroup()) return;
  if (after) {
    SaveAllAfter();
    return;
  }
  int32_t unit = 0;
  if (!fStore->PaneUnit(paneUnit, unit) || Contains(fUnits, unit)) return;
  TRecords records = SaveEntry(unit);
  // A unit without records has nothing to restore.
  if (!records) return;
  fUnits.push_back(unit);
  fBeforeRecords.push_back(std::move(records));
}

void THiliteUndo::SaveAllAfter() {
  fAfterRecords.clear();
  for (int32_t unit : fUnits) fAfterRecords.push_back(SaveEntry(unit));
}

void THiliteUndo::Restore(const std::vector<TRecords>& states) {
  if (!fStore->HasGroup()) return;
  for (size_t i = 0; i < fUnits.size(); ++i) {
    const int32_t unit = fUnits[i];
    int32_t index = 0;
    if (fStore->FindEntry(unit, index)) {
      int32_t first = 0, last = 0;
      fStore->GetRange(index, first, last);
      for (int32_t r = last; r >= first; --r) fStore->DeleteRecord(index, r);
    }
    if (i >= states.size() || !states[i] || states[i]->empty()) continue;
    const std::vector<THiliteValues>& records = *states[i];
    fStore->FindEntry(unit, index);
    fStore->InsertEntry(index, unit, records[0]);
    int32_t first = 0, last = 0;
    fStore->GetRange(index, first, last);
    for (size_t j = 1; j < records.size(); ++j)
      fStore->InsertRecordAt(index, first + static_cast<int32_t>(j), records[j]);
  }
  StoreChange();
}

bool WriteHiliteFileReported() {
  TColorHilite* file = *gUndoFile;
  if (file == nullptr) return true;
  bool error = false;
  file->WriteFile(error);
  if (!error) return true;
  const int16_t code = GetLastFileError();
  ShowFileErrorAlertHooked(code != kFileNoErr ? code : kFileNotFoundErr, AnsiToUStr(file->GetPath()));
  return false;
}

void THiliteUndo::StoreChange() {
  RedrawHighlights();
  // The records in memory are restored; the user must know when the file is not.
  fWriteFailed = !WriteHiliteFileReported();
}

void THiliteUndo::RemoveAdded() {
  if (!fStore->HasGroup()) return;
  std::vector<int32_t> removed;
  for (size_t i = 0; i < fUnits.size() && i < fPositions.size(); ++i) {
    int32_t index = 0;
    if (!fStore->FindEntry(fUnits[i], index)) continue;
    const int32_t saved = fPositions[i];
    const auto below = std::count_if(removed.begin(), removed.end(), [&](int32_t p) { return p < saved; });
    fStore->DeleteRecord(index, saved - static_cast<int32_t>(below));
    removed.push_back(saved);
  }
  StoreChange();
}

void THiliteUndo::PutAddedBack() {
  if (!fStore->HasGroup()) return;
  const int32_t count = static_cast<int32_t>(fUnits.size());
  for (int32_t i = 1; i <= count && i <= static_cast<int32_t>(fRecords.size()); ++i) {
    THiliteValues record = fRecords[i - 1];
    if (fStore->ClipsRanges() && count > 1 && record.size() > 2) {
      int32_t start = record[1], stop = record[2];
      ClipRangeToUnit(i, 1, count, start, stop);
      record[1] = start;
      record[2] = stop;
    }
    const int32_t unit = fUnits[i - 1];
    int32_t index = 0;
    if (fStore->FindEntry(unit, index))
      fStore->InsertRecordAt(index, fPositions[i - 1], record);
    else
      fStore->InsertEntry(index, unit, record);
  }
  StoreChange();
}

void THiliteUndo::Undo() {
  TDocumentList* documents = nullptr;
  GetAllDocuments(documents);
  std::unique_ptr<TDocumentList> owned(documents);
  if (documents != nullptr) PurgeOtherHiliteUndos(fOwnerDoc, *documents);
  switch (fUndoKind) {
    case kUndoHiliteApply:
    case kUndoHiliteDrag:
      RemoveAdded();
      break;
    case kUndoHiliteRemove:
      if (!fUndone) SaveAllAfter();
      Restore(fBeforeRecords);
      break;
    case kUndoHiliteErase:
      Restore(fBeforeRecords);
      break;
    default:
      break;
  }
  fUndone = true;
}

void THiliteUndo::Redo() {
  switch (fUndoKind) {
    case kUndoHiliteApply:
    case kUndoHiliteDrag:
      PutAddedBack();
      break;
    case kUndoHiliteRemove:
    case kUndoHiliteErase:
      Restore(fAfterRecords);
      break;
    default:
      break;
  }
}

THiliteTextUndo::THiliteTextUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
                                 const TProtoModule* module, char commandCode, int32_t unit)
    : THiliteUndo(owner, pane, refList,
                  MakeTextUnitStore(gUndoFile, dynamic_cast<const TVersion*>(module), refList), commandCode, unit),
      fModule(module) {}

THiliteToolUndo::THiliteToolUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
                                 const TProtoModule* module, char commandCode, int32_t unit)
    : THiliteUndo(owner, pane, refList, MakeToolUnitStore(gUndoFile, module, refList), commandCode, unit),
      fModule(module) {}

// ---- Pen entries ------------------------------------------------------------------------

TPenHiliteUndo::TPenHiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
                               const TProtoModule* module, bool offsetFlag, char commandCode, int32_t unit)
    : THiliteUndo(owner, pane, refList, MakePenUnitStore(gUndoFile, module, refList, offsetFlag), commandCode,
                  unit),
      fModule(module),
      fOffsetFlag(offsetFlag) {}

void TPenHiliteUndo::CaptureState(bool after) {
  if (after)
    SaveUnit(fCurrentUnit, true);
  else
    THiliteUndo::CaptureState(false);
}

void TPenHiliteUndo::CaptureBefore() {
  if (fUndoKind == kUndoHiliteRemove)
    THiliteUndo::CaptureBefore();
  else
    CaptureState(false);
}

void TPenHiliteUndo::SaveUnit(int32_t paneUnit, bool after) {
  if (!after || fUndoKind != kUndoHilitePen) {
    THiliteUndo::SaveUnit(paneUnit, after);
    return;
  }
  if (!fStore->HasGroup()) return;
  int32_t unit = 0;
  if (!fStore->PaneUnit(paneUnit, unit)) return;
  TRecords records = SaveEntry(unit);
  if (!records) return;
  if (fUnits.empty()) fUnits.push_back(unit);
  fAfterRecords.push_back(std::move(records));
}

void TPenHiliteUndo::Undo() {
  if (fUndoKind == kUndoHiliteRemove && !fUndone) SaveAllAfter();
  Restore(fBeforeRecords);
  fUndone = true;
}

void TPenHiliteUndo::Redo() { Restore(fAfterRecords); }

// ---- Compound eraser entry --------------------------------------------------------------

TEraseHiliteUndo::TEraseHiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
                                   const TProtoModule* module, bool offsetFlag, char commandCode, int32_t unit)
    : TProtoHiliteUndo(owner, commandCode),
      fPenPart(std::make_unique<TPenHiliteUndo>(owner, pane, refList, module, offsetFlag, commandCode, unit)),
      fPaneText(pane) {
  if (module != nullptr && module->IsToolModule())
    fTextPart = std::make_unique<THiliteToolUndo>(owner, pane, refList, module, commandCode, unit);
  else
    fTextPart = std::make_unique<THiliteTextUndo>(owner, pane, refList, module, commandCode, unit);
}

void TEraseHiliteUndo::SetUndoKind(char commandCode) {
  const char mapped = commandCode == '-' ? '-' : '^';
  fPenPart->SetUndoKind(mapped);
  fTextPart->SetUndoKind(mapped);
  fUndoKind = fPenPart->fUndoKind;
}

void TEraseHiliteUndo::SaveState() {
  fPenPart->SaveState();
  fTextPart->SaveState();
}

void TEraseHiliteUndo::CaptureState(bool after) {
  fPenPart->CaptureState(after);
  fTextPart->CaptureState(after);
}

void TEraseHiliteUndo::SetCurrentUnit(int32_t unit) {
  fPenPart->SetCurrentUnit(unit);
  fTextPart->SetCurrentUnit(unit);
}

void TEraseHiliteUndo::Undo() {
  fPenPart->Undo();
  fTextPart->Undo();
  if (fPenPart->fUndoKind == kUndoHiliteRemove && fPaneText != nullptr) fPaneText->TextSelectionChanged();
}

void TEraseHiliteUndo::Redo() {
  fPenPart->Redo();
  fTextPart->Redo();
  if (fPenPart->fUndoKind == kUndoHiliteRemove && fPaneText != nullptr) fPaneText->TextSelectionChanged();
}

bool TEraseHiliteUndo::WriteFailed() const { return fPenPart->WriteFailed() || fTextPart->WriteFailed(); }

// ---- Other documents ----------------------------------------------------------------------

void PurgeOtherHiliteUndos(TDocument* owner, const TDocumentList& documents) {
  for (int32_t d = 1; d <= documents.Count(); ++d) {
    TDocument* doc = documents.GetDoc(d);
    if (doc == nullptr || doc == owner || doc->fUndoManager == nullptr) continue;
    TUndoManager& history = *doc->fUndoManager;
    for (int32_t i = history.Count(); i >= 1; --i) {
      TUndo* entry = history.GetEntry(i);
      if (entry == nullptr || !IsHiliteUndoKind(entry->fUndoKind)) continue;
      history.Delete(i);
      TObj::Free(entry);
      // Entries after the removed one move down; the current index follows
      // them, also when the removed entry was itself the current one.
      if (history.Count() == 0)
        history.fCurrentIndex = 0;
      else if (history.fCurrentIndex >= i)
        --history.fCurrentIndex;
    }
  }
}
