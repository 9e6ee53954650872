#include "search/tab/condition_row_controls.h"

#include <climits>
#include <cstdlib>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/text/string_lists.h"
#include "search/tab/search_doc.h"

TConditionRowHooks gConditionRowHooks;

namespace {

constexpr int16_t kRangeMenuList = 300;
constexpr int16_t kEditRangesEntry = 7;
// The name of the whole text as a range.
constexpr int16_t kNoRangeList = 9000;
constexpr int16_t kNoRangeEntry = 30;
constexpr int16_t kRangeLabelEntry = 83;
constexpr int16_t kThirdOptionLabelEntry = 161;
constexpr int32_t kRowGap = 8;
constexpr int16_t kButtonSize = 20;

std::string ListText(int16_t list, int16_t index) {
  bool found = false;
  std::string text;
  GetListStringUTF8(list, index, found, text);
  return text;
}

TRowMenuEntry Entry(std::string text, bool enabled = true, bool checked = false) {
  TRowMenuEntry entry;
  entry.text = std::move(text);
  entry.enabled = enabled;
  entry.checked = checked;
  return entry;
}

TRowMenuEntry Separator() {
  TRowMenuEntry entry;
  entry.separator = true;
  entry.enabled = false;
  return entry;
}

// The saved ranges after the whole text, then the way to the range editor.
int16_t SavedRangeCount() {
  int16_t count = 1;
  std::string name;
  while (gSearchTabHooks.rangeName != nullptr && count < INT16_MAX &&
         gSearchTabHooks.rangeName(static_cast<int16_t>(count + 1), name))
    ++count;
  return count;
}

TRowMenu RangeMenu(int16_t choice) {
  TRowMenu menu;
  const int16_t count = SavedRangeCount();
  menu.push_back(Entry(ListText(kNoRangeList, kNoRangeEntry), true, choice == 1));
  for (int16_t index = 2; index <= count; ++index) {
    std::string name;
    gSearchTabHooks.rangeName(index, name);
    menu.push_back(Entry(MacRomanToUTF8(name), true, choice == index));
  }
  menu.push_back(Separator());
  menu.push_back(Entry(ListText(kRangeMenuList, kEditRangesEntry)));
  return menu;
}

TRowMenu OptionModeMenu(TSearchDoc& doc, int16_t choice) {
  auto* text = dynamic_cast<TVersion*>(doc.MainText());
  const bool sentenceTable = text != nullptr && text->fSentences != nullptr;
  const bool sentenceEntries =
      text != nullptr && text->fTextList != nullptr && text->fTextList->fSentenceCount > 0;
  const bool plainThird = doc.fThirdOption == 1;
  TRowMenu menu;
  for (int16_t mode = 1; mode <= 6; ++mode) {
    bool enabled = true;
    if (mode == 5) enabled = sentenceTable && plainThird;
    if ((mode == 3 || mode == 4) && !sentenceEntries) enabled = false;
    if (mode == 3 && sentenceEntries)
      enabled = plainThird && (text->GetFlags() & (1 << 14)) == 0;
    menu.push_back(Entry(ListText(kOptionModeList, mode), enabled, choice == mode));
  }
  return menu;
}

TRowMenu ThirdOptionMenu(const TSearchDoc& doc, int16_t choice) {
  const bool sentenceUnits = doc.fFieldType == 3 || doc.fFieldType == 5;
  TRowMenu menu;
  for (int16_t value = 1; value <= 3; ++value)
    menu.push_back(Entry(ListText(kThirdOptionList, value), value == 1 || !sentenceUnits, choice == value));
  return menu;
}

bool ValidRow(const TSearchDoc& doc, int32_t row) { return row >= 1 && row <= doc.fRows.Count(); }

}  // namespace

std::string ConditionRowItemName(int16_t item) {
  if (item > kRowChoiceItem && item < kRowKindItem) return "extraChoicePopup" + std::to_string(item - kRowChoiceItem);
  if (item > kRowKindItem && item < kRowLabelItem) return "extraChoiceType" + std::to_string(item - kRowKindItem);
  if (item > kRowCloseItem && item < kOverflowItem) return "extraChoiceClose" + std::to_string(item - kRowCloseItem);
  switch (item) {
    case kTocButtonItem: return "tableOfContentsBtn";
    case kContextSliderItem: return "contextSlider";
    case kSearchTypePopupItem: return "wordsVersePopup";
    case kAnalyticsItem: return "analyticsBtn";
    case kOverflowItem: return "extraOverflowBtn";
    case kCompareCheckItem: return "compareTextCheck";
    case kHoverPickCheckItem: return "hoverPickCheck";
    default: return std::string();
  }
}

int16_t InitialRowChoice(int16_t kind) {
  int64_t choice = 0;
  if (kind == kRangeRow) {
    choice = GetIntSetting(kSettingRangeNum);
  } else if (kind == kOptionModeRow) {
    choice = std::llabs(GetIntSetting(kSettingFieldTypeNum));
    if (choice >= 7) choice = 1;
  }
  if (choice < 1 || choice > INT16_MAX) choice = 1;
  return static_cast<int16_t>(choice);
}

std::string ConditionRowLabel(int16_t kind) {
  return ListText(kRowLabelList, kind == kThirdOptionRow ? kThirdOptionLabelEntry : kRangeLabelEntry);
}

TRowMenu ConditionKindMenu(const TSearchDoc& doc, int32_t row) {
  TRowMenu menu;
  if (!ValidRow(doc, row)) return menu;
  const int16_t kind = doc.fRows.Row(row).kind;
  for (int16_t k = 1; k <= kRemoveRowEntry; ++k) {
    bool usedElsewhere = false;
    for (int32_t other = 1; other <= doc.fRows.Count(); ++other)
      usedElsewhere = usedElsewhere || (other != row && doc.fRows.Row(other).kind == k);
    menu.push_back(Entry(ListText(kRowKindList, k), !usedElsewhere, k == kind));
  }
  return menu;
}

TRowMenu ConditionChoiceMenu(TSearchDoc& doc, int16_t kind, int16_t choice) {
  switch (kind) {
    case kRangeRow: return RangeMenu(choice);
    case kOptionModeRow: return OptionModeMenu(doc, choice);
    case kThirdOptionRow: return ThirdOptionMenu(doc, choice);
    default: return {};
  }
}

TRowMenu ConditionOverflowMenu(TSearchDoc& doc) {
  TRowMenu menu;
  for (int32_t row : doc.fRows.OverflowRows(doc.fShownConditionRows)) {
    const TConditionRow& r = doc.fRows.Row(row);
    TRowMenuEntry entry = Entry(ListText(kRowKindList, r.kind));
    entry.submenu = ConditionChoiceMenu(doc, r.kind, r.choice);
    entry.submenu.push_back(Separator());
    entry.submenu.push_back(Entry(ListText(kRowKindList, kRemoveRowEntry)));
    menu.push_back(std::move(entry));
  }
  return menu;
}

void AddConditionRow(TSearchDoc& doc) {
  const int32_t before = doc.fRows.Count();
  doc.AddOrRemoveCondition(0, true, false, true);
  if (doc.fRows.Count() != before) doc.EntryModified();
}

void RemoveConditionRow(TSearchDoc& doc, int32_t row) {
  if (!ValidRow(doc, row)) return;
  doc.AddOrRemoveCondition(static_cast<int16_t>(row), false, false, true);
  doc.EntryModified();
}

bool ChooseConditionValue(TSearchDoc& doc, int32_t row, int16_t value) {
  if (!ValidRow(doc, row) || value < 1) return false;
  const int16_t kind = doc.fRows.Row(row).kind;
  // The entry after the ranges (past the separator) asks for the range editor.
  if (kind == kRangeRow && value > SavedRangeCount()) {
    if (gConditionRowHooks.openRangeEditor != nullptr) gConditionRowHooks.openRangeEditor(&doc);
    return false;
  }
  if (kind == kOptionModeRow && value > 6) return false;
  if (kind == kThirdOptionRow && value > 3) return false;
  doc.SetConditionChoice(row, value);
  return true;
}

bool ChooseConditionKind(TSearchDoc& doc, int32_t row, int16_t kind) {
  if (!ValidRow(doc, row)) return false;
  if (kind == kRemoveRowEntry) {
    RemoveConditionRow(doc, row);
    return true;
  }
  if (kind == doc.fRows.Row(row).kind) return false;
  const int16_t choice = InitialRowChoice(kind);
  if (!doc.fRows.SetKind(row, kind, choice)) return false;
  // The values of the old kind go back to 1 when no row sets them.
  doc.SetConditionChoice(row, choice);
  return true;
}

bool ChooseOverflowEntry(TSearchDoc& doc, int32_t offset, int32_t entry) {
  const int32_t row = doc.fShownConditionRows + offset;
  if (offset < 1 || !ValidRow(doc, row) || entry < 1) return false;
  const TConditionRow& r = doc.fRows.Row(row);
  const auto choices = static_cast<int32_t>(ConditionChoiceMenu(doc, r.kind, r.choice).size());
  if (entry == choices + 2) {
    RemoveConditionRow(doc, row);
    return true;
  }
  if (entry > choices) return false;
  return ChooseConditionValue(doc, row, static_cast<int16_t>(entry));
}

TConditionRowLayout ArrangeConditionRowItems(const std::vector<TRowItemWidths>& widths, const Rect& entry,
                                             int16_t rightLimit, bool addAllowed) {
  TConditionRowLayout layout;
  const auto top = static_cast<int16_t>(entry.bottom + 8);
  const auto bottom = static_cast<int16_t>(top + kButtonSize);
  auto box = [&](int32_t left, int32_t width) {
    return Rect{top, static_cast<int16_t>(left), bottom, static_cast<int16_t>(left + width)};
  };
  int32_t x = entry.left;
  std::vector<int32_t> choiceRights;
  for (const TRowItemWidths& w : widths) {
    TRowItemPlaces row;
    row.close = box(x, kButtonSize);
    row.kind = box(row.close.right + 1, w.kind);
    row.label = box(row.kind.right + 4, w.label);
    row.choice = box(row.label.right + 2, w.choice);
    choiceRights.push_back(row.choice.right);
    x = row.choice.right + kRowGap;
    layout.rows.push_back(row);
  }
  layout.shownInFull = static_cast<int16_t>(TConditionRows::RowsShownInFull(choiceRights, rightLimit));
  for (size_t n = 0; n < layout.rows.size(); ++n)
    layout.rows[n].shown = static_cast<int32_t>(n) < layout.shownInFull;
  int32_t after = layout.rows.empty() ? entry.left : layout.rows[static_cast<size_t>(layout.shownInFull - 1)].choice.right + 4;
  layout.overflowShown = layout.shownInFull < static_cast<int16_t>(layout.rows.size());
  if (layout.overflowShown) {
    layout.overflow = box(after, kButtonSize);
    after = layout.overflow.right + 2;
  }
  layout.addShown = addAllowed && !layout.rows.empty();
  if (layout.addShown) layout.addButton = box(after, kButtonSize);
  return layout;
}

bool CheckBoxFitsBesideSlider(int16_t checkLeft, int16_t sliderRight) { return checkLeft >= sliderRight; }
