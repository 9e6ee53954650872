#include "app/menus/zone_popup.h"

#include "app/commands/menu_command.h"
#include "app/commands/recent_modules_command.h"
#include "app/menus/user_file_menus.h"
#include "framework/application/application.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "platform/services/alerts.h"

namespace {

const TMenuCommandHooks& H() { return gMenuCommandHooks; }

// The chosen title back to its module name through the display-name list of
// the kind (the title itself when no list holds it).
std::u16string ModuleNameOf(const std::u16string& title, int16_t displayKind) {
  std::string name;
  GetModuleDisplayName(UStrToMacRoman(title), displayKind, name);
  return MacRomanToUStr(name);
}

void OpenLibrary(int16_t libraryKind, const std::u16string& title, int16_t displayKind) {
  CallHook(H().openLibraryItemOfKind, libraryKind, ModuleNameOf(title, displayKind));
}

void DoFixedItem(const TZonePopupChoice& c, TApplication* app) {
  if (c.item == c.itemCount) {
    CallHook(H().openWebHomePage);
  } else if (c.item == c.itemCount - 2) {
    CallHook(H().newReferenceDocument);
  } else if (c.item == c.itemCount - 8) {
    CallHook(H().newTimelineWindow);
  } else if (!c.title.empty() && c.title == ListText(9146, 8)) {
    if (app != nullptr) app->NewTextBrowser();
  } else if (!c.title.empty() && c.title == ListText(9146, 10)) {
    CallHook(H().searchAllForText);
  } else if (!c.title.empty() && c.title == ListText(9146, 11)) {
    CallHook(H().openWordStudy);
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
    CallHook(H().openWordStudyForTextType, static_cast<int16_t>(c.item == 2 || c.item == 3 ? c.item : 1));
  } else if (c.kind < 0) {
    switch (c.zoneBase - c.kind) {
      case 0: OpenLibrary(16, c.title, 1); break;
      case 1: OpenLibrary(15, c.title, 1); break;
      case 2: {
        std::u16string current =
            gUserFileMenuHooks.currentPaperName != nullptr ? gUserFileMenuHooks.currentPaperName() : std::u16string();
        GetListStringWithParam(9170, 1, current);
        if (c.title == current) {
          CallHook(H().openCurrentStack, false);
        } else {
          CallHook(H().openStackByName, c.title);
        }
        break;
      }
      case 3: CallHook(H().openPaperByTitle, c.title); break;
      case 4: OpenLibrary(13, c.title, 1); break;
      case 5: CallHook(H().newConstructWindowOfKind, document, static_cast<int16_t>(c.item)); break;
      case 6: OpenLibrary(12, c.title, 3); break;
      default: OpenLibrary(7, c.title, 2); break;
    }
  }
}
