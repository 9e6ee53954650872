#pragma once
// The text pane's header popups as the pane's hooks reach them: the action
// menu (item 506) and its choices, showing and hiding the interlinear rows,
// and saving or applying a combined text of a pane.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TInterlinearSaveRec;
class TMenu;
class TProtoPane;
struct QuorvaEvent;

// Items 1..11 of the action list, enabled and titled for the pane.
void FillPaneActionMenu(TProtoPane* pane, TMenu* menu);
void DoPaneActionChoice(TProtoPane* pane, int16_t entry, const QuorvaEvent& event);

// Submenu 3702 of the action menu: the caret edits (1 line break, 2 tab,
// 3 delete) and, with a phrasing table, the phrasing switch (4).
void FillPaneEditSubmenu(TProtoPane* pane, TMenu* menu);
void DoPaneEditChoice(TProtoPane* pane, int16_t entry);
// The window's edit at the caret of the pane (key 13, 9 or 8); installed by
// the text window (nil: the edit items do nothing).
using TPaneEditAtCaretHook = void (*)(TProtoPane* pane, int16_t key);
extern TPaneEditAtCaretHook gPaneEditAtCaretHook;

// The interlinear rows shown or hidden; turning them on with no row chosen
// takes the default rows. The pane text is rebuilt.
void TogglePaneInterlinear(TProtoPane* pane);

// The pane's module and extra modules saved as a combined text in the
// program's list (written to its file); given is the name of a tool's
// combined text, empty for text panes. Answers the saved name (empty: none).
std::u16string SavePaneCombinedText(TProtoPane* pane, const std::u16string& given);
// A saved combined text applied: the pane switches to its first module and
// shows the others beside it. False when the set or its versions are missing.
bool ApplyCombinedTextByName(TProtoPane* pane, const std::u16string& name);

// The combined-text popup of a text pane: the candidate groups (items 2-5,
// texts the pane's versions lack, by language group), the extra versions
// (item 7, choosing one removes it), save (item 8), the saved combined texts
// (item 10) and arrange (the last item).
void FillCombinedTextMenu(TProtoPane* pane, TMenu* menu);
// The top entry whose submenu is the group-th one with a submenu (0: the
// top menu itself).
int16_t CombinedTextMenuEntryOfGroup(int32_t group, bool hasExtras);
// A choice: value in the top menu or the group's submenu, text its title.
void DoCombinedTextChoice(TProtoPane* pane, int32_t group, int32_t value, const std::u16string& text);
// The candidate texts of a group (2 second language, 3 languages 3 and 6-8,
// 4 first language, 5 other corpus numbers); installed by the pane framework
// (nil: none).
using TCombinedCandidatesHook = std::vector<std::string> (*)(TProtoPane* pane, int16_t group);
extern TCombinedCandidatesHook gCombinedCandidatesHook;

// Whether the pane's module can show an extra interlinear row of that name;
// the interlinear part installs it (nil: every row).
using TInterlinearRowFitsHook = bool (*)(TProtoPane* pane, const std::string& row);
extern TInterlinearRowFitsHook gInterlinearRowFitsHook;

// The save item of the interlinear popup: the pane's set waits for its name
// in the naming dialog and joins the saved sets only when it is named.
void StartSavingInterlinearSet(TProtoPane* pane);
// A copy of the set held for the naming dialog; answers its request number.
int32_t HoldInterlinearSetForNaming(const TInterlinearSaveRec& rec);
// The naming dialog's answer for the request: a name saves the held set in
// the program's list and its file, a cancel drops it.
void StoreNamedInterlinearSet(TDocument* owner, int16_t kind, int32_t index, bool cancelled,
                              const std::u16string& name);

// Sets the text pane hooks for the action menu and the interlinear toggle.
void InstallPaneHeaderMenuHooks();
