#pragma once
// The two document classes on the desktop layer: TTextDoc, the base of every
// document that shows module or user text (copies of its text, its recycle
// mode, its module as a library drag item), and TProtoGraphDoc, the base of
// palettes, popovers and graph windows that have no user text of their own.
// Also the word-group records of the search statistics.

#include <cstdint>
#include <string>

#include "documents/core/target_document.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TSingleVerse;
class TUserTextGrp;

// Keys of a document's library drag item.
inline constexpr const char* kDragNameKey = "com.brackwyn.drag.name";
inline constexpr const char* kDragTypeKey = "com.brackwyn.drag.type";
inline constexpr const char* kDragIsFolderKey = "com.brackwyn.drag.isfolder";

class TTextDoc : public TTargetDocument {
 public:
  explicit TTextDoc(TQuorvaModel* owner, int16_t kind = 0);
  std::string ClassName() const override { return "TTextDoc"; }

  virtual bool IsLeftToRight(bool flag) { return true; }
  virtual bool AcceptsLanguage(int16_t language) { return false; }
  virtual void GetModuleName(std::string& name) { name.clear(); }
  // The selection of a group of texts as a new verse (nil on error).
  virtual void CopySelectionToVerse(TUserTextGrp* group, bool& error, bool flag,
                                    TSingleVerse*& verse);
  virtual void AdjustCopiedVerse(TSingleVerse& verse) {}

  bool IsRecycling() override { return fRecycling; }
  TObjectArray* CreateDragItems() override;
  void CopyTextSelection(TText* text, int32_t format) override;
  void CopyGroupSelection(TUserTextGrp* group, int32_t format) override;

  bool fRecycling = false;
};

// The module type of a library drag item for a document kind; 0 for none.
int32_t DragModuleTypeForKind(int16_t kind);
// Hidden text (runs of size 1) taken out of a copied verse.
void RemoveHiddenRuns(TSingleVerse& verse);

class TProtoGraphDoc : public TTargetDocument {
 public:
  explicit TProtoGraphDoc(TQuorvaModel* owner, int16_t kind = 0);
  std::string ClassName() const override { return "TProtoGraphDoc"; }

  bool IsDocumentWindow() override { return false; }
  virtual bool AllowsMenuCommand(int16_t menu, int16_t item) { return true; }
  virtual bool AllowsTextClick() { return true; }

  int16_t fGraphState = 0;
  float fOpacity = 1.0f;
  bool fStateFlag1 = false;
  bool fStateFlag2 = false;
};

// Counts of one word group in the search statistics.
class TWordGroupRec : public TRecord {
 public:
  std::string ClassName() const override { return "TWordGroupRec"; }
  TRecord* Clone() const override;

  int32_t fValues[3] = {0, 0, 0};
  int16_t fShorts[2] = {0, 0};
};

class TWdGroupArray : public TObjectArray {
 public:
  TWordGroupRec* GetGroupRec(int32_t n) const { return dynamic_cast<TWordGroupRec*>(Get(n)); }
};
