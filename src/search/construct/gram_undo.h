#pragma once
// TGramUndo: one undoable change of a construct window's items. It keeps the
// whole construct as item data and swaps it with the window's on undo and on
// redo, so that redo is the same swap again.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/documents/undo.h"

class TByteBuffer;
class TGramDoc;
class TGramObject;

// The undo kinds (entries of the undo texts) of the construct's changes.
enum : int16_t {
  kGramUndoMove = 9,
  kGramUndoDelete = 10,
  kGramUndoConnectorDrag = 11,
  kGramUndoInsert = 13,
  kGramUndoClearAll = 15,
  kGramUndoChange = 16,
  kGramUndoOther = 7,
};

class TGramUndo : public TUndo {
 public:
  TGramUndo(TGramDoc* doc, char commandCode);
  ~TGramUndo() override;
  std::string ClassName() const override { return "TGramUndo"; }

  void SetUndoKind(char commandCode) override;
  void SaveState() override;
  void Undo() override { Swap(); }
  void Redo() override { Swap(); }
  // The items to select after the swap, in order.
  void SetUndoSelection(const std::vector<TGramObject*>& items);

  TGramDoc* fDoc = nullptr;
  int16_t fSavedColumnCount = 0;
  std::unique_ptr<TByteBuffer> fSnapshot;
  std::vector<int32_t> fSelectionIDs;

 private:
  void Swap();
};

// The window's columns (each with its item count), then its connector row,
// appended to the buffer at pos in item-data form.
void WriteGramItemData(TGramDoc* doc, TByteBuffer& buffer, int32_t& pos, bool swap);
// Frees every item and connector of the window, then reads columnCount
// columns and, without an error, the connector row from the buffer at pos.
void ReadGramItemData(TGramDoc* doc, int16_t columnCount, TByteBuffer& buffer, int32_t& pos, bool& error);

// The window's undo steps: AddUndoStep records a TGramUndo and
// SetUndoSelection hands it the changed items. Installed once.
void InstallConstructUndo();
