#pragma once
// The commands that open new windows on the front document's text: a text
// browser or tool at the selection, a reference list, a web window, the
// parsing window, diagrams and syntax charts, a search running a command.
// What each needs of the front document is checked here; the windows
// themselves are made by the layers that own them, through the hooks.

#include <cstdint>
#include <string>

class TDocument;
class TObj;
class TProtoRefList;

struct TNewWindowHooks {
  // The kind of the document's current pane (0: none).
  int16_t (*currentPaneKind)(TDocument* document) = nullptr;
  // A text browser at the current verse of the pane document's current
  // pane, in the named text group ("browsertextgroup"); at a web
  // document's module position.
  void (*textBrowserAtPane)(TDocument* document, const std::string& groupName) = nullptr;
  void (*textBrowserAtWebPosition)(TDocument* document) = nullptr;
  void (*showSelectionInTool)(TDocument* document) = nullptr;
  // A click on a tool's Scripture link of that kind (its field): the
  // verses under the pane's selection in a text browser, or in a verse
  // list.
  void (*linksInTextBrowser)(TDocument* document, TObj* pane, int32_t kind) = nullptr;
  void (*linksInVerseList)(TDocument* document, TObj* pane, int32_t kind) = nullptr;
  // A tool's link (its number, wrapped) to a verse of a text in a browser;
  // false when it is no such link.
  bool (*verseLinkInTextBrowser)(TObj* link, TDocument* document, TObj* module) = nullptr;
  // Whether a Bible text is installed, and the default text's name.
  bool (*bibleTextInstalled)() = nullptr;
  std::string (*defaultTextName)() = nullptr;
  TDocument* (*newReferenceDocument)(const std::string& module) = nullptr;
  // The reference text (or, without one, the list) of the module in a
  // reused or new verse list.
  void (*showVerses)(const std::string& module, const std::string& referenceText, const TProtoRefList* list) = nullptr;
  TDocument* (*newWebDocument)(const std::u16string& address) = nullptr;
  void (*newConstructWindow)(TDocument* source, int16_t kind) = nullptr;
  // The parsing windows re-pointed to the front document's selection (or a
  // new one when none took it).
  void (*openParsingWindow)(TDocument* front) = nullptr;
  // A diagram or syntax chart, for the front document when given; false
  // when its construction failed (the window is removed again).
  bool (*newDiagram)(TDocument* front) = nullptr;
  bool (*newSyntaxChart)(TDocument* front) = nullptr;
  // A new search window on the module with the command in its entry.
  bool (*openCommandSearch)(const std::string& module, const std::u16string& entry) = nullptr;
  bool (*textModuleInstalled)(const std::string& module) = nullptr;
};
extern TNewWindowHooks gNewWindowHooks;

// Each beeps when the front document cannot show its selection there.
void ShowSelectionInTextBrowserCommand(TDocument* front);
void ShowSelectionInToolCommand(TDocument* front);
// The module, or the default text, in a new reference list (nothing when no
// Bible text is installed).
TDocument* NewReferenceDocument(const std::string& module);
// A web window on the home page, not recycling.
TDocument* NewWebWindow();
// 1 simple, 2 Greek, 3 Hebrew.
void NewConstructWindow(TDocument* source, int16_t kind);
// The front document must be a pane document (else alert 7003/56).
void OpenParsingWindow(TDocument* front);
// With forFront the front document must have text panes (else alert 7003/56).
void NewDiagram(TDocument* front, bool forFront);
void NewSyntaxChart(TDocument* front, bool forFront);
// The entry "[" + command word + " " + command + "]" in a new search window
// of the module; false when the module is not installed.
bool OpenCommandSearch(const std::string& module, const std::u16string& command);
