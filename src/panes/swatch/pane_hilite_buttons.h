#pragma once
// What the highlight buttons of a pane (items 525-529) do: apply one of the
// three recent styles or clear the selection's highlight in the front
// window's current pane, open the full styles palette, keep the recent
// styles and the document's undo list in order, and drop the module's
// cached highlight data so the pane draws it anew. Also the display
// record's flag that hides word highlights.

#include <cstdint>

class TDocument;
class TProtoPane;
class TProtoPaneDoc;

// The highlight buttons' alert: the front window cannot take a highlight.
inline constexpr int16_t kHiliteTargetAlertList = 7003;
inline constexpr int16_t kHiliteTargetAlertIndex = 52;

// Commands 525-529 from a pane's menu-command handler; others do nothing.
void DoPaneHiliteCommand(int16_t command, TProtoPane* pane);
// The front document and its current pane when they can take a highlight.
// Without silent a refusal beeps, and a document that refuses shows alert
// (7003, 52).
bool GetHiliteTarget(bool silent, TProtoPaneDoc*& doc, TProtoPane*& pane);
// Applies the style (0 clears) to the target pane's selection.
void ApplyHiliteStyle(int16_t style);
// Puts the style in front of the three recent styles; every pane's recent
// swatches follow.
void RecordRecentHiliteStyle(int16_t style);
// Sets the swatches of items 525-527 of every pane to the recent styles
// (after the highlight file was opened or switched).
void ShowRecentHiliteStyles();
// Keeps the newest undo entry's after-state when the change was made, or
// takes the prepared entry out of the list again when nothing changed.
void FinishHiliteUndo(TDocument* doc, bool applied);
// Frees the cached highlight lists of the pane's module.
void DropModuleHiliteCache(TProtoPane* pane);
bool GetHideWordHilite(TProtoPane* pane);
void SetHideWordHilite(TProtoPane* pane, bool hide);
// Clears the flag when it is set and redraws the pane text's area.
void ShowWordHilitesAgain(TProtoPane* pane);

// The front document of the window list (nil: the application's windows);
// tests and detached windows may answer another.
using THiliteFrontDocumentHook = TDocument* (*)();
extern THiliteFrontDocumentHook gHiliteFrontDocumentHook;
// Marks the one-time highlighting tips (kinds 6 and 7) as no longer needed;
// the application core installs it. Nil: nothing.
using THiliteTipsDoneHook = void (*)();
extern THiliteTipsDoneHook gHiliteTipsDoneHook;
// The recent styles as the floating buttons read them.
void GetRecentHiliteStyles(int16_t styles[3]);
// Sets the floating buttons' recent-style reader; called at start-up.
void InstallPaneHiliteButtons();
