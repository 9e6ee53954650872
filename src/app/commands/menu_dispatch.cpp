// The one entry of every menu choice, toolbar drop-down choice and shortcut.

#include <string>

#include "app/commands/menu_handlers.h"
#include "app/commands/recent_modules_command.h"
#include "app/commands/slide_show.h"
#include "app/menus/web_sites.h"
#include "documents/dialog_kinds/module_menus.h"
#include "app/core/proto_prog.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/services/menu_remapping.h"
#include "framework/target/menu_bar.h"
#include "platform/data/dictionary.h"
#include "platform/services/program_links.h"
#include "platform/services/program_services.h"
#include "platform/menus/menus.h"
#include "framework/services/alert_routing.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"

bool gAmplifyCommandRunning = false;
TMenuCommandHooks gMenuCommandHooks;

namespace {

TDocument* WindowDocument(TWindow* window) { return window != nullptr ? GetWindowDocument(window) : nullptr; }

// The application's answer to knHasAmplifySelection.
bool HasAmplifySelection(TApplication* app) {
  auto* answer = reinterpret_cast<TDictionary*>(app->HandleActionResponseNoArgs(knHasAmplifySelection));
  bool exists = false;
  if (answer != nullptr && !GetDictionaryBooleanOK(answer, u"generic.exists BOOLEAN", exists)) exists = false;
  FreeDictionary(answer);
  return exists;
}


constexpr int16_t kSearchTabKind = 1;
constexpr int16_t kWordsSearchType = 2;

// A search tab that does not follow its module's language searches words
// before a tag or command goes into its entry.
void PrepareSearchTab(TDocument* document) {
  if (document == nullptr || document->GetDocKind() != kSearchTabKind || document->UsesModuleLanguage()) return;
  if (gMenuCommandHooks.changeSearchType != nullptr) gMenuCommandHooks.changeSearchType(document, kWordsSearchType);
}

void InsertTag(const TMenuCommand& c) {
  bool tagsApply = false;
  int16_t language = 0;
  std::string moduleName;
  if (gMenuCommandHooks.frontTextInfo == nullptr || !gMenuCommandHooks.frontTextInfo(tagsApply, language, moduleName) ||
      !tagsApply) {
    return;
  }
  PrepareSearchTab(c.document);
  c.app->InsertSearchTagFor(c.item, language, c.window, c.document, moduleName);
}

void InsertCommand(const TMenuCommand& c) {
  const bool toolbarField =
      gMenuCommandHooks.toolbarSearchFocused != nullptr && gMenuCommandHooks.toolbarSearchFocused(c.window);
  TDocument* entry = nullptr;
  if (toolbarField) {
    c.SetHandled();
  } else {
    int16_t language = 0;
    if (c.document == nullptr || !c.document->IsEntryDoc() || !c.document->GetKeyboardLanguage(language)) return;
    entry = c.document;
    PrepareSearchTab(entry);
  }
  c.app->InsertSearchCommandFor(c.item, entry, toolbarField, c.window);
}

// Runs an amplify handler with the amplify flag up, also when it throws.
void RunAmplifying(void (*handler)(const TMenuCommand&), const TMenuCommand& c) {
  const TAmplifyRunning running;
  handler(c);
}

// The routing table; false when the number is not in it.
bool Route(const TMenuCommand& c) {
  const TMenuCommandHooks& h = gMenuCommandHooks;
  TDocument* doc = c.document;
  switch (c.menu) {
    case 128: DoApplicationMenu(c); return true;
    case 129: DoFileMenu(c); return true;
    case 130: DoEditMenu(c); return true;
    case 134:
    case 2880: DoAmplifyMenu(c); return true;
    case 135: DoWindowMenu(c); return true;
    case 141:
      if (doc != nullptr) CallHook(h.applyFontCommand, doc, ItemTitle(c));
      return true;
    case 142:
    case 1164: {
      int32_t size = 0;
      GetFontSizeForStep(c.item, size);
      if (doc != nullptr) CallHook(h.applySizeCommand, doc, size);
      return true;
    }
    case 144:
    case 2470:
    case 2471:
      if (doc != nullptr) CallHook(h.applyColorCommand, doc, MenuItemToColorCode(c.item));
      return true;
    case 145: {
      const int16_t justification = c.item == 2 ? 1 : c.item == 3 ? -1 : 0;
      if (doc != nullptr) CallHook(h.applyJustificationCommand, doc, justification);
      return true;
    }
    case 149:
      if (doc != nullptr) doc->HandleActionResponse(knSetKeyboardLanguage, {TActionArg(static_cast<int32_t>(c.item))});
      return true;
    case 160:
    case 170:
      if (doc != nullptr) doc->DoSaveAs(c.item);
      return true;
    case 180: DoAtlasSubmenuChoice(doc, c.item); return true;
    case 181: DoTimelineSubmenuChoice(doc, c.item); return true;
    case 190: DoTabMenu(c); return true;
    case 192: DoArrangeMenu(c); return true;
    case 201:
    case 2920:
      if (c.item >= 1 && c.item <= 3) CallHook(h.newConstructWindowOfKind, doc, c.item);
      return true;
    case 204:
    case 2882: DoSearchInMenu(c); return true;
    case 210:
      if (doc == nullptr) {
        ShowAlertMac(7003, 56, "");
      } else {
        CallHook(h.searchSyntaxOfSelection, doc, c.item);
      }
      return true;
    case 211: SearchExternalWebSite(doc, c.item); return true;
    case 215:
    case 216:
    case 226: RunAmplifying(&DoToolAmplifyMenu, c); return true;
    case 217: RunAmplifying(&DoNamedSearchMenu, c); return true;
    case 219: DoWorkspaceMenu(c); return true;
    case 220:
    case 221:
    case 222:
    case 223:
    case 224: RunAmplifying(&DoTextAmplifyMenu, c); return true;
    case 227: DoAtlasPlacesMenu(c); return true;
    case 230: DoHelpMenu(c); return true;
    case 231:
      if (c.item == ItemCount(c)) CallHook(h.startNewTutorial);
      return true;
    case 255: DoDailyReadingMenu(c); return true;
    case 310:
    case 311:
    case 312:
    case 313:
    case 314:
    case 320:
    case 321:
    case 322:
    case 323: DoModuleMenu(c); return true;
    case 1114:
    case 1115: OpenRecentModule(c.item, ItemCount(c)); return true;
    case 1116:
    case 1117: DoRecentAmplifyMenu(c); return true;
    case 1118: DoSessionBackupMenu(c); return true;
    case 1125: DoWorkspaceMenu(c); return true;
    case 1128:
    case 2921: CallHook(h.openPaperByTitle, ItemTitle(c)); return true;
    case 1129:
    case 2922:
      if (c.item == 1) {
        CallHook(h.openCurrentStack, false);
      } else {
        CallHook(h.openStackByName, ItemTitle(c));
      }
      return true;
    case 2870: DoSearchAllFieldMenu(c); return true;
    case 2886:
    case 2983: DoStackMenuChoice(c); return true;
    case 2887: DoNewPaperMenu(c); return true;
    case 2925:
      if (doc == nullptr || !doc->HasTextPanes() || doc->IsEntryDoc()) {
        CallHook(h.openWordStudyForTextType, c.item);
      } else {
        CallHook(h.openWordStudyForSelection, doc, c.item);
      }
      return true;
    case 3653:
    case 3655: c.app->DoDocumentTabMenuChoice(doc, c.item); return true;
    case 3700: CallHook(h.openWordStudyForSelection, doc, c.item); return true;
    case 3701: CallHook(h.openWordStudyForTextType, c.item); return true;
    case 131:
    case 138:
    case 206:
    case 140:
    case 143:
    case 146:
    case 150:
    case 151:
    case 152:
    case 182:
    case 183:
    case 184:
    case 185:
    case 200:
    case 203:
    case 205:
    case 209:
    case 2885:
    case 3001: DoDocumentMenu(c); return true;
    default: return false;
  }
}

bool InList(int kind, int16_t menu) {
  const int32_t base = ModuleSubmenuBase(static_cast<int16_t>(kind));
  return menu > base && menu < NextModuleMenuNumber(kind);
}

void RouteFolderSubmenu(const TMenuCommand& c) {
  if (InList(1, c.menu)) {
    DoAmplifyFolderChoice(c);
  } else if (InList(2, c.menu)) {
    DoLibraryFolderChoice(c);
  } else if (InList(3, c.menu)) {
    if (c.amplifiable) {
      DoAmplifyFolderChoice(c);
    } else {
      DoLibraryFolderChoice(c);
    }
  }
}

}  // namespace

std::u16string ListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

void OpenLink(const std::u16string& address) {
  if (gMenuCommandHooks.openLinkURL != nullptr) {
    gMenuCommandHooks.openLinkURL(address);
  } else {
    OpenURLInPreferredBrowser(address);
  }
}

void TProtoProg::ShowHelp(TDocument* document) {
  int16_t topic = 1;
  if (document != nullptr) document->GetHelpTopic(topic);
  OpenLink(GetHelpURL(topic));
}

TMenuRefArray* ModuleMenuList(int kind) {
  return kind >= 1 && kind <= 3 ? ModuleSubmenus(static_cast<int16_t>(kind)) : nullptr;
}

int32_t NextModuleMenuNumber(int kind) {
  TMenuRefArray* list = ModuleMenuList(kind);
  return ModuleSubmenuBase(static_cast<int16_t>(kind)) + (list != nullptr ? list->Count() : 0) + 1;
}

TDocument* (*gCommandDocumentProc)(TWindow* window) = &WindowDocument;

std::u16string ItemTitle(const TMenuCommand& command) {
  std::u16string title;
  if (TMenu* menu = GetMenuByNumber(command.menu); menu != nullptr && command.item <= menu->CountItems()) {
    GetMenuItemTitle(menu, command.item, title);
  }
  return title;
}

std::string ItemTitleMac(const TMenuCommand& command) {
  std::string title;
  if (TMenu* menu = GetMenuByNumber(command.menu); menu != nullptr && command.item <= menu->CountItems()) {
    GetMenuItemTextMac(menu, command.item, title);
  }
  return title;
}

int32_t ItemCount(const TMenuCommand& command) { return CountMenuItems(GetMenuByNumber(command.menu)); }

void TProtoProg::DoMenuCommand(int32_t menuNumber, int32_t position) {
  bool handled = true;
  DoMenuCommandWithHandled(static_cast<int16_t>(menuNumber), static_cast<int16_t>(position), handled);
}

void TProtoProg::DoShortcutCommand(int32_t packed, bool& handled) {
  handled = false;
  DoMenuCommandWithHandled(static_cast<int16_t>(packed >> 16), static_cast<int16_t>(packed & 0xFFFF), handled);
}

void TProtoProg::DoMenuCommandWithHandled(int16_t menuNumber, int16_t item, bool& handled) {
  TMenuCommand c;
  c.app = this;
  c.menu = menuNumber;
  c.item = item;
  c.handled = &handled;
  bool amplify = false;
  MapMenuChoice(c.menu, c.item, c.toolbarMenu, amplify);
  c.amplifiable = amplify || HasAmplifySelection(this);

  c.window = fMainWindow != nullptr ? fMainWindow : fWindows.GetFrontWindow();
  c.document = gCommandDocumentProc != nullptr ? gCommandDocumentProc(c.window) : nullptr;

  if (TMenu* menu = GetMenuByNumber(c.menu); menu != nullptr && c.item <= menu->CountItems()) {
    std::string title;
    GetMenuItemTextMac(menu, c.item, title);
    NotifyTutorialEx("menu", title, nullptr, nullptr, nullptr, c.menu);
  }

  if (c.menu == gTagSubmenu && gTagSubmenu != 0) {
    InsertTag(c);
    return;
  }
  if (c.menu == fTagMenuID && fTagMenuID != 0) {
    InsertCommand(c);
    return;
  }
  if (Route(c)) return;
  RouteFolderSubmenu(c);
}
