#pragma once
// The level of the application chain that knows panes. Panes, pane views and
// the pane procedures sit in a higher layer than this one but lower than the
// code that opens searches, word studies, notes and papers; they reach that
// code only through the virtual operations below, on the one application
// object. The dialog layer (TDialogProg) and the application core override
// them; the base answers the neutral values.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "framework/target/target_application.h"

class TDictionary;
class TDocument;
class TProtoPane;
class TQuorvaWindow;
class TTextChars;

// What a favourite or lookup is made from: filled by the application core and
// the library window.
class TFavoriteInfoRec : public TRecord {
 public:
  TRecord* Clone() const override;
  std::string ClassName() const override { return "TFavoriteInfoRec"; }

  int16_t fLanguage = 1;
  int16_t fModuleValue = 0;
  TDocument* fSourceDoc = nullptr;
  bool fIsReference = false;
  bool fIsTagged = false;
  uint8_t fModuleByte = 0;
};

// The verse range selected in a pane.
struct TPaneVerseRange {
  int32_t firstVerse = 0;
  int32_t lastVerse = 0;
  int32_t firstOffset = 0;
  int32_t lastOffset = 0;
};

// Opens the print-or-save sheet; the pane layer installs it (the sheet
// dialog lives above this layer). Nil: nothing opens.
using TPrintSaveSheetHook = void (*)(TDocument* document, int16_t messageIndex, const std::string& countText,
                                     int32_t count, bool forPrinting, bool selectionOnly, bool secondFormat);
extern TPrintSaveSheetHook gPrintSaveSheetHook;

// Makes the text element of a horizontal notes pane's text; the pane layer
// installs it (the element classes live above this layer). Nil: none.
using TNotesTextElementHook = TObj* (*)(TProtoPane* pane, TObj* paneText);
extern TNotesTextElementHook gNotesTextElementHook;

class TProtoPaneApplication : public TTargetApplication {
 public:
  std::string ClassName() const override { return "TProtoPaneApplication"; }

  // The references of the verses selected in the document's current pane,
  // for the module; refuses more than 10 verses beyond the first.
  virtual bool GetSelectedVerseRefs(TDocument* document, TObj* module, TTextChars* buffer, bool flag) {
    return false;
  }
  virtual bool GetSelectionReference(TDocument* document, TObj* module, bool& unusable) { return false; }
  virtual bool GetSelectionSearchText(TDocument* document, bool& first, bool& second) {
    first = second = false;
    return false;
  }
  virtual bool GetSelectionEntry(TDocument* document, int16_t& value, bool& fileFlag) {
    value = 1;
    fileFlag = false;
    return false;
  }
  virtual void CopySelectionToPaper(TDocument* document, TObj* target, int32_t first, int32_t second) {}
  virtual void AmplifyWithText(TDocument* document, int16_t value, const std::string& text,
                               const std::string& second, const std::array<int32_t, 9>& values) {}
  virtual void SearchSelectionInDocument(TDocument* document, int32_t value, const std::string& text,
                                         TObj* object) {}
  virtual void OpenWordStudy(TObj* module, const std::u16string& word, TObj* first, TObj* second) {}
  virtual void ScrollTextBrowser(TDocument* document, int32_t position, int32_t value) {}
  // At most 200 verses unless Shift and Ctrl are held.
  virtual bool GetSelectedVerseRange(TProtoPane* pane, TPaneVerseRange& range, TObj* module) { return false; }
  // An out kind of 3 makes the triple-click lookup clean the text.
  virtual void SearchKeyNumber(TDocument* document, TObj* module, bool& found, std::string& text,
                               int16_t& value, int16_t& kind, TTextChars* buffer, bool first, bool second) {}
  virtual void AmplifyToText(TDocument* document, TObj* module, int32_t options, const std::string& text,
                             const std::array<int32_t, 6>& values) {}
  virtual void AmplifyToTool(TDocument* document, TObj* module, TTextChars* text, TTextChars* second,
                             int16_t value, int32_t options, int32_t third, bool flag, const std::string& name) {}
  // With "instantDetails.expanded BOOLEAN" (Ctrl held) and
  // "instantDetails.forceUpdate BOOLEAN".
  virtual bool UpdateInstantDetailsFor(TDocument* document, TDictionary* details, TObj* object, bool flag) {
    return false;
  }
  virtual void LookUpInTool(TDocument* document, TObj* module, TTextChars* buffer, int32_t value,
                            const std::string& text, int32_t second, const std::string& secondText) {}
  virtual void SearchAllForText(const std::u16string& text) {}
  virtual void OpenResearch(TQuorvaWindow* window) {}
  virtual void AmplifyToModuleByIndex(TDocument* document, const std::string& text) {}
  virtual void ShowSelectionInTool(TDocument* document, TObj* object, int32_t value) {}
  virtual void ShowSelectionInText(TDocument* document, TObj* object, int32_t value) {}
  virtual bool OpenSelectionLink(TObj* link, TDocument* document, TObj* object) { return false; }
  virtual void ShowVerses(const std::string& moduleName, const std::string& reference, TObj* object) {}
  virtual void OpenTextAtReference(const std::string& moduleName, const std::string& reference,
                                   TObj* referenceList) {}
  virtual void OpenSearchResult(TDocument* document, TObj* module, int32_t hit, int32_t options,
                                const std::string& text, TObj* first, TObj* second) {}
  virtual void ShowSearchHits(TObj* document, TObj* hits, int32_t value, int16_t kind) {}
  virtual void EditToolEntry(TDocument* document, TObj* entry, int32_t value, bool flag) {}
  // The application core's session reopening has its own form; this one is
  // what the pane layer asks for.
  virtual void ReopenSessionDocuments(TObj* session, int32_t kind, bool first, bool second, TObj* window,
                                      TObj* zone, int32_t value, TDocument* document, bool& stopped) {
    stopped = false;
  }
  virtual void ShowTextStyleDialog(TDocument* document, bool notes, int32_t value, bool flag) {}
  virtual void GetSlideInfo(TDocument* document, bool flag, TObj*& current, TObj*& list, int32_t& count,
                            int32_t& value, bool& none) {
    current = list = nullptr;
    none = true;
  }
  virtual void CreateNotesTextElement(TProtoPane* pane, TObj* paneText, TObj*& element) {
    element = gNotesTextElementHook != nullptr ? gNotesTextElementHook(pane, paneText) : nullptr;
  }
  virtual void GetCurrentPaperName(std::u16string& name) { name.clear(); }
  // Kinds 1 text search, 2 tool search, 4 another search kind.
  virtual void NewSearchDocument(int16_t kind, TObj* module, TDocument*& document) { document = nullptr; }
  virtual void FindOpenDocument(const std::u16string& name, TObj*& object) {}

  using TApplication::ShowPrintSaveSheet;
  // Sets the arrow cursor and opens the print-or-save sheet for a long
  // output (code: the sheet's message; count and its decimal text); the
  // answer arrives later through the sheet, so this answers false at once.
  virtual bool ShowPrintSaveSheet(TDocument* document, int16_t code, bool secondFormat, bool selectionOnly,
                                  bool forPrinting, int32_t count, const std::string& countText);

  void ToggleAppPaneFlag() { fPaneFlag = !fPaneFlag; }

  bool fPaneFlag = false;
};

// The application object when it is one that knows panes, else nil.
TProtoPaneApplication* GetPaneApplication();
