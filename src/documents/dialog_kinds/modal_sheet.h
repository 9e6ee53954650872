#pragma once
// Sheets: small dialogs on a document's window that ask one question about
// the document and hand the answer (the item that ended them) to it when
// they go. The print/save sheet confirms a long output and then runs it.

#include <cstdint>
#include <string>

#include "documents/dialogs/dialog_doc.h"

class TDocument;

// Item lists of sheets.
inline constexpr int16_t kPrintSaveSheetDitl = 151;

// Entry (list, index) as the item's template, or with list <= 0 the item's
// own text; "^0"/"%@" take the inserts.
void SetSheetItemMessage(TDialogDoc* dialog, int16_t item, int16_t list, int16_t index,
                         const std::u16string& insert1, const std::u16string& insert2,
                         int16_t listTable = 2);

class TModalSheetDialog : public TDialogDoc {
 public:
  // The document only; Build makes the items and fills the message.
  TModalSheetDialog(TDocument* owner, int16_t ditlId, int16_t messageIndex);
  ~TModalSheetDialog() override;
  void Build(int16_t stringList, int16_t messageItem, const std::u16string& insert1, const std::u16string& insert2);

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoKeyDown(const QuorvaEvent& event) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TModalSheetDialog"; }

  // Whether the item shows a message (read-only, several lines).
  static bool IsMessageItem(int16_t ditlId, int16_t item);
  // The answer a typed character gives: 1, 2, 3 or 0 for none.
  static int16_t AnswerForKey(uint8_t character);

  int16_t fAnswer = 0;
  int16_t fMessageIndex = 0;
  TDocument* fSheetOwner = nullptr;
  bool fAccepted = false;

 protected:
  // Shows the button pressed (when the items exist), then the hit.
  void PressItem(int16_t item);
};

class TPrintSaveSheetDialog : public TModalSheetDialog {
 public:
  TPrintSaveSheetDialog(TDocument* owner, int16_t messageIndex, int32_t verseCount, bool forPrinting,
                        bool selectionOnly, bool secondFormat);
  ~TPrintSaveSheetDialog() override;
  // Builds and shows the sheet.
  static TPrintSaveSheetDialog* Create(TDocument* owner, int16_t messageIndex, const std::string& insert,
                                       int32_t verseCount, bool forPrinting, bool selectionOnly, bool secondFormat);
  std::string ClassName() const override { return "TPrintSaveSheetDialog"; }

  int32_t fVerseCount = 0;
  bool fForPrinting = false;
  bool fSelectionOnly = false;
  bool fSecondFormat = false;
};

// Saving a document's text in format 1 or 2 after a confirmed sheet; set by
// the layer that saves text documents. Nil: the confirmed save does nothing.
using TSaveDocumentAsHook = void (*)(TDocument* owner, int16_t format, bool copy, int32_t verseCount,
                                     bool warnLargeOutput);
extern TSaveDocumentAsHook gSaveDocumentAsHook;
