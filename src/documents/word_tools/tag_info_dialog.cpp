#include "documents/word_tools/tag_info_dialog.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "documents/dialogs/ditl.h"
#include "documents/entry/entry_doc.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/control_texts.h"
#include "platform/data/dialog_items.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "controls/target_control.h"

namespace {

constexpr int16_t kOk = 1;
constexpr int16_t kCancel = 2;
constexpr int16_t kNegationBase = 10;
constexpr int16_t kLabelBase = 20;
constexpr int16_t kPopupBase = 30;
constexpr int16_t kLegendFirst = 50;
constexpr int16_t kLegendLast = 54;
constexpr int16_t kRowHeight = 32;
constexpr int16_t kWindowWidth = 500;
constexpr int16_t kLegendHeight = 165;
constexpr int16_t kTitleList = 500;
constexpr int16_t kNoteList = 400;
constexpr int16_t kPopupTitleList = 8318;
constexpr int16_t kLegendList = 5300;
constexpr int32_t kGreyText = 2;

std::u16string ListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

int32_t ListLength(int16_t list) {
  int32_t n = 0;
  for (int16_t i = 1; i < 1000; ++i) {
    bool found = false;
    std::string text;
    GetListStringUTF8(list, i, found, text);
    if (!found) break;
    n = i;
  }
  return n;
}

std::u16string MenuText(const std::u16string& key) {
  std::u16string text;
  LocalizeString(key, kStringsMenus, text);
  return text;
}

bool IsPartOfSpeech(const TTagScheme& s, bool family5000, int16_t pos) {
  return s.family5000 == family5000 && !s.family4500 && s.partOfSpeech == pos;
}

}  // namespace

TTagInfoDialog::TTagInfoDialog(const TTagInfoArgs& args)
    : TDialogDoc(nullptr, 0),
      owner(args.owner),
      scheme(args.scheme),
      initialTag(args.initialTag),
      sheetOwner(args.sheetOwner) {}

TTagInfoDialog* TTagInfoDialog::Create(const TTagInfoArgs& args) {
  auto* dialog = new TTagInfoDialog(args);
  dialog->Open();
  return dialog;
}

void TTagInfoDialog::Setup() {
  const int16_t nameList = scheme.AttributeList();
  attributeCount = CountTagRows(scheme, ListLength(nameList));
  attributeNames.clear();
  for (int16_t n = 1; n <= attributeCount; ++n) {
    const bool arabicFirst = n == 1 && scheme.partOfSpeech == 7 && scheme.arabic;
    attributeNames.push_back(ListText(nameList, arabicFirst ? 9 : n));
  }
  extraValues.assign(attributeCount, std::u16string());
  rowRects.clear();
  for (int16_t n = 1; n <= attributeCount; ++n) {
    rowRects.push_back(Rect{static_cast<int16_t>(15 + kRowHeight * (n - 1)), 224,
                            static_cast<int16_t>(47 + kRowHeight * (n - 1)), 498});
  }
  valueLists.assign(attributeCount, TTagValueList{});
  entries.assign(attributeCount, {});
  for (int16_t n = 1; n <= attributeCount; ++n) LoadRowValues(n);
}

void TTagInfoDialog::LoadRowValues(int16_t n) {
  TTagValueList v;
  if (scheme.family4500) {
    v.list = gWordToolHooks.syntaxValueList != nullptr ? gWordToolHooks.syntaxValueList(scheme.partOfSpeech, n) : 0;
    v.count = v.list != 0 ? ListLength(v.list) : 0;
  } else {
    // The row's attribute name in the family's catalogue gives its value list.
    const int16_t catalogue = scheme.family5000 ? 5200 : 6200;
    const std::u16string& name = attributeNames[n - 1];
    const int32_t names = ListLength(catalogue);
    for (int16_t i = 1; i <= names && !name.empty(); ++i) {
      if (ListText(catalogue, i) == name) {
        v.list = static_cast<int16_t>(catalogue + i);
        break;
      }
    }
    if (v.list != 0) {
      SubstituteTagValueList(scheme, v);
      CountTagValues(scheme, ListLength(v.list), v);
    }
  }
  valueLists[n - 1] = v;
  auto& texts = entries[n - 1];
  texts.clear();
  for (int32_t i = 1; i <= v.count; ++i) texts.push_back(ListText(v.list, static_cast<int16_t>(i)));
}

std::u16string TTagInfoDialog::Untranslated(int16_t n, int16_t k) const {
  if (n < 1 || n > attributeCount) return {};
  if (k == 1) return u" ";
  const auto& texts = entries[n - 1];
  return k >= 2 && k - 2 < static_cast<int32_t>(texts.size()) ? texts[k - 2] : std::u16string();
}

bool TTagInfoDialog::Has(int16_t n, int16_t k) {
  if (n < 1 || n > attributeCount) return false;
  return PopupValue(n) == k || FindTagValue(extraValues[n - 1], Untranslated(n, k)) > 0;
}

void TTagInfoDialog::AddValue(int16_t n, const std::u16string& v) {
  if (AddTagValue(extraValues[n - 1], v)) RedrawRow(n);
}

void TTagInfoDialog::RemoveValue(int16_t n, const std::u16string& v) {
  if (RemoveTagValue(extraValues[n - 1], v)) RedrawRow(n);
}

void TTagInfoDialog::ClearValues(int16_t n) {
  if (extraValues[n - 1].empty()) return;
  extraValues[n - 1].clear();
  RedrawRow(n);
}

void TTagInfoDialog::SetRowDisabled(int16_t n, bool disabled) {
  if (n < 1 || n > attributeCount) return;
  SetPopupDisabled(n, disabled);
  ShowNegation(n, !disabled && HasValue(n));
  RedrawRow(n);
}

void TTagInfoDialog::ApplyRules(int16_t n) {
  const TTagScheme& s = scheme;
  if (s.family4500) return;
  const int32_t v = PopupValue(n);
  if (s.family5000) {
    if (s.partOfSpeech != 11 || n != 5) return;
    bool a = Has(5, 6);
    bool b = Has(5, 7) || Has(5, 8) || Has(5, 9);
    if (IsNegated(5)) {
      a = !a;
      b = !b;
    }
    for (int16_t row : {1, 2}) SetRowDisabled(row, a || b);
    for (int16_t row : {6, 7, 8}) SetRowDisabled(row, !b);
    return;
  }
  const bool negated = IsNegated(s.partOfSpeech == 7 ? 2 : 1);
  switch (s.partOfSpeech) {
    case 2: {
      if (n != 1) return;
      const bool three = (PopupValue(1) == 3 && !s.secondSyntax) || FindTagValue(extraValues[0], Untranslated(1, 3)) > 0;
      for (int16_t row : {2, 3, 4}) SetRowDisabled(row, negated || three);
      return;
    }
    case 4:
      if (n != 1) return;
      if (s.arabic) SetRowDisabled(2, false);
      else if (s.secondSyntax) SetRowDisabled(2, negated || !Has(1, 4));
      return;
    case 5:
      if (n != 1) return;
      SetRowDisabled(2, negated || Has(1, 3) || Has(1, 4));
      for (int16_t row : {3, 4}) SetRowDisabled(row, negated || Has(1, 3));
      return;
    case 6:
      if (n != 1) return;
      for (int16_t row : {2, 3, 4, 5}) SetRowDisabled(row, negated || Has(1, 4) || Has(1, 5) || Has(1, 6));
      return;
    case 7: {
      if (n != 2) return;
      const bool none = v <= 1;
      const bool positive = !negated;
      const bool g1 = Has(2, 2) || Has(2, 3) || Has(2, 4);
      const bool g2 = Has(2, 6) || Has(2, 7);
      const bool g3 = Has(2, 8) || Has(2, 9);
      SetRowDisabled(3, !(none || (positive && g1)));
      SetRowDisabled(4, !(none || (positive && !g2)));
      SetRowDisabled(5, !(none || (positive && !g2)));
      SetRowDisabled(6, s.masoretic && !(positive && g3) && !none);
      SetRowDisabled(7, !s.masoretic);
      SetRowDisabled(8, s.masoretic && (!positive || !g1) && !none);
      return;
    }
    default: return;
  }
}

void TTagInfoDialog::ChooseValue(int16_t n, bool shift) {
  const std::u16string t = PopupText(n);
  if (shift) {
    if (t.size() <= 1) {
      ClearValues(n);
    } else {
      // The checked entry is still the previous choice: it joins the extra
      // values, and the new one leaves them.
      RemoveValue(n, Untranslated(n, static_cast<int16_t>(PopupValue(n))));
      AddValue(n, Untranslated(n, static_cast<int16_t>(PopupCheckedEntry(n))));
    }
  } else {
    ClearValues(n);
  }
  if (t.size() <= 1) {
    ShowNegation(n, false);
  } else {
    SetNegated(n, false);
    ShowNegation(n, true);
  }
  ApplyRules(n);
}

void TTagInfoDialog::ToggleNegation(int16_t n) { ApplyRules(n); }

std::u16string TTagInfoDialog::BuildTag() {
  std::u16string p;
  GetTagText(p);
  std::u16string tag = p.empty() ? std::u16string() : u"[" + p;
  bool first = true;
  for (int16_t n = 1; n <= attributeCount; ++n) {
    if (IsPopupDisabled(n) || !HasValue(n)) continue;
    std::u16string value = PopupText(n);
    std::u16string extras = extraValues[n - 1];
    if (!scheme.family5000) {
      PrepareValueText(value, true);
      PrepareValueText(extras, true);
    }
    if (!first || !p.empty()) tag += u' ';
    first = false;
    if (IsNegated(n)) tag += u'-';
    tag += extras.empty() ? value : u"(" + value + u", " + extras + u")";
  }
  if (!p.empty()) tag += u']';
  return tag;
}

void TTagInfoDialog::GetTagText(std::u16string& text) {
  std::string name;
  GetListStringMac(scheme.FamilyList(), scheme.partOfSpeech, name);
  NormalizeMacText(name, true);
  text = MacRomanToUStr(name);
}

void TTagInfoDialog::InsertTag(std::u16string text) {
  if (!scheme.family5000) text += u' ';
  // Restyled, with "@" as the separator from what the entry already holds.
  if (owner != nullptr) owner->InsertIntoEntry(UStrToAnsi(text), kInsertRestyle | '@');
}

void TTagInfoDialog::InsertAndClose() {
  InsertTag(BuildTag());
  Close();
}

bool TTagInfoDialog::MatchToken(int16_t n, const std::u16string& token, int32_t& entry, bool& ambiguous) {
  entry = 0;
  ambiguous = false;
  const auto& texts = entries[n - 1];
  const int32_t count = static_cast<int32_t>(texts.size()) + 1;  // with the blank entry
  auto prepared = [&](int32_t k, bool prepare) {
    std::u16string t = Untranslated(n, static_cast<int16_t>(k));
    if (prepare) PrepareValueText(t, false);
    LowerCaseUStr(t);
    return t;
  };
  auto begins = [&token](const std::u16string& t) { return t.compare(0, token.size(), token) == 0; };
  if (scheme.family4500) {
    for (int32_t k = 2; k <= count; ++k) {
      if (prepared(k, true) == token) {
        entry = k;
        return true;
      }
    }
    for (int32_t k = 1; k <= count; ++k) {
      if (!begins(prepared(k, true))) continue;
      if (entry != 0) {
        ambiguous = true;
        entry = 0;
        return false;
      }
      entry = k;
    }
    return entry != 0;
  }
  const bool firstCounts = scheme.family5000 && scheme.partOfSpeech == 11 && (n == 2 || n == 7);
  for (int32_t k = 2; k <= count; ++k) {
    if (!begins(prepared(k, scheme.Family6000()))) continue;
    if (entry != 0) {
      if (firstCounts) continue;
      ambiguous = true;
      entry = 0;
      return false;
    }
    entry = k;
  }
  return entry != 0;
}

void TTagInfoDialog::ParseInitialTag(const std::u16string& tag) {
  TagParseRec rec;
  InitTagParse(rec, tag);
  std::u16string token;
  while (NextTagToken(rec, token)) {
    // Each row where the token is found unambiguously takes its own entry.
    for (int16_t n = 1; n <= attributeCount; ++n) {
      int32_t entry = 0;
      bool ambiguous = false;
      if (!MatchToken(n, token, entry, ambiguous)) {
        if (ambiguous) break;
        continue;
      }
      if (!HasValue(n)) {
        SetPopupValue(n, entry);
        SetNegated(n, rec.negated);
        ShowNegation(n, true);
      } else {
        AddValue(n, Untranslated(n, static_cast<int16_t>(entry)));
      }
      ApplyRules(n);
    }
  }
  if (scheme.family5000 && scheme.partOfSpeech == 11 && attributeCount >= 7 && PopupValue(5) == 7 && HasValue(2)) {
    SetPopupValue(7, PopupValue(2));
    SetPopupValue(2, 1);
    SetNegated(7, IsNegated(2));
    ShowNegation(2, false);
    ShowNegation(7, true);
    extraValues[6] = extraValues[1];
    extraValues[1].clear();
    RedrawRow(2);
    RedrawRow(7);
  }
}

// ---- The rows' controls ----

int32_t TTagInfoDialog::PopupValue(int16_t n) { return GetItemValue(GetView(), kPopupBase + n); }
std::u16string TTagInfoDialog::PopupText(int16_t n) {
  std::u16string text;
  GetItemTextW(GetView(), kPopupBase + n, text);
  // A form the menu table does not translate still shows its key: the tag
  // wants the value, not the key's suffix.
  if (n >= 1 && n <= attributeCount && valueLists[n - 1].hasForms) {
    const std::u16string value = Untranslated(n, static_cast<int16_t>(PopupValue(n)));
    if (text == value + MenuFormSuffix(valueLists[n - 1].formCode)) text = value;
  }
  return text;
}
int32_t TTagInfoDialog::PopupCheckedEntry(int16_t n) { return GetItemCheckedEntry(GetView(), kPopupBase + n); }
void TTagInfoDialog::SetPopupValue(int16_t n, int32_t k) { SetItemValue(GetView(), kPopupBase + n, k); }
bool TTagInfoDialog::IsPopupDisabled(int16_t n) { return IsItemDisabled(GetView(), kPopupBase + n); }
void TTagInfoDialog::SetPopupDisabled(int16_t n, bool disabled) { SetItemDisabled(GetView(), kPopupBase + n, disabled); }
bool TTagInfoDialog::IsNegated(int16_t n) { return GetItemValue(GetView(), kNegationBase + n) == 1; }
void TTagInfoDialog::SetNegated(int16_t n, bool on) { SetItemValue(GetView(), kNegationBase + n, on ? 1 : 0); }
void TTagInfoDialog::ShowNegation(int16_t n, bool shown) { ShowItem(GetView(), kNegationBase + n, shown); }
void TTagInfoDialog::RedrawRow(int16_t n) {
  if (n >= 1 && n <= static_cast<int16_t>(rowRects.size())) InvalRect(rowRects[n - 1]);
}

// ---- Window ----

void TTagInfoDialog::Open() {
  Setup();
  TDialogOpening how;
  how.owner = sheetOwner;
  how.caption = true;
  how.show = false;
  how.title = MergeTemplateText(ListText(kTitleList, 2), MenuText(ListText(scheme.FamilyList(), scheme.partOfSpeech)),
                                 u"");
  OpenDialogDoc(this, how);
  const bool legend = IsPartOfSpeech(scheme, true, 10);
  if (GetWindow() != nullptr) {
    GetWindow()->SetSize(kWindowWidth, attributeCount * kRowHeight + 55 + (legend ? kLegendHeight : 0), false, false);
  }
  PositionWindow(true, true, false, false, false, false);
  if (!initialTag.empty()) ParseInitialTag(initialTag);
  ShowWindow();
}

void TTagInfoDialog::PlaceButtons() {
  TQuorvaView* view = GetView();
  Rect bounds;
  GetModelBounds(this, bounds);
  Rect cancel;
  GetItemBounds(view, kCancel, cancel);
  const int16_t w = static_cast<int16_t>(cancel.right - cancel.left);
  const int16_t h = static_cast<int16_t>(cancel.bottom - cancel.top);
  cancel = Rect{static_cast<int16_t>(bounds.bottom - 30), static_cast<int16_t>(bounds.right - 10 - w),
                static_cast<int16_t>(bounds.bottom - 30 + h), static_cast<int16_t>(bounds.right - 10)};
  SetItemFrame(view, kCancel, cancel);
  Rect ok;
  GetItemBounds(view, kOk, ok);
  const int16_t okWidth = static_cast<int16_t>(ok.right - ok.left);
  SetItemFrame(view, kOk,
               Rect{cancel.top, static_cast<int16_t>(cancel.left - 10 - okWidth), cancel.bottom,
                    static_cast<int16_t>(cancel.left - 10)});
}

void TTagInfoDialog::LayoutWindow() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int16_t item : {kOk, kCancel, kHelpButtonItem}) CreateItemControl(view, item);
  PlaceButtons();
  ShowItem(view, kHelpButtonItem, true);
  for (int16_t n = 1; n <= attributeCount; ++n) {
    CreateItemControl(view, static_cast<int16_t>(kPopupBase + n));
    RebuildItemMenu(view, kPopupBase + n, 0);
    SetItemValue(view, kPopupBase + n, 0);
    CreateItemControl(view, static_cast<int16_t>(kNegationBase + n));
    ShowItem(view, kNegationBase + n, false);
    CreateItemControl(view, static_cast<int16_t>(kLabelBase + n));
  }
  CreateItemControl(view, 3);
  CreateItemControl(view, 4);
  if (scheme.AttributeList() == 6070 && attributeCount >= 8) {
    SetItemTextW(view, kLabelBase + 8, MenuText(ListText(6070, 8)));
  }
  if (IsPartOfSpeech(scheme, true, 10)) {
    Rect bounds;
    GetModelBounds(this, bounds);
    legendBox = Rect{static_cast<int16_t>(bounds.bottom - 170), 15, static_cast<int16_t>(bounds.bottom - 40), 15};
    int16_t left = 15;
    for (int16_t item = kLegendFirst; item <= kLegendLast; ++item) CreateItemControl(view, item);
    for (int16_t item = kLegendFirst + 1; item <= kLegendLast; ++item) {
      MoveItemTo(view, item, Point{legendBox.top, left});
      Rect r;
      GetItemBounds(view, item, r);
      legendBox = Rect{std::min(legendBox.top, r.top), std::min(legendBox.left, r.left),
                       std::max(legendBox.bottom, r.bottom), std::max(legendBox.right, r.right)};
      left = static_cast<int16_t>(r.right + 1);
    }
    MoveItemTo(view, kLegendFirst, Point{static_cast<int16_t>(legendBox.top - 18), legendBox.left});
    legendBox = Rect{static_cast<int16_t>(legendBox.top - 1), static_cast<int16_t>(legendBox.left - 2),
                     static_cast<int16_t>(legendBox.bottom + 1), static_cast<int16_t>(legendBox.right + 2)};
    Rect label;
    GetItemBounds(view, kLegendFirst, label);
    if (label.right > kWindowWidth && GetWindow() != nullptr) {
      GetWindow()->SetSize(label.right + 5, bounds.bottom - bounds.top, false, false);
      PlaceButtons();
    }
  }
  // Rows the scheme never uses start disabled.
  if (!scheme.family5000) {
    if (scheme.secondSyntax && scheme.partOfSpeech == 4) SetPopupDisabled(2, true);
    if (scheme.partOfSpeech == 7 && !scheme.masoretic) SetRowDisabled(7, true);
  } else if (scheme.partOfSpeech == 11) {
    for (int16_t n : {6, 7, 8}) SetPopupDisabled(n, true);
  }
}

TControlItemInfo* TTagInfoDialog::GetItemInfo(int16_t item) {
  if (item == 3 || item == 4) {
    auto* info = new TStaticTextItemInfo();
    info->fStaticText = UStrToMacRoman(ListText(kNoteList, item == 3 ? 8 : 9));
    info->fSmall = true;
    if (item == 3) {
      info->fPlaceItem = static_cast<int16_t>(attributeCount + kNegationBase);
      info->fSide = 3;
      info->fOffsetV = 6;
    } else {
      info->fPlaceItem = kHelpButtonItem;
      info->fSide = 2;
      info->fOffsetH = 3;
    }
    info->fAlign = 0;
    return info;
  }
  if (item > kNegationBase && item <= kNegationBase + kMaxTagRows) {
    const int16_t n = static_cast<int16_t>(item - kNegationBase);
    auto* info = new TCheckBoxItemInfo();
    info->fName = "notCheck" + std::to_string(n);
    info->fTitle = UStrToMacRoman(ListText(kPopupTitleList, 17));
    info->fPlaceItem = static_cast<int16_t>(kPopupBase + n);
    info->fSide = 4;
    info->fAlign = 0;
    return info;
  }
  if (item > kLabelBase && item <= kLabelBase + kMaxTagRows) {
    const int16_t n = static_cast<int16_t>(item - kLabelBase);
    auto* info = new TStaticTextItemInfo();
    info->fStaticText = n <= attributeCount ? UStrToMacRoman(MenuText(attributeNames[n - 1])) : std::string();
    info->fSmall = true;
    info->fPlaceItem = static_cast<int16_t>(kNegationBase + n);
    info->fSide = 4;
    info->fAlign = 0;
    info->fOffsetH = 3;
    return info;
  }
  if (item > kPopupBase && item <= kPopupBase + kMaxTagRows) {
    const int16_t n = static_cast<int16_t>(item - kPopupBase);
    auto* info = new TPopupMenuItemInfo(kPopupMenuItemKind);
    info->fName = "infoPopup" + std::to_string(n);
    info->fWidth = 130;
    info->fOffsetH = 90;
    info->fOffsetV = static_cast<int16_t>(15 + kRowHeight * (n - 1));
    info->SetTitleRef(kPopupTitleList, 15);
    info->fGrammaticalTag = true;
    return info;
  }
  if (item >= kLegendFirst && item <= kLegendLast) {
    auto* info = new TStaticTextItemInfo();
    info->fStaticText = UStrToMacRoman(ListText(kLegendList, static_cast<int16_t>(item - kLegendFirst + 1)));
    info->fSmall = true;
    info->fFitToText = true;
    return info;
  }
  if (item == kHelpButtonItem) {
    TControlItemInfo* info = TIconItemInfo::CreateHelpButton();
    info->fName = "helpBtn";
    info->fSide = 3;
    info->fInside = true;
    GetModelBounds(this, info->fPlaceRect);
    info->fOffsetH = 10;
    info->fOffsetV = 4;
    return info;
  }
  return TDialogDoc::GetItemInfo(item);
}

void TTagInfoDialog::FillItemMenu(int16_t item, TMenu* menu) {
  if (item <= kPopupBase || item > kPopupBase + attributeCount || menu == nullptr) return;
  const int16_t n = static_cast<int16_t>(item - kPopupBase);
  LoadRowValues(n);
  const TTagValueList& v = valueLists[n - 1];
  if (v.list == 0) return;
  AppendMenuItemMac(menu, " ");
  for (int32_t i = 1; i <= v.count; ++i) {
    if (v.hasForms) AppendListMenuItemForm(menu, v.list, static_cast<int16_t>(i), v.formCode);
    else AppendListMenuItem(menu, v.list, static_cast<int16_t>(i));
  }
  SetItemMaximum(GetView(), item, v.count + 1);
  std::vector<int16_t> greyed;
  if (scheme.family5000) {
    const int32_t entryCount = menu->CountItems();
    for (int16_t k = 1; k <= entryCount; ++k) EnableMenuItemIfAllowed(menu, k);
    if (attributeCount >= 1) {
      std::vector<std::u16string> rowOne;
      for (int16_t k = 1; k <= static_cast<int16_t>(entries[0].size()) + 1; ++k) rowOne.push_back(Untranslated(1, k));
      greyed = GreyedTagEntries5000(scheme, n, PopupText(1), !extraValues[0].empty(), rowOne);
    }
  } else {
    greyed = GreyedTagEntries6000(scheme, n);
  }
  for (int16_t k : greyed) DisableMenuItemByNum(menu, k);
}

void TTagInfoDialog::RedrawNow() {
  if (GetWindow() != nullptr) DrawExtraValues(GetWindow()->GetRender());
}

void TTagInfoDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOk) {
    InsertAndClose();
  } else if (item == kCancel) {
    TagChanged();
    Close();
  } else if (item == kHelpButtonItem) {
    if (TApplication* app = TheApplication()) app->ShowHelp(this);
  } else if (item > kNegationBase && item < kLabelBase + kMaxTagRows && item - kNegationBase <= attributeCount) {
    ToggleNegation(static_cast<int16_t>(item - kNegationBase));
  } else if (item > kPopupBase && item <= kPopupBase + attributeCount) {
    ChooseValue(static_cast<int16_t>(item - kPopupBase), event.shift);
  }
}

void TTagInfoDialog::DoCancel(bool& handled) {
  ClickItem(GetView(), kCancel);
  TagChanged();
  Close();
  handled = true;
}

void TTagInfoDialog::DoDefaultButton() {
  ClickItem(GetView(), kOk);
  InsertAndClose();
}

void TTagInfoDialog::GetHelpTopic(int16_t& topic) {
  const int16_t pos = scheme.partOfSpeech;
  if (scheme.family5000) topic = pos >= 1 && pos <= 11 ? static_cast<int16_t>(75 + pos) : 0;
  else topic = pos >= 1 && pos <= 7 ? static_cast<int16_t>(86 + pos) : 0;
}

std::u16string TTagInfoDialog::ShownExtraValues(int16_t n) {
  const std::u16string& values = extraValues[n - 1];
  if (values.empty()) return {};
  const TTagValueList& v = valueLists[n - 1];
  std::u16string shown;
  size_t start = 0;
  while (true) {
    const size_t comma = values.find(u',', start);
    std::u16string item = values.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
    if (start > 0 && !item.empty() && item[0] == u' ') item.erase(0, 1);
    if (v.hasForms) item += v.formCode == 2 ? u"F" : u"M";
    std::u16string translated;
    DoLocalizeString(item, kStringsMenus, translated);
    if (!shown.empty()) shown += u", ";
    shown += translated;
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  return shown;
}

void TTagInfoDialog::DrawExtraValues(TRender* render) {
  if (render == nullptr) return;
  std::string font;
  GetSystemFontName(font);
  render->SaveState();
  for (int16_t n = 1; n <= attributeCount; ++n) {
    const std::u16string shown = ShownExtraValues(n);
    if (shown.empty()) continue;
    const Rect& r = rowRects[n - 1];
    render->SetFont(font, 0, 12.0f);
    RGBColor colour{};
    if (IsPopupDisabled(n)) GetTextColorRGB(kGreyText, colour);
    render->SetForeColor(colour);
    render->DrawText(shown, Point{static_cast<int16_t>((r.top + r.bottom) / 2), r.left});
  }
  if (IsPartOfSpeech(scheme, true, 10)) {
    RGBColor grey{};
    GetTextColorRGB(kGreyText, grey);
    render->SetForeColor(grey);
    render->DoFrameRect(legendBox);
  }
  render->RestoreState();
}

TTagInfoDialogView::TTagInfoDialogView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TDialogDocView(parent, model, bounds) {}

void TTagInfoDialogView::Draw(bool& drawn) {
  drawn = true;
  // The view is made while the dialog is still being constructed: ask for it now.
  if (auto* dialog = dynamic_cast<TTagInfoDialog*>(GetModel())) dialog->DrawExtraValues(GetRender());
}

TQuorvaViewClass TagInfoDialogViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TTagInfoDialogView(parent, model, bounds);
  };
  return c;
}
