#pragma once
// The undo history of a document: entries oldest first and a current index
// between what can be undone (1..current) and what can be redone (after it).
// The base entry restores nothing; the document layers derive their own.

#include <cstdint>

#include "foundation/typed_arrays.h"

class TDocument;
class TUndoManager;

class TUndo : public TObj {
 public:
  TUndo(TDocument* ownerDoc, char commandCode);

  // Words the Undo and Redo items: an index into string list 9050 (0 none).
  virtual void SetUndoKind(char commandCode);
  virtual void SaveState() {}
  virtual void Undo() {}
  virtual void Redo() {}
  // Closes the entry: later changes are no longer merged into it.
  virtual void StopMerging() {}
  // This entry may be merged into the one before it.
  virtual bool CanMerge() { return false; }
  // This entry and the prior one are one change, so this one can go.
  virtual bool CanMergeWith(TUndo* prior) { return false; }
  virtual void GetSavedText(int32_t& a, int32_t& b, int32_t& c, int32_t& d, int32_t& e, int32_t& f,
                            bool& flag);
  virtual void GetSavedLines(int32_t& a, int32_t& b, int32_t& c, int32_t& d, int32_t& e, int32_t& f);
  // Extra data about the change; the caller keeps the object.
  virtual void SetUndoInfo(TObj* data) {}
  virtual void SaveText(intptr_t a, intptr_t b, bool after, intptr_t d, intptr_t e, intptr_t f) {}
  virtual void SaveStyleRuns(intptr_t a, intptr_t b, bool after, intptr_t d) {}
  virtual void SaveLines(intptr_t a, intptr_t b, bool after, intptr_t d, intptr_t e, intptr_t f,
                         intptr_t g) {}
  virtual void MakeStyleRuns(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {}

  std::string ClassName() const override { return "TUndo"; }

  TDocument* fOwnerDoc = nullptr;
  TUndoManager* fHistory = nullptr;
  int16_t fUndoKind = 0;
  char fCommandCode = 0;
};

// Owns its entries: they are freed when a new entry discards the redo branch,
// when merged away and by Clear. The destructor frees only the storage, so the
// owner clears the history first.
class TUndoManager : public TObjectArray {
 public:
  TUndoManager() : TObjectArray(8) {}

  TUndo* GetEntry(int32_t index) const { return static_cast<TUndo*>(Get(index)); }
  // The entry Undo reverts next; nil when there is none.
  TUndo* GetCurrent() const;
  // The entry Redo puts back next; nil when there is none.
  TUndo* GetNext() const;
  // Discards the redo branch, appends the entry and makes it current.
  void Add(TUndo* entry);
  void Undo();
  void Redo();
  void StopMerging();
  // Folds the newest entry into the one before it when both agree.
  void MergeLast();
  // Frees the newest entry when it is the current one: a change taken back
  // before it was finished leaves no step behind.
  void DiscardNewest(TUndo* entry);
  void Clear();

  std::string ClassName() const override { return "TUndoManager"; }

  int32_t fCurrentIndex = 0;
};

// The Undo (redo false) or Redo item text for an entry: entry 1 or 2 of list
// 9050 with the entry's kind word as insert (a blank when the word is
// missing). Answers false, leaving text alone, for a nil entry or kind 0.
bool GetUndoItemText(const TUndo* entry, bool redo, std::u16string& text);
