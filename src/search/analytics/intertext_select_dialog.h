#pragma once
// The small dialog in which the user picks, before hits are counted by the
// words of the other text, which word of the search (or which aligned text)
// stands for each hit and whether lexical or inflected forms are counted.
// It answers its owner with an action and closes; it never refuses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"

class TDocument;
class TLongIntArray;
class TStatInfo;

inline constexpr int16_t kIntertextDialogDitl = 2014;
// The popup entry of the aligned text itself.
inline constexpr int32_t kIntertextCounterpartCode = 2147483647;
// The window's title: list 500, entry 168.
inline constexpr int16_t kIntertextTitleList = 500;
inline constexpr int16_t kIntertextTitleIndex = 168;
// The radio buttons' titles by whether the chosen text is tagged.
inline constexpr int16_t kIntertextRadioList = 9307;

enum : int16_t {
  kIntertextOkItem = 1,
  kIntertextCancelItem = 2,
  kIntertextTextPopupItem = 3,
  kIntertextPromptItem = 4,
  kIntertextFormsGroupItem = 5,
  kIntertextInflectedItem = 6,
  kIntertextLexicalItem = 7,
};

// Where the dialog learns about the texts (tests give their own).
struct TIntertextSources {
  // The aligned text of the searched module; empty without alignment data.
  std::function<std::string(const std::string& module, bool hebrew)> counterpart;
  // Further aligned texts of the module, in order.
  std::function<std::vector<std::string>(const std::string& module)> extraSources;
  // The shown title of a module name (the name itself when it has none).
  std::function<std::u16string(const std::u16string& name)> title;
  // Whether the text behind a shown title is grammatically tagged.
  std::function<bool(const std::u16string& shownTitle)> tagged;
};
// The program's own: the word maps' partners and the text library.
TIntertextSources ProgramIntertextSources();

// One entry of the text popup: its shown text and its code (1..6 a word
// slot, 0 a separator, kIntertextCounterpartCode, -k the k-th extra text).
struct TIntertextChoice {
  std::u16string text;
  int32_t code = 0;
};

// The word slots of a search: per term, per element, slots 1..38 (index 0
// is slot 1). A copy, so that the search may run again or close while the
// dialog is open.
using TIntertextWords = std::vector<std::vector<std::vector<std::u16string>>>;
TIntertextWords IntertextWordsOf(const TStatInfo* info);
// Whether the search's terms, read in order, name exactly one distinct word.
bool IsSingleWordSearch(const TIntertextWords& words);
// The popup's entries for the element (0: the whole search).
std::vector<TIntertextChoice> IntertextChoices(const TIntertextWords& words, int16_t element,
                                               const std::string& moduleName, bool hebrew,
                                               const TIntertextSources& sources);
// The popup code a class starts on (0 for a class of no entry), and whether
// it starts on lexical forms.
int32_t IntertextCodeOfClass(int32_t countClass, bool& lexical);
// The class an entry's code gives with lexical or inflected forms.
int32_t IntertextClassOfCode(int32_t code, bool lexical);

class TIntertextSelectDlg : public TDialogDoc {
 public:
  TIntertextSelectDlg(TDocument* owner, int32_t initialClass, int16_t element, int16_t tag, TStatInfo* searchInfo,
                      const std::string& moduleName, bool hebrew);
  ~TIntertextSelectDlg() override;
  // Opens the dialog over the owner's window with the class selected; the
  // texts are the program's unless given.
  static TIntertextSelectDlg* Create(TDocument* owner, int32_t initialClass, int16_t element, int16_t tag,
                                     TStatInfo* searchInfo, const std::string& moduleName, bool hebrew,
                                     const TIntertextSources* sources = nullptr);
  // Once the items exist: the popup rebuilt on the initial class, the forms
  // button and the radio titles.
  void SelectInitialClass();

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;
  // Closing the window is a cancel too; the owner is still there when asked.
  bool CanClose() override;
  std::string ClassName() const override { return "TIntertextSelectDlg"; }

  // The class the dialog answers with its items as they are.
  int32_t ChosenClass();
  // Items 6 and 7 titled for the text chosen in the popup.
  void SetRadioTitles();

  TDocument* fOwner = nullptr;
  int16_t fElement = 0;
  int16_t fTag = 0;
  std::string fModuleName;
  // Borrowed from the search and read only as the dialog is made: the
  // search may free it while the dialog is open.
  TStatInfo* fSearchInfo = nullptr;
  TIntertextWords fSearchWords;
  TLongIntArray* fChoiceCodes = nullptr;
  bool fHebrew = false;
  int32_t fInitialClass = 0;
  TIntertextSources fSources;

 private:
  void AnswerCancelled();
  // The owner hears once, whichever way the dialog goes.
  bool fAnswered = false;
  // The popup's entries as the log lists them.
  std::string fEntriesShown;
};
