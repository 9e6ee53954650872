#include "documents/dialogs/dialog_views.h"

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/ditl.h"
#include "platform/text/string_lists.h"

TDialogDocView::TDialogDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds), fDialog(dynamic_cast<TDialogDoc*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(parent, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(window, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

void TStandardDITLView::GetViewTitle(std::u16string& text) {
  text.clear();
  if (fDitl != nullptr) GetDitlTitle(fDitl->fTitleList, fDitl->fTitleIndex, text);
}

void GetDitlTitle(int16_t list, int16_t index, std::u16string& text) {
  text.clear();
  if (index <= 0) return;
  std::u16string entry;
  GetListString(list, index, entry);
  LocalizeString(entry, 1, text);
}
