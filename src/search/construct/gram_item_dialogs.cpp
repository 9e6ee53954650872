#include "search/construct/gram_item_dialogs.h"

#include <algorithm>

#include "documents/dialogs/ditl.h"
#include "documents/word_tools/pick_words.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_text.h"
#include "controls/text_controls.h"
#include "framework/documents/document.h"
#include "framework/modules/proto_module.h"
#include "modules/text/version.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "framework/documents/item_operations.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_items.h"
#include "search/construct/gram_object.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;

std::string ListMac(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

std::string ItemText(TDialogDoc* dialog, int16_t item) {
  std::string text;
  GetItemText(dialog->ItemView(), item, text);
  return text;
}

int32_t ItemNumber(TDialogDoc* dialog, int16_t item) {
  int32_t n = 0;
  StringToNum(ItemText(dialog, item), n);
  return n;
}

void NameItem(TControlItemInfo* info, const std::string& name, bool small = false) {
  if (info == nullptr) return;
  info->fName = name;
  if (auto* box = dynamic_cast<TCheckBoxItemInfo*>(info)) box->fSmall = small;
  if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fSmall = small;
}

void JoinRadio(TControlItemInfo* info, int16_t group) {
  if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fRadioGroupItem = group;
}

TGramDoc* DocOf(TGramObject* item) { return item != nullptr ? item->fDoc : nullptr; }

void OpenOnItemWindow(TDialogDoc* dialog, TGramObject* item, bool caption = false) {
  TDialogOpening how;
  how.owner = DocOf(item);
  how.caption = caption;
  how.show = false;
  OpenDialogDoc(dialog, how);
}

}  // namespace

// ---- writing results into items ----

void SetGramItemText(TGramObject* item, const std::string& text, int16_t script, bool unicode, bool recordUndo) {
  if (item == nullptr || item->fText == nullptr) return;
  TGramDoc* doc = item->fDoc;
  if (recordUndo && doc != nullptr) {
    doc->AddUndoStep('C');
    doc->SetUndoSelection({item});
  }
  TUserText* field = item->fText;
  int32_t start = 0, end = 0;
  field->GetSelection(start, end);
  if (start < end) {
    std::string whole = item->Text();
    // The selection counts characters; the text is UTF-8.
    std::u16string wide = AnsiToUStr(whole);
    const auto s = static_cast<size_t>(std::min<int32_t>(start, static_cast<int32_t>(wide.size())));
    const auto e = static_cast<size_t>(std::min<int32_t>(end, static_cast<int32_t>(wide.size())));
    wide.replace(s, e - s, AnsiToUStr(text));
    item->SetText(UStrToAnsi(wide));
  } else {
    item->SetText(text);
  }
  field->fUnicode = unicode;
  // Unicode text carries its own direction.
  if (unicode && field->fText != nullptr) field->fText->fRightToLeft = false;
  if (script != 0 && script != item->fScript) item->SetScript(script);
  if (item->fKind == kTextGramKind) {
    if (auto* function = dynamic_cast<TTextGram*>(item)) function->ApplyModuleStyle(field);
  }
  if (doc != nullptr && doc->fEditedItem == item) doc->SetActiveText(nullptr);
  item->TextHeightChanged();
  const auto length = static_cast<int32_t>(AnsiToUStr(item->Text()).size());
  SelectGramItemText(item, length, length);
}

void SelectGramItemText(TGramObject* item, int32_t start, int32_t end) {
  if (item == nullptr || item->fText == nullptr) return;
  if (item->fDoc != nullptr) item->fDoc->SetActiveText(item->fText);
  item->fText->SetSelection(start, end);
}

void CancelGramItem(TGramObject* item, bool newItem) {
  if (item == nullptr) return;
  if (newItem && item->fDoc != nullptr) item->fDoc->DeleteItem(item);
  else item->Deselect(false);
}

// ---- TConstructRangeDlg ----

TConstructRangeDlg::TConstructRangeDlg(TGramObject* item, int16_t mode, bool newItem, bool equalBounds, bool unicode)
    : TDialogDoc(nullptr, LayoutFor(mode)),
      fItem(item),
      fMode(mode),
      fConstructKind(DocOf(item) != nullptr ? DocOf(item)->fGramKind : int16_t{kGramSimple}),
      fNewItem(newItem),
      fEqualBounds(equalBounds),
      fUnicode(unicode) {}

TConstructRangeDlg::~TConstructRangeDlg() = default;

int16_t TConstructRangeDlg::LayoutFor(int16_t mode) {
  switch (mode) {
    case kRangeCharacters: return kRangeLayoutCharacters;
    case kRangeCount: return kRangeLayoutCount;
    case kRangeText: return kRangeLayoutText;
    default: return kRangeLayoutNumber;
  }
}

TConstructRangeDlg* TConstructRangeDlg::Open(TGramObject* item, int16_t mode, int16_t titleEntry,
                                             const std::string& text, bool newItem, bool equalBounds, bool unicode) {
  auto* dialog = new TConstructRangeDlg(item, mode, newItem, equalBounds, unicode);
  OpenOnItemWindow(dialog, item);
  dialog->Setup(titleEntry, text);
  dialog->ShowWindow();
  return dialog;
}

void TConstructRangeDlg::Setup(int16_t titleEntry, const std::string& text) {
  TQuorvaView* view = ItemView();
  if (titleEntry > 0) {
    int16_t entry = titleEntry;
    if (fMode == kRangeCharacters && fConstructKind == kGramGreek) entry = 109;
    if (fMode == kRangeCharacters && fConstructKind == kGramHebrew) entry = 110;
    SetItemTextResource(view, 3, entry, kRangeTitleList);
    if (fMode == kRangeWithin) ShowItems(view, 8, 10, false);
  }
  if (fMode == kRangeCount) {
    if (fConstructKind == kGramSimple) {
      ShowItem(view, 11, false);
    } else {
      SetItemTextResource(view, 9, 87, 300);
      SetItemTextResource(view, 10, 88, 300);
    }
    SetItemValue(view, 9, 1);
  }
  const TRangeFields fields = SplitRangeText(fMode, text);
  SetItemText(view, 4, fields.first);
  if (!fields.second.empty()) SetItemText(view, 5, fields.second);
  if (fMode == kRangeCharacters) {
    if (fConstructKind == kGramSimple) SetItemValue(view, 6, fUnicode ? 1 : 0);
    else ShowItem(view, 6, false);
  }
  if (fMode == kRangeCount && fields.radio != 0) SetItemValue(view, fields.radio, 1);
  FocusItem(4, 3);
}

void TConstructRangeDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == 6 && fMode == kRangePlace) return;
  if ((item >= 9 && item <= 11) && (fMode == kRangeWithin || fMode == kRangePlace)) return;
  TDialogDoc::AdjustItemInfo(item, info);
  switch (item) {
    case 4: NameItem(info, "range1Text"); break;
    case 5: NameItem(info, "range2Text"); break;
    case 6: NameItem(info, "isUnicodeCheck", fMode == kRangeCharacters); break;
    case 9:
      NameItem(info, "wordsLexRadio");
      JoinRadio(info, 8);
      break;
    case 10:
      NameItem(info, "keyInflectRadio");
      JoinRadio(info, 8);
      break;
    case 11:
      NameItem(info, "tagsRadio");
      JoinRadio(info, 8);
      break;
    default: break;
  }
}

void TConstructRangeDlg::GetTextFont(std::string& fontName, float& size, bool& rightToLeft) {
  fontName = "System";
  size = 14;
  rightToLeft = false;
  if (fMode != kRangeCharacters || fUnicode) return;
  if (fConstructKind == kGramGreek) {
    fontName = "Corvessa";
  } else if (fConstructKind == kGramHebrew) {
    fontName = "Tamberin";
    size = 24;
    rightToLeft = true;
  }
}

void TConstructRangeDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kOkItem: CloseDialog(false); return;
    case kCancelItem: CloseDialog(true); return;
    case 6:
      // A new encoding starts from an empty text.
      SetItemText(ItemView(), 4, std::string());
      fUnicode = GetItemValue(ItemView(), 6) > 0;
      return;
    case 8: SetWindowChanged(); return;
    default: TDialogDoc::DoItemHit(item, event);
  }
}

bool TConstructRangeDlg::AcceptDialog() {
  TQuorvaView* view = ItemView();
  TRangeChoice choice;
  choice.windowKind = fConstructKind;
  choice.equalBounds = fEqualBounds;
  GetItemText(view, 4, choice.first);
  GetItemText(view, 5, choice.second);
  choice.radio10 = GetItemValue(view, 10) > 0;
  choice.radio11 = GetItemValue(view, 11) > 0;
  const TRangeResult result = AcceptRangeFields(fMode, choice);
  if (result.alert != 0) {
    FocusItem(result.focusItem, 3);
    ShowAlertMac(kGramRangeAlertList, result.alert, std::string());
    return false;
  }
  SetGramItemText(fItem, result.text, 0, fUnicode, !fNewItem);
  if (TGramDoc* doc = DocOf(fItem)) doc->ContentChanged();
  return true;
}

void TConstructRangeDlg::CloseDialog(bool cancelled) {
  if (cancelled) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TAgreeDlg ----

TAgreeDlg::TAgreeDlg(TGramObject* item, bool newItem, bool rootsLoaded)
    : TDialogDoc(nullptr, DocOf(item) != nullptr && DocOf(item)->fGramKind == kGramGreek ? kAgreeLayoutGreek
                                                                                           : kAgreeLayoutHebrew),
      fItem(item),
      fNewItem(newItem),
      fRootsLoaded(rootsLoaded) {
  const bool greek = DocOf(item) != nullptr && DocOf(item)->fGramKind == kGramGreek;
  fCriteriaList = greek ? kGreekAgreeList : kHebrewAgreeList;
  fLastCheckBox = greek ? 19 : 16;
  fRadioLabel = greek ? 20 : 17;
  fRadioCount = greek ? 3 : 2;
}

TAgreeDlg* TAgreeDlg::Open(TGramObject* item, bool newItem) {
  const int16_t language = DocOf(item) != nullptr && DocOf(item)->fGramKind == kGramGreek ? 2 : 3;
  const bool roots = gWordToolHooks.rootsList != nullptr && gWordToolHooks.rootsList(language) != nullptr;
  auto* dialog = new TAgreeDlg(item, newItem, roots);
  TDialogOpening how;
  how.owner = DocOf(item);
  how.show = false;
  how.titleList = 2999;
  how.titleIndex = 7;
  OpenDialogDoc(dialog, how);
  dialog->Setup();
  dialog->ShowWindow();
  return dialog;
}

std::vector<std::string> TAgreeDlg::Candidates() const {
  const int16_t n = static_cast<int16_t>(fRadioCount + fLastCheckBox - 4);
  std::vector<std::string> candidates;
  for (int16_t c = 1; c <= n; ++c) {
    if (c <= 3) candidates.push_back(ListMac(kAgreeWordsList, c));
    else if (c < n - fRadioCount) candidates.push_back(ListMac(fCriteriaList, static_cast<int16_t>(c - 3)));
    else candidates.push_back(ListMac(kAgreeWordsList, static_cast<int16_t>(c - fLastCheckBox + 8)));
  }
  return candidates;
}

void TAgreeDlg::Setup() {
  TQuorvaView* view = ItemView();
  if (fRootsLoaded) SetItemValue(view, fRadioLabel + 1, 1);
  else ShowItem(view, fRadioLabel, false);
  const int16_t n = static_cast<int16_t>(fRadioCount + fLastCheckBox - 4);
  for (int16_t c : MatchAgreementWords(fItem != nullptr ? fItem->Text() : std::string(), Candidates())) {
    const int16_t item = AgreeCandidateItem(c, n, fRadioCount);
    if (item > fRadioLabel) SetItemValue(view, item + 1, 1);
    else if (GetItemValue(view, item) == 0) SetItemValue(view, item, 1);
  }
  fEnabling.SetItemEnabled(view, fRadioLabel, GetItemValue(view, fLastCheckBox) != 0);
}

void TAgreeDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  TDialogDoc::AdjustItemInfo(item, info);
  if (item >= 4 && item <= fLastCheckBox) {
    NameItem(info, "agreeCheck" + std::to_string(item - 4), item != 7);
  } else if (item > fRadioLabel && item <= fRadioLabel + fRadioCount) {
    NameItem(info, "agreeRadio" + std::to_string(item - fRadioLabel));
    JoinRadio(info, fRadioLabel);
  }
}

void TAgreeDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOkItem || item == kCancelItem) {
    CloseDialog(item == kCancelItem);
    return;
  }
  TDialogDoc::DoItemHit(item, event);
  if (item == fLastCheckBox)
    fEnabling.SetItemEnabled(ItemView(), fRadioLabel, GetItemValue(ItemView(), fLastCheckBox) != 0);
}

bool TAgreeDlg::AcceptDialog() {
  TQuorvaView* view = ItemView();
  std::string result;
  auto append = [&](const std::string& part) { result = result.empty() ? part : result + " " + part; };
  for (int16_t item = 4; item <= 6; ++item)
    if (GetItemValue(view, item) > 0) append(ListMac(kAgreeWordsList, static_cast<int16_t>(item - 3)));
  for (int16_t item = 8; item <= fLastCheckBox; ++item) {
    if (GetItemValue(view, item) == 0) continue;
    if (item < fLastCheckBox) {
      append(ListMac(fCriteriaList, static_cast<int16_t>(item - 7)));
    } else if (fRootsLoaded) {
      std::string roots = ListMac(kAgreeWordsList, 4);
      if (GetItemValue(view, fRadioLabel + 2) > 0) roots += " " + ListMac(kAgreeWordsList, 5);
      else if (GetItemValue(view, fRadioLabel + 3) > 0) roots += " " + ListMac(kAgreeWordsList, 6);
      append(roots);
    }
  }
  SetGramItemText(fItem, result, 0, false, !fNewItem);
  if (TGramDoc* doc = DocOf(fItem)) doc->ContentChanged();
  return true;
}

void TAgreeDlg::CloseDialog(bool cancelled) {
  if (cancelled) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TAgreeKeyNumDlg ----

TAgreeKeyNumDlg::TAgreeKeyNumDlg(TGramObject* item, bool newItem)
    : TDialogDoc(nullptr, kAgreeKeyNumLayout), fItem(item), fNewItem(newItem) {}

TAgreeKeyNumDlg* TAgreeKeyNumDlg::Open(TGramObject* item, bool newItem) {
  auto* dialog = new TAgreeKeyNumDlg(item, newItem);
  OpenOnItemWindow(dialog, item);
  dialog->Setup();
  dialog->ShowWindow();
  return dialog;
}

void TAgreeKeyNumDlg::Setup() {
  const std::vector<std::string> candidates = {ListMac(kAgreeKeyNumList, 1), ListMac(kAgreeKeyNumList, 2)};
  for (int16_t c : MatchAgreementWords(fItem != nullptr ? fItem->Text() : std::string(), candidates))
    SetItemValue(ItemView(), c + 3, 1);
}

void TAgreeKeyNumDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  TDialogDoc::AdjustItemInfo(item, info);
  if (item == 4) NameItem(info, "agreeWordCheck", true);
  if (item == 5) NameItem(info, "agreeKeyNumCheck", true);
}

void TAgreeKeyNumDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOkItem || item == kCancelItem) {
    CloseDialog(item == kCancelItem);
    return;
  }
  TDialogDoc::DoItemHit(item, event);
}

bool TAgreeKeyNumDlg::AcceptDialog() {
  std::string result;
  for (int16_t item = 4; item <= 5; ++item) {
    if (GetItemValue(ItemView(), item) == 0) continue;
    const std::string word = ListMac(kAgreeKeyNumList, static_cast<int16_t>(item - 3));
    result = result.empty() ? word : result + " " + word;
  }
  SetGramItemText(fItem, result, 0, false, !fNewItem);
  if (TGramDoc* doc = DocOf(fItem)) doc->ContentChanged();
  return true;
}

void TAgreeKeyNumDlg::CloseDialog(bool cancelled) {
  if (cancelled) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TLinkDialog ----

TLinkDialog::TLinkDialog(TDocument* target, TWindow* targetWindow, int16_t command, const std::string& commandText,
                         bool itemFlag, bool tagged)
    : TDialogDoc(nullptr, LayoutFor(command)),
      fTargetDoc(target),
      fTargetWindow(targetWindow),
      fCommandText(commandText),
      fCommand(command),
      fTagged(tagged) {
  if (!itemFlag && (command == 11 || command == 12) && target != nullptr) {
    // An entry's command follows its own text: tags and key numbers as it has them.
    if (auto* text = dynamic_cast<TVersion*>(target->GetVersion())) {
      const int32_t flags = text->GetFlags();
      fTagged = (flags & 0x1) != 0;
      fHasKeyNumbers = (flags & 0x400) != 0;
    }
  }
}

int16_t TLinkDialog::LayoutFor(int16_t command) {
  switch (command) {
    case 10: return 1101;
    case 11: return 1103;
    case 12: return 1104;
    case 14: return 1102;
    default: return kLinkLayoutFirst;
  }
}

void TLinkDialog::Setup() {
  TQuorvaView* view = ItemView();
  if (fCommand == 11 || fCommand == 12) {
    if (fTagged) {
      SetItemTextResource(view, 7, 87, 300);
      SetItemTextResource(view, 8, 88, 300);
    } else {
      if (fCommand == 11) ShowItem(view, 9, false);
      if (!fHasKeyNumbers) fEnabling.SetItemEnabled(view, 8, false);
    }
    SetItemValue(view, 7, 1);
  }
  if (fCommand == 12) {
    SetItemText(view, 10, "6");
    SetItemText(view, 12, "1");
    SetItemText(view, 13, "1");
    FocusItem(10, 3);
    fEnabling.SetItemEnabled(view, 16, false);
    fEnabling.SetItemEnabled(view, 14, false);
    fEnabling.SetItemEnabled(view, 15, false);
  }
  for (TDocument* doc : Targets()) {
    int32_t row = 0, rows = 0;
    InsertItemRowW(view, 3, doc->GetName(), false, row, rows);
  }
  // Nothing is chosen until the user picks a window.
  SetItemValue(view, 3, 0);
}

std::vector<TDocument*> TLinkDialog::Targets() const {
  std::vector<TDocument*> found;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  if (all == nullptr) return found;
  const int16_t targetKind = fTargetDoc != nullptr ? fTargetDoc->GetDocKind() : 15;
  for (int32_t i = 1; i <= all->Count(); ++i) {
    TDocument* doc = all->GetDoc(i);
    if (doc == nullptr || doc == fTargetDoc || doc->GetName().empty()) continue;
    if (IsLinkTargetKind(targetKind, false, fCommand, doc->GetDocKind(), doc->UsesModuleLanguage()))
      found.push_back(doc);
  }
  delete all;
  return found;
}

void TLinkDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  TDialogDoc::AdjustItemInfo(item, info);
  switch (item) {
    case 3: NameItem(info, "linkList"); break;
    case 7:
      NameItem(info, "wordsLexRadio");
      JoinRadio(info, 6);
      break;
    case 8:
      NameItem(info, "keyInflectRadio");
      JoinRadio(info, 6);
      break;
    case 9:
      if (fCommand == 11) {
        NameItem(info, "tagsRadio");
        JoinRadio(info, 6);
      }
      break;
    case 10: NameItem(info, "numPhraseText"); break;
    case 12: NameItem(info, "numSourceIgnoreText"); break;
    case 13: NameItem(info, "numDestIgnoreText"); break;
    case 16: NameItem(info, "ignoreOrderCheck", true); break;
    default: break;
  }
}

void TLinkDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kOkItem: CloseDialog(false); return;
    case kCancelItem: CloseDialog(true); return;
    case 11: {
      const bool off = GetItemValue(ItemView(), 11) == 0;
      for (int16_t i : {16, 14, 15}) fEnabling.SetItemEnabled(ItemView(), i, !off);
      SetWindowChanged();
      return;
    }
    case 6:
    case 16: SetWindowChanged(); return;
    case 9:
      if (fCommand != 11) {
        SetWindowChanged();
        return;
      }
      break;
    default: break;
  }
  TDialogDoc::DoItemHit(item, event);
}

std::string TLinkDialog::ChosenName() {
  int32_t row = 0, count = 0;
  if (!GetNextSelectedItemRow(ItemView(), 3, row, count) || row < 1) return std::string();
  const std::vector<TDocument*> targets = Targets();
  if (row > static_cast<int32_t>(targets.size())) return std::string();
  return UStrToAnsi(targets[static_cast<size_t>(row - 1)]->GetName());
}

std::string TLinkDialog::BuildLinkText(bool itemFlag, bool& found) {
  TQuorvaView* view = ItemView();
  TLinkChoice choice;
  choice.command = fCommand;
  choice.tagged = fTagged;
  choice.item8 = GetItemValue(view, 8) > 0;
  choice.item9 = fCommand == 11 && GetItemValue(view, 9) > 0;
  GetItemText(view, 10, choice.item10);
  choice.item11 = GetItemValue(view, 11) > 0;
  GetItemText(view, 12, choice.item12);
  GetItemText(view, 13, choice.item13);
  choice.item16 = GetItemValue(view, 16) > 0;
  return ::BuildLinkText(choice, itemFlag, fCommandText, ChosenName(), found);
}

bool TLinkDialog::AcceptDialog() {
  // OK pressed again while the dialog closes inserts nothing twice.
  if (fInserted) return true;
  fInserted = true;
  bool found = false;
  const std::string text = BuildLinkText(false, found);
  // Without a window the caret stays inside the closing bracket.
  if (auto* entry = dynamic_cast<TEntryDoc*>(fTargetDoc)) entry->InsertIntoEntryText(text, found ? 0 : 1, false, true, 0, 0);
  return true;
}

// ---- THitsGramInfoDlg ----

THitsGramInfoDlg::THitsGramInfoDlg(TGramObject* item, bool newItem)
    : TLinkDialog(DocOf(item), nullptr, 11, ListMac(kCommandList, 11), true,
                  DocOf(item) != nullptr && DocOf(item)->fGramKind > kGramSimple),
      fItem(item),
      fNewItem(newItem) {}

THitsGramInfoDlg* THitsGramInfoDlg::Open(TGramObject* item, bool newItem) {
  auto* dialog = new THitsGramInfoDlg(item, newItem);
  TDialogOpening how;
  how.owner = nullptr;
  how.caption = true;
  how.show = false;
  OpenDialogDoc(dialog, how);
  dialog->Setup();
  dialog->ShowWindow();
  return dialog;
}

bool THitsGramInfoDlg::AcceptDialog() {
  bool found = false;
  const std::string text = BuildLinkText(true, found);
  if (TGramDoc* doc = DocOf(fItem)) doc->ContentChanged();
  SetGramItemText(fItem, text, 0, true, !fNewItem);
  return true;
}

void THitsGramInfoDlg::CloseDialog(bool cancelled) {
  if (cancelled) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

// ---- TGramTagInfoDlg ----

namespace {
TTagInfoArgs TagArgs(TGramObject* item, TGramDoc* doc, bool greek, bool syntax4) {
  TTagInfoArgs args;
  args.owner = doc;
  args.scheme.partOfSpeech = item != nullptr ? static_cast<int16_t>(item->fKind % 200) : 1;
  args.scheme.family5000 = greek && !syntax4;
  args.scheme.family4500 = syntax4;
  args.scheme.kindFour = syntax4;
  args.initialTag = item != nullptr ? AnsiToUStr(item->Text()) : std::u16string();
  args.sheetOwner = doc;
  return args;
}
}  // namespace

TGramTagInfoDlg::TGramTagInfoDlg(TGramObject* item, TGramDoc* doc, bool greek, bool syntax0, bool syntax3,
                                 bool syntax4, bool newItem)
    : TTagInfoDialog(TagArgs(item, doc, greek, syntax4)), fItem(item), fGramDoc(doc), fNewItem(newItem) {
  (void)syntax0;
  scheme.secondSyntax = syntax3;
}

TGramTagInfoDlg* TGramTagInfoDlg::OpenFor(TGramObject* item, bool newItem) {
  TGramDoc* doc = DocOf(item);
  const int16_t syntax = item != nullptr ? item->fSyntaxKind : int16_t{kSyntaxTellwick};
  auto* dialog = new TGramTagInfoDlg(item, doc, doc != nullptr && doc->fGramKind == kGramGreek,
                                     syntax == kSyntaxTellwick, syntax == kSyntaxEtcbc, syntax == kSyntaxAF, newItem);
  dialog->Open();
  return dialog;
}

void TGramTagInfoDlg::InsertTag(std::u16string text) {
  SetGramItemText(fItem, UStrToAnsi(text), 0, false, !fNewItem);
}

void TGramTagInfoDlg::InsertAndClose() {
  if (fGramDoc != nullptr) fGramDoc->ContentChanged();
  TTagInfoDialog::InsertAndClose();
}

void TGramTagInfoDlg::TagChanged() { CancelGramItem(fItem, fNewItem); }

// ---- TGramWordInfoDlg ----

namespace {
TWdPickListArgs WordArgs(TGramObject* item, TPickModule* module, bool first, bool plus, bool fourth,
                         int32_t startRow) {
  TWdPickListArgs args;
  args.module = module;
  args.initialRow = startRow;
  args.lexicalMode = first;
  args.rootsMode = plus;
  args.headwordMode = fourth;
  args.equalsChecked = module != nullptr && module->IsTagged() ? gPickEqualsTagged : gPickEqualsUntagged;
  args.owner = DocOf(item);
  return args;
}
}  // namespace

TGramWordInfoDlg::TGramWordInfoDlg(TGramObject* item, TPickModule* module, bool first, bool plus, bool fourth,
                                   bool newItem, bool keepChoice, int32_t startRow)
    : TWdPickList(WordArgs(item, module, first, plus, fourth, startRow)),
      fItem(item),
      fNewItem(newItem),
      fKeepChoice(keepChoice) {}

TGramWordInfoDlg* TGramWordInfoDlg::OpenFor(TGramObject* item, bool newItem, bool keepChoice, int32_t startRow) {
  auto* word = dynamic_cast<TWordGram*>(item);
  if (word == nullptr || gWordToolHooks.openTextModule == nullptr) return nullptr;
  TPickModule* module = gWordToolHooks.openTextModule(word->fTextName);
  if (module == nullptr) return nullptr;
  auto* dialog = new TGramWordInfoDlg(item, module, word->fFirstFlag, word->fPlusFlag, word->fFourthFlag, newItem,
                                      keepChoice, startRow);
  dialog->Open();
  return dialog;
}

bool TGramWordInfoDlg::AcceptDialog() {
  auto* word = dynamic_cast<TWordGram*>(fItem);
  TGramDoc* doc = DocOf(fItem);
  if (module != nullptr) {
    if (doc != nullptr) doc->fWordTextName = module->GetName();
    if (word != nullptr) word->fTextName = module->GetName();
  }
  if (doc != nullptr) doc->ContentChanged();
  std::string text;
  GetPickedText(text);
  if (EqualsChecked()) PrefixWordsWithEquals(text);
  const int16_t language = module != nullptr ? module->GetLanguage() : 0;
  const bool unicode = module != nullptr && module->IsUnicode();
  SetGramItemText(fItem, text, language, unicode, !fNewItem);
  return true;
}

void TGramWordInfoDlg::CloseDialog(bool cancelled) {
  if (cancelled) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

void TGramWordInfoDlg::Close() {
  const bool tagged = gPickEqualsTagged;
  const bool untagged = gPickEqualsUntagged;
  TWdPickList::Close();
  if (fKeepChoice) {
    gPickEqualsTagged = tagged;
    gPickEqualsUntagged = untagged;
  }
}

// ---- TTextFunctionDialog ----

TTextFunctionDialog::TTextFunctionDialog(TDocument* owner, TWindow* window, TTextGram* item, bool newItem)
    : TDialogDoc(nullptr, kTextFunctionLayout), fOwnerDoc(owner), fWindow(window), fItem(item), fNewItem(newItem) {
  const TScriptFont font = GetScriptFont(1);
  fFontName = font.name;
  fFontSize = font.size;
  fRightToLeft = font.rightToLeft;
}

TTextFunctionDialog* TTextFunctionDialog::Open(TDocument* owner, TWindow* window, TTextGram* item, bool newItem) {
  auto* dialog = new TTextFunctionDialog(owner, window, item, newItem);
  TDialogOpening how;
  how.owner = owner != nullptr ? owner : static_cast<TDocument*>(item != nullptr ? item->fDoc : nullptr);
  how.show = false;
  OpenDialogDoc(dialog, how);
  dialog->Setup();
  dialog->ShowWindow();
  return dialog;
}

namespace {
constexpr uint32_t kTaggedFlag = 0x1;
constexpr uint32_t kKeyNumbersFlag = 0x400;

TFunctionModule FunctionModule(const TGramDocHooks::TInstalledText& t) {
  TFunctionModule m;
  m.name = t.name;
  m.language = t.language;
  m.tagged = (t.versionFlags & kTaggedFlag) != 0;
  m.keyNumbers = (t.versionFlags & kKeyNumbersFlag) != 0;
  return m;
}
}  // namespace

void TTextFunctionDialog::BuildModuleList() {
  fModules.clear();
  fModuleInfo.clear();
  if (gGramDocHooks.installedTexts == nullptr) return;
  const std::vector<TGramDocHooks::TInstalledText> texts = gGramDocHooks.installedTexts();
  std::unique_ptr<TFunctionModule> documentText;
  if (fOwnerDoc != nullptr) {
    auto* module = dynamic_cast<TProtoModule*>(fOwnerDoc->GetVersion());
    for (const auto& t : texts)
      if (module != nullptr && t.name == module->GetModuleName()) documentText = std::make_unique<TFunctionModule>(FunctionModule(t));
  }
  for (const auto& t : texts) {
    const TFunctionModule m = FunctionModule(t);
    if (!TextFunctionModulePasses(fItem != nullptr, documentText.get(), false, m)) continue;
    fModules.push_back(TFolderEntry{TFolderEntry::kModule, 0, m.name});
    fModuleInfo.push_back(m);
  }
  TidyModuleFolders(fModules);
}

void TTextFunctionDialog::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == 3) {
    for (const TFolderEntry& e : fModules) AppendMenuItemMac(menu, e.kind == TFolderEntry::kSeparator ? "-" : e.name);
    return;
  }
  bool keys = false;
  bool tags = false;
  for (const TFunctionModule& m : fModuleInfo) {
    if (m.name != fModuleName) continue;
    keys = m.keyNumbers;
    tags = m.tagged;
  }
  if (item == 4) {
    // Word lists: lexical and inflected forms (and roots) of tagged texts, else key numbers and words.
    if (tags) {
      AppendMenuItemMac(menu, ListMac(9060, 7));
      AppendMenuItemMac(menu, ListMac(9060, 1));
      if (gWordToolHooks.rootsList != nullptr && gWordToolHooks.rootsList(fLanguage) != nullptr)
        AppendMenuItemMac(menu, ListMac(9060, 5));
    } else {
      AppendMenuItemMac(menu, ListMac(9060, 8));
      if (!keys) DisableMenuItemByNum(menu, 1);
      AppendMenuItemMac(menu, ListMac(9060, 2));
    }
    AppendMenuItemMac(menu, "-");
    AppendMenuItemMac(menu, ListMac(9000, 81));
    return;
  }
  if (item == 6) {
    if (TApplication* app = TheApplication()) app->FillTagMenu(menu, std::to_string(fLanguage));
    return;
  }
  if (item == 5) {
    for (int16_t i = 1; i <= 20; ++i) {
      AppendMenuItemMac(menu, ListMac(kCommandList, i));
      if (i == 10 || i == 14 || i >= 18 || (i == 17 && !keys)) DisableMenuItemByNum(menu, i);
    }
    return;
  }
  TDialogDoc::FillItemMenu(item, menu);
}

int32_t TTextFunctionDialog::SearchCommandOf(int16_t menuCommand) {
  switch (menuCommand) {
    case 101: return 1;
    case 102: return 5;
    case 106: return 21;
    case 108: return 11;
    case 109: return 12;
    case 110: return 13;
    case 111: return 17;
    case 112: return 9;
    case 114: return 3;
    case 115: return 2;
    case 116: return 6;
    case 118: return 15;
    case 121: return 16;
    case 123: return 7;
    case 124: return 4;
    case 125: return 22;
    default: return 0;
  }
}

bool TTextFunctionDialog::DoMenuCommand(int16_t command) {
  const int32_t search = SearchCommandOf(command);
  if (search != 0) {
    if (TApplication* app = TheApplication()) app->InsertSearchCommand(this, search);
    return true;
  }
  return TDialogDoc::DoMenuCommand(command);
}

void TTextFunctionDialog::Setup() {
  TQuorvaView* view = ItemView();
  BuildModuleList();
  if (fItem == nullptr || fItem->GetModuleWord().empty()) {
    for (const TFolderEntry& e : fModules) {
      if (e.kind != TFolderEntry::kModule) continue;
      ChooseModule(e.name);
      break;
    }
  }
  if (fItem != nullptr) {
    if (!fItem->GetModuleWord().empty()) ChooseModule(fItem->GetModuleWord());
    SetItemText(view, 7, fItem->Text());
    const int16_t fields[] = {12, 14, 17, 19};
    bool any = false;
    for (size_t i = 0; i < 4; ++i) {
      const int16_t value = fItem->fHitRange[i];
      if (value > 0) {
        SetItemText(view, fields[i], std::to_string(value));
        any = true;
      }
    }
    if (any) SetItemValue(view, 10, 1);
  }
  EnableHitFields();
  FocusItem(7, 3);
}

namespace {

// UTF-8 bytes before a UTF-16 position of the same text.
int32_t Utf8Offset(const std::u16string& text, int32_t index) {
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(text.size()));
  return static_cast<int32_t>(UStrToAnsi(std::u16string_view(text).substr(0, static_cast<size_t>(index))).size());
}

}  // namespace

void TTextFunctionDialog::InsertIntoEntry(const std::string& insert, int32_t flags) {
  auto* field = dynamic_cast<TEditTextControl*>(FindItemControl(ItemView(), 7));
  if (field == nullptr) return;
  std::u16string current;
  field->GetTextW(current);
  const std::string bytes = UStrToAnsi(current);
  const int32_t from = std::min(field->fSelStart, field->fSelEnd);
  const int32_t to = std::max(field->fSelStart, field->fSelEnd);
  TEntryInsertion prepared;
  PrepareEntryInsertion(bytes, Utf8Offset(current, from), Utf8Offset(current, to), insert,
                        static_cast<uint8_t>(flags & 0xFF), fLanguage, prepared);
  const std::string head = bytes.substr(0, static_cast<size_t>(prepared.start)) + prepared.separatorAlone + prepared.text;
  const std::u16string result = AnsiToUStr(head + bytes.substr(static_cast<size_t>(prepared.end)));
  // The field takes the focus first: gaining it would select the whole text.
  FocusItem(7, 3);
  const auto caret = static_cast<int32_t>(AnsiToUStr(head).size());
  field->fSelStart = field->fSelEnd = caret;
  field->SetTextW(result);
}

void TTextFunctionDialog::SetEntryText(const std::string& text, int32_t, bool) {
  auto* field = dynamic_cast<TEditTextControl*>(FindItemControl(ItemView(), 7));
  if (field == nullptr) return;
  FocusItem(7, 3);
  const std::u16string result = AnsiToUStr(text);
  field->fSelStart = field->fSelEnd = static_cast<int32_t>(result.size());
  field->SetTextW(result);
}

void TTextFunctionDialog::ChooseModule(const std::string& name) {
  fModuleName = name;
  if (name.empty()) return;
  SetItemText(ItemView(), 3, name);
  // The search text takes the text's language and font; tags only where the text has them.
  for (const TFunctionModule& m : fModuleInfo) {
    if (m.name != name) continue;
    fLanguage = m.language;
    const TScriptFont font = GetScriptFont(m.language);
    fFontName = font.name;
    fFontSize = font.size;
    fRightToLeft = font.rightToLeft;
    fEnabling.SetItemEnabled(ItemView(), 6, m.tagged);
  }
}

void TTextFunctionDialog::EnableHitFields() {
  const bool off = GetItemValue(ItemView(), 10) == 0;
  for (int16_t item : {12, 14, 17, 19}) fEnabling.SetItemEnabled(ItemView(), item, !off);
}

TControlItemInfo* TTextFunctionDialog::GetItemInfo(int16_t item) {
  if (item < 3 || item > 6) return TDialogDoc::GetItemInfo(item);
  auto* popup = new TBevelPopupInfo();
  popup->fWidth = 100;
  popup->fHeight = 18;
  popup->fFlag1 = true;
  std::u16string title;
  if (item == 4) GetListString(9000, 80, title);
  if (item == 5) GetListString(9107, 4, title);
  if (item == 6) GetListString(9107, 6, title);
  popup->fTitle = title;
  AdjustItemInfo(item, popup);
  return popup;
}

void TTextFunctionDialog::AdjustItemKind(int16_t item, int32_t& kind) {
  if (item >= 3 && item <= 6) kind = kBevelPopupItemKind;
}

void TTextFunctionDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item >= 7 && item <= 20) TDialogDoc::AdjustItemInfo(item, info);
  switch (item) {
    case 3: NameItem(info, "versionPopup"); break;
    case 4: NameItem(info, "wordPopup"); break;
    case 5: NameItem(info, "commandPopup"); break;
    case 6: NameItem(info, "tagPopup"); break;
    case 7: NameItem(info, "searchText"); break;
    case 10: NameItem(info, "advancedCheck", true); break;
    case 12: NameItem(info, "hitStartText"); break;
    case 14: NameItem(info, "hitEndText"); break;
    case 17: NameItem(info, "toHitStartText"); break;
    case 19: NameItem(info, "toHitEtartText"); break;
    default: break;
  }
}

void TTextFunctionDialog::GetTextFont(std::string& fontName, float& size, bool& rightToLeft) {
  fontName = fFontName;
  size = fFontSize;
  rightToLeft = fRightToLeft;
}

namespace {
constexpr int16_t kKeyCharPaletteDocKind = 105;
}  // namespace

int32_t TTextFunctionDialog::WordPopupEntryCount() {
  TMenu* menu = NewUntitledPopupMenu();
  FillItemMenu(4, menu);
  const int32_t count = menu != nullptr ? menu->CountItems() : 0;
  FreeMenu(menu);
  return count;
}

void TTextFunctionDialog::ShowKeyCharPalette(TApplication* app) {
  // The open palette comes forward; otherwise the application opens it on
  // its next idle turn.
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    TDocument* document = window != nullptr ? GetWindowDocument(window) : nullptr;
    if (document != nullptr && document->GetDocKind() == kKeyCharPaletteDocKind) {
      window->Select();
      return;
    }
  }
  app->fRequestKeyCharPalette[0] = true;
}

void TTextFunctionDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kOkItem: CloseDialog(false); return;
    case kCancelItem: CloseDialog(true); return;
    case 10: EnableHitFields(); return;
    case 4:
    case 5:
    case 6: {
      const int32_t entry = GetItemValue(ItemView(), item);
      TApplication* app = TheApplication();
      if (app != nullptr && item == 4 && entry > 0 && entry == WordPopupEntryCount()) {
        ShowKeyCharPalette(app);
      } else if (app != nullptr && entry > 0) {
        if (item == 4) app->ShowWordListDialog();
        else if (item == 5) app->InsertSearchCommand(this, entry);
        else app->InsertSearchTag(this, entry);
      }
      // The popups keep their titles; the choice is an action, not a state.
      std::u16string title;
      if (item == 4) GetListString(9000, 80, title);
      else GetListString(9107, item == 5 ? 4 : 6, title);
      SetItemTextW(ItemView(), item, title);
      return;
    }
    case 3: {
      // Entries count headers and separators like the menu does.
      const int32_t entry = GetItemValue(ItemView(), 3);
      if (entry >= 1 && entry <= static_cast<int32_t>(fModules.size()) &&
          fModules[static_cast<size_t>(entry - 1)].kind == TFolderEntry::kModule)
        ChooseModule(fModules[static_cast<size_t>(entry - 1)].name);
      return;
    }
    default: TDialogDoc::DoItemHit(item, event);
  }
}

bool TTextFunctionDialog::AcceptDialog() {
  const THitRange range = NormaliseHitRange(GetItemValue(ItemView(), 10) > 0, ItemNumber(this, 12),
                                            ItemNumber(this, 14), ItemNumber(this, 17), ItemNumber(this, 19));
  const std::string head = TextFunctionHead(fModuleName, range);
  std::string text;
  GetItemText(ItemView(), 7, text);
  if (fOwnerDoc != nullptr) {
    if (auto* entry = dynamic_cast<TEntryDoc*>(fOwnerDoc))
      entry->InsertIntoEntryText("[" + head + " " + text + "]", 0, false, true, 0, 0);
    return true;
  }
  if (fItem == nullptr) return true;
  fItem->SetFunction(fModuleName, range);
  int16_t script = 1;
  bool unicode = false;
  if (gGramDocHooks.installedTexts != nullptr) {
    for (const TGramDocHooks::TInstalledText& t : gGramDocHooks.installedTexts()) {
      if (t.name != fModuleName) continue;
      script = t.language;
      unicode = (t.versionFlags & 0x1000) != 0;
      break;
    }
  }
  SetGramItemText(fItem, text, script, unicode, !fNewItem);
  if (fItem->fDoc != nullptr) fItem->fDoc->ContentChanged();
  return true;
}

void TTextFunctionDialog::CloseDialog(bool cancelled) {
  if (cancelled && fItem != nullptr) CancelGramItem(fItem, fNewItem);
  TDialogDoc::CloseDialog(cancelled);
}

// ---- installing ----

namespace {

void OpenRange(TGramObject* item, int16_t mode, int16_t title, const std::string& text, bool newItem, bool equal,
               bool unicode) {
  TConstructRangeDlg::Open(item, mode, title, text, newItem, equal, unicode);
}
void OpenTag(TGramObject* item, bool newItem) { TGramTagInfoDlg::OpenFor(item, newItem); }
void OpenHits(TGramObject* item, bool newItem) { THitsGramInfoDlg::Open(item, newItem); }
void OpenWord(TGramObject* item, TObj*, bool newItem) { TGramWordInfoDlg::OpenFor(item, newItem); }
void OpenTextFunction(TGramObject* item, bool newItem) {
  TTextFunctionDialog::Open(nullptr, nullptr, dynamic_cast<TTextGram*>(item), newItem);
}
void OpenAgree(TGramObject* item, bool simple, bool newItem) {
  if (simple) TAgreeKeyNumDlg::Open(item, newItem);
  else TAgreeDlg::Open(item, newItem);
}

}  // namespace

void InstallGramItemEditors() {
  gGramItemEditors.rangeDialog = OpenRange;
  gGramItemEditors.tagDialog = OpenTag;
  gGramItemEditors.hitsDialog = OpenHits;
  gGramItemEditors.wordDialog = OpenWord;
  gGramItemEditors.textFunctionDialog = OpenTextFunction;
  gGramItemEditors.agreeDialog = OpenAgree;
}
