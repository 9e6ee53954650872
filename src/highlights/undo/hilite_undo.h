#pragma once
// Undo entries for highlight changes of a pane: styles applied or dragged on,
// the highlights of a selection removed, the eraser, pen strokes. They keep
// copies of the records of every unit a change touched and put those back;
// they never run the user's action again.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/documents/undo.h"
#include "highlights/undo/hilite_unit_store.h"

class TColorHilite;
class TDocument;
class TDocumentList;
class TProtoModule;
class TProtoRefList;

// Undo kinds of highlight changes (words of string list 9050).
constexpr int16_t kUndoHiliteApply = 22;
constexpr int16_t kUndoHiliteRemove = 23;
constexpr int16_t kUndoHiliteDrag = 24;
constexpr int16_t kUndoHiliteErase = 25;
constexpr int16_t kUndoHilitePen = 26;

// What an entry needs of the pane text whose selection it covers. The pane
// layer comes later and hands in an adapter.
class THiliteUndoPane {
 public:
  virtual ~THiliteUndoPane() = default;
  // First and last unit of the selection, 1-based in the pane's reference list.
  virtual void GetSelectedUnits(int32_t& first, int32_t& last) const = 0;
  // Tells the pane's document (when it has one) that the selection changed.
  virtual void TextSelectionChanged() {}
};

class TProtoHiliteUndo : public TUndo {
 public:
  using TUndo::TUndo;
  virtual void CaptureState(bool after) {}
  virtual void SetCurrentUnit(int32_t unit) {}
  // The last write of the highlight file by this entry failed (and was reported).
  virtual bool WriteFailed() const { return false; }
  std::string ClassName() const override { return "TProtoHiliteUndo"; }
};

class THiliteUndo : public TProtoHiliteUndo {
 public:
  using TRecords = std::optional<std::vector<THiliteValues>>;

  THiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList,
              std::unique_ptr<THiliteUnitStore> store, char commandCode, int32_t unit);

  void SetUndoKind(char commandCode) override;
  void SaveState() override;
  void CaptureState(bool after) override;
  void SetCurrentUnit(int32_t unit) override;
  // Text and tool entries; pen entries have their own.
  void Undo() override;
  void Redo() override;
  virtual void CaptureBefore();
  virtual void SaveUnit(int32_t unit, bool after);
  bool WriteFailed() const override { return fWriteFailed; }
  std::string ClassName() const override { return "THiliteUndo"; }

  int32_t fSavedUnit = 0;
  int32_t fCurrentUnit = 0;
  std::vector<int32_t> fUnits;
  std::vector<int32_t> fPositions;
  std::vector<THiliteValues> fRecords;
  std::vector<TRecords> fBeforeRecords;
  std::vector<TRecords> fAfterRecords;
  THiliteUndoPane* fPaneText = nullptr;
  const TProtoRefList* fRefList = nullptr;
  bool fUndone = false;

 protected:
  TRecords SaveEntry(int32_t unit);
  void SaveAllAfter();
  void Restore(const std::vector<TRecords>& states);
  void RemoveAdded();
  void PutAddedBack();
  // Redraws and writes the file; a failed write is reported, never ignored.
  void StoreChange();

  std::unique_ptr<THiliteUnitStore> fStore;
  bool fWriteFailed = false;
};

// Verse highlights of a Bible text.
class THiliteTextUndo : public THiliteUndo {
 public:
  THiliteTextUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList, const TProtoModule* module,
                  char commandCode, int32_t unit);
  std::string ClassName() const override { return "THiliteTextUndo"; }
  const TProtoModule* fModule;
};

// Paragraph highlights of a tool.
class THiliteToolUndo : public THiliteUndo {
 public:
  THiliteToolUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList, const TProtoModule* module,
                  char commandCode, int32_t unit);
  std::string ClassName() const override { return "THiliteToolUndo"; }
  const TProtoModule* fModule;
};

// Pen highlight records of a module.
class TPenHiliteUndo : public THiliteUndo {
 public:
  TPenHiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList, const TProtoModule* module,
                 bool offsetFlag, char commandCode, int32_t unit);
  void CaptureState(bool after) override;
  void CaptureBefore() override;
  void SaveUnit(int32_t unit, bool after) override;
  void Undo() override;
  void Redo() override;
  std::string ClassName() const override { return "TPenHiliteUndo"; }
  const TProtoModule* fModule;
  bool fOffsetFlag;
};

// The eraser and the removal of a selection's highlights: the pen records
// and the text or tool records of the units, as one entry.
class TEraseHiliteUndo : public TProtoHiliteUndo {
 public:
  TEraseHiliteUndo(TDocument* owner, THiliteUndoPane* pane, const TProtoRefList* refList, const TProtoModule* module,
                   bool offsetFlag, char commandCode, int32_t unit);
  void SetUndoKind(char commandCode) override;
  void SaveState() override;
  void CaptureState(bool after) override;
  void SetCurrentUnit(int32_t unit) override;
  void Undo() override;
  void Redo() override;
  bool WriteFailed() const override;
  std::string ClassName() const override { return "TEraseHiliteUndo"; }

  std::unique_ptr<TPenHiliteUndo> fPenPart;
  std::unique_ptr<THiliteUndo> fTextPart;  // a tool entry for tool modules
  THiliteUndoPane* fPaneText;
};

// Highlight entries of one document are wrong once another document changed
// the same records: drops them from every document but the owner.
void PurgeOtherHiliteUndos(TDocument* owner, const TDocumentList& documents);

// Writes the open highlight file; a failed write is shown to the user.
// Answers false on failure (memory keeps the change).
bool WriteHiliteFileReported();

// The open highlight file the entries work on; the program's by default.
void SetHiliteUndoFile(TColorHilite* const* file);
