#include "search/construct/gram_syntax_dialogs.h"

#include "controls/target_control.h"
#include "documents/entry/entry_doc.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_syntax.h"

namespace {

constexpr int16_t kSyntaxOkItem = 1;
constexpr int16_t kSyntaxCancelItem = 2;
constexpr int16_t kGroupItem = 4;
constexpr int16_t kAnyList = 3150;

std::u16string LocalizedListText(int16_t table, int16_t list, int16_t entry) {
  std::u16string text;
  if (entry > 0) GetLocalizedListString(table, list, entry, text);
  return text;
}

void AppendMacItem(TMenu* menu, const std::string& text) {
  InsertMenuItemMac(menu, I16(CountMenuItems(menu)), text);
}

void FillDepthPopup(TMenu* menu) {
  for (const std::string& entry : DepthMenuEntries()) AppendMacItem(menu, entry);
}

// The item's place in its construct, or false when it is in none.
struct TItemPlace {
  TColumnList* list = nullptr;
  TGramObject* container = nullptr;
  int16_t column = 0;
  int16_t row = 0;
};
bool FindPlace(TGramObject* item, TItemPlace& place) {
  if (item == nullptr || item->fDoc == nullptr) return false;
  TColumnList* list = nullptr;
  if (!item->fDoc->FindItemPlace(item, list, place.row, place.container, place.column) || place.column < 1)
    return false;
  TElements* elements =
      place.container != nullptr ? place.container->GetClauseElements() : item->fDoc->fElements.get();
  place.list = elements != nullptr ? elements->GetColumnList(place.column) : nullptr;
  return place.list == list;
}

void RecordUndo(TGramObject* item) {
  if (item == nullptr || item->fDoc == nullptr) return;
  item->fDoc->AddUndoStep('C');
  item->fDoc->SetUndoSelection({item});
}

void ItemChanged(TGramObject* item) {
  if (item == nullptr) return;
  if (item->fDoc != nullptr) item->fDoc->ContentChanged();
  item->SetDefaultTitle();
  item->Invalidate();
}

// Cancel: a new item goes again, an existing one is only deselected.
void DropOrDeselect(TGramObject* item, bool newItem) {
  if (item == nullptr) return;
  if (newItem && item->fDoc != nullptr)
    item->fDoc->DeleteItem(item);
  else
    item->Deselect(false);
}

template <class Dialog>
Dialog* Open(Dialog* dialog, TDocument* owner, int16_t titleList = 0, int16_t titleIndex = 0) {
  TDialogOpening how;
  how.owner = owner;
  how.show = false;
  how.titleList = titleList;
  how.titleIndex = titleIndex;
  OpenDialogDoc(dialog, how);
  dialog->SetControls();
  dialog->ShowWindow();
  return dialog;
}

void JoinGroup(TControlItemInfo* info, int16_t group) {
  if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fRadioGroupItem = group;
}

void MarkLabel(TControlItemInfo* info) {
  if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
    label->fVariant2 = true;
    label->fSmall = true;
  }
}

// The depth popup and the limit check box sit in small type under their
// label.
void MarkDepthControl(TControlItemInfo* info) {
  if (auto* popup = dynamic_cast<TPopupMenuItemInfo*>(info)) popup->fSmall = true;
  if (auto* box = dynamic_cast<TCheckBoxItemInfo*>(info)) box->fSmall = true;
}

}  // namespace

// ---- value tables ----

const std::vector<int16_t>& ETCBCOtherPhraseCodes() {
  static const std::vector<int16_t> codes = [] {
    std::vector<int16_t> list;
    for (int16_t code = 3; code <= 30; ++code) {
      if (code != 16 && code != 20 && code != 26) list.push_back(code);
    }
    return list;
  }();
  return codes;
}

int16_t ETCBCOtherPhrasePosition(int16_t code) {
  const std::vector<int16_t>& codes = ETCBCOtherPhraseCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code) return I16(static_cast<int32_t>(i) + 1);
  }
  return 0;
}

bool IsETCBCPairCode(int16_t code) {
  switch (code) {
    case 15: case 16: case 18: case 19: case 21: case 22: case 24: case 25: return true;
    default: return false;
  }
}

int16_t SyntaxElementNameEntry(int16_t databaseKind, int16_t kind) {
  if (databaseKind == kETCBCSyntax) return I16(kind - 510);
  return kind >= 504 && kind <= 509 ? I16(kind - 500) : 3;
}

bool ElementMayBecomeClause(int16_t databaseKind, int16_t kind) {
  if (databaseKind == kETCBCSyntax)
    return kind == 511 || kind == 512 || kind == 526 || kind == 536 || kind == 540;
  return kind != 504 && kind != 508;
}

int16_t ETCBCClauseKindFor(bool phrase) { return phrase ? 503 : 502; }

TClauseFromElement ClauseFromElement(int16_t databaseKind, int16_t elementKind, bool phrase) {
  TClauseFromElement c;
  const bool etcbc = databaseKind == kETCBCSyntax;
  const int16_t state = I16(elementKind - (etcbc ? 510 : 503));
  if (phrase) {
    c.kind = etcbc ? ETCBCClauseKindFor(true) : 502;
    c.clauseKind = 2;
    c.function = etcbc ? state : I16(state + 2);
    return c;
  }
  c.kind = etcbc ? ETCBCClauseKindFor(false) : 501;
  c.clauseKind = 1;
  if (etcbc) {
    c.status = 0;
    switch (state) {
      case 2: c.relation = 3; break;
      case 16: c.relation = 5; break;
      case 26: c.relation = 12; break;
      case 30: c.relation = 8; break;
      default: c.relation = 1; break;
    }
  } else {
    c.status = 3;
    c.type = state == 0 ? 4 : state == 4 ? 5 : state;
  }
  return c;
}

TAFConstituent AFConstituentForCode(int16_t code) {
  switch (code) {
    case 1: return {2, 0, 0};
    case 2: return {3, 2, 0};
    case 3: return {4, 2, 0};
    case 4: return {4, 3, 7};
    case 5: return {4, 3, 8};
    case 6: return {4, 4, 0};
    case 7: return {4, 1, 0};
    case 8: return {3, 1, 0};
    case 9: return {3, 3, 0};
    default: return {};
  }
}

std::vector<int16_t> PopupSections(const std::vector<std::string>& entries) {
  std::vector<int16_t> sections;
  int16_t section = 1;
  for (const std::string& entry : entries) {
    if (entry.empty()) ++section;
    sections.push_back(section);
  }
  return sections;
}

std::string AFTextAttributeCommand(const std::vector<int32_t>& popupValues) {
  static const int16_t kLists[] = {3161, 3171, 3181, 3191, 3201};
  std::string s = WithoutAccents(SyntaxListText(kAFElementList, 10));
  for (size_t i = 0; i < 5 && i < popupValues.size(); ++i) {
    if (popupValues[i] >= 2) s += " " + SyntaxListText(kLists[i], I16(popupValues[i] - 1));
  }
  return "[" + s + "]";
}

// ---- helpers on controls ----

int16_t CheckedRadioIndex(TDialogDoc* dialog, int16_t first, int16_t last) {
  if (dialog == nullptr) return 0;
  for (int16_t item = first; item <= last; ++item) {
    if (GetItemValue(dialog->ItemView(), item) != 0) return I16(item - first + 1);
  }
  return 0;
}

void FillSectionedPopup(int16_t list, TMenu* menu, bool withAny, int16_t section) {
  if (menu == nullptr) return;
  if (withAny) AppendListMenuItem(menu, kAnyList, 1);
  std::vector<std::string> entries;
  for (int16_t entry = 1;; ++entry) {
    bool found = false;
    std::string text;
    GetListStringUTF8(list, entry, found, text);
    if (!found) break;
    entries.push_back(text);
    AppendListMenuItem(menu, list, entry);
  }
  if (section <= 0) return;
  const std::vector<int16_t> sections = PopupSections(entries);
  const int16_t offset = withAny ? 1 : 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i] != section) DisableMenuItemByNum(menu, I16(static_cast<int32_t>(i) + 1 + offset));
  }
}

bool IsPopupChoiceInSection(TDialogDoc* dialog, int16_t section, int16_t popupItem) {
  if (dialog == nullptr) return false;
  TQuorvaView* view = dialog->ItemView();
  const int32_t chosen = GetItemValue(view, popupItem);
  int16_t passed = 0;
  for (int32_t index = 2; index <= chosen; ++index) {
    std::string text;
    GetItemMenuItemText(view, popupItem, index, text);
    if (text.empty() || text == "-") ++passed;
  }
  return 1 + passed == section;
}

void ResetOutsideSection(TDialogDoc* dialog, int16_t selectorValue, int16_t popupItem) {
  if (dialog == nullptr || selectorValue < 2) return;
  TQuorvaView* view = dialog->ItemView();
  if (GetItemValue(view, popupItem) > 1 && !IsPopupChoiceInSection(dialog, I16(selectorValue - 1), popupItem))
    SetItemValue(view, popupItem, 1);
}

// ---- TSyntaxDlg ----

namespace {
int16_t SyntaxDitlFor(const TSyntaxClause* clause) {
  if (clause == nullptr) return kTellwickClauseDitl;
  if (clause->fSyntaxKind == kETCBCSyntax) {
    switch (clause->fClauseKind) {
      case 2: return kETCBCPhraseDitl;
      case 3: return kETCBCSubphraseDitl;
      case 4: return kETCBCSentenceDitl;
      default: return kETCBCClauseDitl;
    }
  }
  return clause->fClauseKind == 2 ? kTellwickPhraseDitl : kTellwickClauseDitl;
}

// The radio item of an ETCBC phrase function (0 when the popup holds it).
int16_t ETCBCPhraseRadio(int16_t function) {
  switch (function) {
    case 0: return 5;
    case 26: return 6;
    case 20: return 7;
    case 2: return 8;
    case 1: return 9;
    case 16: return 10;
    default: return 11;
  }
}
}  // namespace

TSyntaxDlg::TSyntaxDlg(TSyntaxClause* clause, bool newItem)
    : TDialogDoc(nullptr, SyntaxDitlFor(clause)), fClause(clause), fNewItem(newItem) {}

void TSyntaxDlg::SetControls() {
  TQuorvaView* view = ItemView();
  if (fClause == nullptr || view == nullptr) return;
  TSyntaxClause& c = *fClause;
  auto popup = [&](int16_t item, int32_t value) {
    RebuildItemMenu(view, item, 0);
    SetItemValue(view, item, value);
  };
  auto limitBox = [&](int16_t item) {
    if (!c.fLimitDepth) ToggleItem(item);
  };
  switch (fDitlId) {
    case kTellwickPhraseDitl: {
      popup(11, 1);
      popup(18, c.fDefaultDepth + 1);
      int16_t radio = 5;
      if (c.fFunction >= 2 && c.fFunction <= 5) {
        radio = I16(c.fFunction + 4);
      } else if (c.fFunction >= 6 && c.fFunction <= 9) {
        radio = 10;
        SetItemValue(view, 11, c.fFunction - 5);
      }
      CheckRadioItem(view, 5, 10, radio);
      if (c.fSegments >= 1 && c.fSegments <= 3) CheckRadioItem(view, 14, 16, c.fSegments + 13);
      limitBox(19);
      if (c.fAntecedent) ToggleItem(20);
      fEnabling.SetItemEnabled(view, 11, GetItemValue(view, 10) != 0);
      break;
    }
    case kTellwickClauseDitl: {
      popup(23, c.fDefaultDepth + 1);
      CheckRadioItem(view, 5, 7, c.fStatus >= 1 && c.fStatus <= 3 ? c.fStatus + 4 : 5);
      CheckRadioItem(view, 10, 16, c.fType >= 1 && c.fType <= 7 ? c.fType + 9 : 10);
      const bool noSpeech = c.fStatus == 0 || c.fStatus == 1 || c.fStatus == 3;
      for (int16_t item = 19; item <= 21; ++item) fEnabling.SetItemEnabled(view, item, !noSpeech);
      CheckRadioItem(view, 19, 21, c.fSpeech >= 1 && c.fSpeech <= 3 ? c.fSpeech + 18 : 19);
      limitBox(24);
      if (c.fAntecedent) ToggleItem(25);
      break;
    }
    case kETCBCClauseDitl:
      popup(10, c.fType + 1);
      popup(12, c.fRelation + 1);
      popup(25, c.fDefaultDepth + 1);
      if (c.fStatus >= 0 && c.fStatus <= 2) CheckRadioItem(view, 5, 7, c.fStatus + 5);
      if (c.fTypeGroup >= 0 && c.fTypeGroup <= 3) CheckRadioItem(view, 15, 18, c.fTypeGroup + 15);
      if (c.fSpeech >= 0 && c.fSpeech <= 2) CheckRadioItem(view, 21, 23, c.fSpeech + 21);
      limitBox(26);
      break;
    case kETCBCPhraseDitl: {
      popup(12, 1);
      popup(14, c.fDefaultDepth + 1);
      const int16_t radio = ETCBCPhraseRadio(c.fFunction);
      CheckRadioItem(view, 5, 11, radio);
      if (radio == 11) SetItemValue(view, 12, ETCBCOtherPhrasePosition(c.fFunction));
      fEnabling.SetItemEnabled(view, 12, radio == 11);
      limitBox(15);
      break;
    }
    case kETCBCSubphraseDitl:
      popup(18, c.fDefaultDepth + 1);
      if (c.fStatus >= 0 && c.fStatus <= 6) CheckRadioItem(view, 5, 11, c.fStatus + 5);
      if (c.fType >= 0 && c.fType <= 2) CheckRadioItem(view, 14, 16, c.fType + 14);
      limitBox(19);
      break;
    case kETCBCSentenceDitl:
      popup(5, c.fDefaultDepth + 1);
      limitBox(6);
      break;
    default: break;
  }
}

void TSyntaxDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  const char* name = nullptr;
  int16_t group = 0;
  switch (fDitlId) {
    case kTellwickPhraseDitl: {
      static const char* const kNames[] = {"allPhrasesRadio", "subjectPhraseRadio", "predicatePhraseRadio",
                                           "complementPhraseRadio", "adjunctPhraseRadio", "otherPhraseRadio"};
      if (item >= 5 && item <= 10) {
        name = kNames[item - 5];
        group = 4;
      } else if (item >= 14 && item <= 16) {
        static const char* const kSegments[] = {"oneSegmentRadio", "allSegmentsRadio", "continuousRadio"};
        name = kSegments[item - 14];
        group = 13;
      } else if (item == 11) {
        name = "otherPhrasePopup";
      } else if (item == 18) {
        name = "phraseDepthPopup";
      } else if (item == 19) {
        name = "limitDepthCheck";
      } else if (item == 20) {
        name = "showPhraseAntecedent";
      } else if (item == 17) {
        MarkLabel(info);
      }
      break;
    }
    case kTellwickClauseDitl: {
      static const char* const kStatus[] = {"anyClauseRadio", "independentClauseRadio", "dependentClauseRadio"};
      static const char* const kTypes[] = {"anyClauseTypeRadio",     "complementClauseRadio",
                                           "adjunctClauseRadio",     "subjectClauseRadio",
                                           "appositiveClauseRadio",  "casuspendensClauseRadio",
                                           "parenthesisClauseRadio"};
      static const char* const kSpeech[] = {"ignoreSpeechRadio", "noSpeechRadio", "onlySpeechRadio"};
      if (item >= 5 && item <= 7) {
        name = kStatus[item - 5];
        group = 4;
      } else if (item >= 10 && item <= 16) {
        name = kTypes[item - 10];
        group = 9;
      } else if (item >= 19 && item <= 21) {
        name = kSpeech[item - 19];
        group = 18;
      } else if (item == 23) {
        name = "clauseDepthPopup";
      } else if (item == 24) {
        name = "limitDepthCheck";
      } else if (item == 25) {
        name = "showClauseAntecedent";
      } else if (item == 22) {
        MarkLabel(info);
      }
      break;
    }
    case kETCBCClauseDitl:
      if (item >= 5 && item <= 7) {
        info->fName = "clauseRadio" + std::to_string(item - 5);
        group = 4;
      } else if (item >= 15 && item <= 18) {
        info->fName = "clauseTypeRadio" + std::to_string(item - 15);
        group = 14;
      } else if (item >= 21 && item <= 23) {
        // Named 6 to 8, as recorded tutorials know them.
        info->fName = "clauseSpeechRadio" + std::to_string(item - 15);
        group = 20;
      }
      if (item == 10) name = "clauseTypePopup";
      if (item == 12) name = "clauseRelationPopup";
      if (item == 25) name = "clauseDepthPopup";
      if (item == 26) name = "limitDepthCheck";
      if (item == 9 || item == 11 || item == 24) MarkLabel(info);
      break;
    case kETCBCPhraseDitl:
      if (item >= 5 && item <= 11) {
        info->fName = "phraseRadio" + std::to_string(item - 5);
        group = 4;
      }
      if (item == 12) name = "otherPhrasePopup";
      if (item == 14) name = "phraseDepthPopup";
      if (item == 15) name = "limitDepthCheck";
      if (item == 13) MarkLabel(info);
      break;
    case kETCBCSubphraseDitl:
      if (item >= 5 && item <= 11) {
        info->fName = "subphraseTypeRadio" + std::to_string(item - 5);
        group = 4;
      } else if (item >= 14 && item <= 16) {
        info->fName = "subphraseRelationRadio" + std::to_string(item - 14);
        group = 13;
      }
      if (item == 18) name = "subphraseDepthPopup";
      if (item == 19) name = "limitDepthCheck";
      if (item == 17) MarkLabel(info);
      break;
    case kETCBCSentenceDitl:
      if (item == 5) name = "sentenceDepthPopup";
      if (item == 6) name = "limitDepthCheck";
      if (item == 4) MarkLabel(info);
      break;
    default: break;
  }
  if (name != nullptr) info->fName = name;
  if (group != 0) JoinGroup(info, group);
  if (info->fName == "limitDepthCheck" ||
      (info->fName.size() > 10 && info->fName.compare(info->fName.size() - 10, 10, "DepthPopup") == 0))
    MarkDepthControl(info);
}

void TSyntaxDlg::FillItemMenu(int16_t item, TMenu* menu) {
  switch (fDitlId) {
    case kTellwickPhraseDitl:
      if (item == 11) {
        for (int16_t entry : {7, 8, 9, 12}) AppendListMenuItem(menu, 5506, entry);
        return;
      }
      if (item == 18) return FillDepthPopup(menu);
      break;
    case kTellwickClauseDitl:
      if (item == 23) return FillDepthPopup(menu);
      break;
    case kETCBCClauseDitl:
      if (item == 10 || item == 12) {
        AppendListMenuItem(menu, kETCBCClauseList, 1);
        const int16_t list = item == 10 ? 5609 : kETCBCRelationList;
        const int16_t last = item == 10 ? 45 : 12;
        for (int16_t entry = 1; entry <= last; ++entry) AppendListMenuItem(menu, list, entry);
        return;
      }
      if (item == 25) return FillDepthPopup(menu);
      break;
    case kETCBCPhraseDitl:
      if (item == 12) {
        for (int16_t code : ETCBCOtherPhraseCodes()) AppendListMenuItem(menu, kETCBCPhraseList, code);
        return;
      }
      if (item == 14) return FillDepthPopup(menu);
      break;
    case kETCBCSubphraseDitl:
      if (item == 18) return FillDepthPopup(menu);
      break;
    case kETCBCSentenceDitl:
      if (item == 5) return FillDepthPopup(menu);
      break;
    default: break;
  }
  TDialogDoc::FillItemMenu(item, menu);
}

void TSyntaxDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = ItemView();
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) {
    CloseDialog(item == kSyntaxCancelItem);
    return;
  }
  switch (fDitlId) {
    case kTellwickPhraseDitl:
      if (item == 4) {
        fEnabling.SetItemEnabled(view, 11, GetItemValue(view, 10) != 0);
        ContentChanged();
        return;
      }
      if (item == 13 || item == 18 || item == 19 || item == 20) return ContentChanged();
      break;
    case kTellwickClauseDitl:
      if (item == 4) {
        const bool off = GetItemValue(view, 5) != 0 || GetItemValue(view, 7) != 0;
        for (int16_t radio = 19; radio <= 21; ++radio) fEnabling.SetItemEnabled(view, radio, !off);
        return;
      }
      if (item == 9 || item == 18) return;
      if (item >= 23 && item <= 25) return ContentChanged();
      break;
    case kETCBCClauseDitl:
      if (item == 4 || item == 14 || item == 20) return;
      if (item == 10 || item == 12 || item == 25 || item == 26) return ContentChanged();
      break;
    case kETCBCPhraseDitl:
      if (item == 4) {
        fEnabling.SetItemEnabled(view, 12, GetItemValue(view, 11) != 0);
        return;
      }
      if (item == 12 || item == 14 || item == 15) return ContentChanged();
      break;
    case kETCBCSubphraseDitl:
      if (item == 4 || item == 13) return;
      if (item == 18 || item == 19) return ContentChanged();
      break;
    case kETCBCSentenceDitl:
      if (item == 5 || item == 6) return ContentChanged();
      break;
    default: break;
  }
  TDialogDoc::DoItemHit(item, event);
}

bool TSyntaxDlg::AcceptDialog() {
  if (fClause == nullptr) return true;
  TQuorvaView* view = ItemView();
  TSyntaxClause& c = *fClause;
  if (!fNewItem) RecordUndo(fClause);
  auto value = [&](int16_t item) { return I16(GetItemValue(view, item)); };
  auto on = [&](int16_t item) { return GetItemValue(view, item) != 0; };
  auto radio = [&](int16_t first, int16_t last) { return CheckedRadioIndex(this, first, last); };
  switch (fDitlId) {
    case kTellwickPhraseDitl: {
      const int16_t r = radio(5, 10);
      if (r >= 1 && r <= 5) {
        c.fFunction = r;
      } else if (r == 6) {
        const int16_t v = value(11);
        c.fFunction = v >= 1 && v <= 4 ? I16(v + 5) : 1;
      } else {
        c.fFunction = 1;
      }
      const int16_t segments = radio(14, 16);
      c.fSegments = segments == 0 ? 1 : segments;
      c.fDefaultDepth = I16(value(18) - 1);
      c.fLimitDepth = !on(19);
      c.fAntecedent = on(20);
      break;
    }
    case kTellwickClauseDitl: {
      const int16_t status = radio(5, 7);
      c.fStatus = status == 0 ? 1 : status;
      const int16_t type = radio(10, 16);
      c.fType = type == 0 ? 1 : type;
      const int16_t speech = radio(19, 21);
      c.fSpeech = c.fStatus == 2 && speech != 0 ? speech : 1;
      c.fDefaultDepth = I16(value(23) - 1);
      c.fLimitDepth = !on(24);
      c.fAntecedent = on(25);
      break;
    }
    case kETCBCClauseDitl: {
      const int16_t status = radio(5, 7);
      c.fStatus = status == 0 ? 0 : I16(status - 1);
      c.fType = I16(value(10) - 1);
      c.fRelation = I16(value(12) - 1);
      const int16_t group = radio(15, 18);
      c.fTypeGroup = group == 0 ? 0 : I16(group - 1);
      const int16_t speech = radio(21, 23);
      c.fSpeech = speech == 0 ? 0 : I16(speech - 1);
      c.fDefaultDepth = I16(value(25) - 1);
      c.fLimitDepth = !on(26);
      break;
    }
    case kETCBCPhraseDitl: {
      static const int16_t kCodes[] = {0, 26, 20, 2, 1, 16};
      const int16_t r = radio(5, 11);
      if (r >= 1 && r <= 6) {
        c.fFunction = kCodes[r - 1];
      } else if (r == 7) {
        const int16_t position = value(12);
        const std::vector<int16_t>& codes = ETCBCOtherPhraseCodes();
        c.fFunction = position >= 1 && position <= static_cast<int16_t>(codes.size()) ? codes[position - 1] : 0;
      } else {
        c.fFunction = 1;
      }
      c.fDefaultDepth = I16(value(14) - 1);
      c.fLimitDepth = !on(15);
      break;
    }
    case kETCBCSubphraseDitl: {
      const int16_t type = radio(5, 11);
      c.fStatus = type == 0 ? 0 : I16(type - 1);
      const int16_t relation = radio(14, 16);
      c.fType = relation == 0 ? 0 : I16(relation - 1);
      c.fDefaultDepth = I16(value(18) - 1);
      c.fLimitDepth = !on(19);
      break;
    }
    case kETCBCSentenceDitl:
      c.fDefaultDepth = I16(value(5) - 1);
      c.fLimitDepth = !on(6);
      break;
    default: break;
  }
  FillEmptyColumnDepths(fClause);
  ItemChanged(fClause);
  return true;
}

void TSyntaxDlg::CloseDialog(bool cancelled) {
  if (cancelled) {
    DropOrDeselect(fClause, fNewItem);
    fClause = nullptr;
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TSyntaxElementDlg ----

namespace {
std::u16string ElementName(const TSyntaxGram* element) {
  const int16_t database = element->fDoc != nullptr ? element->fDoc->fSyntaxKind : element->fSyntaxKind;
  const int16_t list = database == kETCBCSyntax ? kETCBCPhraseList : 5506;
  return LocalizedListText(kStringsControls, list, SyntaxElementNameEntry(database, element->fKind));
}
}  // namespace

TSyntaxElementDlg::TSyntaxElementDlg(TSyntaxGram* element)
    : TDialogDoc(nullptr, kSyntaxElementDitl), fElement(element) {}

void TSyntaxElementDlg::SetControls() {
  TQuorvaView* view = ItemView();
  if (fElement == nullptr || view == nullptr) return;
  CheckRadioItem(view, 5, 8, 5);
  const std::u16string name = ElementName(fElement);
  for (int16_t item : {3, 5, 6, 7, 8}) SetDocItemUStrWithInserts(this, item, name, u"");
  fEnabling.SetItemEnabled(view, 7, ElementMayBecomeClause(fElement->fSyntaxKind, fElement->fKind));
}

void TSyntaxElementDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  static const char* const kNames[] = {"simpleElementRadio", "phraseElementRadio", "clauseElementRadio",
                                       "anyElementRadio"};
  if (item >= 5 && item <= 8) {
    info->fName = kNames[item - 5];
    JoinGroup(info, kGroupItem);
  } else if (item == 9) {
    MarkLabel(info);
  }
}

void TSyntaxElementDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) CloseDialog(item == kSyntaxCancelItem);
}

void TSyntaxElementDlg::CloseDialog(bool cancelled) {
  TSyntaxGram* element = fElement;
  fElement = nullptr;
  if (element != nullptr && element->fDoc != nullptr) {
    TGramDoc* doc = element->fDoc;
    if (cancelled) {
      doc->DeleteItem(element);
    } else {
      const int16_t choice = CheckedRadioIndex(this, 5, 8);
      if (choice == 1) {
        element->Invalidate();
      } else if (choice >= 2) {
        TItemPlace place;
        const bool found = FindPlace(element, place);
        const int16_t database = element->fSyntaxKind;
        const int16_t kind = element->fKind;
        const std::u16string name = ElementName(element);
        doc->DeleteItem(element);
        if (found && (choice == 2 || choice == 3)) {
          const TClauseFromElement made = ClauseFromElement(database, kind, choice == 2);
          TElements* elements =
              place.container != nullptr ? place.container->GetClauseElements() : doc->fElements.get();
          auto* clause =
              new TSyntaxClause(doc, elements, made.kind, place.column, made.clauseKind, place.list, true);
          clause->fFunction = made.function;
          clause->fStatus = made.status;
          clause->fType = made.type;
          clause->fRelation = made.relation;
          clause->SetDefaultTitle();
          clause->Invalidate();
        } else if (found) {
          const int16_t rangeKind = doc->fSyntaxKind == kETCBCSyntax ? 541 : 516;
          auto* range = new TSyntaxGram(doc, nullptr, place.container, rangeKind, place.column, place.row, true);
          place.list->InsertItem(range, place.container, place.column, place.row);
          range->SetText(UStrToAnsi(name));
          range->SetDefaultTitle();
          range->Invalidate();
        }
      }
      if (choice >= 1) doc->ContentChanged();
    }
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TSyntaxCompoundDlg ----

TSyntaxCompoundDlg::TSyntaxCompoundDlg(TSyntaxGram* element, bool newItem)
    : TDialogDoc(nullptr, element != nullptr && element->fElementCode == kCountedElementCode ? kCountedCompoundDitl
                                                                                             : kCompoundDitl),
      fElement(element),
      fNewItem(newItem) {}

void TSyntaxCompoundDlg::SetControls() {
  if (fElement == nullptr) return;
  const int16_t variant = fElement->fVariant;
  CheckRadioItem(ItemView(), 5, 7, variant >= 1 && variant <= 3 ? variant + 4 : 5);
}

void TSyntaxCompoundDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  static const char* const kNames[] = {"allRadio", "singleRadio", "compoundRadio"};
  if (item >= 5 && item <= 7) {
    info->fName = kNames[item - 5];
    JoinGroup(info, kGroupItem);
  }
}

void TSyntaxCompoundDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) {
    CloseDialog(item == kSyntaxCancelItem);
    return;
  }
  if (item >= 4 && item <= 7) return;
  TDialogDoc::DoItemHit(item, event);
}

bool TSyntaxCompoundDlg::AcceptDialog() {
  if (fElement == nullptr) return true;
  if (!fNewItem) RecordUndo(fElement);
  const int16_t choice = CheckedRadioIndex(this, 5, 7);
  fElement->fVariant = choice == 0 ? 1 : choice;
  ItemChanged(fElement);
  return true;
}

void TSyntaxCompoundDlg::CloseDialog(bool cancelled) {
  if (cancelled) {
    DropOrDeselect(fElement, fNewItem);
    fElement = nullptr;
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TETCBCElementDlg ----

TETCBCElementDlg::TETCBCElementDlg(TSyntaxGram* element) : TDialogDoc(nullptr, kETCBCElementDitl), fElement(element) {}

void TETCBCElementDlg::SetControls() {
  if (fElement == nullptr) return;
  const int16_t kind = fElement->fKind;
  const bool simple = kind == 515 || kind == 518 || kind == 521 || kind == 524;
  CheckRadioItem(ItemView(), 5, 6, simple ? 5 : 6);
  fWasSs = !simple;
  const std::u16string name =
      LocalizedListText(kStringsGeneral, kETCBCPhraseList, I16(kind - (simple ? 510 : 511)));
  for (int16_t item : {3, 5, 6}) SetDocItemUStrWithInserts(this, item, name, u"");
}

void TETCBCElementDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  if (item == 5 || item == 6) {
    info->fName = item == 5 ? "simpleRadio" : "ssRadio";
    JoinGroup(info, kGroupItem);
  }
}

void TETCBCElementDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) CloseDialog(item == kSyntaxCancelItem);
}

void TETCBCElementDlg::CloseDialog(bool cancelled) {
  if (!cancelled && fElement != nullptr) {
    const int16_t choice = CheckedRadioIndex(this, 5, 6);
    if (choice != 0 && (choice == 2) != fWasSs) {
      fElement->SetElementKind(I16(fElement->fKind + (fWasSs ? -1 : 1)));
      ItemChanged(fElement);
    }
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TETCBCPredicateDlg ----

TETCBCPredicateDlg::TETCBCPredicateDlg(TSyntaxGram* element)
    : TDialogDoc(nullptr, kETCBCPredicateDitl), fElement(element) {}

void TETCBCPredicateDlg::SetControls() {
  if (fElement == nullptr) return;
  CheckRadioItem(ItemView(), 5, 10, fElement->fKind - 527 + 5);
}

void TETCBCPredicateDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  if (item >= 5 && item <= 10) {
    info->fName = "predicateRadio" + std::to_string(item - 5);
    JoinGroup(info, kGroupItem);
  }
}

void TETCBCPredicateDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) CloseDialog(item == kSyntaxCancelItem);
}

void TETCBCPredicateDlg::CloseDialog(bool cancelled) {
  if (!cancelled && fElement != nullptr) {
    const int16_t choice = CheckedRadioIndex(this, 5, 10);
    if (choice != 0) {
      fElement->SetElementKind(I16(choice + 4 + 522));
      ItemChanged(fElement);
    }
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TAFSyntaxDlg ----

namespace {
struct TAFLayout {
  int16_t ditl = 0;
  int16_t lastRadio = 0;
  int16_t license = 0;
  int16_t licenseList = 0;
  int16_t licenseType = 0;
  int16_t form = 0;
  int16_t formList = 0;
  int16_t gramGroup = 0;
  int16_t semRoleGroup = 0;
  int16_t semRole = 0;
  int16_t phraseLabel = 0;
  int16_t prepBody = 0;
  int16_t phraseSemantic = 0;
  int16_t depth = 0;
  int16_t check = 0;
  std::vector<const char*> radios;
};

const TAFLayout& AFLayout(int16_t afKind) {
  static const TAFLayout kLayouts[] = {
      {kAFDiscourseDitl, 18, 20, 3030, 21, 0, 0, 0, 0, 0, 0, 0, 0, 23, 24,
       {"allDiscourseAFRadio", "clauseDiscourseAFRadio", "sentenceDiscourseAFRadio",
        "discourseUnitDiscourseAFRadio", "cuePhraseDiscourseAFRadio", "aimDiscourseAFRadio",
        "butRatherDiscourseAFRadio", "conditionDiscourseAFRadio", "concessiveDiscourseAFRadio",
        "reasonDiscourseAFRadio", "resultDiscourseAFRadio", "undesiredOutcomeDiscourseAFRadio",
        "timePointDiscourseAFRadio", "causeDiscourseAFRadio"}},
      {kAFDiscourseReadyDitl, 7, 11, 3030, 12, 9, 3025, 0, 0, 0, 0, 0, 0, 14, 15,
       {"allDiscReadyAFRadio", "andConstDiscReadyAFRadio", "syntactiIsolateDiscReadyAFRadio"}},
      {kAFNonSRCICDitl, 8, 12, 3060, 0, 10, 3050, 0, 0, 0, 0, 0, 0, 14, 15,
       {"allNonSRCICAFRadio", "operatorNonSRCICAFRadio", "predicatorNonSRCICAFRadio", "aspectNonSRCICAFRadio"}},
      {kAFSRCICDitl, 10, 17, 3060, 0, 0, 0, 12, 14, 15, 0, 0, 0, 19, 20,
       {"allGramGroupSRCICAFRadio", "adjunctSRCICAFRadio", "subjectSRCICAFRadio", "objectSRCICAFRadio",
        "complementSRCICAFRadio", "underwaySRCICAFRadio"}},
      {kAFPhraseDitl, 13, 21, 3030, 22, 0, 0, 0, 0, 0, 15, 17, 19, 24, 25,
       {"allPhraseAFRadio", "verbPhraseAFRadio", "adverbPhraseAFRadio", "subtantivePhraseAFRadio",
        "adjectivePhraseAFRadio", "conjunctionPhraseAFRadio", "prepositionPhraseAFRadio",
        "compoundPrepPhraseAFRadio", "otherPhraseAFRadio"}},
  };
  return kLayouts[afKind >= 1 && afKind <= 5 ? afKind - 1 : 0];
}

constexpr int16_t kFirstAFRadio = 5;
}  // namespace

TAFSyntaxDlg::TAFSyntaxDlg(TAFSyntax* clause, bool newItem)
    : TDialogDoc(nullptr, AFLayout(clause != nullptr ? clause->fAFKind : 1).ditl),
      fAFKind(clause != nullptr ? clause->fAFKind : 0),
      fClause(clause),
      fNewItem(newItem) {}

void TAFSyntaxDlg::SetControls() {
  TQuorvaView* view = ItemView();
  if (fClause == nullptr || view == nullptr) return;
  const TAFLayout& l = AFLayout(fAFKind);
  TAFSyntax& c = *fClause;
  auto popup = [&](int16_t item, int16_t attribute) {
    if (item == 0) return;
    RebuildItemMenu(view, item, 0);
    SetItemValue(view, item, attribute + 1);
  };
  if (c.fCategory >= 0 && c.fCategory <= l.lastRadio - kFirstAFRadio)
    CheckRadioItem(view, kFirstAFRadio, l.lastRadio, c.fCategory + kFirstAFRadio);
  popup(l.license, c.fLicensing);
  popup(l.form, c.fForm);
  popup(l.gramGroup, c.fGramGroup);
  popup(l.semRoleGroup, c.fSemRoleGroup);
  popup(l.semRole, c.fSemRole);
  popup(l.phraseLabel, c.fPhraseLabel);
  popup(l.prepBody, c.fPrepBody);
  popup(l.phraseSemantic, c.fPhraseSemantic);
  popup(l.depth, c.fDefaultDepth);
  if (l.licenseType != 0) {
    popup(l.licenseType, c.fLicensingType);
    fEnabling.SetItemEnabled(view, l.licenseType, c.fLicensing > 0);
  }
  if (fAFKind == 5) {
    fEnabling.SetItemEnabled(view, l.prepBody, c.fCategory == 6);
    fEnabling.SetItemEnabled(view, l.phraseSemantic, c.fCategory == 3 || c.fCategory == 6);
  }
  if (!c.fLimitDepth) ToggleItem(l.check);
}

void TAFSyntaxDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  const TAFLayout& l = AFLayout(fAFKind);
  const bool srcic = fAFKind == 4;
  if (item >= kFirstAFRadio && item <= l.lastRadio) {
    info->fName = l.radios[static_cast<size_t>(item - kFirstAFRadio)];
    JoinGroup(info, kGroupItem);
  } else if (item == l.license) {
    info->fName = srcic ? "licenseSRCICAFPopup" : "licenseAFPopup";
  } else if (item == l.licenseType) {
    info->fName = "licenseTypeAFPopup";
  } else if (item == l.form) {
    info->fName = fAFKind == 2 ? "discourseReadyFormAFPopup" : "nonSemCICFormAFPopup";
  } else if (item == l.gramGroup) {
    info->fName = "gramGroupSRCICAFPopup";
  } else if (item == l.semRoleGroup) {
    info->fName = "semRoleGroupSRCICAFPopup";
  } else if (item == l.semRole) {
    info->fName = "semRoleSRCICAFPopup";
  } else if (item == l.phraseLabel) {
    info->fName = "phraseLabelAFPopup";
  } else if (item == l.prepBody) {
    info->fName = "phrasePrepBodyAFPopup";
  } else if (item == l.phraseSemantic) {
    info->fName = "phraseSemanticAFPopup";
  } else if (item == l.depth) {
    info->fName = srcic ? "depthSRCICAFPopup" : "AFDepthPopup";
    MarkDepthControl(info);
  } else if (item == l.check) {
    info->fName = srcic ? "allowSubClauseHitsSRCICAFCheck" : "limitDepthCheck";
    MarkDepthControl(info);
  } else if (item == l.depth - 1) {
    MarkLabel(info);
  }
}

void TAFSyntaxDlg::FillItemMenu(int16_t item, TMenu* menu) {
  const TAFLayout& l = AFLayout(fAFKind);
  const int16_t section = I16(CheckedRadioIndex(this, kFirstAFRadio, l.lastRadio) - 1);
  if (item == l.depth) return FillDepthPopup(menu);
  if (item == l.licenseType) return FillSectionedPopup(3140, menu, false, 0);
  if (item == l.license) return FillSectionedPopup(l.licenseList, menu, true, 0);
  if (item == l.form) return FillSectionedPopup(l.formList, menu, true, section);
  if (item == l.gramGroup) return FillSectionedPopup(3075, menu, true, section);
  if (item == l.semRoleGroup) return FillSectionedPopup(3080, menu, true, 0);
  if (item == l.semRole) {
    return FillSectionedPopup(3090, menu, true, I16(GetItemValue(ItemView(), l.semRoleGroup) - 1));
  }
  if (item == l.phraseLabel) return FillSectionedPopup(3110, menu, true, section);
  if (item == l.prepBody) return FillSectionedPopup(3120, menu, true, 0);
  if (item == l.phraseSemantic) return FillSectionedPopup(4614, menu, true, 0);
  TDialogDoc::FillItemMenu(item, menu);
}

void TAFSyntaxDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) {
    CloseDialog(item == kSyntaxCancelItem);
    return;
  }
  TQuorvaView* view = ItemView();
  const TAFLayout& l = AFLayout(fAFKind);
  // Keeps the popup's choice while its entries follow the new section.
  auto refill = [&](int16_t popup) {
    if (popup == 0) return;
    const int32_t value = GetItemValue(view, popup);
    RebuildItemMenu(view, popup, value);
  };
  if (item == kGroupItem) {
    const int16_t position = CheckedRadioIndex(this, kFirstAFRadio, l.lastRadio);
    const int16_t sectioned = l.form != 0 ? l.form : l.gramGroup != 0 ? l.gramGroup : l.phraseLabel;
    if (sectioned != 0) {
      ResetOutsideSection(this, position, sectioned);
      refill(sectioned);
    }
    if (fAFKind == 5) {
      fEnabling.SetItemEnabled(view, l.prepBody, position == 7);
      fEnabling.SetItemEnabled(view, l.phraseSemantic, position == 4 || position == 7);
    }
    ContentChanged();
    return;
  }
  if (item == l.license && l.licenseType != 0) {
    fEnabling.SetItemEnabled(view, l.licenseType, GetItemValue(view, l.license) != 1);
    ContentChanged();
    return;
  }
  if (item == l.semRoleGroup && l.semRoleGroup != 0) {
    ResetOutsideSection(this, I16(GetItemValue(view, l.semRoleGroup)), l.semRole);
    refill(l.semRole);
    ContentChanged();
    return;
  }
  for (int16_t changed : {l.license, l.licenseType, l.form, l.gramGroup, l.semRole, l.phraseLabel, l.prepBody,
                          l.phraseSemantic, l.depth, l.check}) {
    if (changed != 0 && item == changed) {
      ContentChanged();
      return;
    }
  }
  TDialogDoc::DoItemHit(item, event);
}

bool TAFSyntaxDlg::AcceptDialog() {
  if (fClause == nullptr) return true;
  if (!fNewItem) RecordUndo(fClause);
  TQuorvaView* view = ItemView();
  const TAFLayout& l = AFLayout(fAFKind);
  TAFSyntax& c = *fClause;
  auto read = [&](int16_t item, int16_t& attribute) {
    if (item != 0) attribute = I16(GetItemValue(view, item) - 1);
  };
  // No radio on means all, as the first radio does.
  const int16_t position = CheckedRadioIndex(this, kFirstAFRadio, l.lastRadio);
  c.fCategory = position > 0 ? I16(position - 1) : 0;
  read(l.license, c.fLicensing);
  read(l.form, c.fForm);
  read(l.gramGroup, c.fGramGroup);
  read(l.semRoleGroup, c.fSemRoleGroup);
  read(l.semRole, c.fSemRole);
  read(l.phraseLabel, c.fPhraseLabel);
  read(l.prepBody, c.fPrepBody);
  read(l.phraseSemantic, c.fPhraseSemantic);
  if (l.licenseType != 0) {
    if (c.fLicensing > 0)
      read(l.licenseType, c.fLicensingType);
    else
      c.fLicensingType = 0;
  }
  read(l.depth, c.fDefaultDepth);
  c.fLimitDepth = GetItemValue(view, l.check) == 0;
  FillEmptyColumnDepths(fClause);
  ItemChanged(fClause);
  return true;
}

void TAFSyntaxDlg::CloseDialog(bool cancelled) {
  if (cancelled) {
    DropOrDeselect(fClause, fNewItem);
    fClause = nullptr;
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TAFSyntaxElementDlg ----

TAFSyntaxElementDlg::TAFSyntaxElementDlg(TAFSyntaxGram* element)
    : TDialogDoc(nullptr, kAFElementDitl), fElement(element) {}

void TAFSyntaxElementDlg::SetControls() {
  if (fElement == nullptr) return;
  CheckRadioItem(ItemView(), 5, 6, 5);
  const std::u16string name = LocalizedListText(kStringsControls, kAFElementList, I16(fElement->fKind - 510));
  for (int16_t item : {3, 5, 6}) SetDocItemUStrWithInserts(this, item, name, u"");
}

void TAFSyntaxElementDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  if (item == 5 || item == 6) {
    info->fName = item == 5 ? "simpleAFElementRadio" : "constituentAFElementRadio";
    JoinGroup(info, kGroupItem);
  } else if (item == 7) {
    MarkLabel(info);
  }
}

void TAFSyntaxElementDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kSyntaxOkItem || item == kSyntaxCancelItem) CloseDialog(item == kSyntaxCancelItem);
}

void TAFSyntaxElementDlg::CloseDialog(bool cancelled) {
  TAFSyntaxGram* element = fElement;
  fElement = nullptr;
  if (element != nullptr && element->fDoc != nullptr) {
    TGramDoc* doc = element->fDoc;
    const int16_t choice = CheckedRadioIndex(this, 5, 6);
    if (cancelled) {
      doc->DeleteItem(element);
    } else if (choice == 2) {
      // Elements without a constituent clause stay as they are.
      const TAFConstituent made = AFConstituentForCode(I16(element->fKind - 510));
      TItemPlace place;
      if (made.afKind != 0 && FindPlace(element, place)) {
        doc->DeleteItem(element);
        TElements* elements =
            place.container != nullptr ? place.container->GetClauseElements() : doc->fElements.get();
        auto* clause = new TAFSyntax(doc, elements, I16(500 + made.afKind), place.column, made.afKind,
                                     made.category, place.list, true);
        clause->fGramGroup = made.gramGroup;
        clause->SetDefaultTitle();
        clause->Invalidate();
      }
      doc->ContentChanged();
    } else if (choice == 1) {
      element->Invalidate();
      doc->ContentChanged();
    }
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TAFSyntaxTextElementDlg ----

namespace {
constexpr int16_t kTextPopups[] = {4, 5, 7, 9, 10};
}  // namespace

TAFSyntaxTextElementDlg::TAFSyntaxTextElementDlg(TAFSyntaxGram* element, TDocument* owner, bool newItem)
    : TDialogDoc(nullptr, kAFTextElementDitl),
      fElement(element),
      fOwner(element != nullptr ? element->fDoc : owner),
      fNewItem(newItem) {}

void TAFSyntaxTextElementDlg::SetControls() {
  TQuorvaView* view = ItemView();
  if (view == nullptr) return;
  for (int16_t item : kTextPopups) RebuildItemMenu(view, item, 0);
  if (fElement == nullptr) {
    for (int16_t item : kTextPopups) SetItemValue(view, item, 1);
    return;
  }
  const int16_t values[] = {fElement->fGenreGroup, fElement->fGenre, fElement->fSpeech, fElement->fSource,
                            fElement->fSubsource};
  for (size_t i = 0; i < 5; ++i) SetItemValue(view, kTextPopups[i], values[i] + 1);
}

void TAFSyntaxTextElementDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  TDialogDoc::AdjustItemInfo(item, info);
  switch (item) {
    case 4: info->fName = "textGenreGroupAFPopup"; break;
    case 5: info->fName = "textGenreAFPopup"; break;
    case 7: info->fName = "textSpeechAFPopup"; break;
    case 9: info->fName = "textSourceAFPopup"; break;
    case 10: info->fName = "textSubsourceAFPopup"; break;
    default: break;
  }
}

void TAFSyntaxTextElementDlg::FillItemMenu(int16_t item, TMenu* menu) {
  TQuorvaView* view = ItemView();
  switch (item) {
    case 4: return FillSectionedPopup(3160, menu, true, 0);
    case 5: return FillSectionedPopup(3170, menu, true, I16(GetItemValue(view, 4) - 1));
    case 7: return FillSectionedPopup(3180, menu, true, 0);
    case 9: return FillSectionedPopup(3190, menu, true, 0);
    case 10: return FillSectionedPopup(3200, menu, true, I16(GetItemValue(view, 9) - 4));
    default: TDialogDoc::FillItemMenu(item, menu); return;
  }
}

void TAFSyntaxTextElementDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = ItemView();
  auto resetIfOutside = [&](int16_t popup, int32_t section) {
    const int32_t value = GetItemValue(view, popup);
    if (value >= 2 && !IsPopupChoiceInSection(this, I16(section), popup)) SetItemValue(view, popup, 1);
    RebuildItemMenu(view, popup, GetItemValue(view, popup));
  };
  switch (item) {
    case kSyntaxOkItem:
    case kSyntaxCancelItem: CloseDialog(item == kSyntaxCancelItem); return;
    case 4:
      if (GetItemValue(view, 4) >= 2) resetIfOutside(5, GetItemValue(view, 4) - 1);
      ContentChanged();
      return;
    case 9:
      if (GetItemValue(view, 9) >= 5) resetIfOutside(10, GetItemValue(view, 9) - 4);
      ContentChanged();
      return;
    case 5:
    case 7:
    case 10: ContentChanged(); return;
    default: return;
  }
}

bool TAFSyntaxTextElementDlg::AcceptDialog() {
  TQuorvaView* view = ItemView();
  std::vector<int32_t> values;
  for (int16_t item : kTextPopups) values.push_back(GetItemValue(view, item));
  if (fElement != nullptr) {
    if (!fNewItem) RecordUndo(fElement);
    int16_t* fields[] = {&fElement->fGenreGroup, &fElement->fGenre, &fElement->fSpeech, &fElement->fSource,
                         &fElement->fSubsource};
    for (size_t i = 0; i < 5; ++i) *fields[i] = I16(values[i] - 1);
    ItemChanged(fElement);
    return true;
  }
  if (auto* entry = dynamic_cast<TTextViewController*>(fOwner))
    entry->InsertIntoEntry(MacRomanToUTF8(AFTextAttributeCommand(values)), 0);
  return true;
}

void TAFSyntaxTextElementDlg::CloseDialog(bool cancelled) {
  if (cancelled) {
    DropOrDeselect(fElement, fNewItem);
    fElement = nullptr;
    fOwner = nullptr;
  }
  TDialogDoc::CloseDialog(cancelled);
}

// ---- opening ----

TSyntaxDlg* OpenSyntaxDlg(TSyntaxClause* clause, bool newItem) {
  if (clause == nullptr) return nullptr;
  return Open(new TSyntaxDlg(clause, newItem), clause->fDoc);
}

TSyntaxElementDlg* OpenSyntaxElementDlg(TSyntaxGram* element) {
  if (element == nullptr) return nullptr;
  return Open(new TSyntaxElementDlg(element), element->fDoc);
}

TSyntaxCompoundDlg* OpenSyntaxCompoundDlg(TSyntaxGram* element, bool newItem) {
  if (element == nullptr) return nullptr;
  return Open(new TSyntaxCompoundDlg(element, newItem), element->fDoc);
}

TETCBCElementDlg* OpenETCBCElementDlg(TSyntaxGram* element) {
  if (element == nullptr) return nullptr;
  return Open(new TETCBCElementDlg(element), element->fDoc);
}

TETCBCPredicateDlg* OpenETCBCPredicateDlg(TSyntaxGram* element) {
  if (element == nullptr) return nullptr;
  return Open(new TETCBCPredicateDlg(element), element->fDoc);
}

TAFSyntaxDlg* OpenAFSyntaxDlg(TAFSyntax* clause, bool newItem) {
  if (clause == nullptr) return nullptr;
  return Open(new TAFSyntaxDlg(clause, newItem), clause->fDoc, kAFDialogTitleList, clause->fAFKind);
}

TAFSyntaxElementDlg* OpenAFSyntaxElementDlg(TAFSyntaxGram* element) {
  if (element == nullptr) return nullptr;
  return Open(new TAFSyntaxElementDlg(element), element->fDoc);
}

TAFSyntaxTextElementDlg* OpenAFSyntaxTextElementDlg(TAFSyntaxGram* element, TDocument* owner, bool newItem) {
  auto* dialog = new TAFSyntaxTextElementDlg(element, owner, newItem);
  return Open(dialog, dialog->fOwner, kAFDialogTitleList, 6);
}
