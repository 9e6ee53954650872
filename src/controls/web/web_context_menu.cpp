#include "controls/web/web_context_menu.h"

#include "foundation/obj.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/services/program_links.h"

const TSortedStringArray* (*gWebMenuTextNamesHook)() = nullptr;

bool TakeOpenLinkChoice(int32_t menu, int32_t& item, int32_t documentEntries, bool linkHovered) {
  if (!linkHovered || menu != kWebContextMenu) return false;
  if (item == documentEntries + 2) return true;
  if (item > documentEntries + 2) item -= 2;
  return false;
}

namespace {

std::string DisplayName(const std::string& title, int16_t kind) {
  std::string name;
  GetModuleDisplayName(title, kind, name);
  return name;
}

TWebMenuCommand Command(int16_t code, int32_t item, std::string text) {
  TWebMenuCommand c;
  c.action = TWebMenuCommand::kCommand;
  c.code = code;
  c.item = static_cast<int16_t>(item);
  c.text = std::move(text);
  return c;
}

}  // namespace

TWebMenuCommand WebMenuCommandFor(int32_t menu, int32_t item, int32_t documentEntries, int32_t submenuStart,
                                  int32_t submenuStop, const TWebMenuTitleFn& titleOf) {
  TWebMenuCommand c;
  if (menu == kWebContextMenu) {
    // Counted from the document's entries rather than fixed places, so a
    // document that adds more or fewer entries does not shift copy into search.
    if (item == documentEntries + 2) c.action = TWebMenuCommand::kCopy;
    if (item == documentEntries + 3) c.action = TWebMenuCommand::kSearchWeb;
    return c;
  }
  if (menu >= 20001 && menu <= 24999) {
    const std::string name = DisplayName(titleOf(menu, item), 1);
    int32_t index = 0;
    FindModuleIndex(gWebMenuTextNamesHook != nullptr ? gWebMenuTextNamesHook() : nullptr, name, false, index);
    return Command(index > 0 ? -12 : -1, item, name);
  }
  if (menu >= 5001 && menu <= 9999) {
    const int32_t sub = menu - 5000;
    if (submenuStart < sub && sub <= submenuStop) return Command(-31, item, DisplayName(titleOf(menu, item), 0));
    return c;
  }
  switch (menu) {
    case 501:
      return Command(-1, item, DisplayName(titleOf(menu, item), 0));
    case 502:
      return Command(-4, item, {});
    case 503:
      return Command(217, item, {});
    case 504:
      return Command(-26, item, titleOf(menu, item));
    default:
      return c;
  }
}

std::string WebSearchURL(const std::string& utf8Text) {
  return "https://duckduckgo.com/search?q=" + URLEncode(utf8Text);
}

void ShowWebContextMenu(const TWebMenuShowing& showing) {
  TMenu* menu = nullptr;
  TMenuRefArray* menus = nullptr;
  NewContextMenu(kWebContextMenu, menu, menus);
  if (menu == nullptr) {
    FreeContextMenu(kWebContextMenu, menu, menus);
    return;
  }
  int32_t start = 0;
  int32_t stop = 0;
  if (showing.document != nullptr) {
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryObject(dict, u"rightclick.web.menus TMenuRefArray", menus);
    showing.document->HandleActionResponseWithObject(kWebViewFixContextMenu, dict);
    if (!GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStart", start)) start = 0;
    if (!GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStop", stop)) stop = 0;
    FreeDictionary(dict);
  }
  const int32_t entries = menu->CountItems();
  const bool linked = !showing.hoveredLink.empty();
  if (linked) {
    AppendSeparator(menu);
    AppendListMenuItem(menu, kWebMenuStrings, kWebMenuOpenLinkEntry);
  }
  AppendSeparator(menu);
  AppendListMenuItem(menu, kWebMenuStrings, kWebMenuCopyEntry);
  AppendListMenuItem(menu, kWebMenuStrings, kWebMenuSearchEntry);
  const int32_t choice = showing.track ? showing.track(menu) : 0;
  if (choice > 0) {
    const int32_t chosenMenu = CommandMenuNumber(choice);
    int32_t item = choice & 0xFFFF;
    if (TakeOpenLinkChoice(chosenMenu, item, entries, linked)) {
      if (showing.openLink) showing.openLink(showing.hoveredLink);
    } else if (showing.doCommand) {
      showing.doCommand(chosenMenu, item, entries, start, stop, menus);
    }
  }
  FreeContextMenu(kWebContextMenu, menu, menus);
}

bool ProgramTakesWebKey(int32_t command) {
  if (command <= 0) return false;
  const int32_t menu = CommandMenuNumber(command);
  const int32_t item = command & 0xFFFF;
  return !(menu == 130 && item >= 4 && item <= 9);
}
