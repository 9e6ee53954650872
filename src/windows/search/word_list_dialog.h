#pragma once
// The word list of a search window: the word pick list that, on OK, turns
// the chosen words into search text for the window's entry (or types them
// into the window's current text).

#include <cstdint>
#include <string>

#include "documents/word_tools/word_pick_list.h"

class TTextViewController;

// How the chosen words become entry text.
struct TWordListTextModes {
  bool insertIntoEntry = true;
  bool wordGiven = false;
  bool lemmaTagged = false;
  bool plusMode = false;
  bool orMode = false;
  bool commandMode = false;
  bool mode200 = false;
  bool exactForms = false;  // the equals box
  int16_t language = 1;
  // The bracketed search commands 17 and 19 ("[NAME]"); empty: from the
  // program's operator names.
  std::string wordCommand;
  std::string orCommand;
};

// The text that goes to the window for the chosen text.
std::string BuildWordListEntryText(const std::string& chosen, const TWordListTextModes& modes);

class TWordListDlg : public TWdPickList {
 public:
  TWordListDlg(TTextViewController* searchWindow, const TWdPickListArgs& args, bool insertIntoEntry,
               bool wordGiven);
  std::string ClassName() const override { return "TWordListDlg"; }

  // Opens the list for a search window; a word given (not found) beeps.
  static TWordListDlg* Create(TTextViewController* searchWindow, TPickModule* module, int16_t code,
                              bool insertIntoEntry, bool commandMode, bool mode200, bool flag, bool plusMode,
                              bool orMode, const std::string* word);

  bool AcceptDialog() override;
  // The words the dialog would deliver now.
  std::string ComposeText();

  TTextViewController* fSearchWindow = nullptr;
  bool fWordGiven = false;
  bool fInsertIntoEntry = true;
  bool fPlusMode = false;
  bool fOrMode = false;
  bool fCommandMode = false;
  bool fMode200 = false;
  int16_t fCode = 0;
  bool fFlag = false;
};

// What TWordListDlg::Create shows; tests replace it to see the dialog made.
// Nil: the dialog opens its window.
extern void (*gWordListDialogOpened)(TWordListDlg* dialog);
