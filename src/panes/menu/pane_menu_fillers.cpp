// What the pane menu's submenus hold when no other layer fills them: the
// ways of searching the selection in the pane's text, the named searches,
// the favourite workspaces, the user's module groups, the external web
// sites, and the notes files of a verse.

#include <memory>
#include <string>
#include <vector>

#include "app/core/instant_details.h"
#include "app/menus/lookup_menus.h"
#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "highlights/marks/hilite_menus.h"
#include "modules/notes/user_notes.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/verse_notes.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/files/file_names.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "settings/records/folder_rec.h"

namespace {

int32_t KindSubmenuCount(int16_t kind) {
  const TMenuRefArray* made = ModuleSubmenus(kind);
  return made != nullptr ? made->Count() : 0;
}

void DefaultCopyKinds(int32_t n, TMenu* menu, const TProtoVersion* module) {
  if (n == 1) FillTextSearchKinds(menu, module);
  else if (n == 4) FillNamedSearches(menu);
}

void DefaultModuleList(TMenu* menu, const TProtoVersion*) { FillWorkspaceFavorites(menu); }

void DefaultSubmenu510(TMenu* menu, const TProtoVersion*) { FillExternalWebsites(menu); }

void DefaultUserFiles(TMenu* menu, TMenuRefArray*, int32_t& start, int32_t& stop) {
  FillUserFileFolders(menu, start, stop);
}

}  // namespace

std::vector<ETextSearchKind> TextSearchKinds(const TProtoVersion* module, bool rootsLoaded) {
  std::vector<ETextSearchKind> kinds;
  if (module == nullptr) return kinds;
  kinds = {ETextSearchKind::kWords, ETextSearchKind::kKeyNumbers};
  if (module->fTagged) {
    // The roots come third, or fourth after the exact forms once the
    // language's roots are open.
    if (rootsLoaded) kinds.push_back(ETextSearchKind::kExactForms);
    kinds.push_back(ETextSearchKind::kRoots);
    if (module->fLang == 3) kinds.push_back(ETextSearchKind::kAllForms);
  } else {
    kinds.push_back(ETextSearchKind::kExactForms);
    if (module->fLang == 1) kinds.push_back(ETextSearchKind::kAllForms);
  }
  return kinds;
}

void FillTextSearchKinds(TMenu* menu, const TProtoVersion* module) {
  if (menu == nullptr || module == nullptr) return;
  const int16_t language = module->fLang;
  const bool roots = (language == 2 || language == 3) && gPaneMenuServices.rootsLoaded != nullptr &&
                     gPaneMenuServices.rootsLoaded(language);
  for (ETextSearchKind kind : TextSearchKinds(module, roots)) {
    AppendListMenuItem(menu, kVerseDisplayList, static_cast<int16_t>(kind));
    if (kind == ETextSearchKind::kKeyNumbers && !IsTaggedOrKeyNumbered(module))
      DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  }
}

void FillNamedSearches(TMenu* menu) {
  if (menu == nullptr || gLookupMenuHooks.searchGroupNames == nullptr) return;
  std::vector<std::u16string> names;
  std::vector<bool> marked;
  gLookupMenuHooks.searchGroupNames(nullptr, names, marked);
  // The same names in the same order as the named-search menu, whose item
  // the choice is.
  for (const std::u16string& name : names) AppendMenuItem(menu, name.empty() ? u" " : name);
}

void FillWorkspaceFavorites(TMenu* menu) {
  const TProgramSettingsLists& lists = ProgramSettingsLists();
  if (menu == nullptr || !lists.favoriteNames || !lists.favoriteFolders) return;
  int32_t count = 0;
  AppendModuleNames(menu, kWorkspaceFolderMenuKind, lists.favoriteNames.get(), count, lists.favoriteFolders.get());
}

void FillUserFileFolders(TMenu* menu, int32_t& start, int32_t& stop) {
  start = stop = KindSubmenuCount(kUserFileMenuKind);
  if (menu == nullptr) return;
  TStrArray names;
  TFolderArray entries;
  FlattenUserGroupTitles(names, entries);
  int32_t count = 0;
  AppendModuleNamesMac(menu, kUserFileMenuKind, &names, count, &entries, nullptr);
  entries.FreeAll();
  stop = KindSubmenuCount(kUserFileMenuKind);
}

void FillExternalWebsites(TMenu* menu) {
  if (menu != nullptr) AppendExternalWebsiteItems(menu, ProgramSettingsLists().websites);
}

void GetVerseNotesFiles(TProtoPane* pane, int32_t verse, std::vector<std::u16string>& withNote,
                        std::vector<std::u16string>& canAdd) {
  withNote.clear();
  canAdd.clear();
  const TProtoModule* module = pane != nullptr ? pane->fModule : nullptr;
  if (module == nullptr) return;
  for (int32_t n = 1; n <= GetOpenNotesFileCount(); ++n) {
    std::string name;
    if (GetVerseNoteFileName(n, verse, module, name)) {
      withNote.push_back(MacRomanToUStr(name));
      continue;
    }
    // A file without a note for the verse can take one if it keeps notes
    // of the pane's module.
    const TProtoUserNotes* notes = GetOpenNotesFile(n);
    if (notes == nullptr || notes->fFromFile == nullptr || !notes->AcceptsModule(module)) continue;
    const std::string fileName = GetTFileNameNoExtMac(notes->fFromFile);
    if (!fileName.empty()) canAdd.push_back(MacRomanToUStr(fileName));
  }
}

void OpenPaneVerseNotes(TProtoPane* pane, int32_t verse, const std::u16string& file) {
  if (pane == nullptr || pane->fModule == nullptr) return;
  bool stopped = false;
  OpenVerseNotes(pane->fModule, verse, verse, UStrToMacRoman(file), pane->GetDoc(), stopped);
}

bool UpdateInstantDetailsAt(TProtoPaneDoc* document, Point p) {
  if (document == nullptr) return false;
  QuorvaEvent event;
  InitEventRecord(event);
  event.where = p;
  event.shift = IsShiftKeyDown();
  event.alt = IsAltKeyDown();
  event.control = event.command = IsControlKeyDown();
  return UpdateInstantDetailsFor(document, nullptr, event, p);
}

void InstallPaneMenuServices() {
  TPaneMenuServices& services = gPaneMenuServices;
  if (services.fillCopyKinds == nullptr) services.fillCopyKinds = DefaultCopyKinds;
  if (services.fillModuleList == nullptr) services.fillModuleList = DefaultModuleList;
  if (services.fillUserFiles == nullptr) services.fillUserFiles = DefaultUserFiles;
  if (services.fillSubmenu510 == nullptr) services.fillSubmenu510 = DefaultSubmenu510;
  if (services.rootsLoaded == nullptr) services.rootsLoaded = SharedRootsAreOpen;
  if (services.verseNotesFiles == nullptr) services.verseNotesFiles = GetVerseNotesFiles;
  if (services.openVerseNotes == nullptr) services.openVerseNotes = OpenPaneVerseNotes;
  if (services.instantDetailsAt == nullptr) services.instantDetailsAt = UpdateInstantDetailsAt;
}
