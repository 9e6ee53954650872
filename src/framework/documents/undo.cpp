#include "framework/documents/undo.h"

#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

namespace {
constexpr int16_t kUndoTextList = 9050;
}

TUndo::TUndo(TDocument* ownerDoc, char commandCode) : fOwnerDoc(ownerDoc), fCommandCode(commandCode) {}

void TUndo::SetUndoKind(char) { fUndoKind = 0; }

void TUndo::GetSavedText(int32_t& a, int32_t& b, int32_t& c, int32_t& d, int32_t& e, int32_t& f,
                         bool& flag) {
  a = b = c = d = e = f = 0;
  flag = false;
}

void TUndo::GetSavedLines(int32_t& a, int32_t& b, int32_t& c, int32_t& d, int32_t& e, int32_t& f) {
  a = b = c = d = e = f = 0;
}

TUndo* TUndoManager::GetCurrent() const {
  if (fCurrentIndex <= 0 || fCurrentIndex > Count()) return nullptr;
  return GetEntry(fCurrentIndex);
}

TUndo* TUndoManager::GetNext() const {
  if (fCurrentIndex < 0 || fCurrentIndex >= Count()) return nullptr;
  return GetEntry(fCurrentIndex + 1);
}

void TUndoManager::Add(TUndo* entry) {
  if (entry == nullptr) return;
  entry->fHistory = this;
  if (fCurrentIndex < Count()) {
    // The redo branch goes, last entry first.
    for (int32_t i = Count(); i > fCurrentIndex; --i) {
      TObj* gone = Get(i);
      Delete(i);
      TObj::Free(gone);
    }
  }
  // Long typing sessions add thousands of entries: grow geometrically.
  if (Count() == GetCapacity()) SetCapacity(GetCapacity() < 8 ? 8 : GetCapacity() * 2);
  TObjectArray::Add(entry);
  fCurrentIndex = Count();
}

void TUndoManager::Undo() {
  if (TUndo* entry = GetCurrent()) {
    entry->Undo();
    --fCurrentIndex;
  }
}

void TUndoManager::Redo() {
  if (TUndo* entry = GetNext()) {
    entry->Redo();
    ++fCurrentIndex;
  }
}

void TUndoManager::StopMerging() {
  if (TUndo* entry = GetCurrent()) entry->StopMerging();
}

void TUndoManager::MergeLast() {
  TUndo* entry = GetCurrent();
  if (entry == nullptr || !entry->CanMerge() || fCurrentIndex < 2 || fCurrentIndex != Count()) return;
  if (!entry->CanMergeWith(GetEntry(fCurrentIndex - 1))) return;
  Delete(fCurrentIndex);
  TObj::Free(entry);
  --fCurrentIndex;
}

void TUndoManager::DiscardNewest(TUndo* entry) {
  if (entry == nullptr || fCurrentIndex != Count() || GetCurrent() != entry) return;
  Delete(fCurrentIndex);
  TObj::Free(entry);
  --fCurrentIndex;
}

void TUndoManager::Clear() {
  HandleActionResponse(knClearData, TActionArgs{true});
  fCurrentIndex = 0;
}

bool GetUndoItemText(const TUndo* entry, bool redo, std::u16string& text) {
  if (entry == nullptr || entry->fUndoKind == 0) return false;
  std::u16string word;
  GetListString(kUndoTextList, entry->fUndoKind, word);
  if (word.empty()) word = u" ";
  text = word;
  GetListStringWithParam(kUndoTextList, redo ? 2 : 1, text);
  return true;
}
