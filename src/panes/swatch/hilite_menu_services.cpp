#include "panes/swatch/hilite_menu_services.h"

#include <string>
#include <vector>

#include "app/commands/document_commands.h"
#include "app/menus/menu_refresh.h"
#include "highlights/hilite_files.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/menu/pane_context_menu.h"
#include "panes/panetext/pane_text_hooks.h"
#include "panes/swatch/pane_hilite_buttons.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/text/text_services.h"
#include "platform/menus/menus.h"

namespace {

int32_t HiliteMenuStyleCount() {
  std::vector<std::u16string> names;
  GetHiliteStyleNames(names);
  return static_cast<int32_t>(names.size());
}

// Item 7 separates the fixed items; style n is item n + 7.
void AppendHiliteMenuStyles(TMenu* menu) {
  std::vector<std::u16string> names;
  GetHiliteStyleNames(names);
  if (names.empty()) return;
  AppendSeparator(menu);
  for (const std::u16string& name : names) AppendMenuItem(menu, name);
}

void SelectHiliteMenuStyle(int32_t style) {
  if (style < 1 || style > HiliteMenuStyleCount()) return;
  SetCurrentHiliteStyle(static_cast<int16_t>(style));
}

// The menu's document is the front one, which ApplyHiliteStyle takes.
void HiliteMenuSelection(TDocument*, int32_t style) {
  TProtoPaneDoc* doc = nullptr;
  TProtoPane* pane = nullptr;
  if (!GetHiliteTarget(true, doc, pane)) {
    WriteDebugLog("Highlight Selection: the front window's current pane takes no highlight");
    ErrorBeep();
    return;
  }
  ApplyHiliteStyle(static_cast<int16_t>(style));
  WriteDebugLog("Highlight Selection: style " + std::to_string(style) + " applied");
}

}  // namespace

void InstallHiliteMenuServices() {
  gVerseCollectionHooks.hiliteStyleCount = &HiliteMenuStyleCount;
  gVerseCollectionHooks.currentHiliteStyle = [] { return static_cast<int32_t>(GetCurrentHiliteStyle()); };
  gVerseCollectionHooks.selectHiliteStyle = &SelectHiliteMenuStyle;
  gVerseCollectionHooks.hiliteSelection = &HiliteMenuSelection;
  gVerseCollectionHooks.switchHiliteFile = [](const std::string& fileName) {
    SelectHighlightFile(HighlightNameWithoutExtension(MacRomanToUStr(fileName)));
  };
  gMenuRefreshHooks.appendHighlightStyles = &AppendHiliteMenuStyles;
}

void RemoveHiliteMenuServices() {
  gVerseCollectionHooks.hiliteStyleCount = nullptr;
  gVerseCollectionHooks.currentHiliteStyle = nullptr;
  gVerseCollectionHooks.selectHiliteStyle = nullptr;
  gVerseCollectionHooks.hiliteSelection = nullptr;
  gVerseCollectionHooks.switchHiliteFile = nullptr;
  gMenuRefreshHooks.appendHighlightStyles = nullptr;
}
