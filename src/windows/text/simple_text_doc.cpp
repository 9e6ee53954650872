#include "windows/text/simple_text_doc.h"

#include "controls/control_factory.h"
#include "foundation/text_convert.h"
#include "framework/records/tutorial_events.h"
#include "framework/services/module_titles.h"
#include "highlights/marks/hilite_menus.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/data/dictionary.h"
#include "documents/dialog_kinds/text_print.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "text/user/user_text_utils.h"
#include "windows/text/format_toolbar.h"
#include "windows/text/text_editing.h"

namespace {

constexpr int16_t kMenuList = 9300;
constexpr int16_t kReportTitleList = 9210;

bool HasSeparatorAndReportItem(int16_t kind, int16_t subKind) {
  if (kind == 13 || kind == 16 || kind == 19) return false;
  return !(kind == 3 && subKind == 7);
}

// The module behind a title shown in a module menu (the title itself when
// no list knows it).
std::string TextModuleNameOfTitle(const std::u16string& title) {
  std::string name;
  GetModuleDisplayName(UStrToMacRoman(title), 1, name);
  return name;
}

void Post(TPendingCommand& command, int16_t menu, int16_t item) {
  command.menu = menu;
  command.item = item;
  command.set = true;
}

}  // namespace

void SimpleTextMenuEntries(int16_t kind, int16_t subKind, std::vector<TSimpleMenuEntry>& entries) {
  entries.clear();
  if (kind == 50 || kind == 52) {
    entries = {{kMenuList, 6, 'C', 0},  {kMenuList, 11, 'X', 0},  {kMenuList, 12, 'V', 0},  {0, 0, ' ', 0},
               {kMenuList, 22, '[', 0}, {kMenuList, 23, ']', 0},  {kMenuList, 24, 'L', 0},  {0, 0, ' ', 0},
               {kMenuList, 25, ' ', 141}, {kMenuList, 26, ' ', 142}, {kMenuList, 27, ' ', 143},
               {kMenuList, 28, ' ', 2471}, {0, 0, ' ', 0}, {kMenuList, 29, ' ', 0}, {kMenuList, 48, ' ', 0},
               {kMenuList, 39, ' ', 0}};
    return;
  }
  entries = {{kMenuList, 3, ' ', 501},  {kMenuList, 4, ' ', 502}, {kMenuList, 5, ' ', 503},
             {kMenuList, 51, ' ', 504}, {kMenuList, 57, ' ', 505}, {0, 0, ' ', 0},
             {kMenuList, 6, 'C', 0},    {kMenuList, 39, ' ', 0}};
  if (!HasSeparatorAndReportItem(kind, subKind)) return;
  entries.push_back({0, 0, ' ', 0});
  if (kind == 3) {
    entries.push_back({kReportTitleList, static_cast<int16_t>(subKind + 1), 'T', 0});
  } else {
    entries.push_back({0, 0, ' ', 0});
  }
}

TPendingCommand SimpleTextMenuCommand(int16_t kind, const TSimpleMenuChoice& c) {
  TPendingCommand command;
  if (c.menu <= 0) return command;
  if (kind == 50 || kind == 52) {
    switch (c.menu) {
      case 141:
      case 142:
      case 143:
      case 144:
      case 1164:
      case 2471:
        Post(command, c.menu, c.item);
        return command;
      case kSimpleTextMenu:
        break;
      default:
        return command;
    }
    switch (c.item) {
      case 1: Post(command, 130, 5); break;
      case 2: Post(command, 130, 4); break;
      case 3: Post(command, 130, 6); break;
      case 5: Post(command, 138, 12); break;
      case 6: Post(command, 138, 13); break;
      case 7: Post(command, -16, 0); break;
      case 14: Post(command, 131, 12); break;
      case 15: Post(command, 131, 17); break;
      case 16: Post(command, 129, 25); break;
      default: break;
    }
    return command;
  }
  if (!c.hasRange) return command;
  if (c.menu == kSimpleTextMenu) {
    switch (c.item) {
      case 7: Post(command, 130, 5); break;
      case 8: Post(command, 129, 25); break;
      case 10: Post(command, 140, 1); break;
      default: break;
    }
    return command;
  }
  if (c.menu >= 20001 && c.menu <= 24999) {
    if (c.menu > c.submenuStart && c.menu <= c.submenuStop) {
      Post(command, -31, c.item);
      command.text = c.itemText;
    } else {
      Post(command, -14, c.item);
      command.bytes = TextModuleNameOfTitle(c.itemText);
    }
    return command;
  }
  switch (c.menu - 500) {
    case 1:
      Post(command, -14, c.item);
      command.bytes = TextModuleNameOfTitle(c.itemText);
      break;
    case 2:
      Post(command, -4, static_cast<int16_t>(c.item < 3 ? c.item : c.item + 2));
      break;
    case 3:
      Post(command, 217, c.item);
      break;
    case 4:
      Post(command, -26, c.item);
      command.text = c.itemText;
      break;
    default:
      break;
  }
  return command;
}

std::u16string ContextChoiceText(TMenu* menu, int16_t menuNumber, int16_t item, TMenuRefArray* menus) {
  TMenu* chosen = menu != nullptr && GetMenuNumber(menu) == menuNumber ? menu : nullptr;
  for (int32_t n = 1; chosen == nullptr && menus != nullptr && n <= menus->Count(); ++n)
    if (TMenu* sub = menus->GetMenu(n); sub != nullptr && GetMenuNumber(sub) == menuNumber) chosen = sub;
  if (chosen == nullptr) chosen = GetMenuByNumber(menuNumber);
  std::u16string text;
  if (chosen != nullptr && item > 0) GetMenuItemTitle(chosen, item, text);
  return text;
}

void AddReadingSubmenus(TMenu* menu, TMenuRefArray* menus, int16_t listCount, bool unfilteredTexts, int32_t& first,
                        int32_t& last) {
  first = last = 0;
  if (menu == nullptr || menus == nullptr) return;
  AttachSubmenu(menu, 1, AddTextChoiceSubmenu(1, 1, nullptr, menu, *menus, unfilteredTexts, true));
  AttachSubmenu(menu, 2, AddListSubmenu(2, 2, listCount, true, *menus, menu));
  TMenu* ranges = NewSlotSubmenu(3, 3, menus, menu);
  if (ranges != nullptr && gEntryMenuHooks.fillRangesSubmenu != nullptr) gEntryMenuHooks.fillRangesSubmenu(ranges);
  AttachSubmenu(menu, 4, AddWorkspaceFavoritesSubmenu(4, 4, menu, *menus));
  AttachSubmenu(menu, 5, AddUserGroupsSubmenu(5, 5, menu, first, last, *menus));
}

int16_t SimpleTextHelpTopic(int16_t kind, int16_t subKind) {
  switch (kind) {
    case 3:
      switch (subKind) {
        case 2: return 17;
        case 3: return 8;
        case 5: return 14;
        case 6: return 15;
        default: return 0;
      }
    case 19: return 108;
    case 50: return 23;
    case 52: return 25;
    default: return 0;
  }
}

Rect LocalModelBounds(TQuorvaModel* model) {
  Rect b;
  GetModelBounds(model, b);
  return Rect{0, 0, static_cast<int16_t>(b.bottom - b.top), static_cast<int16_t>(b.right - b.left)};
}

Rect SimpleTextRect(const Rect& b) {
  return Rect{static_cast<int16_t>(b.top + 16), static_cast<int16_t>(b.left + 16), b.bottom,
              static_cast<int16_t>(b.right - 24)};
}

Rect SimpleTextScrollBarRect(const Rect& b) {
  return Rect{b.top, static_cast<int16_t>(b.right - 15), static_cast<int16_t>(b.bottom - 15),
              static_cast<int16_t>(b.right + 1)};
}

// ---- the document -----------------------------------------------------------------------

TSimpleTextDoc::TSimpleTextDoc(TQuorvaModel* owner, int16_t kind, int16_t subKind, int16_t viewKind)
    : TTextViewController(owner, viewKind != 0 ? viewKind : kind), fDocKind(kind), fSubKind(kind == 3 ? subKind : 0) {}

void TSimpleTextDoc::GetTextRect(Rect& r) {
  r = SimpleTextRect(LocalModelBounds(this));
}

TControlItemInfo* TSimpleTextDoc::GetItemInfo(int16_t item) {
  if (item == kTextScrollBarItem) return new TScrollControlItemInfo(kPlainScrollBarItemKind);
  return TTextViewController::GetItemInfo(item);
}

void TSimpleTextDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  TUserText* text = fScrollText;
  const int32_t before = text != nullptr ? text->GetTopLine() : 0;
  TTextViewController::DoItemTrack(item, event);
  if (item != kTextScrollBarItem || text == nullptr) return;
  // Lines and pages move the text first: the bar follows it. A dragged
  // thumb already stands where the text went.
  if (event.message != 1 && text->GetTopLine() != before) text->SyncScrollBar(text->GetTopLine());
  RedrawUserText(text);
  TextScrolled();
}

bool TSimpleTextDoc::CanCopy() { return !IsEditableKind(); }

bool TSimpleTextDoc::CanEditText() {
  if (IsEditableKind()) return true;
  BeepOrAlert(25);
  return false;
}

void TSimpleTextDoc::GetHelpTopic(int16_t& topic) { topic = SimpleTextHelpTopic(GetDocKind(), fSubKind); }

void TSimpleTextDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (format == 5) return;
  WriteDocumentText(this, nullptr, file, format == 2, error);
}

void TSimpleTextDoc::GetSelectionRecord(TObj*& record) { record = fMainText; }

void TSimpleTextDoc::SetUpView() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  view->SetupControls();
  if (fMainText != nullptr) {
    CreateItemControl(view, kSimpleTextItem);
    SetScrollText(this, fMainText);
  }
  view->ArrangeControls();
}

// ---- the view ---------------------------------------------------------------------------

TSimpleTextDocView::TSimpleTextDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds) {}

TSimpleTextDocView::~TSimpleTextDocView() { delete fPrinter; }

TSimpleTextDoc* TSimpleTextDocView::GetSimpleDoc() const { return dynamic_cast<TSimpleTextDoc*>(GetModel()); }

void TSimpleTextDocView::SetupControls() {
  CreateItemControl(this, kTextScrollBarItem);
  PlaceScrollBars();
  ShowItem(this, kTextScrollBarItem, true);
}

void TSimpleTextDocView::PlaceScrollBars() {
  if (!HasItem(this, kTextScrollBarItem)) return;
  Rect bounds;
  GetLocalBounds(bounds);
  SetItemLocalFrame(this, kTextScrollBarItem, SimpleTextScrollBarRect(bounds));
}

void TSimpleTextDocView::ArrangeControls() {
  TSimpleTextDoc* doc = GetSimpleDoc();
  if (doc != nullptr && HasItem(this, kSimpleTextItem)) {
    Rect r;
    doc->GetTextRect(r);
    SetItemLocalFrame(this, kSimpleTextItem, r);
  }
  PlaceScrollBars();
  if (doc != nullptr && doc->GetMainUserText() != nullptr) doc->GetMainUserText()->SetupScrollBar();
}

void TSimpleTextDocView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  Rect bounds;
  GetLocalBounds(bounds);
  RGBColor background;
  GetThemeBkgrColor(1, true, background);
  render->SaveState();
  render->SetForeColor(background);
  render->DoPaintRect(bounds);
  render->RestoreState();
}

void DrawButtonBand(TQuorvaView* view, bool active) {
  TRender* render = view != nullptr ? view->GetRender() : nullptr;
  if (render == nullptr) return;
  Rect bounds;
  view->GetLocalBounds(bounds);
  const Rect band{bounds.top, bounds.left, static_cast<int16_t>(bounds.top + 22), bounds.right};
  PaintRectColorKind(*render, band, active);
  DrawThemedLine(render, static_cast<int16_t>(bounds.top + 22), bounds.left, static_cast<int16_t>(bounds.top + 22),
                 bounds.right, true);
}

bool TSimpleTextDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point, TMenuRefArray* subMenus,
                                          TDictionary* options) {
  if (itemNumber != kSimpleTextItem && itemNumber != kSimpleTextAltItem) return false;
  TSimpleTextDoc* doc = GetSimpleDoc();
  if (doc == nullptr || menu == nullptr) return false;
  std::vector<TSimpleMenuEntry> entries;
  SimpleTextMenuEntries(doc->GetDocKind(), doc->GetSubKind(), entries);
  for (const TSimpleMenuEntry& e : entries) {
    if (e.list == 0) {
      AppendMenuItem(menu, u"-");
    } else {
      AppendListMenuItem(menu, e.list, e.index);
    }
  }
  if (doc->IsEditableKind()) {
    // The format submenus, marked for the selection.
    for (int16_t position = 1; position <= static_cast<int16_t>(entries.size()); ++position) {
      const int16_t submenu = entries[static_cast<size_t>(position - 1)].submenu;
      if (submenu != 0) SetItemSubmenu(menu, position, submenu);
    }
    TUserText* text = doc->GetMainUserText();
    MarkFormatMenus(text != nullptr ? text->fText.get() : nullptr, doc, true, false);
    return true;
  }
  int32_t first = 0, last = 0;
  AddReadingSubmenus(menu, subMenus, 7, false, first, last);
  if (options != nullptr) {
    SetDictionaryLongInt(options, kSubmenuStartKey, first);
    SetDictionaryLongInt(options, kSubmenuStopKey, last);
  }
  return true;
}

void TSimpleTextDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point, int16_t itemNumber,
                                              TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  TSimpleTextDoc* doc = GetSimpleDoc();
  if (doc == nullptr || menuNumber <= 0) return;
  TSimpleMenuChoice choice;
  choice.menu = menuNumber;
  choice.item = item;
  choice.itemText = ContextChoiceText(menu, menuNumber, item, subMenus);
  // Without the builders' dynamic-menu range the reading menu posts nothing.
  choice.hasRange = options != nullptr && GetDictionaryLongIntOK(options, kSubmenuStartKey, choice.submenuStart) &&
                    GetDictionaryLongIntOK(options, kSubmenuStopKey, choice.submenuStop);
  const TPendingCommand command = SimpleTextMenuCommand(doc->GetDocKind(), choice);
  if (command.set && gPendingCommandHook != nullptr) gPendingCommandHook(command);
  TObj* sender = itemNumber >= 1 ? static_cast<TObj*>(FindItemControl(this, itemNumber)) : nullptr;
  NotifyTutorial("rightClick", UStrToAnsi(choice.itemText), sender != nullptr ? sender : this, nullptr, 0);
}

void TSimpleTextDocView::PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) {
  done = true;
  if (fPrinter != nullptr) fPrinter->PrintPage(skipOnly, done);
}

void TSimpleTextDocView::FinishPrinting() {
  if (fPrinter == nullptr) return;
  fPrinter->FreeLayout();
  delete fPrinter;
  fPrinter = nullptr;
}
