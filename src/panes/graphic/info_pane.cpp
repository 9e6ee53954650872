#include "panes/graphic/info_pane.h"

#include <algorithm>
#include <cmath>

#include "controls/button_controls.h"
#include "controls/control_factory.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/string_arrays.h"
#include "framework/documents/item_operations.h"
#include "modules/pericopes/text_notes_tool.h"
#include "modules/text/proto_version.h"
#include "modules/wordmaps/choice_lists.h"
#include "panes/core/pane_procedures.h"
#include "platform/fonts/script_fonts.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/custom_group_dialog.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_rows.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/render.h"
#include "platform/windows/model.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/records/pane_display_rec.h"

TInfoJobStarter gInfoJobStarter = nullptr;
TInfoJobCanceller gInfoJobCanceller = nullptr;

namespace {

const int32_t kLayoutKinds[kInfoSectionCount] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0};
constexpr int16_t kPaneCrossRefSection = 7;

bool Contains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

bool IsEmpty(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

int16_t Short(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Header help texts of the "more"/"fewer" links.
constexpr int16_t kLinkHelpList = 8300;
constexpr int16_t kMoreHelpIndex = 54;
constexpr int16_t kFewerHelpIndex = 55;
constexpr int16_t kAlternativeFirstTitle = 209;
constexpr int16_t kOwnToolsIcon = 654;
constexpr int16_t kBoldStyle = 1;

}  // namespace

void InfoLanguageFontFor(int16_t language, bool unicode, const std::string& spec, int16_t size, bool& rightToLeft,
                         int16_t& outSize, std::string& font) {
  rightToLeft = false;
  outSize = size;
  font = spec;
  if (language <= 1) return;
  GetLanguageFontAndSize(language, size, false, outSize, font, rightToLeft);
  if (!unicode) return;
  rightToLeft = false;
  std::string greek, hebrew, syriac, arabic, uncial;
  TAppearanceSettingsFile file;
  file.GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
  const std::string* chosen = language == 2    ? &greek
                              : language == 3  ? &hebrew
                              : language == 6  ? &syriac
                              : language == 7  ? &arabic
                              : language == 10 ? &uncial
                                               : nullptr;
  if (chosen != nullptr && !chosen->empty()) font = *chosen;
}

void InfoLanguageFont(TProtoVersion* module, const std::string& spec, int16_t size, bool& rightToLeft,
                      int16_t& outSize, std::string& font) {
  const int16_t language = module != nullptr ? GetTextLanguage(module->GetModuleName()) : 1;
  InfoLanguageFontFor(language, module != nullptr && module->IsUnicode(), spec, size, rightToLeft, outSize, font);
}

TInfoRowBox MakeInfoRowBox(std::shared_ptr<TInfoDataRec> rec) {
  TInfoRowBox box;
  if (rec == nullptr) return box;
  box.level = rec->GetLevel() > 0 ? rec->GetLevel() : 1;
  box.link = rec->IsLink();
  box.width = 0;
  if (auto* ref = dynamic_cast<TCrossRefRec*>(rec.get())) {
    box.text = ref->fRefText.empty() ? UStrToAnsi(ref->fDisplayText) : ref->fRefText;
    box.module = ref->fModuleName;
  } else {
    box.text = UStrToAnsi(rec->GetText());
  }
  box.rec = std::move(rec);
  return box;
}

TInfoPane::TInfoPane(TProtoPaneDoc* doc)
    : TGraphicPane(doc, kInfoPane), fOrder(DefaultInfoSectionOrder()), fTriangle(std::make_unique<TTriangleIcon>(false)) {
  for (int32_t i = 0; i < kInfoSectionCount; ++i) {
    fSections[i].layoutKind = fWorkerSections[i].layoutKind = kLayoutKinds[i];
    GetListString(kInfoSectionTitleList, static_cast<int16_t>(i + 1), fTitles[i]);
  }
}

TInfoPane::~TInfoPane() {
  if (gInfoJobCanceller != nullptr) gInfoJobCanceller(this);
}

void TInfoPane::ReadOwnTools() {
  fOwnTools.clear();
  TAppearanceSettingsFile file;
  bool error = false;
  std::unique_ptr<TStrArray> names = file.GetStrArray(kInfoPaneMyToolsetKey, error);
  if (error || names == nullptr) return;
  for (int32_t i = 1; i <= names->GetCount(); ++i) {
    // The list is stored in UTF-8; module names are MacRoman.
    const std::string name = AnsiToMacRoman(names->Get(i));
    // Tools removed since the list was saved are dropped.
    if (!name.empty() && IsToolInstalled(name)) fOwnTools.push_back(name);
  }
}

void TInfoPane::InitInfoSections(int16_t wordListType, int16_t wordListSort, int32_t limit2, int32_t limit1,
                                 uint32_t expandedMask) {
  fOrder = ReadInfoSectionOrder();
  ReadOwnTools();
  fStates[0].limit = InitialInfoSectionLimit(limit1);
  fStates[1].limit = InitialInfoSectionLimit(limit2);
  const std::vector<bool> expanded = InfoExpandedFromMask(expandedMask, fOrder);
  for (int32_t i = 0; i < kInfoSectionCount; ++i) {
    fSections[i].expanded = expanded[i];
    fSections[i].visible = false;
  }
  fWordListSort = wordListSort >= 1 && wordListSort <= 4 ? wordListSort : 1;
  fWordListType = wordListType >= 1 && wordListType <= 2 ? wordListType : 1;
  fItemShown.fill(false);
  fItemShown[kInfoCustomiseToolsItem - kInfoMoreRefsItem] = true;
}

void TInfoPane::InitInfoPane(bool restoring, bool secondGroup, int16_t wordListType, int16_t wordListSort,
                             int32_t limit2, int32_t limit1, uint32_t expandedMask, double position,
                             double widthShare, double heightShare) {
  InitInfoSections(wordListType, wordListSort, limit2, limit1, expandedMask);
  InitGraphicPane(nullptr, restoring, secondGroup, position, widthShare, heightShare);
  if (fDoc != nullptr) fCurrentIndex = fDoc->GetCurrentVerse();
  SetupInfoItems();
  if (!restoring) UpdateAllInfo(this, 0);
}

void TInfoPane::InitInfoPaneDefault(bool secondGroup, uint32_t expandedMask, double position, double widthShare,
                                    double heightShare) {
  InitInfoPane(false, secondGroup, 0, 0, 0, 0, expandedMask, position, widthShare, heightShare);
}

bool TInfoPane::UsesModule(const std::string& moduleName) {
  if (std::find(fModulesInUse.begin(), fModulesInUse.end(), moduleName) != fModulesInUse.end()) return true;
  for (const TInfoSectionExtra& s : fStates)
    if (std::find(s.usedModules.begin(), s.usedModules.end(), moduleName) != s.usedModules.end()) return true;
  return false;
}

void TInfoPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item >= kInfoMoreRefsItem && item <= kInfoFewerStudyBiblesItem) {
    const int16_t section = item <= kInfoFewerRefsItem ? 1 : 2;
    const bool more = item == kInfoMoreRefsItem || item == kInfoMoreStudyBiblesItem;
    fStates[section - 1].limit = StepInfoSectionLimit(fStates[section - 1].limit, more, fBookCovers);
    UpdateAllInfo(this, section);
    return;
  }
  if (item == kInfoWordListSortItem || item == kInfoWordListTypeItem) {
    if (TQuorvaView* view = GetView()) {
      const int32_t value = GetItemValue(view, item);
      if (item == kInfoWordListSortItem && value >= 1 && value <= 4) fWordListSort = static_cast<int16_t>(value);
      if (item == kInfoWordListTypeItem && value >= 1 && value <= 2) fWordListType = static_cast<int16_t>(value);
    }
    UpdateAllInfo(this, kInfoWordListSection);
    if (TQuorvaView* view = GetView()) {
      SetItemValue(view, kInfoWordListSortItem, fWordListSort);
      SetItemValue(view, kInfoWordListTypeItem, fWordListType);
    }
    return;
  }
  if (item == kInfoCustomiseToolsItem) {
    TCustomGroupDlg::OpenOwnTools(this);
    return;
  }
  TGraphicPane::DoItemHit(item, event);
}

void TInfoPane::LayOutInfoSections() {
  if (fRender != nullptr) MeasureRows(fRender);
  TInfoLayoutInput in;
  in.content = fContentRect;
  in.vertOffset = fVertOffset;
  in.zoomStep = fZoomStep;
  in.secondTitle = !fSecondTitle.empty();
  in.bookCovers = fBookCovers;
  in.blankWidth = fBlankWidth;
  GetInfoTileScale(fZoomStep, in.tileScale);
  for (TInfoSectionBox& s : fSections) s.lineHeight = fLineHeight;
  TInfoLayoutResult r = LayOutInfoSectionBoxes(in, fOrder, fSections);
  fContentHeight = r.contentHeight;
  fColumnBreakRow = r.columnBreakRow;
  // The current pane's scroll bar follows the new height; an offset past
  // the new end is pulled back and the sections placed once more.
  if (fDoc == nullptr || fDoc->GetCurrentPane() != this) return;
  const int32_t offset = fVertOffset;
  AdjustScrollBar(false);
  if (fVertOffset == offset) return;
  in.vertOffset = fVertOffset;
  r = LayOutInfoSectionBoxes(in, fOrder, fSections);
  fContentHeight = r.contentHeight;
  fColumnBreakRow = r.columnBreakRow;
}

void TInfoPane::StartInfoJob(int16_t firstSection) {
  if (gInfoJobStarter != nullptr) gInfoJobStarter(this, firstSection);
}

bool TInfoPane::IsInfoSectionExpanded(int16_t section) {
  return section >= 1 && section <= kInfoSectionCount && fSections[section - 1].expanded;
}

void TInfoPane::SetInfoSectionExpanded(int16_t section, bool expanded) {
  if (section >= 1 && section <= kInfoSectionCount) fSections[section - 1].expanded = expanded;
}

bool TInfoPane::InfoSecondTitleAt(Point p) {
  if (fSecondTitle.empty()) return false;
  Rect r = fContentRect;
  r.bottom = Short(r.top - fVertOffset + (fZoomStep > 5 ? 35 : 20));
  // Only the title's own width is a link; without a render the whole line is.
  if (fRender != nullptr) {
    int32_t size = 0;
    GetInfoFontSize(fZoomStep, false, size);
    fRender->SaveState();
    fRender->SetFont("LatoPS-400/FMT", 2, static_cast<float>(size));
    const int32_t width = fRender->TextWidth(fSecondTitle);
    fRender->RestoreState();
    if (r.right - r.left > width) {
      r.left = Short((r.left + r.right - width) / 2);
      r.right = Short(r.left + width);
    }
  }
  return Contains(r, p);
}

int16_t TInfoPane::InfoHeaderAt(Point p) {
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    const TInfoSectionBox& s = fSections[n - 1];
    if (s.visible && !IsEmpty(s.header) && Contains(s.header, p)) return n;
  }
  return 0;
}

bool TInfoPane::InfoLinkRowAt(Point p, int16_t& section, int32_t& row) {
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    const TInfoSectionBox& s = fSections[n - 1];
    if (!s.visible || !s.expanded) continue;
    for (size_t i = 0; i < s.rows.size(); ++i) {
      if (s.rows[i].link && Contains(s.rows[i].rect, p)) {
        section = n;
        row = static_cast<int32_t>(i) + 1;
        return true;
      }
    }
  }
  return false;
}

void TInfoPane::TakeInfoPaneResults(int16_t section) {
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    if (section != 0 && n != section) continue;
    TInfoSectionBox& shown = fSections[n - 1];
    const TInfoSectionBox& worker = fWorkerSections[n - 1];
    shown.rows = worker.rows;
    shown.visible = worker.visible;
    fStates[n - 1].usedModules = fWorkerStates[n - 1].usedModules;
    fRowsChanged = true;
  }
  LayOutInfoSections();
  UpdateLinkItems(section);
  if (TQuorvaView* view = GetView()) view->AdjustScrollBars();
}

void TInfoPane::UpdateLinkItems(int16_t section) {
  auto state = [this](int16_t n) {
    const TInfoSectionBox& s = fSections[n - 1];
    return TInfoSectionState{s.expanded, s.visible, static_cast<int32_t>(s.rows.size()), fStates[n - 1].limit};
  };
  for (int16_t n : {1, 2}) {
    if (section != 0 && section != n) continue;
    const int16_t more = n == 1 ? kInfoMoreRefsItem : kInfoMoreStudyBiblesItem;
    fItemShown[more - kInfoMoreRefsItem] = InfoMoreLinkShown(state(n));
    fItemShown[more + 1 - kInfoMoreRefsItem] = InfoFewerLinkShown(state(n), fBookCovers);
  }
  if (section == 0 || section == kInfoWordListSection) {
    const TInfoSectionBox& s = fSections[kInfoWordListSection - 1];
    fItemShown[kInfoWordListSortItem - kInfoMoreRefsItem] = s.expanded && s.visible;
    fItemShown[kInfoWordListTypeItem - kInfoMoreRefsItem] = s.expanded && s.visible;
  }
  if (TQuorvaView* view = GetView()) {
    for (int16_t item = kInfoMoreRefsItem; item <= kInfoWordListTypeItem; ++item)
      if (HasItem(view, item)) ShowItem(view, item, fItemShown[item - kInfoMoreRefsItem]);
    view->Invalidate();
  }
}

bool TInfoPane::IsInfoItemShown(int16_t item) const {
  if (item < kInfoMoreRefsItem || item > kInfoCustomiseToolsItem) return false;
  return fItemShown[item - kInfoMoreRefsItem];
}

// ---- header drags ----

int16_t TInfoPane::InfoTitleAt(Point p, int32_t titleWidth) const {
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    const TInfoSectionBox& s = fSections[n - 1];
    if (!s.visible || IsEmpty(s.header)) continue;
    Rect area{static_cast<int16_t>(s.header.bottom - 17), s.header.right, s.header.bottom,
              static_cast<int16_t>(s.header.right + titleWidth)};
    if (Contains(area, p)) return n;
  }
  return 0;
}

void TInfoPane::BeginSectionDrag(int16_t section) {
  fDraggedSection = section;
  fDropPosition = 0;
}

int32_t TInfoPane::SectionDragOver(Point p) {
  fDropPosition = 0;
  if (fDraggedSection == 0) return 0;
  const int32_t count = static_cast<int32_t>(fOrder.size());
  Rect bounds = fContentRect;
  if (TQuorvaView* view = GetView()) view->GetLocalBounds(bounds);
  if (p.h < bounds.left || p.h >= bounds.right) return 0;
  auto headerTop = [&](int32_t pos) -> int32_t {
    const TInfoSectionBox& s = fSections[fOrder[pos - 1] - 1];
    return s.header.top;
  };
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t top = i == 1 ? bounds.top : headerTop(i);
    const int32_t bottom = i == count ? bounds.bottom : headerTop(i + 1);
    if (p.v < top || p.v >= bottom) continue;
    const bool lower = p.v >= top + (bottom - top) / 2;
    fDropPosition = InfoDropPosition(fOrder, fDraggedSection, i, lower);
    return fDropPosition;
  }
  return 0;
}

bool TInfoPane::DropSection() {
  const bool moved = fDropPosition != 0 && MoveInfoSection(fOrder, fDraggedSection, fDropPosition);
  fDraggedSection = 0;
  fDropPosition = 0;
  if (!moved) return false;
  WriteInfoSectionOrder(fOrder);
  RelayoutInfoPane(this);
  return true;
}

bool TInfoPane::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != kPaneDragKind && kind != kInfoDragKind) return TGraphicPane::MakeDragImage(drag, kind, p);
  TQuorvaView* view = GetView();
  TRender* source = view != nullptr ? view->GetRender() : nullptr;
  if (source == nullptr || IsEmpty(fDraggedHeader)) return true;
  // The header box and its title, in the window's units.
  Point topLeft{fDraggedHeader.top, fDraggedHeader.left};
  Point bottomRight{fDraggedHeader.bottom, Short(fDraggedHeader.right + SectionTitleWidth(fDraggedSection) + 4)};
  view->LocalToGlobal(topLeft);
  view->LocalToGlobal(bottomRight);
  const Rect r{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  TBitMapRender picture;
  bool failed = false;
  picture.Setup(source, r, failed);
  const BWRect area{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                    static_cast<float>(r.bottom)};
  picture.BuildDragCursors(source, p, area, true);
  return true;
}

TQuorvaModel* TInfoPane::GetDropTarget(Point p) {
  if (gCurrentDragKind != kInfoDragKind) return TGraphicPane::GetDropTarget(p);
  TQuorvaView* view = GetView();
  if (view == nullptr || fDoc == nullptr) return this;
  Rect bounds{};
  view->GetLocalBounds(bounds);
  constexpr int32_t kBand = 50;
  constexpr int16_t kScrollTimer = 21;
  int32_t delta = 0;
  if (p.h >= bounds.left && p.h < bounds.right) {
    int32_t maximum = std::max(0, fContentHeight + fContentRect.top - fContentRect.bottom + 8);
    if (p.v >= bounds.top && p.v < bounds.top + kBand && fVertOffset > 0)
      delta = -((bounds.top + kBand - p.v) / 5) - 1;
    else if (p.v < bounds.bottom && p.v >= bounds.bottom - kBand && fVertOffset < maximum)
      delta = (p.v - (bounds.bottom - kBand)) / 5 + 1;
  }
  if (delta == 0) {
    fDoc->StopTimer(kScrollTimer);
    return this;
  }
  int32_t verse = 0;
  ScrollGraphicPane(this, delta, 0, verse, false);
  view->AdjustScrollBars();
  fDoc->StartTimer(kScrollTimer);
  return this;
}

void TInfoPane::DragOver(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kInfoDragKind) {
    TGraphicPane::DragOver(drag, item, p);
    return;
  }
  if (fDoc != nullptr) fDoc->ActivatePane(this);
  SectionDragOver(p);
}

void TInfoPane::Drop(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kInfoDragKind) {
    TGraphicPane::Drop(drag, item, p);
    return;
  }
  if (DropSection())
    if (TQuorvaView* view = GetView()) view->Invalidate();
}

// ---- cross-reference rows ----

int32_t TInfoPane::InfoCrossRefCount() {
  const TInfoSectionBox& refs = CrossRefs();
  return refs.expanded && refs.visible ? static_cast<int32_t>(refs.rows.size()) : 0;
}

void TInfoPane::GetInfoCrossRef(int32_t row, Rect& bounds, std::string& moduleName, std::string& reference) {
  bounds = Rect{};
  moduleName.clear();
  reference.clear();
  TInfoSectionBox& refs = CrossRefs();
  if (row < 1 || row > static_cast<int32_t>(refs.rows.size())) return;
  const TInfoRowBox& r = refs.rows[row - 1];
  bounds = r.rect;
  moduleName = r.module;
  reference = r.text;
  while (!reference.empty() && (reference.back() == ';' || reference.back() == ',' || reference.back() == ' '))
    reference.pop_back();
}

void TInfoPane::MarkInfoCrossRef(int32_t row, bool selected) {
  TInfoSectionBox& refs = CrossRefs();
  if (row >= 1 && row <= static_cast<int32_t>(refs.rows.size())) refs.rows[row - 1].selected = selected;
}

bool TInfoPane::IsInfoCrossRefMarked(int32_t row) {
  TInfoSectionBox& refs = CrossRefs();
  return row >= 1 && row <= static_cast<int32_t>(refs.rows.size()) && refs.rows[row - 1].selected;
}

// ---- items 507..513 ----

void TInfoPane::SetupInfoItems() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  CreateItemControls(view, kInfoMoreRefsItem, kInfoCustomiseToolsItem);
  ShowItems(view, kInfoMoreRefsItem, kInfoWordListTypeItem, false);
  ShowItem(view, kInfoCustomiseToolsItem, true);
  SetItemValue(view, kInfoWordListSortItem, fWordListSort);
  SetItemValue(view, kInfoWordListTypeItem, fWordListType);
}

TControlItemInfo* TInfoPane::GetItemInfo(int16_t item) {
  if (item < kInfoMoreRefsItem || item > kInfoCustomiseToolsItem) return TGraphicPane::GetItemInfo(item);
  Rect bounds{};
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
  // At x, y of the view: the placement adds the view's bounds to the offsets.
  auto place = [&](TControlItemInfo* info, int32_t x, int32_t y) {
    info->fSide = kPlaceNone;
    info->fOffsetH = Short(x - bounds.left);
    info->fOffsetV = Short(y - bounds.top);
  };
  if (item <= kInfoFewerStudyBiblesItem) {
    static const char* const kNames[] = {"moreRefsText", "lessRefsText", "moreStudyBiblesText", "lessStudyBiblesText"};
    const int16_t section = item <= kInfoFewerRefsItem ? 1 : 2;
    const int16_t more = section == 1 ? kInfoMoreRefsItem : kInfoMoreStudyBiblesItem;
    const bool fewer = item != more;
    const bool moreShown = IsInfoItemShown(more);
    auto* info = new TStaticTextItemInfo();
    info->fName = kNames[item - kInfoMoreRefsItem];
    const int16_t text = fewer && moreShown ? kFewerHelpIndex : kMoreHelpIndex;
    info->fTextListID = kLinkHelpList;
    info->fTextIndex = text;
    info->SetTitleAndHelpRef(kLinkHelpList, text);
    info->fFitToText = true;
    info->fSmall = true;
    TQuorvaView* view = GetView();
    GetThemeBkgrColor(8, view == nullptr || !view->IsActive(), info->fColor);
    if (fewer && moreShown) {
      info->fPlaceItem = more;
      info->fSide = kPlaceRight;
      info->fAlign = kPlaceTop;
      info->fOffsetH = 14;
    } else {
      const TInfoSectionBox& s = fSections[section - 1];
      const int32_t below = s.expanded && !s.rows.empty() ? s.rows.back().rect.bottom : s.header.bottom;
      place(info, 38, below + 5);
    }
    return info;
  }
  if (item == kInfoWordListSortItem || item == kInfoWordListTypeItem) {
    auto* info = new TPopupMenuItemInfo(kCompactPopup16ItemKind);
    info->fWidth = 65;
    info->fInitialItem = item == kInfoWordListSortItem ? fWordListSort : fWordListType;
    info->fName = item == kInfoWordListSortItem ? "wordListSortBtn" : "wordListTypeBtn";
    if (item == kInfoWordListTypeItem) {
      info->fPlaceItem = kInfoWordListSortItem;
      info->fSide = kPlaceRight;
      info->fAlign = kPlaceTop;
      info->fOffsetH = 5;
    } else {
      const Rect& h = fSections[kInfoWordListSection - 1].header;
      place(info, h.right + SectionTitleWidth(kInfoWordListSection) + 12, h.top + 2);
    }
    return info;
  }
  auto* info = new TIconItemInfo();
  info->fIconNum = kOwnToolsIcon;
  info->fWidth = 16;
  info->fName = "customizeMyToolsetBtn";
  const Rect& h = fSections[kInfoSectionCount - 1].header;
  place(info, h.right + SectionTitleWidth(kInfoSectionCount) + 8, h.top + 1);
  return info;
}

void TInfoPane::GetItemRect(int16_t item, Rect& r) {
  if (item < kInfoMoreRefsItem || item > kInfoCustomiseToolsItem) {
    TGraphicPane::GetItemRect(item, r);
    return;
  }
  // The controls' sizes; the item descriptions place them.
  int32_t width = 16;
  if (item == kInfoWordListSortItem || item == kInfoWordListTypeItem) {
    width = 65;
  } else if (item <= kInfoFewerStudyBiblesItem) {
    std::u16string text;
    const bool fewer = item == kInfoFewerRefsItem || item == kInfoFewerStudyBiblesItem;
    GetListString(kLinkHelpList, fewer && IsInfoItemShown(static_cast<int16_t>(item - 1)) ? kFewerHelpIndex
                                                                                           : kMoreHelpIndex,
                  text);
    width = std::max<int32_t>(40, fRender != nullptr ? fRender->TextWidth(text) + 4
                                                     : static_cast<int32_t>(text.size()) * 7);
  }
  r = Rect{0, 0, 16, Short(width)};
}

void TInfoPane::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kInfoWordListSortItem && item != kInfoWordListTypeItem) {
    TGraphicPane::FillItemMenu(item, menu);
    return;
  }
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  const bool sort = item == kInfoWordListSortItem;
  for (int16_t n = 1; n <= (sort ? 4 : 2); ++n)
    AppendListMenuItem(menu, sort ? kInfoWordListSortList : kInfoWordListTypeList, n);
}

// ---- display settings and caches ----

void TInfoPane::LoadDisplaySettings(bool load) {
  TGraphicPane::LoadDisplaySettings(load);
  TAppearanceSettingsFile file;
  bool error = false;
  TDictionaryPtr dict = file.GetObj(kInfoPaneDisplayKey, 0, error);
  if (error || dict == nullptr) return;
  int16_t size = 5;
  bool covers = false;
  std::string tool;
  TPaneDisplayRec scratch;
  ReadInfoPaneDisplay(dict.get(), fDisplayRec != nullptr ? *fDisplayRec : scratch, size, covers, tool);
  fZoomStep = std::clamp<int16_t>(size, 1, kInfoZoomMax);
  fBookCovers = covers;
  // The record's tool only while it is installed; choosing another one by
  // the library's type lists belongs to the job's module services.
  fCrossRefTool = !tool.empty() && IsToolInstalled(tool) ? tool : std::string();
}

void TInfoPane::ClearCaches() {
  for (TInfoSectionExtra& s : fStates) s.typeList.reset();
}

// ---- titles, fonts and measuring ----

void TInfoPane::SetFirstSectionTitle(bool alternative) {
  if (alternative)
    GetListString(kInfoTextList, kAlternativeFirstTitle, fTitles[0]);
  else
    GetListString(kInfoSectionTitleList, 1, fTitles[0]);
}

const std::u16string& TInfoPane::SectionTitle(int16_t section) const {
  static const std::u16string kNone;
  return section >= 1 && section <= kInfoSectionCount ? fTitles[section - 1] : kNone;
}

int32_t TInfoPane::SectionTitleWidth(int16_t section) const {
  const std::u16string& title = SectionTitle(section);
  if (fRender == nullptr) return static_cast<int32_t>(title.size()) * 7;
  fRender->SaveState();
  fRender->SetFont(kInfoFontSpec, kBoldStyle, 12);
  const int32_t width = fRender->TextWidth(title);
  fRender->RestoreState();
  return width;
}

int32_t TInfoPane::InfoFontSize(bool smaller) const {
  int32_t size = 12;
  GetInfoFontSize(fZoomStep, smaller, size);
  return size;
}

void TInfoPane::SetRowFont(TRender* render, int16_t section, int16_t level) const {
  const auto size = static_cast<float>(InfoFontSize(false));
  switch (section) {
    case kInfoCrossRefSection:
      if (level == 1)
        render->SetFont(fLinkFontName, fLinkFontStyle, static_cast<float>(fLinkFontSize));
      else
        render->SetFont(kInfoFontSpec, 1, size);
      break;
    case 8:
      if (level == 1)
        render->SetFont(kInfoFontSpec, 2, 12);
      else
        render->SetFont(fLinkFontName, fLinkFontStyle, static_cast<float>(fLinkFontSize));
      break;
    case 9:
      if (level == 3)
        render->SetFont(kInfoFontSpec, 1, size * 0.75f);
      else if (level == 2)
        render->SetFont(kInfoFontSpec, 2, size);
      else
        render->SetFont(fLinkFontName, fLinkFontStyle, static_cast<float>(fLinkFontSize));
      break;
    default:
      render->SetFont(kInfoFontSpec, 0, fBookCovers && section <= 6 ? 9.0f : size);
      break;
  }
}

void TInfoPane::MeasureRows(TRender* render) {
  if (render == nullptr) return;
  render->SaveState();
  // Cross references set the pane's link font: the info size, underlined.
  fLinkFontName = kInfoFontSpec;
  fLinkFontSize = static_cast<int16_t>(InfoFontSize(false));
  fLinkFontStyle = 4;
  GetThemeBkgrColor(8, false, fLinkColor);
  render->SetFont(kInfoFontSpec, 0, static_cast<float>(InfoFontSize(false)));
  float ascent = 0, descent = 0, leading = 0;
  render->GetFontInfo(ascent, descent, leading);
  fLineHeight = std::max(1, static_cast<int32_t>(std::lround(ascent + descent)));
  render->SetFont(fLinkFontName, fLinkFontStyle, static_cast<float>(fLinkFontSize));
  fBlankWidth = std::max(1, render->TextWidth(u" "));
  const bool remeasure = fRowsChanged || fMeasuredStep != fZoomStep;
  fRowsChanged = false;
  fMeasuredStep = fZoomStep;
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    for (TInfoRowBox& row : fSections[n - 1].rows) {
      // Rows from the worker carry estimates; new rows and a new size are
      // measured in the fonts they are drawn in.
      if (row.rec == nullptr || (row.width != 0 && !remeasure)) continue;
      SetRowFont(render, n, row.level);
      if (auto* word = dynamic_cast<TWordListRec*>(row.rec.get())) {
        row.width = std::max(1, WordListPieces(render, *word, nullptr, nullptr));
        continue;
      }
      std::u16string text = row.rec->GetText();
      if (text.empty()) text = AnsiToUStr(row.text);
      row.width = std::max(1, render->TextWidth(text));
    }
  }
  render->RestoreState();
}

int32_t TInfoPane::WordListPieces(TRender* render, const TWordListRec& row,
                                  void (*each)(TRender* render, const std::u16string& text, int32_t x, void* arg),
                                  void* arg) const {
  if (render == nullptr) return 0;
  const auto size = static_cast<int16_t>(InfoFontSize(false));
  TProtoVersion* text = nullptr;
  GetPaneTextModule(const_cast<TInfoPane*>(this), text);
  bool rightToLeft = false;
  int16_t wordSize = size;
  std::string wordFont;
  InfoLanguageFont(text, kInfoFontSpec, size, rightToLeft, wordSize, wordFont);
  int32_t x = 0;
  auto piece = [&](std::u16string piece, bool reverse) {
    if (reverse) std::reverse(piece.begin(), piece.end());
    if (each != nullptr) each(render, piece, x, arg);
    x += render->TextWidth(piece);
  };
  render->SetFont(wordFont, 0, wordSize);
  piece(AnsiToUStr(row.fWord), rightToLeft);
  if (!row.fUnicodeWord.empty()) piece(u" " + row.fUnicodeWord, false);
  if (!row.fLemma.empty()) {
    // The dictionary word is Hebrew for a Hebrew key, else Greek.
    const int16_t language = !row.fWord.empty() && row.fWord.front() == 'H' ? 3 : 2;
    int16_t lemmaSize = size;
    std::string lemmaFont;
    bool lemmaReversed = false;
    GetLanguageFontAndSize(language, size, false, lemmaSize, lemmaFont, lemmaReversed);
    render->SetFont(lemmaFont, 0, lemmaSize);
    piece(u" ", false);
    piece(AnsiToUStr(row.fLemma), lemmaReversed);
  }
  if (!row.fThirdText.empty()) {
    render->SetFont(kInfoFontSpec, 0, size);
    piece(u" " + AnsiToUStr(row.fThirdText), false);
  }
  return x;
}

void TInfoPane::DrawTriangle(bool open, const Rect& box, TRender* render) const {
  if (fTriangle != nullptr && render != nullptr) fTriangle->Draw(open, box, render);
}
