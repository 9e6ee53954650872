#include "panes/graphic/info_pane.h"

#include <algorithm>

#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/graphic_services.h"

TInfoJobStarter gInfoJobStarter = nullptr;
TInfoJobCanceller gInfoJobCanceller = nullptr;

namespace {

const int32_t kLayoutKinds[kInfoSectionCount] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0};
constexpr int16_t kCrossRefSection = 7;

bool Contains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

bool IsEmpty(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

}  // namespace

TInfoPane::TInfoPane(TProtoPaneDoc* doc) : TGraphicPane(doc, kInfoPane), fOrder(DefaultInfoSectionOrder()) {
  for (int32_t i = 0; i < kInfoSectionCount; ++i) {
    fSections[i].layoutKind = fWorkerSections[i].layoutKind = kLayoutKinds[i];
  }
}

TInfoPane::~TInfoPane() {
  if (gInfoJobCanceller != nullptr) gInfoJobCanceller(this);
}

void TInfoPane::InitInfoSections(int16_t wordListType, int16_t wordListSort, int32_t limit2, int32_t limit1,
                                 uint32_t expandedMask) {
  fOrder = ReadInfoSectionOrder();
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
    UpdateAllInfo(this, kInfoWordListSection);
    return;
  }
  if (item == kInfoCustomiseToolsItem) return;  // the own-tool dialog is not part of this layer yet
  TGraphicPane::DoItemHit(item, event);
}

void TInfoPane::LayOutInfoSections() {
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
  const int32_t top = fContentRect.top - fVertOffset;
  const int32_t bottom = top + (fZoomStep < 6 ? 20 : 50);
  return p.v >= top && p.v < bottom && p.h >= fContentRect.left && p.h < fContentRect.right;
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
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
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
