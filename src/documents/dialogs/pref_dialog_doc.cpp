#include "documents/dialogs/pref_dialog_doc.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "controls/quick_entry.h"
#include "documents/dialogs/ditl.h"
#include "platform/data/dialog_items.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "documents/dialogs/dialog_views.h"
#include "framework/application/application.h"
#include "platform/data/list_columns.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "platform/windows/model.h"

int16_t gLastPrefPage = 1;
TPrefDialogDoc* gOpenPrefDialog = nullptr;

bool IsUnsearchableControlCode(int32_t code) { return code == -55 || (code >= -45 && code <= -40) || code == -13; }

int16_t PrefRowDragCursor(const Rect& a, Point p) {
  const bool over = p.h >= a.left && p.h < a.right && p.v >= a.top && p.v < a.bottom;
  return over ? 201 : 134;
}

namespace {

bool IsWordBreak(char16_t c) {
  return c == u' ' || c == u'\t' || (c < 0x80 && std::ispunct(static_cast<unsigned char>(c)) != 0);
}


bool StartsLoose(const std::u16string& name, const std::u16string& search) {
  return name.size() >= search.size() && EqualUStrLoose(name.substr(0, search.size()), search);
}

}  // namespace

// ---- Search index ----

void TPrefNamesList::AddEntry(const std::u16string& text, int16_t page, int16_t item) {
  auto at = std::lower_bound(fNames.begin(), fNames.end(), text, [](const std::u16string& a, const std::u16string& b) {
    return CompareUStrFlags(a, b, 1) < 0;
  });
  if (at != fNames.end() && CompareUStrFlags(*at, text, 1) == 0) return;
  const auto pos = at - fNames.begin();
  fNames.insert(at, text);
  fTargets.insert(fTargets.begin() + pos, {page, item});
}

void TPrefNamesList::GetName(int32_t i, std::u16string& text) const {
  text = i >= 1 && i <= Count() ? fNames[static_cast<size_t>(i - 1)] : std::u16string();
}

int32_t TPrefNamesList::IndexOf(const std::u16string& text) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (CompareUStrFlags(fNames[static_cast<size_t>(i)], text, 1) == 0) return i + 1;
  return 0;
}

bool TPrefNamesList::GetTarget(int32_t i, int16_t& page, int16_t& item) const {
  page = item = 0;
  if (i < 1 || i > Count()) return false;
  page = fTargets[static_cast<size_t>(i - 1)].first;
  item = fTargets[static_cast<size_t>(i - 1)].second;
  return true;
}

bool PrefNameMatches(const std::u16string& name, const std::u16string& search) {
  if (search.empty()) return false;
  std::u16string rest = name;
  while (true) {
    if (StartsLoose(rest, search)) return true;
    const auto cut = std::find_if(rest.begin(), rest.end(), IsWordBreak);
    if (cut == rest.end()) return false;
    rest.erase(rest.begin(), cut + 1);
  }
}

// ---- The frame ----

TPrefDialogDoc::TPrefDialogDoc(TQuorvaModel* owner) : TDialogDoc(owner, 0) {}

TPrefDialogDoc::~TPrefDialogDoc() {
  if (gOpenPrefDialog == this) gOpenPrefDialog = nullptr;
  if (fPageIndex > 0) gLastPrefPage = fPageIndex;
  delete fSearchIndex;
  fSearchIndex = nullptr;
  // Menus that a page greyed or filled follow the saved settings again.
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
}

void TPrefDialogDoc::Open(TPrefDialogDoc* dialog, int16_t titleList, int16_t pageKey, int16_t titleIndex) {
  if (dialog == nullptr) return;
  gOpenPrefDialog = dialog;
  TDialogOpening how;
  how.caption = true;
  how.centre = true;
  how.show = false;
  how.titleList = titleList;
  how.titleIndex = titleIndex;
  OpenDialogDoc(dialog, how);
  SetCursorByID(4);
  dialog->OpenFrame(pageKey);
  dialog->ShowWindow();
  dialog->DoFocusItem(kPrefSearchFieldItem, 1);
}

void TPrefDialogDoc::LayoutWindow() {
  if (GetWindow() != nullptr) GetWindow()->SetSize(780, 592, true, false);
}

TControlItemInfo* TPrefDialogDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kPrefOkItem: {
      auto* b = new TButtonItemInfo(true);
      b->fName = "okBtn";
      b->fDefault = true;
      b->fValue = 3;
      b->fTitleForm = 90;
      b->SetTitleRef(8318, 19);
      return b;
    }
    case kPrefCancelItem: {
      auto* b = new TButtonItemInfo(true);
      b->fName = "cancelBtn";
      b->fValue = 4;
      b->fTitleForm = 90;
      return b;
    }
    case kPrefPageListItem: {
      auto* l = new TListControlItemInfo();
      if (TColumnDefRec* first = l->fColumnDefs->GetColumnDef(1)) first->fColumnType = 6;
      l->fName = "prefList";
      l->fLeft = 20;
      l->fTop = 20;
      l->fWidth = 130;
      l->fHeight = 532;
      return l;
    }
    case kPrefSearchFieldItem: {
      auto* f = new TSearchFieldItemInfo();
      f->fName = "prefSearchField";
      f->fWidth = 160;
      f->fHeight = 27;
      f->fFurtherItem = kPrefSearchClearItem;
      return f;
    }
    case kPrefResultsItem: {
      auto* q = new TQuickEntryInfo();
      q->fName = "prefQuickEntry";
      q->fValue = kPrefResultsScrollItem;
      return q;
    }
    case kPrefResultsScrollItem: return new TScrollControlItemInfo(kPlainScrollBarItemKind);
    default: return TDialogDoc::GetItemInfo(item);
  }
}

void TPrefDialogDoc::LayoutFrame() {
  TQuorvaView* view = GetView();
  Rect b;
  GetModelBounds(this, b);
  for (int16_t item : {kPrefCancelItem, kPrefOkItem, kHelpButtonItem}) {
    if (FindItemControl(view, item) != nullptr) continue;
    TControlItemInfo* info = GetItemInfo(item);
    TControl* control = nullptr;
    CreateControlOfKind(item, Rect{0, 0, 20, 80}, info, control, view);
    delete info;
  }
  Rect cancel;
  GetItemBounds(view, kPrefCancelItem, cancel);
  const int16_t top = static_cast<int16_t>(b.bottom - 35);
  MoveItemTo(view, kPrefCancelItem, Point{top, static_cast<int16_t>(b.right - 15 - (cancel.right - cancel.left))});
  GetItemBounds(view, kPrefCancelItem, cancel);
  Rect ok;
  GetItemBounds(view, kPrefOkItem, ok);
  MoveItemTo(view, kPrefOkItem, Point{top, static_cast<int16_t>(cancel.left - 12 - (ok.right - ok.left))});
  MoveItemTo(view, kHelpButtonItem, Point{top, static_cast<int16_t>(b.left + 15)});
  for (int16_t item : {kPrefCancelItem, kPrefOkItem, kHelpButtonItem}) ShowItem(view, item, true);
}

void TPrefDialogDoc::MakeFrameItem(int16_t item, const Rect& r, bool shown) {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  if (FindItemControl(view, item) == nullptr) {
    TControlItemInfo* info = GetItemInfo(item);
    TControl* control = nullptr;
    CreateControlOfKind(item, r, info, control, view);
    delete info;
  }
  ShowItem(view, item, shown);
}

void TPrefDialogDoc::OpenFrame(int16_t pageKey) {
  if (GetSubModelCount(this) == 0 && fPageWidth == 0) BuildDialog(false);
  CreatePages();
  LayoutFrame();
  fPageIndex = pageKey == 0 ? gLastPrefPage : 0;
  const int16_t wanted = fPageIndex;
  fDitl = nullptr;
  int16_t shown = 0;
  for (int32_t i = 1; i <= PageCount(); ++i) {
    TDitl* page = Page(i);
    if (page == nullptr) continue;
    const bool selected = wanted == i || (pageKey != 0 && page->fDitlId == pageKey);
    if (selected) shown = static_cast<int16_t>(i);
  }
  // The last matching page wins; every other page is hidden.
  for (int32_t i = 1; i <= PageCount(); ++i) {
    TDitl* page = Page(i);
    if (page == nullptr) continue;
    if (i == shown) {
      fDitl = page;
      page->EnsureInitialized();
    }
    if (page->GetView() != nullptr) page->GetView()->Show(i == shown);
  }
  fPageIndex = shown;
  // The page list, filled from the pages, and the search items.
  MakeFrameItem(kPrefPageListItem, Rect{20, 20, 552, 150}, true);
  if (shown > 0) SelectItemRow(GetView(), kPrefPageListItem, shown);
  Rect bounds;
  GetModelBounds(this, bounds);
  Rect field;
  Rect results;
  PlacePrefSearchItems(Rect{0, 0, static_cast<int16_t>(bounds.bottom - bounds.top),
                            static_cast<int16_t>(bounds.right - bounds.left)},
                       0, 0, field, results);
  MakeFrameItem(kPrefSearchFieldItem, field, true);
  MakeFrameItem(kPrefResultsScrollItem, Rect{results.top, static_cast<int16_t>(results.right - 16), results.bottom,
                                             results.right},
                false);
  MakeFrameItem(kPrefResultsItem, results, false);
  fResultsShown = false;
  fSearchHitItem = 0;
  fDragRow = fDropMarkRow = fLastDragRow = 0;
  delete fSearchIndex;
  fSearchIndex = nullptr;
}

int32_t TPrefDialogDoc::PageCount() const { return GetSubModelCount(this); }

TDitl* TPrefDialogDoc::Page(int32_t n) const { return dynamic_cast<TDitl*>(GetSubModel(this, n)); }

bool TPrefDialogDoc::AllowListSelectionChange(int16_t) { return fDitl != nullptr && fDitl->ValidateItems(); }

bool TPrefDialogDoc::AcceptDialog() {
  // Every page is checked before any page stores anything: a page saved
  // before another refused would leave half the settings applied.
  for (int32_t i = 1; i <= PageCount(); ++i) {
    TDitl* page = Page(i);
    if (page == nullptr || (!page->fChanged && page != fDitl)) continue;
    if (!page->ValidateItems()) {
      if (page != fDitl) ShowPage(static_cast<int16_t>(i));
      return false;
    }
  }
  for (int32_t i = 1; i <= PageCount(); ++i) {
    TDitl* page = Page(i);
    if (page != nullptr && page->fChanged && !page->SaveItems()) return false;
  }
  return true;
}

void TPrefDialogDoc::ContentChanged() {
  TDialogDoc::ContentChanged();
  if (fDitl != nullptr) fDitl->fChanged = true;
}

void TPrefDialogDoc::AddControlText(TControl* control, int16_t page, int16_t item) {
  std::u16string text;
  control->GetTextW(text);
  TrimSpacesU(text);
  if (!text.empty()) fSearchIndex->AddEntry(text, page, item);
}

TPrefNamesList* TPrefDialogDoc::SearchIndex() {
  if (fSearchIndex != nullptr) return fSearchIndex;
  fSearchIndex = new TPrefNamesList();
  for (int32_t i = 1; i <= PageCount(); ++i) {
    TDitl* page = Page(i);
    if (page == nullptr || page->GetView() == nullptr || page->GetView()->GetChildren() == nullptr) continue;
    TQuorvaViewList* children = page->GetView()->GetChildren();
    for (int32_t j = 1; j <= children->Count(); ++j) {
      auto* control = dynamic_cast<TControl*>(children->GetView(j));
      if (control == nullptr) continue;
      const int16_t item = control->GetItemNumber();
      if (!IsUnsearchableControlCode(control->fControlID) && page->IsItemSearchable(item)) {
        AddControlText(control, static_cast<int16_t>(i), item);
        // A group box's own controls are found under the group's item.
        if (control->fControlID == -71 && control->GetChildren() != nullptr) {
          TQuorvaViewList* inner = control->GetChildren();
          for (int32_t k = 1; k <= inner->Count(); ++k) {
            if (auto* child = dynamic_cast<TControl*>(inner->GetView(k)))
              AddControlText(child, static_cast<int16_t>(i), item);
          }
        }
      }
      page->AddSearchEntries(static_cast<int16_t>(i), static_cast<int16_t>(j), fSearchIndex);
    }
  }
  return fSearchIndex;
}

std::vector<std::u16string> TPrefDialogDoc::FindResults(const std::u16string& search) {
  std::vector<std::u16string> found;
  TPrefNamesList* index = SearchIndex();
  for (int32_t i = 1; i <= index->Count(); ++i) {
    std::u16string name;
    index->GetName(i, name);
    if (PrefNameMatches(name, search)) found.push_back(name);
  }
  return found;
}

std::u16string TPrefDialogDoc::ChosenResult() {
  auto* entry = dynamic_cast<TQuickEntryControl*>(FindItemControl(GetView(), kPrefResultsItem));
  const int32_t row = entry != nullptr ? entry->SelectedRow() : 0;
  if (row >= 1 && row <= static_cast<int32_t>(fResults.size())) return fResults[static_cast<size_t>(row - 1)];
  return fResults.empty() ? std::u16string() : fResults.front();
}

bool TPrefDialogDoc::ChooseResult(const std::u16string& name) {
  TPrefNamesList* index = SearchIndex();
  int16_t page = 0;
  int16_t item = 0;
  if (!index->GetTarget(index->IndexOf(name), page, item)) return false;
  fSearchHitItem = item;
  if (page < 1 || page > PageCount()) return false;
  SelectItemRow(GetView(), kPrefPageListItem, page);
  ShowPage(page);
  if (fDitl != nullptr) fDitl->ShowSearchHit(item, name);
  fResults.clear();
  fResultsShown = false;
  return true;
}

void TPrefDialogDoc::UpdateSearchResults() {
  std::u16string text;
  GetItemTextW(GetView(), kPrefSearchFieldItem, text);
  UpdateSearchResultsFor(text, fFocusItem == kPrefSearchFieldItem);
}

void TPrefDialogDoc::UpdateSearchResultsFor(const std::u16string& text, bool fieldFocused) {
  fResults.clear();
  if (!text.empty() && fieldFocused) fResults = FindResults(text);
  fResultsShown = !fResults.empty();
  ShowItem(GetView(), kPrefResultsItem, fResultsShown);
  ShowItem(GetView(), kPrefResultsScrollItem, fResultsShown);
}

void TPrefDialogDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPrefPageListItem: {
      int32_t row = 0;
      int32_t rows = 0;
      if (fDitl != nullptr && GetNextSelectedItemRow(GetView(), kPrefPageListItem, row, rows) && row > 0) {
        ShowPage(static_cast<int16_t>(row));
        fSearchHitItem = 0;
        UpdateSearchResults();
      }
      break;
    }
    case kPrefSearchFieldItem: UpdateSearchResults(); break;
    case kPrefSearchClearItem:
      SetItemTextW(GetView(), kPrefSearchFieldItem, std::u16string());
      TextChanged(false);
      break;
    case kPrefOkItem: CloseDialog(false); break;
    case kPrefCancelItem: CloseDialog(true); break;
    case kPrefResultsItem:
      if (!fResults.empty()) ChooseResult(ChosenResult());
      break;
    // A page's own items 1 and 2 are no OK and Cancel.
    default:
      if (item == kHelpButtonItem) TDialogDoc::DoItemHit(item, event);
      break;
  }
}

void TPrefDialogDoc::DoDefaultButton() {
  if (fResultsShown && !fResults.empty()) {
    ChooseResult(ChosenResult());
    return;
  }
  if (fDitl != nullptr) ClickItem(GetView(), kPrefOkItem);
  CloseDialog(false);
}

void TPrefDialogDoc::DoCancel(bool& handled) {
  handled = true;
  if (fResultsShown) {
    fResults.clear();
    fResultsShown = false;
    SetItemTextW(GetView(), kPrefSearchFieldItem, std::u16string());
    return;
  }
  if (fDitl != nullptr) ClickItem(GetView(), kPrefCancelItem);
  CloseDialog(true);
}

void TPrefDialogDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  if (fFocusItem != kPrefSearchFieldItem || key < 28 || key > 31) {
    TDialogDoc::DoCursorKey(key, shift, option);
    return;
  }
  const bool sideways = key == 28 || key == 29;
  if (sideways || fResultsShown) {
    TControl* c = FindItemControl(GetView(), sideways ? kPrefSearchFieldItem : kPrefResultsItem);
    if (c != nullptr) c->DoKeyDown(key, shift ? 1 : 0, option);
    return;
  }
  AllowListSelectionChange(kPrefPageListItem);
}

bool TPrefDialogDoc::UsesModule(TObj* module, bool flag) {
  if (HoldsModule(module, 0)) return true;
  return TDialogDoc::UsesModule(module, flag);
}

bool TPrefDialogDoc::HoldsModule(TObj* module, int32_t number) {
  if (module != nullptr && (module == fHeldModule1 || module == fHeldModule2)) return true;
  return number != 0 && number == fHeldModuleNumber;
}

void TPrefDialogDoc::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kPrefPageListItem) {
    TDialogDoc::FillListItem(item, cells);
    return;
  }
  if (cells == nullptr) return;
  cells->ClearRows();
  for (int32_t i = 1; i <= PageCount(); ++i) {
    std::u16string title;
    if (TDitl* page = Page(i)) GetDitlTitle(page->fTitleList, page->fTitleIndex, title);
    cells->AddUStr(1, title);
  }
}

void TPrefDialogDoc::DragAdjustCursor(Point p) {
  if (gCurrentDragKind != kPrefRowDragKind) {
    TDialogDoc::DragAdjustCursor(p);
    return;
  }
  SetCursorByID(PrefRowDragCursor(fDragArea, p));
}

bool TPrefDialogDoc::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != kPrefRowDragKind) return TDialogDoc::MakeDragImage(drag, kind, p);
  TRender* source = GetWindow() != nullptr ? GetWindow()->GetRender() : nullptr;
  if (source == nullptr) return false;
  Rect r = fDragRowRect;
  r.bottom = static_cast<int16_t>(r.bottom + 1);
  TBitMapRender picture;
  bool failed = false;
  picture.Setup(source, r, failed);
  const BWRect area{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                    static_cast<float>(r.bottom)};
  return picture.BuildDragCursors(source, p, area, true);
}

void TPrefDialogDoc::DragOver(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kPrefRowDragKind) {
    TDialogDoc::DragOver(drag, item, p);
    return;
  }
  TDragFeedback* feedback = CurrentDragFeedback();
  Rect erase;
  Rect draw;
  DragRowOver(p, feedback != nullptr && feedback->ending, erase, draw);
  if (feedback == nullptr) return;
  if (erase.bottom > erase.top) {
    feedback->hiliteRect = erase;
    feedback->hide = true;
  }
  if (draw.bottom > draw.top) {
    feedback->hiliteRect = draw;
    feedback->show = true;
  }
}

void TPrefDialogDoc::Drop(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kPrefRowDragKind) {
    TDialogDoc::Drop(drag, item, p);
    return;
  }
  if (fDitl != nullptr) fDitl->TrackDrag(p);
}

Rect TPrefDialogDoc::RowBand(int16_t row) const {
  const int16_t height = static_cast<int16_t>(fDragRowRect.bottom - fDragRowRect.top);
  const int16_t top = static_cast<int16_t>(fDragArea.top + height / 2 + (row - 1) * height - 2);
  return Rect{top, fDragArea.left, static_cast<int16_t>(top + 4), fDragArea.right};
}

void TPrefDialogDoc::DragRowOver(Point p, bool leaving, Rect& erase, Rect& draw) {
  erase = draw = Rect{};
  const int16_t height = static_cast<int16_t>(fDragRowRect.bottom - fDragRowRect.top);
  int16_t row = 0;
  if (height > 0 && p.v >= fDragArea.top && p.v < fDragArea.bottom && p.h >= fDragArea.left &&
      p.h < fDragArea.right)
    row = static_cast<int16_t>((p.v - fDragArea.top) / height + 1);
  if (!leaving && row == fLastDragRow) return;
  if (fDropMarkRow > 0) {
    erase = RowBand(fDropMarkRow);
    fDropMarkRow = 0;
  }
  if (leaving) return;
  if (row != 0 && row != fLastDragRow && row != fDragRow && row != fDragRow + 1) {
    draw = RowBand(row);
    fDropMarkRow = row;
  }
  fLastDragRow = row;
}
