#include "framework/target/command_messages.h"

#include <algorithm>
#include <map>

#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/control_notifications.h"
#include "framework/target/modal_gate.h"
#include "platform/data/list_columns.h"
#include "platform/windows/view.h"

TCommandMessageHooks gCommandMessageHooks;

namespace {

std::map<const TControl*, TOwnerDrawRecord*> gDrawing;

QuorvaEvent EventAt(Point where, int16_t clickCount) {
  QuorvaEvent event;
  InitEventRecord(event);
  event.where = where;
  event.clickCount = clickCount;
  return event;
}

bool ModalDialogUp() { return gModalWindowStacks.InputTop() >= 0; }

void ClickItem(TWindow* window, TCommandMessage& m, int16_t item, intptr_t& answer) {
  TControl* control = m.fControl;
  if (m.fCode == kCommandClicked) {
    QuorvaEvent event = EventAt(m.fCursor, m.fClickCount);
    if (item == -102 || item == -4) {
      if (window != nullptr) window->DoContentClick(event);
      return;
    }
    if (item == -100 && !control->AcceptsClicks()) {
      answer = 1;
      return;
    }
    Point p = m.fCursor;
    control->GlobalToLocal(p);
    event.where = p;
    control->DoClick(event);
  } else if (m.fCode == kCommandDoubleClicked && item == -102 && window != nullptr) {
    window->DoContentClick(EventAt(m.fCursor, 2));
  }
}

bool IsActivatingItem(int16_t item) {
  switch (item) {
    case -110: case -63: case -62: case -60: case -55: case -12: case -11: case -7: case -6:
    case 203: case 402: case 900:
      return true;
    default:
      return (item >= -45 && item <= -42) || (item >= -25 && item <= -22);
  }
}

int32_t RowCount(TControl* control) {
  TPropertyIDGroup* table = control->GetListData();
  return table != nullptr ? table->GetRowCount() : 0;
}

}  // namespace

intptr_t HandleCommandMessage(TWindow* window, TCommandMessage& m) {
  if (m.fFromToolbar) {
    if (m.fCode == kCommandClicked) DispatchCommandId(m.fCommandId);
    return 0;
  }
  TControl* control = m.fControl;
  if (control == nullptr) return 0;
  const int16_t item = control->GetItemNumber();
  intptr_t answer = 0;
  if (item == -115 || item == -102 || item == -100 || item == -4) {
    ClickItem(window, m, item, answer);
  } else if (IsActivatingItem(item)) {
    if (m.fCode != kCommandClicked) return 0;
    QuorvaEvent event;
    InitEventRecord(event);
    ControlActivated(control, window, event, 0);
    if ((item == -11 || item == 203) && window != nullptr && !window->fClosing && !ModalDialogUp()) {
      const bool keeps = gCommandMessageHooks.keepsFocus != nullptr && gCommandMessageHooks.keepsFocus(control);
      if (!keeps && gCommandMessageHooks.focusWindow != nullptr) gCommandMessageHooks.focusWindow(window);
    }
  } else if (item == -73) {
    HandleListNotification(m);
  } else if (item == -72 || item == -9 || item == -2 || item == -1) {
    QuorvaEvent none;
    InitEventRecord(none);
    HandleEditNotification(m.fCode, control, none);
  } else if (item == -47 || item == -46) {
    answer = HandleComboNotification(window, m);
    m.fInvalidateWindow = true;
  }
  return answer;
}

void HandleEditNotification(int32_t code, TControl* control, QuorvaEvent& posted) {
  if (code != kEditChanged || control == nullptr) return;
  TDocument* document = control->fOwnerDoc;
  const int16_t item = control->GetItemNumber();
  if (item == -72) {
    if (document != nullptr) document->TextChanged(true);
    return;
  }
  if (item != -9 && item != -2 && item != -1) return;
  const char16_t character = posted.textFlag ? 0 : static_cast<char16_t>(posted.character);
  if ((character == u'"' || character == u'\'') && document != nullptr) {
    // The field's typing asks the document itself for smart quotes.
    document->UseSmartQuotes();
  }
  const std::u16string text = posted.textFlag ? AnsiToUStr(posted.text) : std::u16string();
  int32_t handled = 0;
  int32_t count = 0;
  control->DoTyping(character, text, handled, count);
  control->Invalidate();
  if (document != nullptr) {
    document->AfterFieldTyping();
    document->AfterKeyTyped(character);
    document->TextChanged(true);
  }
  InitEventRecord(posted);
  posted.character = 0;
  posted.text.clear();
  posted.textFlag = false;
}

intptr_t HandleComboNotification(TWindow* window, TCommandMessage& m) {
  TControl* control = m.fControl;
  if (control == nullptr) return 0;
  switch (m.fCode) {
    case kComboSelectionChanged: {
      QuorvaEvent event;
      InitEventRecord(event);
      ControlActivated(control, window, event, 0);
      return 1;
    }
    case kComboDroppedDown:
      control->RebuildChoices();
      return 1;
    case kComboSelectionEnded: {
      QuorvaEvent event;
      InitEventRecord(event);
      event.shift = m.fShift;
      event.control = event.command = m.fControlKey;
      event.alt = m.fAlt;
      event.where = Point{0, 0};
      control->DoClick(event);
      return 0;
    }
    default:
      // Cancelled and every other code: nothing to do.
      return 0;
  }
}

void HandleListNotification(TCommandMessage& m) {
  TControl* control = m.fControl;
  if (control == nullptr) return;
  if (m.fCode != kListSelectionChanged && m.fCode != kListDoubleClicked) return;
  const int32_t row = static_cast<int16_t>(m.fCurrentRow);
  if (row + 1 > RowCount(control)) {
    // A row the cell table does not have: the list shows the control's value again.
    m.fRestoreSelection = true;
    m.fRestoreRow = control->GetValue();
    return;
  }
  if (m.fCode == kListSelectionChanged) {
    if (!control->CanChangeSelection(row)) return;
    control->SetValue(row);
    QuorvaEvent event;
    InitEventRecord(event);
    ControlItemHit(control, event);
    return;
  }
  control->SetValue(row);
  if (control->fOwnerDoc != nullptr) control->fOwnerDoc->FocusItem(static_cast<int16_t>(row), 0);
  QuorvaEvent event;
  InitEventRecord(event);
  event.clickCount = 2;
  ControlItemHit(control, event);
}

bool DrawOwnerControl(TControl* control, TOwnerDrawRecord& record) {
  if (control == nullptr) return true;
  control->PrepareToDraw();
  record.fSelected = (record.fState & kDrawStateSelected) != 0;
  record.fFocusAction = (record.fAction & kDrawActionFocus) != 0;
  record.fDrawEntire = (record.fAction & kDrawActionEntire) != 0;
  Rect saved;
  control->GetBounds(saved);
  gDrawing[control] = &record;
  bool goOn = true;
  control->Draw(goOn);
  gDrawing.erase(control);
  control->TQuorvaView::SetBounds(saved);
  return goOn;
}

const TOwnerDrawRecord* CurrentOwnerDrawRecord(const TControl* control) {
  auto it = gDrawing.find(control);
  return it != gDrawing.end() ? it->second : nullptr;
}

TOwnerMenuItemLayout LayoutOwnerMenuItem(const Rect& item, bool checked, bool hasIcon, int16_t iconWidth,
                                         int16_t iconHeight, int16_t checkWidth) {
  TOwnerMenuItemLayout layout;
  layout.fChecked = checked;
  if (checked) {
    layout.fCheck = Rect{static_cast<int16_t>(item.top + 2), static_cast<int16_t>(item.left + 2),
                         static_cast<int16_t>(item.bottom - 2), static_cast<int16_t>(item.left + 2 + checkWidth)};
  }
  layout.fTextLeft = item.left;
  if (hasIcon) {
    layout.fHasIcon = true;
    const int16_t itemHeight = static_cast<int16_t>(item.bottom - item.top);
    // A tall icon shrinks to the item's height less 2.
    int16_t w = iconWidth, h = iconHeight;
    if (iconHeight > checkWidth) {
      h = static_cast<int16_t>(std::max(itemHeight - 2, 0));
      w = iconHeight > 0 ? static_cast<int16_t>(iconWidth * h / iconHeight) : h;
    }
    const int16_t left = static_cast<int16_t>(item.left + checkWidth + 4);
    layout.fIcon = Rect{item.top, left, static_cast<int16_t>(item.top + h), static_cast<int16_t>(left + w)};
    layout.fTextLeft = static_cast<int16_t>(item.left + checkWidth + w + 10);
  }
  return layout;
}

void MeasureOwnerItem(bool menuItem, int16_t checkHeight, int32_t& width, int32_t& height) {
  height = std::max<int32_t>(height, checkHeight + 2);
  if (menuItem) width = std::max<int32_t>(width, 270);
}
