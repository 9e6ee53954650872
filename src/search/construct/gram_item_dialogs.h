#pragma once
// The dialogs through which construct items get their text: the range
// dialog (a number, a range or a short text), the agreement dialogs, the
// text function dialog, the window-referring command dialog with its hits
// item variant, and the tag dialog of tag items. Each writes its result with
// SetGramItemText and deletes an item that was dropped just now when it is
// cancelled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"
#include "search/construct/gram_dialog_enabling.h"
#include "documents/word_tools/tag_info_dialog.h"
#include "documents/word_tools/word_pick_list.h"
#include "search/construct/gram_item_dialog_rules.h"

class TApplication;
class TGramDoc;
class TGramObject;
class TTextGram;

// Layouts.
inline constexpr int16_t kRangeLayoutNumber = 800;
inline constexpr int16_t kRangeLayoutCharacters = 801;
inline constexpr int16_t kRangeLayoutCount = 802;
inline constexpr int16_t kRangeLayoutText = 803;
inline constexpr int16_t kAgreeLayoutGreek = 810;
inline constexpr int16_t kAgreeLayoutHebrew = 811;
inline constexpr int16_t kAgreeKeyNumLayout = 812;
inline constexpr int16_t kLinkLayoutFirst = 1100;
inline constexpr int16_t kTextFunctionLayout = 1115;
// String lists.
inline constexpr int16_t kRangeTitleList = 400;
inline constexpr int16_t kAgreeWordsList = 5520;
inline constexpr int16_t kAgreeKeyNumList = 5521;
inline constexpr int16_t kGreekAgreeList = 5200;
inline constexpr int16_t kHebrewAgreeList = 6200;
inline constexpr int16_t kCommandList = 10800;

// Writes a dialog's result into the item's text field: undo step 'C' first
// unless recordUndo is off, script 0 keeps the item's script.
void SetGramItemText(TGramObject* item, const std::string& text, int16_t script, bool unicode, bool recordUndo);
// Makes the item's text the window's edited text with the selection start..end.
void SelectGramItemText(TGramObject* item, int32_t start, int32_t end);
// What Cancel does to the item a dialog was opened for.
void CancelGramItem(TGramObject* item, bool newItem);

class TConstructRangeDlg : public TDialogDoc {
 public:
  TConstructRangeDlg(TGramObject* item, int16_t mode, bool newItem, bool equalBounds, bool unicode);
  ~TConstructRangeDlg() override;
  std::string ClassName() const override { return "TConstructRangeDlg"; }
  static int16_t LayoutFor(int16_t mode);
  // Makes, fills and shows the dialog on the item's window.
  static TConstructRangeDlg* Open(TGramObject* item, int16_t mode, int16_t titleEntry, const std::string& text,
                                  bool newItem, bool equalBounds, bool unicode);
  // The title, the items shown and the fields from the item's text (after
  // the items are built).
  void Setup(int16_t titleEntry, const std::string& text);

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void GetTextFont(std::string& fontName, float& size, bool& rightToLeft) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanEditText() override { return true; }
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;

  TGramObject* fItem = nullptr;
  int16_t fMode = 0;
  int16_t fConstructKind = 1;
  bool fNewItem = false;
  bool fEqualBounds = false;
  bool fUnicode = false;
};

class TAgreeDlg : public TDialogDoc {
 public:
  TAgreeDlg(TGramObject* item, bool newItem, bool rootsLoaded);
  std::string ClassName() const override { return "TAgreeDlg"; }
  static TAgreeDlg* Open(TGramObject* item, bool newItem);
  // Radios and check boxes from the item's text.
  void Setup();
  // The candidates the words of a text are matched against, numbered 1 to N.
  std::vector<std::string> Candidates() const;

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;

  int16_t fCriteriaList = kGreekAgreeList;
  int16_t fLastCheckBox = 19;
  int16_t fRadioLabel = 20;
  int16_t fRadioCount = 3;
  TGramObject* fItem = nullptr;
  bool fNewItem = false;
  bool fRootsLoaded = false;
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

class TAgreeKeyNumDlg : public TDialogDoc {
 public:
  TAgreeKeyNumDlg(TGramObject* item, bool newItem);
  std::string ClassName() const override { return "TAgreeKeyNumDlg"; }
  static TAgreeKeyNumDlg* Open(TGramObject* item, bool newItem);
  void Setup();

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;

  TGramObject* fItem = nullptr;
  bool fNewItem = false;
};

// A command that names another open window ([hits ...], [near ...], ...):
// lists the windows it may name and builds the command's text.
class TLinkDialog : public TDialogDoc {
 public:
  TLinkDialog(TDocument* target, TWindow* targetWindow, int16_t command, const std::string& commandText,
              bool itemFlag, bool tagged);
  std::string ClassName() const override { return "TLinkDialog"; }
  static int16_t LayoutFor(int16_t command);
  // Titles, checks and defaults of the command's items (after they are built).
  void Setup();
  // The open documents the list offers, in the program's order.
  std::vector<TDocument*> Targets() const;

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  // found: a window was chosen.
  std::string BuildLinkText(bool itemFlag, bool& found);
  // The chosen row's name; empty when none.
  virtual std::string ChosenName();

  TDocument* fTargetDoc = nullptr;
  TWindow* fTargetWindow = nullptr;
  std::string fCommandText;
  int16_t fCommand = 9;
  bool fTagged = false;
  bool fInserted = false;
  bool fHasKeyNumbers = true;
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

class THitsGramInfoDlg : public TLinkDialog {
 public:
  THitsGramInfoDlg(TGramObject* item, bool newItem);
  std::string ClassName() const override { return "THitsGramInfoDlg"; }
  static THitsGramInfoDlg* Open(TGramObject* item, bool newItem);
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;

  TGramObject* fItem = nullptr;
  bool fNewItem = false;
};

class TGramTagInfoDlg : public TTagInfoDialog {
 public:
  TGramTagInfoDlg(TGramObject* item, TGramDoc* doc, bool greek, bool syntax0, bool syntax3, bool syntax4,
                  bool newItem);
  std::string ClassName() const override { return "TGramTagInfoDlg"; }
  static TGramTagInfoDlg* OpenFor(TGramObject* item, bool newItem);

  void GetTagText(std::u16string& text) override { text.clear(); }
  void InsertTag(std::u16string text) override;
  void InsertAndClose() override;
  void TagChanged() override;

  TGramObject* fItem = nullptr;
  TGramDoc* fGramDoc = nullptr;
  bool fNewItem = false;
};

// The word pick list of a word item: the chosen word (and text) go into it.
class TGramWordInfoDlg : public TWdPickList {
 public:
  // keepChoice: the exact-form box is not remembered for the next dialog.
  TGramWordInfoDlg(TGramObject* item, TPickModule* module, bool first, bool plus, bool fourth, bool newItem,
                   bool keepChoice, int32_t startRow);
  std::string ClassName() const override { return "TGramWordInfoDlg"; }
  static TGramWordInfoDlg* OpenFor(TGramObject* item, bool newItem, bool keepChoice = false, int32_t startRow = 0);

  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;
  void Close() override;

  TGramObject* fItem = nullptr;
  bool fNewItem = false;
  bool fKeepChoice = false;
};

class TTextFunctionDialog : public TDialogDoc {
 public:
  // owner: the document whose entry receives the command, or nil when an
  // item is edited.
  TTextFunctionDialog(TDocument* owner, TWindow* window, TTextGram* item, bool newItem);
  std::string ClassName() const override { return "TTextFunctionDialog"; }
  static TTextFunctionDialog* Open(TDocument* owner, TWindow* window, TTextGram* item, bool newItem);
  // The module, the search text and the hit fields from the item.
  void Setup();

  // Items 3 to 6 are bevel popups.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void GetTextFont(std::string& fontName, float& size, bool& rightToLeft) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanEditText() override { return true; }
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  bool DoMenuCommand(int16_t command) override;
  bool GetKeyboardLanguage(int16_t& language) override {
    language = fLanguage;
    return true;
  }
  // The application's popups (search commands, tags, words) write into the
  // search text: an insertion at its caret (low byte of flags: the separator)
  // or, from the word list, the whole text.
  void InsertIntoEntry(const std::string& text, int32_t flags) override;
  void SetEntryText(const std::string& text, int32_t count, bool flag) override;
  // The word popup's entries; its last opens the key-character palette.
  int32_t WordPopupEntryCount();
  void ShowKeyCharPalette(TApplication* app);
  // The search command a menu command inserts (0 for none).
  static int32_t SearchCommandOf(int16_t menuCommand);
  // Enables the four hit fields with the advanced box.
  void EnableHitFields();
  // The texts the module popup offers, tidied into their folders.
  void BuildModuleList();
  // The module chosen in the popup (or from the item).
  void ChooseModule(const std::string& name);

  TDocument* fOwnerDoc = nullptr;
  TWindow* fWindow = nullptr;
  TTextGram* fItem = nullptr;
  bool fNewItem = false;
  int16_t fLanguage = 1;
  int16_t fFontSize = 12;
  std::string fModuleName;
  std::string fFontName;
  bool fRightToLeft = false;
  std::vector<TFolderEntry> fModules;
  std::vector<TFunctionModule> fModuleInfo;  // of the modules offered, by name
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

// Fills gGramItemEditors with these dialogs.
void InstallGramItemEditors();
