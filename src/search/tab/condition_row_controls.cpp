#include "search/tab/condition_row_controls.h"

#include <climits>
#include <cstdlib>
#include <algorithm>
#include <map>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/text/string_lists.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_item_info.h"
#include "search/tab/search_tab_items.h"

TConditionRowHooks gConditionRowHooks;

std::string RowListText(int16_t list, int16_t index) {
  bool found = false;
  std::string text;
  GetListStringUTF8(list, index, found, text);
  return text;
}

TRowMenuEntry RowMenuItem(std::string text, bool enabled, bool checked) {
  TRowMenuEntry entry;
  entry.text = std::move(text);
  entry.enabled = enabled;
  entry.checked = checked;
  return entry;
}

TRowMenuEntry RowMenuSeparator() {
  TRowMenuEntry entry;
  entry.separator = true;
  entry.enabled = false;
  return entry;
}

namespace {

constexpr int16_t kRangeMenuList = 300;
constexpr int16_t kEditRangesEntry = 7;
// The name of the whole text as a range.
constexpr int16_t kNoRangeList = 9000;
constexpr int16_t kNoRangeEntry = 30;
constexpr int16_t kRangeLabelEntry = 83;
constexpr int16_t kThirdOptionLabelEntry = 161;
constexpr int16_t kButtonSize = 20;

// The saved ranges after the whole text, then the way to the range editor.
int16_t RangeChoiceCount() {
  int16_t count = 1;
  std::string name;
  while (gSearchTabHooks.rangeName != nullptr && count < INT16_MAX &&
         gSearchTabHooks.rangeName(static_cast<int16_t>(count + 1), name))
    ++count;
  return count;
}

TRowMenu RangeMenu(int16_t choice) {
  TRowMenu menu;
  const int16_t count = RangeChoiceCount();
  menu.push_back(RowMenuItem(RowListText(kNoRangeList, kNoRangeEntry), true, choice == 1));
  for (int16_t index = 2; index <= count; ++index) {
    std::string name;
    gSearchTabHooks.rangeName(index, name);
    menu.push_back(RowMenuItem(MacRomanToUTF8(name), true, choice == index));
  }
  menu.push_back(RowMenuSeparator());
  menu.push_back(RowMenuItem(RowListText(kRangeMenuList, kEditRangesEntry)));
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
    menu.push_back(RowMenuItem(RowListText(kOptionModeList, mode), enabled, choice == mode));
  }
  return menu;
}

TRowMenu ThirdOptionMenu(const TSearchDoc& doc, int16_t choice) {
  const bool sentenceUnits = doc.fFieldType == 3 || doc.fFieldType == 5;
  TRowMenu menu;
  for (int16_t value = 1; value <= 3; ++value)
    menu.push_back(RowMenuItem(RowListText(kThirdOptionList, value), value == 1 || !sentenceUnits, choice == value));
  return menu;
}

bool NoPlace(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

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
  return RowListText(kRowLabelList, kind == kThirdOptionRow ? kThirdOptionLabelEntry : kRangeLabelEntry);
}

TRowMenu ConditionKindMenu(const TSearchDoc& doc, int32_t row) {
  TRowMenu menu;
  if (!ValidRow(doc, row)) return menu;
  const int16_t kind = doc.fRows.Row(row).kind;
  for (int16_t k = 1; k <= kRemoveRowEntry; ++k) {
    bool usedElsewhere = false;
    for (int32_t other = 1; other <= doc.fRows.Count(); ++other)
      usedElsewhere = usedElsewhere || (other != row && doc.fRows.Row(other).kind == k);
    const std::string text = RowListText(kRowKindList, k);
    // The list's "-" parts the kinds from the removal.
    menu.push_back(text == "-" ? RowMenuSeparator() : RowMenuItem(text, !usedElsewhere, k == kind));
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
    TRowMenuEntry entry = RowMenuItem(RowListText(kRowKindList, r.kind));
    entry.submenu = ConditionChoiceMenu(doc, r.kind, r.choice);
    entry.submenu.push_back(RowMenuSeparator());
    entry.submenu.push_back(RowMenuItem(RowListText(kRowKindList, kRemoveRowEntry)));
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
  if (kind == kRangeRow && value > RangeChoiceCount()) {
    // The popup keeps showing the row's range while the dialog is open.
    doc.SetItemValue(static_cast<int16_t>(kRowChoiceItem + row), doc.fRows.Row(row).choice);
    OpenSearchRangeDialog(doc, doc.fRangeChoice);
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
  TRowLine line{static_cast<int16_t>(entry.bottom + 8), entry.left, static_cast<int32_t>(widths.size()), 0};
  auto size = [&widths](int16_t item) -> Point {
    const int32_t n = item % 10;
    const bool rowItem = item > kRowChoiceItem && item < kOverflowItem && n >= 1 &&
                         n <= static_cast<int32_t>(widths.size());
    if (!rowItem) return Point{kButtonSize, kButtonSize};
    const TRowItemWidths& w = widths[static_cast<size_t>(n - 1)];
    switch (item / 10) {
      case 2: return Point{kButtonSize, w.choice};
      case 3: return Point{kButtonSize, w.kind};
      case 4: return Point{kButtonSize, w.label};
      default: return Point{kButtonSize, kButtonSize};
    }
  };
  auto describe = [&line](int16_t item) { return ConditionRowItemInfo(item, line, kRangeRow); };
  const Rect view{0, 0, 32767, 32767};
  std::map<int16_t, Rect> placed;
  std::vector<int32_t> choiceRights;
  for (int32_t n = 1; n <= line.rows; ++n) {
    // Each row's items in their chain: remove button, kind, label, choice.
    for (int16_t first : {kRowCloseItem, kRowKindItem, kRowLabelItem, kRowChoiceItem})
      PlaceItemInOrder(static_cast<int16_t>(first + n), describe, size, view, placed);
    TRowItemPlaces row;
    row.close = placed[static_cast<int16_t>(kRowCloseItem + n)];
    row.kind = placed[static_cast<int16_t>(kRowKindItem + n)];
    row.label = placed[static_cast<int16_t>(kRowLabelItem + n)];
    row.choice = placed[static_cast<int16_t>(kRowChoiceItem + n)];
    choiceRights.push_back(row.choice.right);
    layout.rows.push_back(row);
  }
  layout.shownInFull = static_cast<int16_t>(TConditionRows::RowsShownInFull(choiceRights, rightLimit));
  line.shownInFull = layout.shownInFull;
  for (size_t n = 0; n < layout.rows.size(); ++n)
    layout.rows[n].shown = static_cast<int32_t>(n) < layout.shownInFull;
  if (layout.rows.empty()) return layout;
  // The add button follows the last row shown in full, the overflow button
  // the add button (or takes its place once it is gone).
  PlaceItemInOrder(kAddRowItem, describe, size, view, placed);
  PlaceItemInOrder(kOverflowItem, describe, size, view, placed);
  layout.addButton = placed[kAddRowItem];
  layout.overflow = placed[kOverflowItem];
  layout.addShown = addAllowed;
  layout.overflowShown = layout.shownInFull < static_cast<int16_t>(layout.rows.size());
  return layout;
}

TConditionRowFrames ConditionRowFrames(const TConditionRowLayout& layout, const Rect& firstRowButton) {
  TConditionRowFrames frames;
  if (layout.rows.empty()) return frames;
  if (!NoPlace(firstRowButton) && layout.addShown && !NoPlace(layout.addButton)) {
    const Rect& first = layout.rows.front().close;
    frames.fills.push_back(firstRowButton);
    frames.fills.push_back(layout.addButton);
    frames.fills.push_back(Rect{std::min(first.top, layout.addButton.top), first.left,
                                std::max(first.bottom, layout.addButton.bottom), layout.addButton.right});
  }
  for (const TRowItemPlaces& row : layout.rows) {
    if (!row.shown) continue;
    TRowFrame frame;
    const int16_t top = std::min({row.close.top, row.kind.top, row.label.top, row.choice.top});
    const int16_t bottom = std::max({row.close.bottom, row.kind.bottom, row.label.bottom, row.choice.bottom});
    frame.outline = Rect{static_cast<int16_t>(top - 3), static_cast<int16_t>(row.close.left - 1),
                         static_cast<int16_t>(bottom + 3), static_cast<int16_t>(row.choice.right + 1)};
    frame.separators = {row.close.right, static_cast<int16_t>(row.label.left - 3)};
    frames.rows.push_back(frame);
  }
  return frames;
}

TRowFrameColours RowFrameColours() {
  TRowFrameColours colours;
  GetThemeBkgrColor(1, true, colours.fill);
  GetThemeBkgrColor(4, false, colours.outline);
  return colours;
}

bool CheckBoxFitsBesideSlider(int16_t checkLeft, int16_t sliderRight) { return checkLeft >= sliderRight; }

namespace {

// One slot left of the reference, top edges level (offset down).
Rect SlotLeftOf(const Rect& reference, Point size, int16_t down = 0) {
  const auto top = static_cast<int16_t>(reference.top + down);
  return Rect{top, static_cast<int16_t>(reference.left - size.h), static_cast<int16_t>(top + size.v), reference.left};
}

}  // namespace

TCheckStripLayout ArrangeCheckStrip(const TCheckStripInput& in) {
  TCheckStripLayout out;
  const auto edge = static_cast<int16_t>(in.rightEdge - 4);
  out.allHorizontal = Rect{in.top, static_cast<int16_t>(edge - in.allHorizontal.h),
                           static_cast<int16_t>(in.top + in.allHorizontal.v), edge};
  // Second pass order: 94, 93, 91, 90.
  out.hoverPickOptions = SlotLeftOf(out.allHorizontal, in.hoverPickOptions);
  out.hoverPickCheck = in.hoverPickChecked ? SlotLeftOf(out.hoverPickOptions, in.hoverPickCheck)
                                           : SlotLeftOf(out.allHorizontal, in.hoverPickCheck, 1);
  // The base's compare options go after the hover-pick box with top edges level.
  Rect hoverTop = out.hoverPickCheck;
  hoverTop.top = in.top;
  out.compareOptions = SlotLeftOf(hoverTop, in.compareOptions);
  if (in.compareChecked)
    out.compareCheck = SlotLeftOf(out.compareOptions, in.compareCheck);
  else
    out.compareCheck = SlotLeftOf(in.slideShow ? out.allHorizontal : hoverTop, in.compareCheck);

  out.hoverPickCheckShown = !in.slideShow;
  out.hoverPickOptionsShown = in.hoverPickChecked && !in.slideShow;
  out.compareCheckShown = true;
  out.compareOptionsShown = in.compareEnabled && in.compareChecked;
  // No room: the verse label first, then each box with its options button.
  const bool hasLabel = in.verseLabel.right > in.verseLabel.left && in.verseLabel.bottom > in.verseLabel.top;
  if (hasLabel && in.verseLabel.right > out.compareCheck.left) out.verseLabelShown = false;
  if (!CheckBoxFitsBesideSlider(out.hoverPickCheck.left, in.sliderRight))
    out.hoverPickCheckShown = out.hoverPickOptionsShown = false;
  if (!CheckBoxFitsBesideSlider(out.compareCheck.left, in.sliderRight))
    out.compareCheckShown = out.compareOptionsShown = false;
  return out;
}

Rect VerseLabelBesideSlider(const Rect& slider, const Rect& label, int16_t limitRight, bool& shown) {
  const int32_t width = std::max(0, label.right - label.left);
  const int32_t height = std::max(0, label.bottom - label.top);
  const int32_t left = slider.right + 6;
  const int32_t top = slider.top + (slider.bottom - slider.top - height) / 2 - 1;
  shown = left + width <= limitRight;
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + height),
              static_cast<int16_t>(left + width)};
}
