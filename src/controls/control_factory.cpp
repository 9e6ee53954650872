#include "controls/control_factory.h"

#include <memory>

#include "controls/button_controls.h"
#include "controls/fast_list.h"
#include "controls/icon_controls.h"
#include "controls/icon_popup.h"
#include "controls/list_control.h"
#include "controls/quick_entry.h"
#include "controls/search_field.h"
#include "controls/user_text_controls.h"
#include "controls/popup_menu.h"
#include "controls/scroll_control.h"
#include "controls/segment_controls.h"
#include "controls/text_controls.h"
#include "controls/web_control_hooks.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"
#include "platform/windows/window.h"

bool gCheckNextRadio = false;
TNativeWindow* gProgressWindow = nullptr;

namespace {

constexpr int16_t kControlsStrings = 2;  // "Controls.strings"

std::string Translated(const std::string& macTitle) {
  std::string text;
  LocalizeStringMac(macTitle, kControlsStrings, text);
  return text;
}

template <class T>
const T& As(const TControlItemInfo* info) {
  return *static_cast<const T*>(info);
}

// Moves the control among the parent's sub-views after the last one with a
// lower item number.
void InsertItemControl(TQuorvaView* parent, TControl* control) {
  TQuorvaViewList* list = parent->GetChildren();
  if (list == nullptr) return;
  list->RemoveView(control);
  int32_t at = 1;
  for (int32_t i = 1; i <= list->Count(); ++i) {
    TQuorvaView* v = list->GetView(i);
    if (v != nullptr && v->GetItemNumber() < control->GetItemNumber()) at = i + 1;
  }
  list->InsertView(control, at);
}

// A bevel popup that its model neither places nor sizes: the width and
// height described for it, else (with a fixed caption) as wide as the
// caption with its arrow. Left empty it could be neither seen nor clicked.
// Popups titled by their choice keep the size their owners lay out.
void SizeUnplacedBevelPopup(TControl* popup, const TBevelPopupInfo& info) {
  if (popup == nullptr) return;
  int32_t width = info.fWidth;
  int32_t height = info.fHeight;
  if (width <= 0) {
    if (info.fTitleIndex <= 0) return;
    int32_t idealHeight = 0;
    if (!popup->GetIdealSize(true, width, idealHeight) || width <= 0) return;
  } else if (height <= 0) {
    return;
  }
  if (height <= 0) height = 20;
  Rect r;
  popup->GetBounds(r);
  r.right = static_cast<int16_t>(r.left + width);
  r.bottom = static_cast<int16_t>(r.top + height);
  popup->SetFrame(r);
}

}  // namespace

void CreateControlOfKind(int16_t item, const Rect& rect, const TControlItemInfo* info, TControl*& control,
                         TQuorvaView* parent) {
  control = nullptr;
  if (info == nullptr || parent == nullptr) return;
  Rect r = rect;
  if (info->fParentItem > 0) {
    if (TControl* container = GetItemControl(parent, info->fParentItem)) parent = container;
  }
  bool place = true;
  bool grouped = false;
  switch (info->GetKind()) {
    case kButtonItemKind: {
      const auto& b = As<TButtonItemInfo>(info);
      control = new TButtonControl(parent, b, r, item);
      control->SetText(Translated(b.fTitle));
      control->SetFrame(r);
      break;
    }
    case kCheckBoxItemKind: {
      const auto& c = As<TCheckBoxItemInfo>(info);
      control = new TCheckBoxControl(parent, c, r, item);
      control->SetText(Translated(c.fTitle));
      break;
    }
    case kRadioButtonItemKind: {
      const auto& rb = As<TRadioButtonItemInfo>(info);
      auto* radio = new TRadioControl(parent, rb, r, item);
      control = radio;
      control->SetText(Translated(rb.fTitle));
      if (gCheckNextRadio) radio->SetValue(1);
      gCheckNextRadio = false;
      grouped = radio->Group() != nullptr;
      break;
    }
    case kStaticTextItemKind: {
      const auto& s = As<TStaticTextItemInfo>(info);
      control = new TStaticTextControl(parent, s, r, item, s.fFlag1);
      std::u16string text;
      control->GetTextW(text);
      LocalizeString(text, kControlsStrings, text);
      control->SetTextW(text);
      control->SetFrame(r);
      break;
    }
    case kEditTextItemKind:
      if (const auto& e = As<TEditTextItemInfo>(info); e.fStyled && e.fTextOwner != nullptr) {
        control = new TEditUserTextControl(parent, e, r, item);
      } else {
        control = new TEditTextControl(parent, e, r, item);
      }
      control->SetFrame(r);
      break;
    case kStaticUserTextItemKind:
    case kUserTextGroupItemKind: {
      const auto& u = As<TStaticUserTextItemInfo>(info);
      if (u.fGroup) {
        control = new TUserTextGrpControl(parent, u, r, item);
      } else {
        control = new TStaticUserTextControl(parent, u, r, item);
      }
      control->SetFrame(r);
      break;
    }
    case kSearchFieldItemKind:
      control = new TSearchFieldControl(parent, As<TSearchFieldItemInfo>(info), r, item);
      control->SetFrame(r);
      break;
    case kQuickEntryItemKind:
      control = new TQuickEntryControl(parent, As<TQuickEntryInfo>(info).fValue, item);
      control->SetFrame(r);
      break;
    case kPictureItemKind:
      control = new TPictureControl(parent, As<TPictureItemInfo>(info), r, item);
      break;
    case kPopupMenuItemKind:
    case kCompactPopup16ItemKind:
    case kCompactPopup21ItemKind:
    case kCompactPopup15ItemKind:
      control = new TPopupMenu(parent, As<TPopupMenuItemInfo>(info), r, item);
      break;
    case kScrollBarItemKind:
    case kContentScrollBarItemKind:
    case kPlainScrollBarItemKind: {
      auto* scroll = static_cast<TScrollControlItemInfo*>(info->CloneInfo());
      std::unique_ptr<TScrollControlItemInfo> owned(scroll);
      scroll->fWidth = static_cast<int16_t>(r.right - r.left);
      scroll->fHeight = static_cast<int16_t>(r.bottom - r.top);
      control = new TScrollControl(parent, *scroll, r, info->GetKind() == kContentScrollBarItemKind ? 1001 : item);
      control->SetFrame(r);
      break;
    }
    case kProgressBarItemKind:
    case kSecondProgressBarItemKind:
      control = new TProgressBar(parent, r, item, info->GetKind() == kSecondProgressBarItemKind);
      if (TQuorvaWindow* w = parent->GetWindow()) gProgressWindow = w->GetNativeWindow();
      break;
    case kThemeTextItemKind:
      if (const auto& t = As<TThemeTextItemInfo>(info); t.fTextIndex > 0) {
        control = TThemeTextControl::CreateFromList(parent, t, r, item);
      } else {
        control = new TThemeTextControl(parent, t, r, item);
      }
      break;
    case kJoystickSliderItemKind: {
      const auto& j = As<TJoystickSliderInfo>(info);
      auto* joystick = new TJoystickSlider(parent, r, item);
      joystick->SetMinimum(j.fMin);
      joystick->SetMaximum(j.fMax);
      control = joystick;
      break;
    }
    case kSeparatorItemKind:
      control = new TSeparatorLineControl(parent, r, item);
      break;
    case kWebViewItemKind:
      if (gWebControlHooks.makeWebView != nullptr) {
        control = gWebControlHooks.makeWebView(parent, As<TWebViewItemInfo>(info), r, item);
      }
      break;
    case kMovieViewItemKind:
      if (gWebControlHooks.makeMovieView != nullptr) {
        control = gWebControlHooks.makeMovieView(parent, As<TMovieViewItemInfo>(info), r, item);
      }
      break;
    case kFastListItemKind: {
      // Room for the list's scroll bar at the right.
      Rect narrower = r;
      narrower.right = static_cast<int16_t>(narrower.right - 16);
      control = new TFastListControl(parent, As<TFastListControlItemInfo>(info).fFastList, narrower, item);
      place = false;
      break;
    }
    case kListItemKind:
      control = new TListControl(parent, As<TListControlItemInfo>(info), r, item, false);
      break;
    case kIconItemKind:
      control = new TIconControl(parent, As<TIconItemInfo>(info), r, item);
      break;
    case kIconPopupItemKind:
      control = new TIconPopup(parent, As<TIconPopupInfo>(info), item);
      break;
    case kBevelPopupItemKind:
      control = new TBevelPopup(parent, As<TBevelPopupInfo>(info), r, item);
      break;
    case kSegmentedViewItemKind:
      control = new TSegmentViewControl(parent, As<TSegmentedViewItemInfo>(info), r, item);
      break;
    case kRadioGroupItemKind:
      control = new TRadioGroupControl(parent, *info, static_cast<int16_t>(r.right - r.left),
                                       static_cast<int16_t>(r.bottom - r.top), item);
      gCheckNextRadio = true;
      break;
    default:
      place = false;
      break;
  }
  if (control == nullptr) return;
  if (place) control->MoveTo(Point{r.top, r.left});
  control->Show();
  if (!grouped) InsertItemControl(parent, control);
}

void CreateItemControl(TQuorvaView* view, int16_t item) {
  if (view == nullptr) return;
  auto* model = dynamic_cast<TQuorvaHybrid*>(view->GetModel());
  if (model == nullptr) return;
  std::unique_ptr<TControlItemInfo> info(model->GetItemInfo(item));
  if (TApplication* app = TheApplication()) app->MakeDialogControl(view, item, info.get());
}

void CreateItemControls(TQuorvaView* view, int16_t first, int16_t last) {
  for (int32_t item = first; item <= last; ++item) CreateItemControl(view, static_cast<int16_t>(item));
}

void RecreateItemControl(TQuorvaView* view, int16_t item) {
  if (view == nullptr) return;
  TControl* old = GetItemControl(view, item);
  TDocument* document = old != nullptr ? old->fOwnerDoc : nullptr;
  const bool shown = old != nullptr && !old->IsHidden();
  const bool docHidden = old != nullptr && old->IsHiddenByDocument();
  const int32_t selected = old != nullptr && old->IsList() ? old->GetValue() : 0;
  Rect bounds;
  GetItemBounds(view, item, bounds);
  RemoveItem(view, item);
  CreateItemControl(view, item);
  TControl* made = GetItemControl(view, item);
  if (made == nullptr) return;
  if (document != nullptr) made->fOwnerDoc = document;
  MoveItemTo(view, item, Point{bounds.top, bounds.left});
  if (selected > 0) made->SelectRow(selected);
  ShowItem(view, item, shown);
  made->SetHiddenByDocument(docHidden);
}

void TDialogProg::MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) {
  if (view == nullptr || info == nullptr) return;
  Rect r;
  if (auto* model = dynamic_cast<TQuorvaHybrid*>(view->GetModel())) model->GetItemRect(item, r);
  const bool unplaced = r.bottom <= r.top || r.right <= r.left;
  // A model that gives the item no rectangle places it later from its
  // description; the icon takes its described size now, else it stays empty.
  if (unplaced && info->GetKind() == kIconItemKind) {
    const auto& icon = *static_cast<const TIconItemInfo*>(info);
    r.right = static_cast<int16_t>(r.left + icon.fWidth);
    r.bottom = static_cast<int16_t>(r.top + (icon.fHeight < 1 ? icon.fWidth : icon.fHeight));
  }
  TControl* control = nullptr;
  switch (info->GetKind()) {
    case kBevelButtonItemKind: {
      const auto& b = *static_cast<const TBevelButtonInfo*>(info);
      control = new TBevelButtonControl(view, b.fValue, r, b.fControlKind, item);
      break;
    }
    case kTextBevelItemKind: {
      const auto& t = *static_cast<const TTextBevelInfo*>(info);
      control = new TTextBevelControl(view, t.fSmall, t.fTitleIndex, r, item);
      break;
    }
    default:
      CreateControlOfKind(item, r, info, control, view);
      if (unplaced && info->GetKind() == kBevelPopupItemKind)
        SizeUnplacedBevelPopup(control, *static_cast<const TBevelPopupInfo*>(info));
      return;
  }
  control->MoveTo(Point{r.top, r.left});
  InsertItemControl(view, control);
}
