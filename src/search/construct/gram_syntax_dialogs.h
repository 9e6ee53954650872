#pragma once
// The dialogs of the syntax items: clause attributes of each database, what a
// newly placed element becomes, the all/single/compound choice, the ETCBC
// pair and predicate choices, and the AF clause, element and text-attribute
// dialogs. Each edits one item of its construct window; Cancel deletes an item
// that a drop has just made and only deselects an existing one.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"
#include "search/construct/gram_dialog_enabling.h"

class TAFSyntax;
class TAFSyntaxGram;
class TDocument;
class TMenu;
class TSyntaxClause;
class TSyntaxGram;

// Item lists.
enum : int16_t {
  kTellwickPhraseDitl = 813,
  kTellwickClauseDitl = 814,
  kCompoundDitl = 815,
  kCountedCompoundDitl = 816,
  kSyntaxElementDitl = 817,
  kETCBCSentenceDitl = 820,
  kETCBCClauseDitl = 821,
  kETCBCPhraseDitl = 822,
  kETCBCSubphraseDitl = 823,
  kETCBCElementDitl = 824,
  kETCBCPredicateDitl = 825,
  kAFDiscourseDitl = 830,
  kAFNonSRCICDitl = 831,
  kAFSRCICDitl = 832,
  kAFPhraseDitl = 833,
  kAFDiscourseReadyDitl = 835,
  kAFTextElementDitl = 836,
  kAFElementDitl = 837,
};
inline constexpr int16_t kAFDialogTitleList = 2999;

// ---- value tables the dialogs share (kept free of controls) ----

// The phrase-function codes of the ETCBC "other" popup, entry n at [n - 1].
const std::vector<int16_t>& ETCBCOtherPhraseCodes();
// 1-based position of code in that popup, 0 when it is not there.
int16_t ETCBCOtherPhrasePosition(int16_t code);
// ETCBC elements that switch between a simple and an ss member.
bool IsETCBCPairCode(int16_t code);
// The list entry that names an element in the element dialog.
int16_t SyntaxElementNameEntry(int16_t databaseKind, int16_t kind);
// Whether the element dialog offers to make the element a clause.
bool ElementMayBecomeClause(int16_t databaseKind, int16_t kind);

// What a replaced element becomes (the element dialog's phrase and clause
// choices).
struct TClauseFromElement {
  int16_t kind = 0;
  int16_t clauseKind = 0;
  int16_t function = 0;
  int16_t status = 0;
  int16_t type = 0;
  int16_t relation = 0;
};
TClauseFromElement ClauseFromElement(int16_t databaseKind, int16_t elementKind, bool phrase);
// The ETCBC clause and phrase the element dialog makes; the palette's kinds of
// that database (phrase 503, clause 502), so that copies and saved constructs
// keep the clause kind.
int16_t ETCBCClauseKindFor(bool phrase);

// The constituent clause an AF element of code 1..9 becomes (afKind 0: none).
struct TAFConstituent {
  int16_t afKind = 0;
  int16_t category = 0;
  int16_t gramGroup = 0;
};
TAFConstituent AFConstituentForCode(int16_t code);

// Sections of a sectioned popup: entries is the list's texts (an empty text
// separates sections); answers each entry's section, starting at 1 for the
// first entry, the empty entry opening the next section.
std::vector<int16_t> PopupSections(const std::vector<std::string>& entries);
// The text-attribute command of the AF text dialog without an item: values are
// the popups' values (1 = any) of genre group, genre, speech, source and
// subsource.
std::string AFTextAttributeCommand(const std::vector<int32_t>& popupValues);

// ---- helpers on a dialog's controls ----

// Position (1 for the first) of the radio that is on among first..last, 0
// when none is.
int16_t CheckedRadioIndex(TDialogDoc* dialog, int16_t first, int16_t last);
// Fills menu with the "any" entry (when asked) and the list; with section > 0
// entries of other sections are disabled.
void FillSectionedPopup(int16_t list, TMenu* menu, bool withAny, int16_t section);
// Whether the chosen entry of popup item lies in section.
bool IsPopupChoiceInSection(TDialogDoc* dialog, int16_t section, int16_t popupItem);
// Sets popup item back to any when its choice lies outside section
// (selectorValue - 1).
void ResetOutsideSection(TDialogDoc* dialog, int16_t selectorValue, int16_t popupItem);

// ---- the dialogs ----

class TSyntaxDlg : public TDialogDoc {
 public:
  TSyntaxDlg(TSyntaxClause* clause, bool newItem);
  std::string ClassName() const override { return "TSyntaxDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;
  bool AcceptDialog() override;

  TSyntaxClause* fClause = nullptr;
  bool fNewItem = false;
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

class TSyntaxElementDlg : public TDialogDoc {
 public:
  explicit TSyntaxElementDlg(TSyntaxGram* element);
  std::string ClassName() const override { return "TSyntaxElementDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;

  TSyntaxGram* fElement = nullptr;
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

class TSyntaxCompoundDlg : public TDialogDoc {
 public:
  TSyntaxCompoundDlg(TSyntaxGram* element, bool newItem);
  std::string ClassName() const override { return "TSyntaxCompoundDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;
  bool AcceptDialog() override;

  TSyntaxGram* fElement = nullptr;
  bool fNewItem = false;
};

class TETCBCElementDlg : public TDialogDoc {
 public:
  explicit TETCBCElementDlg(TSyntaxGram* element);
  std::string ClassName() const override { return "TETCBCElementDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;

  TSyntaxGram* fElement = nullptr;
  bool fWasSs = false;
};

class TETCBCPredicateDlg : public TDialogDoc {
 public:
  explicit TETCBCPredicateDlg(TSyntaxGram* element);
  std::string ClassName() const override { return "TETCBCPredicateDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;

  TSyntaxGram* fElement = nullptr;
};

class TAFSyntaxDlg : public TDialogDoc {
 public:
  TAFSyntaxDlg(TAFSyntax* clause, bool newItem);
  std::string ClassName() const override { return "TAFSyntaxDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;
  bool AcceptDialog() override;

  int16_t fAFKind = 0;
  TAFSyntax* fClause = nullptr;
  bool fNewItem = false;
  // What the dialog enabled and disabled last.
  TGramDialogEnabling fEnabling;
};

class TAFSyntaxElementDlg : public TDialogDoc {
 public:
  explicit TAFSyntaxElementDlg(TAFSyntaxGram* element);
  std::string ClassName() const override { return "TAFSyntaxElementDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;

  TAFSyntaxGram* fElement = nullptr;
};

class TAFSyntaxTextElementDlg : public TDialogDoc {
 public:
  TAFSyntaxTextElementDlg(TAFSyntaxGram* element, TDocument* owner, bool newItem);
  std::string ClassName() const override { return "TAFSyntaxTextElementDlg"; }
  void SetControls();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void CloseDialog(bool cancelled) override;
  bool AcceptDialog() override;

  TAFSyntaxGram* fElement = nullptr;
  TDocument* fOwner = nullptr;
  bool fNewItem = false;
};

// Opening on the item's construct window (the text dialog without an item on
// owner, a search window). Each answers the dialog, nil when it could not open.
TSyntaxDlg* OpenSyntaxDlg(TSyntaxClause* clause, bool newItem);
TSyntaxElementDlg* OpenSyntaxElementDlg(TSyntaxGram* element);
TSyntaxCompoundDlg* OpenSyntaxCompoundDlg(TSyntaxGram* element, bool newItem);
TETCBCElementDlg* OpenETCBCElementDlg(TSyntaxGram* element);
TETCBCPredicateDlg* OpenETCBCPredicateDlg(TSyntaxGram* element);
TAFSyntaxDlg* OpenAFSyntaxDlg(TAFSyntax* clause, bool newItem);
TAFSyntaxElementDlg* OpenAFSyntaxElementDlg(TAFSyntaxGram* element);
TAFSyntaxTextElementDlg* OpenAFSyntaxTextElementDlg(TAFSyntaxGram* element, TDocument* owner, bool newItem);
