#pragma once
// TTextUndo: the undo entry of an edit in a user text or text control. It
// keeps the text's whole state (characters, style runs, paragraph tables,
// pictures, link resources, selection) from before the change and, once
// undone, the state to go back to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/documents/undo.h"

class TDictionary;
class THyperPictArray;
class THyperResourceArray;
class TStyleInfoRec;
class TText;

// One saved state of a text.
struct TSavedTextBlock {
  TSavedTextBlock();
  ~TSavedTextBlock();
  TSavedTextBlock(TSavedTextBlock&&) noexcept;
  TSavedTextBlock& operator=(TSavedTextBlock&&) noexcept;

  std::string chars;
  std::vector<std::unique_ptr<TStyleInfoRec>> styleRecords;
  int32_t selStart = 0;
  int32_t selEnd = 0;
  int32_t length = 0;
  int32_t runCount = 0;
  int32_t tableCount = 0;
  int32_t thirdCount = 0;
  std::vector<int32_t> firstTable;   // paragraph formats
  std::vector<int32_t> secondTable;  // paragraph starts
  std::vector<int32_t> thirdTable;   // record starts
  std::unique_ptr<THyperPictArray> pictures;
  std::unique_ptr<THyperResourceArray> resources;
  int32_t flags = 0;  // low byte: the text reads right to left
};

// Saves the state of a laid-out text; restores it into the same text.
void SaveTextState(const TText& text, TSavedTextBlock& block);
void RestoreTextState(TText& text, const TSavedTextBlock& block);

// Undo-parameter keys.
inline constexpr const char16_t* kUndoTextKey = u"undo.text Str";
inline constexpr const char16_t* kUndoUnicodeKey = u"undo.unicode UStr";
inline constexpr const char16_t* kUndoObjectIDKey = u"undo.objectID LONGINT";

class TTextViewController;

class TTextUndo : public TUndo {
 public:
  TTextUndo(TDocument* ownerDoc, char commandCode);
  std::string ClassName() const override { return "TTextUndo"; }

  void SetUndoKind(char commandCode) override;
  void SaveState() override;
  void Undo() override { UndoRedoStep(false); }
  void Redo() override { UndoRedoStep(true); }
  void StopMerging() override { fOpen = false; }
  bool CanMerge() override { return fCommandCode == 'T' && fOpen; }
  bool CanMergeWith(TUndo* prior) override;
  // A TDictionary with the undo-parameter keys.
  void SetUndoInfo(TObj* data) override;

  void ResetAfterState() { fAfter = TSavedTextBlock(); }
  void SwapStates() { fBefore = std::move(fAfter); }
  // Backspace 2, delete 3, return 4, anything else 1.
  int32_t KeystrokeClass() const;

  int32_t fObjectID = 0;
  TSavedTextBlock fBefore;
  TSavedTextBlock fAfter;
  std::string fTypedText;
  bool fOpen = true;

 private:
  void UndoRedoStep(bool redo);
  TTextViewController* Controller() const;
};
