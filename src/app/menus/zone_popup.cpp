#include "app/menus/zone_popup.h"

#include "app/commands/menu_command.h"
#include "app/commands/recent_modules_command.h"
#include "app/core/idle_turn.h"
#include "app/core/proto_prog.h"
#include "app/menus/user_file_menus.h"
#include "controls/icon_popup.h"
#include "controls/tab_strip.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/documents/item_operations.h"
#include "platform/menus/menus.h"
#include "framework/application/application.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "platform/services/alerts.h"

namespace {

const TMenuCommandHooks& PopupMenuHooks() { return gMenuCommandHooks; }

// The chosen title back to its module name through the display-name list of
// the kind (the title itself when no list holds it).
std::u16string ModuleNameOf(const std::u16string& title, int16_t displayKind) {
  std::string name;
  GetModuleDisplayName(UStrToMacRoman(title), displayKind, name);
  return MacRomanToUStr(name);
}

void OpenLibrary(int16_t libraryKind, const std::u16string& title, int16_t displayKind) {
  CallHook(PopupMenuHooks().openLibraryItemOfKind, libraryKind, ModuleNameOf(title, displayKind));
}

void DoFixedItem(const TZonePopupChoice& c, TApplication* app) {
  if (c.item == c.itemCount) {
    CallHook(PopupMenuHooks().openWebHomePage);
  } else if (c.item == c.itemCount - 2) {
    CallHook(PopupMenuHooks().newReferenceDocument);
  } else if (c.item == c.itemCount - 8) {
    CallHook(PopupMenuHooks().newTimelineWindow);
  } else if (!c.title.empty() && c.title == ListText(9146, 8)) {
    if (app != nullptr) app->NewTextBrowser();
  } else if (!c.title.empty() && c.title == ListText(9146, 10)) {
    CallHook(PopupMenuHooks().searchAllForText);
  } else if (!c.title.empty() && c.title == ListText(9146, 11)) {
    CallHook(PopupMenuHooks().openWordStudy);
  } else {
    OpenLibrary(7, c.title, 2);
  }
}

}  // namespace

void DoZonePopupChoice(const TZonePopupChoice& c, TDocument* document) {
  TApplication* app = TheApplication();
  if (c.kind == 0) {
    DoFixedItem(c, app);
  } else if (c.kind == 1) {
    OpenRecentModule(c.item, c.itemCount);
  } else if (c.kind >= 2 && c.kind <= 6) {
    OpenLibrary(static_cast<int16_t>(c.kind - 1), c.title, 1);
  } else if (c.kind == 7) {
    CallHook(PopupMenuHooks().openWordStudyForTextType, static_cast<int16_t>(c.item == 2 || c.item == 3 ? c.item : 1));
  } else if (c.kind < 0) {
    switch (c.zoneBase - c.kind) {
      case 0: OpenLibrary(16, c.title, 1); break;
      case 1: OpenLibrary(15, c.title, 1); break;
      case 2: {
        std::u16string current =
            gUserFileMenuHooks.currentPaperName != nullptr ? gUserFileMenuHooks.currentPaperName() : std::u16string();
        GetListStringWithParam(9170, 1, current);
        if (c.title == current) {
          CallHook(PopupMenuHooks().openCurrentStack, false);
        } else {
          CallHook(PopupMenuHooks().openStackByName, c.title);
        }
        break;
      }
      case 3: CallHook(PopupMenuHooks().openPaperByTitle, c.title); break;
      case 4: OpenLibrary(13, c.title, 1); break;
      case 5: CallHook(PopupMenuHooks().newConstructWindowOfKind, document, static_cast<int16_t>(c.item)); break;
      case 6: OpenLibrary(12, c.title, 3); break;
      default: OpenLibrary(7, c.title, 2); break;
    }
  }
}

TZonePopupChoice ZonePopupChoiceOf(int32_t group, int32_t submenus, int32_t item, int32_t itemCount,
                                   const std::u16string& title) {
  TZonePopupChoice c;
  c.item = item;
  c.itemCount = itemCount;
  c.title = title;
  // Groups counted back from the last submenu are told by a negative kind
  // below the base: group g has kind base - g.
  c.zoneBase = -1;
  if (group <= 0) {
    c.kind = 0;
  } else if (group <= 7) {
    c.kind = static_cast<int16_t>(group);
  } else {
    c.kind = static_cast<int16_t>(c.zoneBase - (submenus - group));
  }
  return c;
}

void TProtoProg::DoZonePopupChoice(TQuorvaHybrid* zoneModel, int32_t) {
  auto* zone = dynamic_cast<TZone*>(zoneModel);
  if (zone == nullptr) return;
  auto* popup = dynamic_cast<TIconPopup*>(FindItemControl(zone->GetTabStrip(), kTabAddItem));
  if (popup == nullptr) popup = dynamic_cast<TIconPopup*>(FindItemControl(zone->GetView(), kTabAddItem));
  if (popup == nullptr || popup->GetValue() < 1) return;
  const int32_t count = popup->fChosenMenu != nullptr ? popup->fChosenMenu->Count() : 0;
  const TZonePopupChoice choice =
      ZonePopupChoiceOf(popup->fChoiceGroup, zone->fMarkedItems, popup->GetValue(), count, popup->fChoice);
  // The new document opens in this zone after its last tab.
  fNextTargetZone = zone;
  fNextTabIndex = zone->CountDocuments() + 1;
  ::DoZonePopupChoice(choice, GetCommandDocument(zone->GetWorkspace()));
  fNextTargetZone = nullptr;
  fNextTabIndex = 0;
}
