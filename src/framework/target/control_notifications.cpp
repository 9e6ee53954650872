#include "framework/target/control_notifications.h"

#include <memory>

#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"

TControlNotifyHooks gControlNotifyHooks;

namespace {

// Cell kinds whose text the list draws itself.
bool CellKindHasNoText(int32_t kind) { return kind == 2 || kind == 3 || kind == 5; }

bool TutorialRecording() { return gTutorialRecording.load() != nullptr; }

QuorvaEvent FreshEvent() {
  QuorvaEvent event;
  InitEventRecord(event);
  return event;
}

void FillCellText(TControl* control, TControlNotification& n) {
  TDictionary* request = nullptr;
  NewDictionary(request);
  SetDictionaryLongInt(request, u"control.cell.row LONGINT", n.fRow);
  SetDictionaryLongInt(request, u"control.cell.column LONGINT", n.fColumn);
  auto* answer = reinterpret_cast<TDictionary*>(
      control->HandleActionResponseWithObject(knGetControlCellData, request));
  if (answer != nullptr) {
    int32_t kind = 0;
    GetDictionaryLongIntOK(answer, u"control.cell.column LONGINT", kind);
    std::u16string text;
    if (!CellKindHasNoText(kind) && GetDictionaryUnicodeStringOK(answer, u"control.cell.string UStr", text)) {
      n.fText = text;
      n.fTextSet = true;
    }
    if (answer != request) FreeDictionary(answer);
  }
  FreeDictionary(request);
}

intptr_t ListNotify(TControl* control, TControlNotification& n) {
  switch (n.fCode) {
    case kNotifyGetCellText: FillCellText(control, n); return 0;
    case kNotifyItemChanged: {
      if (TutorialRecording()) return 1;
      if (n.fNewState != n.fOldState && (n.fNewState & kRowSelected) != 0 &&
          (n.fChangedMask & kRowStateChanged) != 0) {
        QuorvaEvent event = FreshEvent();
        event.where = Point{static_cast<int16_t>(n.fRow + 1), static_cast<int16_t>(n.fColumn + 1)};
        ControlItemHit(control, event);
        if (gControlNotifyHooks.repaintNow != nullptr) gControlNotifyHooks.repaintNow(control);
      }
      return 0;
    }
    case kNotifyCustomDraw:
      if (n.fDrawStage == kDrawPrePaint) return kDrawNotifyPerItem;
      if (n.fDrawStage == kDrawItemPrePaint && gControlNotifyHooks.rowDrawnSelected != nullptr &&
          !gControlNotifyHooks.rowDrawnSelected(control, n.fRow)) {
        n.fDrawUnselected = true;
      }
      return 0;
    case kNotifyDoubleClick: return 1;
    case kNotifyClick:
      if (TutorialRecording()) return 1;
      if (n.fColumn >= 0) {
        if (n.fFocusedRow >= 0) {
          QuorvaEvent event = FreshEvent();
          event.where = Point{static_cast<int16_t>(n.fFocusedRow + 1), static_cast<int16_t>(n.fColumn + 1)};
          ControlItemHit(control, event);
        }
      } else if (gControlNotifyHooks.listRowClick != nullptr) {
        gControlNotifyHooks.listRowClick(control, n.fRow, n.fPoint);
      }
      return 1;
    default: return 0;
  }
}

intptr_t SliderDraw(int32_t type, TControlNotification& n) {
  if (n.fCode != kNotifyCustomDraw) return 0;
  if (n.fDrawStage == kDrawPrePaint) return type == kControlPlainSlider ? 0 : kDrawNotifyPerItem;
  if (n.fDrawStage != kDrawItemPrePaint || type == kControlPlainSlider) return 0;
  if (n.fDrawPart == kSliderChannel) {
    n.fFillChannel = true;
    n.fChannelRect = n.fPartRect;
    n.fChannelRect.bottom = static_cast<int16_t>(n.fChannelRect.bottom - 1);
    n.fChannelColor = RGBColor{46260, 46260, 46260};
    n.fChannelRadius = 2;
  }
  // The thumb is drawn by the control itself from fDrawPart and fThumbPressed.
  return kDrawSkipDefault;
}

bool InList(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes) {
    if (c == code) return true;
  }
  return false;
}

// Codes whose activation is a click at the control's lower left corner.
bool ActivatesAsClick(int32_t code) {
  if (InList(code, {203, 402, 900, -110, -108, -107, -73, -63, -62, -60, -55, -12, -11, -6})) return true;
  return (code >= -45 && code <= -42) || (code >= -25 && code <= -23);
}

}  // namespace

void ControlItemHit(TControl* control, const QuorvaEvent& event) {
  if (control == nullptr) return;
  if (auto* model = dynamic_cast<TQuorvaHybrid*>(control->GetModel())) {
    model->DoItemHit(control->GetItemNumber(), event);
  }
}

std::u16string ControlTooltipText(TControl* control) {
  std::u16string text;
  auto* model = control != nullptr ? dynamic_cast<TQuorvaHybrid*>(control->GetModel()) : nullptr;
  if (model == nullptr) return text;
  std::unique_ptr<TControlItemInfo> info(model->GetItemInfo(control->GetItemNumber()));
  if (info == nullptr) return text;
  if (info->fHelpTag.fListID > 0 && info->fHelpTag.fIndex > 0) {
    std::u16string key;
    GetListString(info->fHelpTag.fListID, info->fHelpTag.fIndex, key);
    LocalizeString(key, kStringsHelp, text);
  }
  // A description's own help text follows its title on a line of its own.
  if (!info->fHelpTag.fText.empty()) text += (text.empty() ? u"" : u"\n") + info->fHelpTag.fText;
  return text;
}

intptr_t HandleNotify(TWindow* window, TControlNotification& n) {
  if (n.fCode == kNotifyToolbar || (n.fFromToolbar && n.fCode == kNotifyCustomDraw)) {
    return gControlNotifyHooks.toolbarNotify != nullptr ? gControlNotifyHooks.toolbarNotify(window, n) : 0;
  }
  TControl* control = n.fControl;
  if (n.fCode == kNotifyTooltipText) {
    if (n.fToolIsWindow && control != nullptr) {
      // The text lives in the record, which outlasts the answer.
      n.fText = ControlTooltipText(control);
      n.fTextSet = true;
      if (gControlNotifyHooks.raiseTooltip != nullptr) gControlNotifyHooks.raiseTooltip(control);
    }
    return 1;
  }
  if (control == nullptr) return 0;
  const int32_t type = control->fControlID;
  if (type == -108 || type == -107) {
    ControlActivated(control, window, FreshEvent(), 0);
    return 0;
  }
  if (type == kControlListView) return ListNotify(control, n);
  if (type >= -63 && type <= -60) {
    if (n.fCode == kNotifyTabChanging) return control->AcceptsClicks() ? 0 : 1;
    if (n.fCode == kNotifyTabChanged) ControlActivated(control, window, FreshEvent(), 0);
    return 0;
  }
  if (type == -35 || type == -34 || type == -33 || type == kControlPlainSlider) return SliderDraw(type, n);
  if (type == kControlReleaseSlider) {
    if (n.fCode == kNotifyReleasedCapture) {
      if (gControlNotifyHooks.releaseCapture != nullptr) gControlNotifyHooks.releaseCapture();
      ControlItemHit(control, FreshEvent());
      if (gControlNotifyHooks.stopControlTimer != nullptr) gControlNotifyHooks.stopControlTimer(control, 106);
    }
    return 0;
  }
  if (!n.fFromToolbar && n.fCode == kNotifyReleasedCapture &&
      gControlNotifyHooks.stopControlTracking != nullptr) {
    gControlNotifyHooks.stopControlTracking(control, 5);
  }
  return 0;
}

void ControlActivated(TControl* control, TWindow* parent, const QuorvaEvent& original, uint32_t keyFlags) {
  if (control == nullptr) return;
  QuorvaEvent event = original;
  const int32_t type = control->fControlID;
  if (ActivatesAsClick(type)) {
    // One unit inside the lower left corner; a control's bounds are in its
    // window's view units already.
    Rect bounds;
    control->GetBounds(bounds);
    Point corner{static_cast<int16_t>(bounds.bottom - 1), static_cast<int16_t>(bounds.left + 1)};
    event.where = corner;
    event.shift = (keyFlags & kKeyFlagShift) != 0;
    event.control = event.command = (keyFlags & kKeyFlagControl) != 0;
    if (!control->AcceptsClicks()) return;
    if (parent != nullptr && gControlNotifyHooks.activateZoneAt != nullptr) {
      gControlNotifyHooks.activateZoneAt(parent, corner);
    }
    event.where = Point{static_cast<int16_t>(corner.v - 1), static_cast<int16_t>(corner.h + 1)};
    if (control->BeforeClick()) control->DoClick(event);
    return;
  }
  if (type == -7) {
    control->SetValue(control->GetValue() < 1 ? 0 : 1);
    if (gControlNotifyHooks.clickControlWindow != nullptr) gControlNotifyHooks.clickControlWindow(control, 1);
  }
}
