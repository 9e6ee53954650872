#include "documents/entry/entry_view.h"
#include "platform/windows/view_model_cast.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_menus.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/render.h"
#include "platform/files/file_types.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

Rect QuickEntryFrame(const Rect& field, bool rightToLeft) {
  Rect r;
  r.left = static_cast<int16_t>(field.left - 1);
  r.right = static_cast<int16_t>(field.right + 1);
  r.top = static_cast<int16_t>(field.bottom + 4);
  r.bottom = static_cast<int16_t>(field.bottom + 254);
  if (r.right - r.left > 350) {
    if (rightToLeft)
      r.left = static_cast<int16_t>(r.right - 350);
    else
      r.right = static_cast<int16_t>(r.left + 350);
  }
  return r;
}

int16_t FitLeftItemWidth(int32_t preferred, int32_t parentWidth) {
  const int32_t cap = std::max(parentWidth / 5, 100);
  return static_cast<int16_t>(std::min(preferred, cap));
}

void FillThemeRect(TRender* render, bool active, const Rect& r) {
  if (render == nullptr) return;
  RGBColor color;
  GetThemeBkgrColor(4, active, color);
  render->SaveState();
  render->SetForeColor(color);
  render->DoPaintRect(r);
  render->RestoreState();
}

void FitItemWidth(int16_t item, TQuorvaView* view) {
  TControl* control = FindItemControl(view, item);
  if (control == nullptr) return;
  Rect r;
  control->GetBounds(r);
  if (item == kEntryLeftItem) {
    Rect parent{};
    if (TQuorvaView* owner = control->GetParent()) owner->GetContentBounds(parent);
    r.right = static_cast<int16_t>(r.left + FitLeftItemWidth(control->GetPreferredWidth(), parent.right - parent.left));
  } else {
    int32_t width = 0;
    int32_t height = 0;
    if (!control->GetIdealSize(false, width, height)) return;
    r.right = static_cast<int16_t>(r.left + width);
  }
  control->SetFrame(r);
}

void FitItemToContent(int16_t item, TQuorvaView* view) {
  TControl* control = FindItemControl(view, item);
  if (control == nullptr) return;
  Rect r;
  control->GetBounds(r);
  r.right = static_cast<int16_t>(r.left + control->GetPreferredWidth());
  control->SetFrame(r);
  control->Invalidate();
}

void FitEntryPopupItem(int16_t popupItem, int16_t textItem, TEntryDoc* document, TUserText* text) {
  if (document == nullptr) return;
  TQuorvaView* view = document->GetView();
  TControl* popup = FindItemControl(view, popupItem);
  if (popup == nullptr) return;
  Rect field{};
  TControl* textControl = textItem > 0 ? FindItemControl(view, textItem) : nullptr;
  if (textControl != nullptr) {
    textControl->GetBounds(field);
    text = document->GetUserTextForItem(textItem);
  } else if (text != nullptr) {
    BWRect frame;
    text->GetBounds(frame);
    field = Rect{static_cast<int16_t>(frame.top), static_cast<int16_t>(frame.left), static_cast<int16_t>(frame.bottom),
                 static_cast<int16_t>(frame.right)};
  } else {
    document->GetEntryRect(field);
    text = document->fEntryText.get();
  }
  int32_t width = 0;
  int32_t height = 0;
  if (!popup->GetIdealSize(false, width, height)) width = popup->GetPreferredWidth();
  width = std::min<int32_t>(std::max<int32_t>(width, 10), field.right - field.left - 90);
  Rect r;
  popup->GetBounds(r);
  if (r.right - r.left != width) {
    r.right = static_cast<int16_t>(r.left + width);
    popup->SetFrame(r);
  }
  if (text == nullptr) return;
  const auto inset = static_cast<int16_t>(r.right - field.left + 2);
  if (inset == text->fLeftMargin) return;
  if (r.right > field.left) text->SetLeftMargin(inset);
  if (textControl != nullptr) {
    textControl->SetFrame(field);
    textControl->Invalidate();
  } else {
    document->InvalRect(field);
  }
}

TEntryDocView::TEntryDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds) {
  fDocument = dynamic_cast<TEntryDoc*>(model);
}

TEntryDoc* TEntryDocView::EntryDoc() { return ViewModelAs(this, fDocument); }

void TEntryDocView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  const bool active = IsActive();
  RGBColor back;
  GetThemeBkgrColor(3, active, back);
  render->SaveState();
  render->SetForeColor(back);
  render->DoPaintRect(fBounds);
  render->RestoreState();
  if (EntryDoc() != nullptr && EntryDoc()->ShowsEntry()) {
    // The divider under the entry, across the content's width.
    const auto v = static_cast<int16_t>(fBounds.top + EntryDoc()->fEntryHeight + 1);
    DrawThemedLine(render, v, fBounds.left, v, GetContentRight(), active);
  }
}

void TEntryDocView::Invalidate() {
  TTextView::Invalidate();
  // The tab bar of the document's zone shows its link mark.
  if (EntryDoc() != nullptr && EntryDoc()->GetWindow() != nullptr)
    if (TControl* bar = FindItemControl(this, 5000)) bar->Invalidate();
}

void TEntryDocView::PlaceScrollBars() {
  if (EntryDoc() == nullptr) return;
  TControl* bar = FindItemControl(this, kEntryContentBarItem);
  if (bar == nullptr) return;
  int16_t margin = 0;
  EntryDoc()->GetContentTopMargin(margin);
  Rect r;
  r.top = static_cast<int16_t>(fBounds.top + EntryDoc()->GetContentTopInModel() + margin - 4);
  r.left = static_cast<int16_t>(fBounds.right - 16);
  r.right = fBounds.right;
  r.bottom = static_cast<int16_t>(fBounds.bottom - (EntryDoc()->GetDocKind() == kEntryParallel ? 15 : 28));
  bar->SetFrame(r);
}

void TEntryDocView::ArrangeControls() {
  if (EntryDoc() == nullptr) {
    TTextView::ArrangeControls();
    return;
  }
  for (int16_t item : {kEntryLeftItem, kEntryRecycleItem, kEntryLinkIconItem, kEntryLinkCountItem})
    ResetItem(item, this);
  ArrangeItems();
  TControl* quick = FindItemControl(this, kEntryQuickItem);
  if (EntryDoc()->fEntryText != nullptr && quick != nullptr && EntryDoc()->fFocusItem != 425) {
    TUserText* text = EntryDoc()->GetUserTextForItem(EntryDoc()->fFocusItem);
    TControl* field = FindItemControl(this, EntryDoc()->fFocusItem);
    if (text != nullptr && field != nullptr) {
      Rect bounds;
      field->GetBounds(bounds);
      quick->SetFrame(QuickEntryFrame(bounds, text->IsRightToLeft()));
    }
  }
  EntryDoc()->PlaceEntryField();
  EntryDoc()->CalcContentRect();
  PlaceScrollBars();
  if (EntryDoc()->fHistory) ResetItem(kEntryHistoryItem, this);
}

bool TEntryDocView::FindItemAt(TTextViewHit& hit) {
  const auto inside = [&hit](const Rect& r) {
    return hit.point.h >= r.left && hit.point.h < r.right && hit.point.v >= r.top && hit.point.v < r.bottom;
  };
  bool found = TTextView::FindItemAt(hit);
  if (!found && EntryDoc() != nullptr && EntryDoc()->fEntryText != nullptr) {
    Rect r;
    EntryDoc()->GetEntryRect(r);
    if (inside(r)) {
      hit.itemRect = r;
      found = true;
    }
  }
  // The history button, or without it the options button, opens a menu.
  TControl* button = FindItemControl(this, kEntryHistoryItem);
  if (button == nullptr) button = FindItemControl(this, kEntryOptionsItem);
  hit.popup = false;
  if (button != nullptr) {
    Rect r;
    button->GetBounds(r);
    hit.popup = inside(r);
  }
  return found;
}

bool TEntryDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  if (EntryDoc() != nullptr && EntryDoc()->fQuickEntryShown) {
    if (TControl* quick = FindItemControl(this, kEntryQuickItem)) {
      Rect r;
      quick->GetBounds(r);
      if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom && quick->MouseMoved(event, p)) return true;
    }
  }
  return TTextView::MouseMoved(event, p);
}

void TEntryDocView::GetDividerZone(Rect& r) {
  const int16_t height = EntryDoc() != nullptr ? EntryDoc()->fEntryHeight : 0;
  r.top = static_cast<int16_t>(fBounds.top + height - 2);
  r.bottom = static_cast<int16_t>(fBounds.top + height + 7);
  r.left = fBounds.left;
  r.right = static_cast<int16_t>(GetContentRight() - 15);
}

bool TEntryDocView::HitTestDivider(int16_t& kind, Point p) {
  kind = 0;
  if (EntryDoc() == nullptr || !EntryDoc()->ShowsEntry()) return false;
  Rect r;
  GetDividerZone(r);
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

void TEntryDocView::StartDividerDrag(int16_t v) {
  Rect entry;
  EntryDoc()->GetEntryRect(entry);
  fRepaintArea = Rect{entry.top, fBounds.left, static_cast<int16_t>(fBounds.bottom - EntryDoc()->GetBottomReserve()),
                      fBounds.right};
  fDragLimits = fRepaintArea;
  fDragLimits.top = static_cast<int16_t>(fBounds.top + EntryDoc()->GetEntryHeight());
  fDragLimits.bottom = static_cast<int16_t>(fRepaintArea.bottom - 123);
  fDragV = v;
}

void TEntryDocView::TrackDividerTo(int16_t v) {
  // The divider stays between the default entry height and the limit above
  // the window's bottom.
  const int32_t dividerNow = fBounds.top + EntryDoc()->fEntryHeight;
  int32_t target = dividerNow + (v - fDragV);
  target = std::clamp<int32_t>(target, fDragLimits.top, std::max<int32_t>(fDragLimits.top, fDragLimits.bottom));
  const auto delta = static_cast<int16_t>(target - dividerNow);
  if (delta == 0) return;
  const int16_t before = EntryDoc()->fEntryHeight;
  EntryDoc()->ResizeEntryArea(delta, fDragLimits);
  ArrangeControls();
  EntryDoc()->InvalRect(fRepaintArea);
  fDragV = static_cast<int16_t>(fDragV + (EntryDoc()->fEntryHeight - before));
}

void TEntryDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  trackingKind = 0;
  if (EntryDoc() != nullptr) EntryDoc()->HideQuickEntry();
  int16_t kind = 0;
  const Point point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  if (HitTestDivider(kind, point)) {
    trackingKind = kEntryDividerTracking;
    StartDividerDrag(point.v);
    return;
  }
  TTextView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TEntryDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  if (trackingKind != kEntryDividerTracking || EntryDoc() == nullptr) {
    TTextView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  TrackDividerTo(static_cast<int16_t>(current.v));
  handled = true;
}

void TEntryDocView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kEntryDividerTracking) return;
  TTextView::MouseUp(p, trackingKind);
}

bool TEntryDocView::Gesture(const QuorvaEvent& event, int32_t gestureId, int64_t a, int64_t b, int64_t c, int64_t d) {
  // Panning over an entry window would scroll the whole window: swallow it.
  return gestureId == kPanGestureId;
}

bool TEntryDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                     TDictionary* options) {
  if (EntryDoc() == nullptr) return false;
  if (itemNumber == kEntryFieldItem) return BuildEntryContextMenu(EntryDoc(), menu, subMenus);
  const int16_t kind = EntryDoc()->GetDocKind();
  if ((kind == kEntryConstruct || kind == kEntrySearchAll) && EntryDoc()->GetContentTopInModel() < clickPoint.v)
    return BuildContentContextMenu(EntryDoc(), menu, subMenus);
  if (kind == kEntryNotes) return BuildContentContextMenu(EntryDoc(), menu, subMenus);
  return false;
}

void TEntryDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                         TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (EntryDoc() == nullptr || menuNumber <= 0) return;
  std::u16string title;
  if (TMenu* chosen = GetMenuByNumber(menuNumber)) GetMenuItemRawText(chosen, item, title);
  TPendingCommand command = itemNumber == kEntryFieldItem ? EntryMenuChoice(EntryDoc(), menuNumber, item, title)
                                                          : ContentMenuChoice(EntryDoc(), menuNumber, item, title);
  if (command.set && gPendingCommandHook != nullptr) gPendingCommandHook(command);
  if (gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("rightClick");
}
