#include "windows/picture/picture_menu.h"

#include <algorithm>
#include <cctype>

#include "documents/entry/entry_menus.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "framework/records/tutorial_events.h"
#include "framework/documents/control.h"
#include "platform/fonts/font_cache.h"
#include "platform/menus/menu_items.h"
#include "settings/appearance/appearance_settings_file.h"
#include "windows/text/format_toolbar.h"
#include "windows/text/simple_text_doc.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/window.h"
#include "framework/services/module_titles.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "platform/data/registry.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "controls/target_control.h"
#include "text/user/user_text.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/proto_pict_doc.h"

TIsMainWindowDocHook gIsMainWindowDocHook = nullptr;
TInstantDetailsAtHook gInstantDetailsAtHook = nullptr;

namespace {

constexpr int16_t kMenuList9209 = 9209;
constexpr int16_t kMenuList9210 = 9210;
constexpr int16_t kMenuList9300 = 9300;

TPictMenuEntry ListEntry(int16_t list, int16_t index, char mark = 0) {
  TPictMenuEntry e;
  e.list = list;
  e.index = index;
  e.mark = mark;
  return e;
}

TPictMenuEntry Separator() {
  TPictMenuEntry e;
  e.separator = true;
  return e;
}

TPictMenuEntry PrintEntry(const TPictMenuState& s) {
  return s.hasSelection ? ListEntry(kMenuList9300, 39) : ListEntry(kMenuList9300, 38, 'P');
}

TPictMenuEntry PaperEntry() { return ListEntry(kMenuList9300, 64); }

std::vector<TProtoPictDoc*> gMovedDocuments;

void SendPendingText(int16_t menu, int16_t item, const std::u16string& text, const std::string& bytes) {
  if (gPendingCommandHook == nullptr) return;
  TPendingCommand command;
  command.menu = menu;
  command.item = item;
  command.text = text;
  command.bytes = bytes;
  command.set = true;
  gPendingCommandHook(command);
}

// The module behind a title shown in a module menu (the title itself when no
// list knows it).
std::string ModuleNameOfTitle(const std::u16string& title) {
  std::string name;
  GetModuleDisplayName(UStrToMacRoman(title), 1, name);
  return name;
}

void SendPending(int16_t menu, int16_t item) {
  if (gPendingCommandHook == nullptr) return;
  TPendingCommand command;
  command.menu = menu;
  command.item = item;
  command.set = true;
  gPendingCommandHook(command);
}

bool SameName(const std::u16string& a, const std::u16string& b) { return a == b; }

bool InMainWindow(TProtoPictDoc* doc) {
  if (gIsMainWindowDocHook != nullptr) return gIsMainWindowDocHook(doc);
  const TWindow* window = doc->GetWindow();
  return window != nullptr && window->fIsMainWindow;
}

}  // namespace

bool IsMapTimeKind(int16_t kind) {
  switch (kind) {
    case kDiagramDocKind:
    case kSyntaxChartDocKind:
    case kPictureDocKind:
    case kStackDocKind:
    case kPaperDocKind:
    case kOrganizeDocKind:
      return false;
    default:
      return true;
  }
}

std::vector<TPictMenuEntry> PictureMenuEntries(const TPictMenuState& s) {
  std::vector<TPictMenuEntry> entries;
  if (IsMapTimeKind(s.kind)) {
    for (int16_t index : {3, 4, 5, 51, 57}) entries.push_back(ListEntry(kMenuList9300, index));
    entries.push_back(Separator());
    int16_t copyIndex = 3;
    if (s.kind == kAtlasDocKind || s.kind == kTimeDocKind) copyIndex = s.itemSelected ? 7 : s.hasSelection ? 5 : 4;
    entries.push_back(ListEntry(kMenuList9209, copyIndex, 'C'));
    entries.push_back(ListEntry(kMenuList9300, 55));
    entries.push_back(ListEntry(kMenuList9300, 63));
    if (s.kind == kAtlasDocKind) {
      entries.push_back(ListEntry(kMenuList9300, 56));
      entries.push_back(PrintEntry(s));
      entries.push_back(PaperEntry());
      entries.push_back(Separator());
      entries.push_back(ListEntry(kMenuList9210, 10, 'T'));
    } else {
      entries.push_back(PrintEntry(s));
      entries.push_back(PaperEntry());
      if (s.kind != k3DDocKind) {
        entries.push_back(Separator());
        entries.push_back(s.kind == kTimeDocKind ? ListEntry(kMenuList9210, 11, 'T') : Separator());
      }
    }
    return entries;
  }
  int16_t copyIndex = 3;
  if (s.kind == kDiagramDocKind) {
    copyIndex = s.hasSelection ? 5 : 4;
  } else if (s.kind == kPictureDocKind) {
    copyIndex = s.hasSelection ? 5 : s.textSelected ? 3 : 4;
  } else if (s.kind == kOrganizeDocKind) {
    copyIndex = s.textSelected ? 3 : 4;
  }
  entries.push_back(ListEntry(kMenuList9209, copyIndex, 'C'));
  if (s.kind == kDiagramDocKind || !s.inMainWindow) {
    entries.push_back(s.kind == kSyntaxChartDocKind ? ListEntry(kMenuList9300, 38, 'P') : PrintEntry(s));
    entries.push_back(PaperEntry());
  }
  if (s.kind == kDiagramDocKind) {
    entries.push_back(Separator());
    entries.push_back(ListEntry(kMenuList9210, 9, 'T'));
  }
  if (s.kind == kPictureDocKind && s.devMode) {
    TPictMenuEntry copyNumber;
    copyNumber.text = u"Copy Picture Number";
    entries.push_back(copyNumber);
  }
  return entries;
}

void BuildPictureContextMenu(TProtoPictDoc* doc, int16_t itemNumber, TMenu* menu, Point clickPoint,
                             TDictionary* options, TMenuRefArray* menus) {
  bool selected = false;
  if (itemNumber != kCaptionTextItem) {
    selected = doc->SelectItemAt(clickPoint);
    if (!selected) doc->ClearFeedback();
  }
  TPictMenuState state;
  state.kind = doc->GetDocKind();
  state.itemSelected = selected;
  state.hasSelection = doc->HasSelection();
  TUserText* text = doc->HasActiveText() ? doc->GetMainUserText() : nullptr;
  state.textSelected = text != nullptr && text->HasSelection() && text->IsActive();
  state.inMainWindow = InMainWindow(doc);
  state.devMode = IsDevModeEnabled();
  const std::vector<TPictMenuEntry> entries = PictureMenuEntries(state);
  int32_t first = 0, last = 0;
  if (menu != nullptr) {
    int16_t position = 0;
    for (const TPictMenuEntry& e : entries) {
      ++position;
      if (e.separator)
        AppendMenuItem(menu, u"-");
      else if (e.list != 0)
        AppendListMenuItem(menu, e.list, e.index);
      else
        AppendMenuItem(menu, e.text);
      if (e.mark != 0) SetItemMark(menu, position, static_cast<uint8_t>(e.mark));
    }
    if (IsMapTimeKind(state.kind)) {
      if (gInstantDetailsAtHook == nullptr || !gInstantDetailsAtHook(doc, clickPoint)) DisableMenuItemByNum(menu, 8);
      // The shared submenus act on the selected item; without one they are
      // not offered.
      if (selected) {
        AddReadingSubmenus(menu, menus, 6, true, first, last);
      } else {
        for (int16_t entry : {9, 1, 2, 3, 4, 5}) DisableMenuItemByNum(menu, entry);
      }
    } else if (state.kind == kPictureDocKind && !state.inMainWindow) {
      EnableMenuItemIfAllowed(menu, 2);
      EnableMenuItemIfAllowed(menu, 3);
    }
  }
  if (options != nullptr) {
    SetDictionaryLongInt(options, kRightClickSubmenuStartKey, first);
    SetDictionaryLongInt(options, kRightClickSubmenuStopKey, last);
    SetDictionaryBoolean(options, kRightClickIsMapTimeKey, IsMapTimeKind(state.kind));
  }
}

namespace {

void CarryOutPictureChoice(TProtoPictDoc* doc, int16_t menuNumber, int16_t entry, Point clickPoint,
                           TDictionary* options, const std::u16string& entryText);

}  // namespace

void DoPictureContextMenuCommand(TProtoPictDoc* doc, int16_t menuNumber, int16_t entry, Point clickPoint,
                                 int16_t itemNumber, TDictionary* options, const std::u16string& entryText) {
  if (menuNumber <= 0) return;
  // A choice after a right-click on the caption carries nothing out.
  if (itemNumber != kCaptionTextItem) CarryOutPictureChoice(doc, menuNumber, entry, clickPoint, options, entryText);
  TQuorvaView* view = doc->GetView();
  TObj* sender = view != nullptr && itemNumber >= 1 ? static_cast<TObj*>(FindItemControl(view, itemNumber)) : nullptr;
  if (sender == nullptr) sender = view;
  NotifyTutorial("rightClick", UStrToAnsi(entryText), sender, nullptr, 0);
}

namespace {

void CarryOutPictureChoice(TProtoPictDoc* doc, int16_t menuNumber, int16_t entry, Point clickPoint,
                           TDictionary* options, const std::u16string& entryText) {
  bool mapTime = false;
  int32_t start = 0, stop = 0;
  if (options == nullptr || !GetDictionaryBooleanOK(options, kRightClickIsMapTimeKey, mapTime) ||
      !GetDictionaryLongIntOK(options, kRightClickSubmenuStartKey, start) ||
      !GetDictionaryLongIntOK(options, kRightClickSubmenuStopKey, stop))
    return;
  if (menuNumber >= 20001 && menuNumber <= 24999) {
    // Dynamic menus: the folder-modules range names a module folder entry,
    // any other a module by its shown title.
    if (menuNumber > start && menuNumber <= stop)
      SendPendingText(-31, entry, entryText, "");
    else
      SendPendingText(-15, entry, u"", ModuleNameOfTitle(entryText));
    return;
  }
  switch (menuNumber - kPictSubmenuBase) {
    case 1: SendPendingText(-15, entry, u"", ModuleNameOfTitle(entryText)); return;
    case 2: SendPendingText(-4, static_cast<int16_t>(entry < 3 ? entry : entry + 2), u"", ""); return;
    case 3: SendPendingText(217, entry, u"", ""); return;
    case 4: SendPendingText(-26, entry, entryText, ""); return;
    default: break;
  }
  if (menuNumber != kPictContextMenu) return;
  const int16_t print = doc->HasSelection() ? 25 : 24;
  const int16_t kind = doc->GetDocKind();
  if (!mapTime) {
    // The developer entry is the menu's last one.
    if (kind == kPictureDocKind && IsDevModeEnabled()) {
      TPictMenuState state;
      state.kind = kind;
      state.devMode = true;
      state.inMainWindow = InMainWindow(doc);
      if (entry == static_cast<int16_t>(PictureMenuEntries(state).size())) {
        if (auto* picture = dynamic_cast<TPictureDoc*>(doc)) picture->CopyPictureNumber();
        return;
      }
    }
    switch (entry) {
      case 1: SendPending(130, 5); break;
      case 2: SendPending(129, print); break;
      case 3: SendPending(150, 6); break;
      case 5: SendPending(140, 1); break;
      default: break;
    }
    return;
  }
  if (kind == kAtlasDocKind && entry > 9) {
    switch (entry) {
      case 10: doc->ShowPointInfo(clickPoint); break;
      case 11: SendPending(129, print); break;
      case 12: SendPending(150, 6); break;
      case 14: SendPending(140, 1); break;
      default: break;
    }
    return;
  }
  switch (entry) {
    case 7: SendPending(130, 5); break;
    case 8: SendPending(206, 9); break;
    case 9: SendPending(138, 10); break;
    case 10: SendPending(129, print); break;
    case 11: SendPending(150, 6); break;
    case 13: SendPending(140, 1); break;
    default: break;
  }
}

}  // namespace

void NoteMovedPictureDocument(TProtoPictDoc* doc) {
  if (std::find(gMovedDocuments.begin(), gMovedDocuments.end(), doc) == gMovedDocuments.end())
    gMovedDocuments.push_back(doc);
}

void ForgetMovedPictureDocument(TProtoPictDoc* doc) {
  gMovedDocuments.erase(std::remove(gMovedDocuments.begin(), gMovedDocuments.end(), doc), gMovedDocuments.end());
}

std::vector<TProtoPictDoc*> TakeMovedPictureDocuments() {
  std::vector<TProtoPictDoc*> moved;
  moved.swap(gMovedDocuments);
  return moved;
}

void StorePictureBookmark(TProtoPictDoc* doc, bool saveNow) {
  Rect b = doc->fModelBounds;
  const int32_t x = doc->fHOffset + (b.left + b.right) / 2;
  const int32_t y = doc->fVOffset + (b.top + b.bottom) / 2;
  std::u16string name;
  double zoom = 1.0;
  doc->GetBookmarkInfo(name, zoom);
  if (gBookmarks == nullptr) gBookmarks = new TObjectArray();
  TDictionary* found = nullptr;
  for (int32_t i = 1; i <= gBookmarks->Count() && found == nullptr; ++i) {
    auto* dict = dynamic_cast<TDictionary*>(gBookmarks->Get(i));
    std::u16string stored;
    if (dict != nullptr && GetDictionaryUnicodeStringOK(dict, kBookmarkModuleNameKey, stored) &&
        SameName(stored, name))
      found = dict;
  }
  const bool made = found == nullptr;
  if (made) {
    NewDictionary(found);
    SetDictionaryUnicodeString(found, kBookmarkModuleNameKey, name);
  }
  SetDictionaryLongInt(found, kBookmarkXCoordKey, x);
  SetDictionaryLongInt(found, kBookmarkYCoordKey, y);
  SetDictionaryDouble(found, kBookmarkZoomKey, zoom);
  if (made) gBookmarks->Add(found);
  if (saveNow) SaveBookmarks();
}

bool FindPictureBookmark(TProtoPictDoc* doc, int32_t& x, int32_t& y, double& zoom) {
  x = y = 0;
  zoom = 0;
  std::u16string name;
  double ownZoom = 1.0;
  doc->GetBookmarkInfo(name, ownZoom);
  if (gBookmarks == nullptr) return false;
  for (int32_t i = 1; i <= gBookmarks->Count(); ++i) {
    auto* dict = dynamic_cast<TDictionary*>(gBookmarks->Get(i));
    std::u16string stored;
    int32_t bx = 0, by = 0;
    double bz = 0;
    if (dict != nullptr && GetDictionaryUnicodeStringOK(dict, kBookmarkModuleNameKey, stored) &&
        GetDictionaryLongIntOK(dict, kBookmarkXCoordKey, bx) && GetDictionaryLongIntOK(dict, kBookmarkYCoordKey, by) &&
        GetDictionaryDoubleOK(dict, kBookmarkZoomKey, bz) && SameName(stored, name)) {
      x = bx;
      y = by;
      zoom = bz;
      return true;
    }
  }
  return false;
}

void DoPictureFormatItem(TProtoPictDoc* doc, int16_t item, const TFormatItemInput& input) {
  TQuorvaView* view = doc->GetView();
  auto showSwatch = [&](int32_t code) {
    if (view != nullptr && HasItem(view, kFontColorItem)) SetItemPicture(view, kFontColorItem, 256 + code);
  };
  if (!doc->HasActiveText()) {
    if (item == kFontColorItem) showSwatch(MenuItemToColorCode(input.value));
    return;
  }
  const std::string family = !input.familyText.empty() ? input.familyText : input.newText;
  std::string spec;
  switch (item) {
    case kFontPopupItem: {
      // A new family starts at its first face.
      std::string style = input.styleText;
      if (view != nullptr && HasItem(view, kFontStylePopupItem)) {
        RebuildItemMenu(view, kFontStylePopupItem, 1);
        GetItemTextWAsMac(view, kFontStylePopupItem, style);
      }
      MakeFontSpec(family, style, spec);
      doc->SetSelectionFont(spec);
      TAppearanceSettingsFile appearance;
      MoveToRecentFonts(appearance, family);
      break;
    }
    case kFontStylePopupItem:
      MakeFontSpec(family, !input.newText.empty() ? input.newText : input.styleText, spec);
      doc->SetSelectionFont(spec);
      break;
    case kSizePopupItem: {
      int32_t size = 12;
      GetFontSizeForStep(ItemToMenuIndex(static_cast<int16_t>(input.value)), size);
      doc->SetSelectionSize(static_cast<int16_t>(size));
      break;
    }
    case kFontColorItem: {
      const int32_t code = MenuItemToColorCode(input.value);
      RGBColor colour;
      GetColorCodeRGB(code, colour);
      doc->SetSelectionColor(static_cast<int16_t>(code), colour);
      showSwatch(code);
      break;
    }
    case kBoldItem:
    case kItalicItem:
    case kUnderlineItem: {
      doc->SetSelectionFace(static_cast<int16_t>(1 << (item - kBoldItem)), false);
      // The buttons show the face the click gave: the pressed button's new
      // value, the other two off.
      TBooleanArray state(9);
      ClearFormatState(state);
      state.Put(input.value == 1, item - kBoldItem + 1);
      if (view != nullptr)
        for (int16_t face = kBoldItem; face <= kUnderlineItem; ++face) UpdateFormatButton(view, state, face);
      break;
    }
    default:
      return;
  }
  doc->ContentChanged();
}

void DoPictureFormatItem(TProtoPictDoc* doc, int16_t item) {
  DoPictureFormatItem(doc, item, ReadFormatItemInput(doc->GetView(), item));
}
