// What opening a module's entry needs to know of texts, tools and loaded
// notes, and what a tool pane's option popup asks of the tool and window.

#include <string>
#include <vector>

#include "app/commands/pane_zoom.h"
#include "app/sessions/tool_entry_open.h"
#include "app/wiring/module_info_services.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/module_choice.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/navigation/tool_pane.h"
#include "panes/tools/article_text.h"
#include "windows/tools/user_module_doc.h"

namespace {

// A tool's fields, or a parallel's columns, by name in their order.
void EntryFieldNames(TProtoModule* module, std::vector<std::u16string>& names) {
  names.clear();
  if (auto* tool = dynamic_cast<THelpsVersion*>(module)) {
    const std::unique_ptr<TStrArray> fields = GetToolFieldNames(tool);
    const int32_t count = tool->fFields ? tool->fFields->Count() : 0;
    for (int32_t n = 1; n <= count; ++n) names.push_back(MacRomanToUStr(fields->Get(n)));
  } else if (auto* parallel = dynamic_cast<TParallelVersion*>(module)) {
    const int32_t count = parallel->fFields ? parallel->fFields->Count() : 0;
    for (int32_t n = 1; n <= count; ++n) {
      THelpWdListInfo* column = parallel->fFields->GetInfo(n);
      names.push_back(column != nullptr ? MacRomanToUStr(column->wdGroupName) : std::u16string());
    }
  }
}

// Header flag bit 0: the text carries tags.
void EntryTextFacts(TProtoModule* text, int16_t& language, bool& tagged) {
  const auto* version = dynamic_cast<TProtoVersion*>(text);
  language = version != nullptr ? version->fLang : 0;
  tagged = version != nullptr && (version->GetFlags() & 1) != 0;
}

TProtoUserNotes* LoadedNotesAt(int32_t index) {
  TLoadedModulesList* loaded = GetLoadedModulesList(kLoadedUserNotes);
  if (loaded == nullptr || index < 1 || index > loaded->GetCount()) return nullptr;
  return dynamic_cast<TProtoUserNotes*>(loaded->GetModule(index));
}

// The store is made the first time blanks are drawn or edited; asking does
// not make it.
bool ToolHasBlanksStore(TProtoVersion* tool) {
  const auto* helps = dynamic_cast<THelpsVersion*>(tool);
  return helps != nullptr && helps->HasAnswers();
}

bool PaneWindowZoomed(TProtoPaneDoc* doc) {
  return gPaneZoom.zoomed && doc != nullptr && gPaneZoom.window != nullptr && gPaneZoom.window == doc->GetWindow();
}

void ShowToolInformation(TProtoVersion* tool) {
  if (tool == nullptr) return;
  TApplication* app = TheApplication();
  ShowModuleAboutBox(tool, app != nullptr ? app->fWindows.GetFrontDocument() : nullptr);
}

// The user-tool window whose displayed text is active, else nil.
TUserModuleDoc* UserToolWindowOf(TDocument* document) { return dynamic_cast<TUserModuleDoc*>(document); }

bool UserToolTextIsActive(TDocument* document) {
  TUserModuleDoc* window = UserToolWindowOf(document);
  return window != nullptr && window->DisplayedTextIsActive();
}

// The editor at the entry the displayed text's selection stands on.
void EditWholeUserTool(TDocument* document) {
  if (TUserModuleDoc* window = UserToolWindowOf(document)) StartEditingUserTool(window, 0, u"", false, false);
}

// The editor at the window's first hit (its start entry).
void EditFirstHitArticle(TDocument* document) {
  TUserModuleDoc* window = UserToolWindowOf(document);
  if (window == nullptr || window->fTool == nullptr) return;
  int32_t entry = 1;
  window->GetStartEntry(entry);
  bool mayContinue = true;
  if (FindModuleEditor(window->fTool, entry, mayContinue) != nullptr || !mayContinue) return;
  OpenUserToolEditor(window->fTool, entry);
}

}  // namespace

void InstallToolEntryServices() {
  gToolEntryHooks.fieldNames = &EntryFieldNames;
  gToolEntryHooks.textFacts = &EntryTextFacts;
  gToolEntryHooks.loadedNotes = &LoadedNotesAt;
  gToolEntryHooks.activeTextIsPaneText = &UserToolTextIsActive;
  gToolEntryHooks.editWholeModule = &EditWholeUserTool;
  gToolEntryHooks.editFirstHitArticle = &EditFirstHitArticle;
  gToolPaneHooks.hasBlanksStore = &ToolHasBlanksStore;
  gToolPaneHooks.windowZoomed = &PaneWindowZoomed;
  gToolPaneHooks.showToolInfo = &ShowToolInformation;
}

void RemoveToolEntryServices() {
  gToolEntryHooks.fieldNames = nullptr;
  gToolEntryHooks.textFacts = nullptr;
  gToolEntryHooks.loadedNotes = nullptr;
  gToolEntryHooks.activeTextIsPaneText = nullptr;
  gToolEntryHooks.editWholeModule = nullptr;
  gToolEntryHooks.editFirstHitArticle = nullptr;
  gToolPaneHooks.hasBlanksStore = nullptr;
  gToolPaneHooks.windowZoomed = nullptr;
  gToolPaneHooks.showToolInfo = nullptr;
}
