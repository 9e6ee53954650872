#include "search/construct/gram_undo.h"

#include "platform/data/byte_buffer.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"

void WriteGramItemData(TGramDoc* doc, TByteBuffer& buffer, int32_t& pos, bool swap) {
  if (doc->fElements) doc->fElements->Write(&buffer, swap, pos);
  if (doc->fConnectors) doc->fConnectors->Write(&buffer, swap, pos);
}

void ReadGramItemData(TGramDoc* doc, int16_t columnCount, TByteBuffer& buffer, int32_t& pos, bool& error) {
  // Connectors first: they refer to the columns they span.
  if (doc->fConnectors) doc->fConnectors->FreeItems();
  if (doc->fElements) doc->fElements->FreeColumns();
  if (doc->fElements) doc->fElements->Read(columnCount, nullptr, &buffer, pos, error);
  if (!error && doc->fConnectors) doc->fConnectors->Read(0, nullptr, nullptr, nullptr, &buffer, pos, error);
}

TGramUndo::TGramUndo(TGramDoc* doc, char commandCode) : TUndo(doc, commandCode), fDoc(doc) {}

TGramUndo::~TGramUndo() = default;

void TGramUndo::SetUndoKind(char commandCode) {
  switch (commandCode) {
    case 'A': fUndoKind = kGramUndoClearAll; break;
    case 'C': fUndoKind = kGramUndoChange; break;
    case 'D': fUndoKind = kGramUndoDelete; break;
    case 'G': fUndoKind = kGramUndoConnectorDrag; break;
    case 'M': fUndoKind = kGramUndoMove; break;
    case 'R': fUndoKind = kGramUndoInsert; break;
    default: fUndoKind = kGramUndoOther; break;
  }
}

void TGramUndo::SaveState() {
  fSelectionIDs.clear();
  if (!fSnapshot) fSnapshot = std::make_unique<TByteBuffer>();
  fSnapshot->Clear();
  fSavedColumnCount = fDoc->fElements ? fDoc->fElements->fCount : 0;
  int32_t pos = 0;
  WriteGramItemData(fDoc, *fSnapshot, pos, false);
}

void TGramUndo::SetUndoSelection(const std::vector<TGramObject*>& items) {
  fSelectionIDs.clear();
  fSelectionIDs.reserve(items.size());
  for (TGramObject* item : items) {
    if (item != nullptr) fSelectionIDs.push_back(item->fItemID);
  }
}

void TGramUndo::Swap() {
  fDoc->SetActiveText(nullptr);
  auto current = std::make_unique<TByteBuffer>();
  int32_t pos = 0;
  WriteGramItemData(fDoc, *current, pos, false);
  const int16_t currentCount = fDoc->fElements ? fDoc->fElements->fCount : 0;

  if (!fSnapshot) fSnapshot = std::make_unique<TByteBuffer>();
  pos = 0;
  bool error = false;
  // A damaged snapshot leaves what was read; the swap still completes.
  ReadGramItemData(fDoc, fSavedColumnCount, *fSnapshot, pos, error);

  if (!fSelectionIDs.empty()) {
    fDoc->DeselectAll();
    for (int32_t id : fSelectionIDs) {
      TGramObject* item = fDoc->FindItemByID(id);
      if (item != nullptr) item->Select(false);
    }
  }
  fSavedColumnCount = currentCount;
  fSnapshot = std::move(current);
  if (gGramDocHooks.invalidateView != nullptr) gGramDocHooks.invalidateView(fDoc);
  fDoc->ContentChanged();
  fDoc->SetWindowChanged();
}

namespace {

void AddGramUndoStep(TGramDoc* doc, char letter) {
  auto* entry = new TGramUndo(doc, letter);
  doc->AddUndo(entry);
  entry->SetUndoKind(letter);
  entry->SaveState();
}

void SetGramUndoSelection(TGramDoc* doc, const std::vector<TGramObject*>& items) {
  if (doc->fUndoManager == nullptr) return;
  auto* entry = dynamic_cast<TGramUndo*>(doc->fUndoManager->GetCurrent());
  if (entry == nullptr) return;
  entry->SetUndoSelection(items);
  doc->fUndoManager->MergeLast();
}

}  // namespace

void InstallConstructUndo() {
  gGramDocHooks.addUndoStep = &AddGramUndoStep;
  gGramDocHooks.setUndoSelection = &SetGramUndoSelection;
}
