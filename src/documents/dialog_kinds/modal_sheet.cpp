#include "documents/dialog_kinds/modal_sheet.h"

#include "documents/dialogs/ditl.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/target/control_texts.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"

TSaveDocumentAsHook gSaveDocumentAsHook = nullptr;

namespace {
constexpr int16_t kControlTextTable = 1;
}  // namespace

void SetSheetItemMessage(TDialogDoc* dialog, int16_t item, int16_t list, int16_t index,
                         const std::u16string& insert1, const std::u16string& insert2, int16_t listTable) {
  if (dialog == nullptr || dialog->fDitl == nullptr) return;
  TQuorvaView* view = dialog->fDitl->GetView();
  if (FindItemControl(view, item) == nullptr) return;
  std::u16string text;
  if (list > 0 && index > 0) {
    GetLocalizedListString(listTable, list, index, text);
  } else {
    std::u16string own;
    GetItemTextW(view, item, own);
    LocalizeString(own, kControlTextTable, text);
  }
  SetItemTextW(view, item, MergeTemplateText(text, insert1, insert2));
  InvalidateItem(view, item);
}

// ---- TModalSheetDialog -------------------------------------------------------

TModalSheetDialog::TModalSheetDialog(TDocument* owner, int16_t ditlId, int16_t messageIndex)
    : TDialogDoc(nullptr, ditlId), fMessageIndex(messageIndex), fSheetOwner(owner) {}

void TModalSheetDialog::Build(int16_t stringList, int16_t messageItem, const std::u16string& insert1,
                              const std::u16string& insert2) {
  // A sheet on the owner's window (a window of its own without an owner),
  // centred, without a caption; shown by the caller.
  TDialogOpening how;
  how.owner = fSheetOwner;
  how.show = false;
  OpenDialogDoc(this, how);
  SetSheetItemMessage(this, messageItem, stringList, fMessageIndex, insert1, insert2);
}

TModalSheetDialog::~TModalSheetDialog() {
  // The owner hears the answer before the dialog's items go (0 when the
  // sheet went without one).
  if (fSheetOwner != nullptr) fSheetOwner->AlertResult(fDitlId, fMessageIndex, 0, fSheetOwner, fAnswer);
}

bool TModalSheetDialog::IsMessageItem(int16_t ditlId, int16_t item) {
  switch (ditlId) {
    case kPrintSaveSheetDitl: return item == 3;
    case 1000:
    case 1001: return item == 1;
    case 1002: return item == 1 || item == 4;
    default: return false;
  }
}

void TModalSheetDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  // Sheets keep their layout as drawn: no standard names or placement.
  if (!IsMessageItem(fDitlId, item)) return;
  if (auto* text = dynamic_cast<TStaticTextItemInfo*>(info)) text->fFlag1 = true;
}

int16_t TModalSheetDialog::AnswerForKey(uint8_t character) {
  switch (character) {
    case 3:
    case 13:
    case 'Y':
    case 'y': return 1;
    case 27:
    case '.': return 2;
    case 'D':
    case 'd':
    case 'N':
    case 'n': return 3;
    default: return 0;
  }
}

void TModalSheetDialog::PressItem(int16_t item) {
  if (fDitl != nullptr) ClickItem(ItemView(), item);
  DoItemHit(item, QuorvaEvent{});
}

void TModalSheetDialog::DoKeyDown(const QuorvaEvent& event) {
  if (const int16_t answer = AnswerForKey(event.character)) PressItem(answer);
}

void TModalSheetDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item < 1 || item > 3) return;
  fAnswer = item;
  if (item == 1) fAccepted = true;
  Close();
}

// ---- TPrintSaveSheetDialog ---------------------------------------------------

TPrintSaveSheetDialog::TPrintSaveSheetDialog(TDocument* owner, int16_t messageIndex, int32_t verseCount,
                                             bool forPrinting, bool selectionOnly, bool secondFormat)
    : TModalSheetDialog(owner, kPrintSaveSheetDitl, messageIndex),
      fVerseCount(verseCount),
      fForPrinting(forPrinting),
      fSelectionOnly(selectionOnly),
      fSecondFormat(secondFormat) {}

TPrintSaveSheetDialog* TPrintSaveSheetDialog::Create(TDocument* owner, int16_t messageIndex,
                                                     const std::string& insert, int32_t verseCount,
                                                     bool forPrinting, bool selectionOnly, bool secondFormat) {
  auto* sheet = new TPrintSaveSheetDialog(owner, messageIndex, verseCount, forPrinting, selectionOnly, secondFormat);
  sheet->Build(kPrintSaveSheetDitl, 3, MacRomanToUStr(insert), std::u16string());
  sheet->ShowWindow();
  return sheet;
}

TPrintSaveSheetDialog::~TPrintSaveSheetDialog() {
  // The base destructor has not run yet, so the owner would hear the answer
  // after the output started; tell it first and keep the base from telling
  // it again.
  TDocument* owner = fSheetOwner;
  if (owner != nullptr) owner->AlertResult(fDitlId, fMessageIndex, 0, owner, fAnswer);
  fSheetOwner = nullptr;
  if (!fAccepted || owner == nullptr) return;
  if (fForPrinting)
    owner->DoPrinting(fSelectionOnly, fVerseCount);
  else if (gSaveDocumentAsHook != nullptr)
    gSaveDocumentAsHook(owner, fSecondFormat ? 2 : 1, false, fVerseCount, true);
}
