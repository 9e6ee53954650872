#include "panes/alignment/alignment_pane.h"

#include <algorithm>
#include <atomic>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/text_services.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "settings/records/folder_rec.h"
#include "settings/records/module_headers.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"

namespace {

std::atomic<TAlignmentDisplayReader> gDisplayReader{nullptr};

// The verse display of the alignment pane's record: label before each verse.
constexpr int16_t kAlignmentVerseDisplay = 4;

TAlignmentPane* AsAlignmentPane(TProtoPane* pane) { return dynamic_cast<TAlignmentPane*>(pane); }

bool SameName(const std::string& a, const std::string& b) { return TStrArray::EqualItems(a, b, kStrIgnoreCase); }

}  // namespace

void SetAlignmentDisplayReader(TAlignmentDisplayReader reader) { gDisplayReader = reader; }

std::vector<std::string> LibraryTextOrder() {
  std::vector<std::string> order;
  const TSortedStringArray* names = GetModuleNameList(kModuleKindText);
  if (names == nullptr) return order;
  const TFolderArray* library = GetLibraryFolderList(kModuleKindText);
  for (int32_t i = 1; i <= names->Count(); ++i) {
    const TFolderRec* entry = library != nullptr ? library->GetFolderRec(i) : nullptr;
    if (entry != nullptr && !entry->IsModule()) continue;
    order.push_back(names->Get(i));
  }
  return order;
}

// ---- the pane -------------------------------------------------------------------

TAlignmentPane::TAlignmentPane(TProtoPaneDoc* doc) : TGraphicPane(doc, kAlignmentPane) {}

TAlignmentPane::~TAlignmentPane() {
  fVerses.FreeAll();
  if (fClickedText != nullptr) TObj::Free(fClickedText);
  fClickedText = nullptr;
}

bool GetAlignmentPaneTexts(TProtoPane* pane, TAlignmentTexts& texts) {
  texts = TAlignmentTexts();
  TAlignmentPane* alignment = AsAlignmentPane(pane);
  if (alignment == nullptr) return false;
  texts.texts = alignment->fTexts;
  texts.mainText = alignment->fMainText;
  const TPaneDisplayRec* display = alignment->GetDisplayRec();
  texts.bookLabels = display == nullptr || !display->useversionforalign;
  return true;
}

std::vector<std::string> TAlignmentPane::VersionNames() const {
  return GetWordMapTextNames(fWordMaps);
}

TControlItemInfo* TAlignmentPane::GetItemInfo(int16_t item) {
  if (item != kAlignmentVersionsItem) return TGraphicPane::GetItemInfo(item);
  auto* info = new TIconPopupInfo();
  info->fIconNum = 1133;
  info->fWidth = 30;
  info->fHeight = 20;
  info->SetTitleRef(8312, 17);
  info->SetHelpRef(8312, 17);
  info->fName = "paneVersionsBtn";
  return info;
}

void TAlignmentPane::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == kPaneModulePopupItem) {
    DeleteAllMenuItems(menu);
    if (!fWordMaps.empty()) AppendMenuItemMac(menu, fWordMaps.front()->GetDisplayName());
    return;
  }
  if (item != kAlignmentVersionsItem) {
    TGraphicPane::FillItemMenu(item, menu);
    return;
  }
  DeleteAllMenuItems(menu);
  const TSortedStringArray* installed = GetModuleNameList(kModuleKindText);
  const bool lastTwo = fTexts.size() < 3;
  int16_t position = 0;
  for (const std::string& name : VersionNames()) {
    std::string title;
    if (!GetModuleTitle(name, title) || title.empty()) title = name;
    AppendMenuItemMac(menu, title);
    ++position;
    int32_t shownAt = 0;
    const bool shown = IsAlignmentTextShown(this, name, shownAt);
    SetMenuItemChecked(menu, position, shown);
    int32_t index = 0;
    FindModuleIndex(installed, name, false, index);
    SetMenuItemGrayed(menu, position, index == 0 || (shown && lastTwo));
  }
}

void TAlignmentPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kPaneModulePopupItem) return;
  if (item != kAlignmentVersionsItem) {
    TGraphicPane::DoItemHit(item, event);
    return;
  }
  TQuorvaView* view = GetView();
  const int32_t entry = view != nullptr ? GetItemValue(view, kAlignmentVersionsItem) : 0;
  const std::vector<std::string> names = VersionNames();
  if (entry >= 1 && entry <= static_cast<int32_t>(names.size())) ToggleText(names[entry - 1]);
  if (view != nullptr) SetItemValue(view, kAlignmentVersionsItem, 0);
}

void TAlignmentPane::ToggleText(const std::string& chosen) {
  std::string name = chosen;
  GetModuleDisplayName(chosen, 1, name);
  int32_t position = 0;
  if (IsAlignmentTextShown(this, name, position)) {
    // The menu disables the last two; a stray choice changes nothing.
    if (fTexts.size() <= 2) return;
    fTexts.erase(fTexts.begin() + (position - 1));
    fModule = fMainText;
  } else {
    TVersion* text = GetTextModule(name, 0);
    if (text == nullptr) return;
    // Before the first shown text that follows it in the library.
    const std::vector<std::string> order = LibraryTextOrder();
    auto own = std::find_if(order.begin(), order.end(), [&](const std::string& n) { return SameName(n, name); });
    size_t insertAt = fTexts.size();
    if (own != order.end()) {
      for (auto later = own + 1; later != order.end() && insertAt == fTexts.size(); ++later) {
        int32_t shownAt = 0;
        if (IsAlignmentTextShown(this, *later, shownAt)) insertAt = static_cast<size_t>(shownAt - 1);
      }
    }
    fTexts.insert(fTexts.begin() + static_cast<std::ptrdiff_t>(insertAt), text);
  }
  RebuildAlignments(this);
}

void TAlignmentPane::LoadDisplaySettings(bool load) {
  (void)load;
  if (fDisplayRec == nullptr) return;
  fDisplayRec->SetDefaults();
  std::string name;
  GetModuleName(name);
  if (TAlignmentDisplayReader reader = gDisplayReader) reader(name, *fDisplayRec);
  fDisplayRec->versedisplay = kAlignmentVerseDisplay;
}

void TAlignmentPane::StepSize(bool smaller) {
  if (fDisplayRec == nullptr) return;
  int16_t& size = fDisplayRec->size;
  int16_t& refsize = fDisplayRec->refsize;
  const bool allowed = smaller ? (size > 1 && refsize > 1) : (size < 19 && refsize < 19);
  if (!allowed) {
    ErrorBeep();
    return;
  }
  const int16_t step = smaller ? -1 : 1;
  size = static_cast<int16_t>(size + step);
  refsize = static_cast<int16_t>(refsize + step);
  for (int32_t n = 1; n <= fVerses.Count(); ++n) fVerses.Verse(n)->fNeedsLayout = true;
  AdjustScrollBar(false);
  if (TQuorvaView* view = GetView()) view->Invalidate();
  if (fDoc != nullptr) fDoc->SetWindowChanged();
}

void TAlignmentPane::GetModuleName(std::string& name) {
  name.clear();
  if (fWordMaps.empty()) return;
  const TWordMap& map = *fWordMaps.front();
  name = map.fName3.empty() ? map.fName1 : map.fName3;
}

void TAlignmentPane::GetPaneTitle(std::string& name, std::string& title, std::string& detail) {
  name.clear();
  title.clear();
  detail.clear();
  if (fWordMaps.empty()) return;
  name = fWordMaps.front()->fName1;
  title = fWordMaps.front()->GetDisplayName();
}

bool TAlignmentPane::UsesModule(const std::string& moduleName) {
  if (fMainText != nullptr && SameName(fMainText->GetModuleName(), moduleName)) return true;
  int32_t position = 0;
  return IsAlignmentTextShown(this, moduleName, position);
}

Rect TAlignmentPane::LayoutBounds() {
  Rect r{};
  if (TQuorvaView* view = GetView()) view->GetBounds(r);
  return r;
}

void TAlignmentPane::PlacePane(double& sharePosition, bool lastInRow, bool split) {
  TGraphicPane::PlacePane(sharePosition, lastInRow, split);
  Rect content{};
  if (TQuorvaView* view = GetView()) view->GetBounds(content);
  GetPaneContentRect(this, content);
  fContentRect = content;
  for (int32_t n = 1; n <= fVerses.Count(); ++n) fVerses.Verse(n)->fNeedsLayout = true;
  AdjustScrollBar(false);
  if (TQuorvaView* view = GetView()) view->Invalidate();
}

int32_t TAlignmentPane::CurrentUnitHeight() {
  // Without verse data any scroll passes the unit.
  return fVerses.Count() > 0 ? fVerses.Verse(1)->fHeight : 0;
}

int32_t TAlignmentPane::GetUnitCount() {
  TProtoRefList* list = nullptr;
  GetRefList(list);
  return list != nullptr ? list->GetCount() : 0;
}

bool TAlignmentPane::ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) {
  fModule = fMainText;
  if (flag) fVerses.FreeAll();
  return TGraphicPane::ScrollToUnit(unit, map, rebuild, flag, notify);
}

void TAlignmentPane::AdjustScrollBar(bool flag) {
  const Rect bounds = LayoutBounds();
  for (int32_t n = 1; n <= fVerses.Count(); ++n) {
    TAlignmentVerseData* verse = fVerses.Verse(n);
    if (verse->fNeedsLayout) LayoutAlignmentVerse(verse, bounds, fRender);
  }
  TGraphicPane::AdjustScrollBar(flag);
}

TAlignmentVerseData* TAlignmentPane::MakeVerse(int32_t entry) {
  TProtoRefList* list = nullptr;
  GetRefList(list);
  if (list == nullptr || fMainText == nullptr) return nullptr;
  int32_t verse = static_cast<int32_t>(list->RefAt(entry));
  if (auto* listText = dynamic_cast<TVersion*>(list->fModule); listText != nullptr && listText != fMainText) {
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(listText, fMainText, verse, ok);
  }
  TWordMap* chosen = nullptr;
  for (const auto& map : fWordMaps) {
    if (map->HasVerse(verse, fMainText->GetModuleName())) {
      chosen = map.get();
      break;
    }
  }
  const bool found = chosen != nullptr;
  if (!found && !fWordMaps.empty()) chosen = fWordMaps.front().get();
  auto* data = new TAlignmentVerseData(verse, found, this, chosen, entry);
  LayoutAlignmentVerse(data, LayoutBounds(), fRender);
  return data;
}

// ---- procedures -------------------------------------------------------------------

void InitAlignmentPane(TAlignmentPane* pane, const std::vector<bool>* textFlags, std::shared_ptr<TWordMap> wordMap,
                       bool load, bool secondGroup, double position, double widthShare, double heightShare) {
  if (pane == nullptr || wordMap == nullptr) return;
  pane->fWordMaps.clear();
  if (!wordMap->fName3.empty()) {
    for (const auto& map : GetLoadedWordMaps()) {
      if (map->fName3 == wordMap->fName3) pane->fWordMaps.push_back(map);
    }
  }
  if (pane->fWordMaps.empty()) pane->fWordMaps.push_back(wordMap);
  const TWordMap& first = *pane->fWordMaps.front();
  pane->fMainText = first.TextNames().empty() ? nullptr : GetTextModule(first.TextNames().front(), 0);
  const std::vector<std::string> names = pane->VersionNames();
  pane->fTexts.clear();
  for (const std::string& name : LibraryTextOrder()) {
    auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) continue;
    const size_t flag = static_cast<size_t>(at - names.begin());
    if (textFlags != nullptr && (flag >= textFlags->size() || !(*textFlags)[flag])) continue;
    if (TVersion* text = GetTextModule(name, 0)) pane->fTexts.push_back(text);
  }
  pane->InitGraphicPane(pane->fMainText, load, secondGroup, position, widthShare, heightShare);
}

bool IsAlignmentTextShown(TAlignmentPane* pane, const std::string& name, int32_t& position) {
  position = 0;
  if (pane == nullptr) return false;
  for (size_t i = 0; i < pane->fTexts.size(); ++i) {
    if (pane->fTexts[i] != nullptr && SameName(pane->fTexts[i]->GetModuleName(), name)) {
      position = static_cast<int32_t>(i) + 1;
      return true;
    }
  }
  return false;
}

void RebuildAlignments(TAlignmentPane* pane) {
  if (pane == nullptr) return;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) BuildAlignmentVerse(pane->fVerses.Verse(n));
  pane->AdjustScrollBar(false);
  if (TQuorvaView* view = pane->GetView()) view->Invalidate();
}

TAlignmentVerseData* GetAlignmentVerse(TAlignmentPane* pane, int32_t n) {
  return pane != nullptr ? pane->fVerses.Verse(n) : nullptr;
}

bool HasAlignmentSelection(TAlignmentPane* pane) {
  if (pane == nullptr) return false;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    if (pane->fVerses.Verse(n)->fHasSelection) return true;
  }
  return false;
}

namespace {

// The alignment of the entry at place k: the one already there, one of the
// same entry further down moved up, or a new one.
TAlignmentVerseData* AlignmentAt(TAlignmentPane* pane, int32_t k, int32_t entry) {
  TAlignmentVerses& verses = pane->fVerses;
  TAlignmentVerseData* data = verses.Verse(k);
  if (data != nullptr && data->fRefIndex == entry) return data;
  for (int32_t j = k + 1; j <= verses.Count(); ++j) {
    if (verses.Verse(j)->fRefIndex == entry) {
      data = verses.Verse(j);
      verses.Delete(j);
      verses.Insert(data, k);
      return data;
    }
  }
  data = pane->MakeVerse(entry);
  if (data != nullptr) verses.Insert(data, k);
  return data;
}

}  // namespace

void FillAlignmentVerses(TAlignmentPane* pane) {
  if (pane == nullptr) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  const int32_t count = list != nullptr ? list->GetCount() : 0;
  const Rect bounds = pane->LayoutBounds();
  const int32_t height = bounds.bottom - bounds.top;
  if (pane->fRender != nullptr) pane->fRender->BeginDrawing();
  if (pane->fCurrentIndex < 1) pane->fCurrentIndex = 1;
  int32_t running = 0, used = 0;
  for (int32_t entry = pane->fCurrentIndex; entry <= count && (used == 0 || running < height); ++entry) {
    TAlignmentVerseData* data = AlignmentAt(pane, used + 1, entry);
    if (data == nullptr) break;
    ++used;
    if (data->fNeedsLayout) LayoutAlignmentVerse(data, bounds, pane->fRender);
    // A verse never laid out (no render yet) still takes a pixel, so a long
    // list cannot be built whole.
    running += std::max(data->fHeight, 1);
    if (used > 1) continue;
    if (pane->fScrollRequest > 0) {
      pane->fVertOffset = 0;
    } else if (pane->fScrollRequest < 0) {
      // Scrolled up into the entry now first: the offset counts back from
      // its end, and earlier entries come in until it lies inside one.
      pane->fVertOffset += data->fHeight;
      while (pane->fVertOffset < 0) {
        TAlignmentVerseData* earlier = pane->fCurrentIndex >= 2 ? pane->MakeVerse(pane->fCurrentIndex - 1) : nullptr;
        if (earlier == nullptr) {
          pane->fVertOffset = 0;
          break;
        }
        --pane->fCurrentIndex;
        pane->fVerses.Insert(earlier, 1);
        ++used;
        pane->fVertOffset += earlier->fHeight;
        running += earlier->fHeight;
      }
    }
    pane->fScrollRequest = 0;
    running -= pane->fVertOffset;
  }
  if (pane->fVerses.Count() > used) pane->fVerses.DeleteAndFreeRange(used + 1, pane->fVerses.Count() - used);
  if (pane->fRender != nullptr) pane->fRender->EndDrawing();
}
