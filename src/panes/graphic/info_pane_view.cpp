#include "panes/graphic/info_pane_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "documents/core/target_document.h"
#include "documents/entry/entry_menus.h"
#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_rows.h"
#include "panes/tagparse/program_links_dispatch.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/verse_cache.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/files/file_types.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "platform/windows/dragging.h"

namespace {

constexpr int16_t kInfoTitleList = 400;
constexpr int16_t kTitleEntry = 178;
constexpr int16_t kTitleFallbackList = 1900;
constexpr int16_t kTitleFallbackEntry = 39;
constexpr int16_t kTopicHintEntry = 180;
constexpr int16_t kContextToolsList = 9210;
constexpr int16_t kContextToolsEntry = 13;
constexpr int16_t kContextMenuList = 9300;
constexpr int16_t kContextTopicEntry = 71;
constexpr int16_t kContextSettingsEntry = 58;
constexpr int16_t kPaneSettingsCommand = 140;
constexpr int16_t kOtherEntryCommand = 65503;
constexpr int16_t kOtherEntryItem = 101;
constexpr int16_t kTopicCommand = 65501;
constexpr int32_t kTopicViewSection = 8;
constexpr int16_t kHorizToolPaneKind = 3;

bool InViewRect(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }
bool IsEmptyRect(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }
Point ToPoint(PointF p) {
  return Point{static_cast<int16_t>(std::lround(p.v)), static_cast<int16_t>(std::lround(p.h))};
}
int16_t ClampShort(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

void QueueCommand(int16_t menu, int16_t item) {
  if (gPendingCommandHook == nullptr) return;
  TPendingCommand command;
  command.menu = menu;
  command.item = item;
  command.set = true;
  gPendingCommandHook(command);
}

// The text a row shows: its object's, else the box's own.
std::u16string RowText(const TInfoRowBox& row) {
  std::u16string text = row.rec != nullptr ? row.rec->GetText() : std::u16string();
  if (text.empty()) text = AnsiToUStr(row.text);
  return text;
}

// The text is drawn with its baseline a tenth of the row's height above
// the row's bottom.
Point Baseline(const Rect& r) {
  const int32_t lift = static_cast<int32_t>(std::lround((r.bottom - r.top) * 0.1));
  return Point{ClampShort(r.bottom - lift), r.left};
}

// Sections 1..6 and 11 list modules: covers with their titles, or names.
bool IsToolListSection(int32_t number) { return (number >= 1 && number <= 6) || number == kInfoSectionCount; }

void DrawToolSection(TInfoPane* pane, const TInfoSectionBox& s, int32_t limit, TRender* render, const Rect& visible) {
  std::vector<TInfoListItem> items;
  items.reserve(s.rows.size());
  for (const TInfoRowBox& row : s.rows) {
    TInfoListItem item;
    item.rect = row.rect;
    item.unicodeLabel = RowText(row);
    if (pane->fBookCovers)
      if (auto* refs = dynamic_cast<const TRefsRec*>(row.rec.get())) item.secondLabel = refs->fSecondText;
    items.push_back(std::move(item));
  }
  float scale = 1.0f;
  GetInfoTileScale(pane->fZoomStep, scale);
  const float size = pane->fBookCovers ? 9.0f : static_cast<float>(pane->InfoFontSize(false));
  DrawItemLabels(render, items, limit, size, pane->fBookCovers, visible, scale);
}

void SetThemeColour(TRender* render, int32_t kind, bool inactive) {
  RGBColor c;
  GetThemeBkgrColor(kind, inactive, c);
  render->SetForeColor(c);
}

}  // namespace

TInfoPane* TInfoPaneView::InfoPane() const { return dynamic_cast<TInfoPane*>(GetPane()); }

// ---- scroll bars and items ----

void TInfoPaneView::AdjustScrollBars() {
  TGraphicPaneView::AdjustScrollBars();
  TInfoPane* pane = InfoPane();
  if (pane == nullptr) return;
  ResetItems(kInfoMoreRefsItem, kInfoCustomiseToolsItem, this);
  for (int16_t item = kInfoWordListSortItem; item <= kInfoCustomiseToolsItem; ++item) {
    if (!HasItem(this, item)) continue;
    Rect r{};
    GetItemBounds(this, item, r);
    const Rect& c = pane->fContentRect;
    const bool inside = r.top >= c.top && r.bottom <= c.bottom && r.left >= c.left && r.right <= c.right;
    SetItemHidden(this, item, !inside);
  }
}

// ---- drawing ----

void TInfoPaneView::Draw(bool& drawn) {
  drawn = true;
  TInfoPane* pane = InfoPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return;
  if (pane->fRender == nullptr) pane->fRender = render;
  Rect bounds{};
  GetLocalBounds(bounds);
  Rect content = bounds;
  GetPaneContentRect(pane, content);
  const bool inactive = !IsActive();
  const int32_t offset = pane->fVertOffset;
  const int32_t width = content.right - content.left;
  TProtoPaneDoc* doc = GetPaneDoc();
  const bool stacked = doc != nullptr && doc->fStackedPanes;

  render->SaveState();
  DrawPaneFrame(render);

  // The pane's title over the content.
  std::u16string title;
  if (!pane->fTitleLabel.empty()) {
    title = pane->fTitleLabel;
    GetListStringWithParam(kInfoTitleList, kTitleEntry, title);
  } else {
    GetListString(kTitleFallbackList, kTitleFallbackEntry, title);
  }
  render->SetDefaultFont();
  render->SetFontSize(stacked ? 9.0f : 11.0f);
  SetThemeColour(render, 12, inactive);
  int32_t titleWidth = render->TextWidth(title);
  int32_t shift = 0;
  if (titleWidth > width - 95 && !pane->fTitleLabel.empty()) {
    title = pane->fTitleLabel;
    titleWidth = render->TextWidth(title);
    if (titleWidth > width - 95) shift = (titleWidth - (width - 95)) / 2;
    Rect close{}, smaller{};
    GetItemBounds(this, kPaneCloseItem, close);
    GetItemBounds(this, kPaneSmallerItem, smaller);
    const int32_t room = smaller.left > close.right ? smaller.left - close.right : width - 95;
    render->TruncateText(static_cast<float>(std::max(0, room)), title);
    titleWidth = render->TextWidth(title);
  }
  render->DrawText(title, Point{ClampShort(content.top - (stacked ? 5 : 18)),
                                ClampShort(content.left + (width - titleWidth) / 2 - shift)});

  render->ClipRect(bounds);
  if (!pane->fSecondTitle.empty()) {
    render->SetFont(kInfoFontSpec, 0, static_cast<float>(pane->InfoFontSize(true)));
    SetThemeColour(render, 12, inactive);
    std::u16string heading = pane->fSecondTitle;
    render->TruncateText(static_cast<float>(width), heading);
    const int32_t w = render->TextWidth(heading);
    render->DrawText(heading, Point{ClampShort(content.top - offset + (pane->fZoomStep < 6 ? 15 : 20)),
                                    ClampShort(content.left + (width - w) / 2)});
  }

  TInfoSectionBoxes& sections = pane->Sections();
  for (int32_t number : pane->Order()) {
    if (number < 1 || number > kInfoSectionCount) continue;
    const TInfoSectionBox& s = sections[number - 1];
    if (!s.visible || IsEmptyRect(s.header)) continue;
    pane->DrawTriangle(s.expanded, s.header, render);
    render->SetFont(kInfoFontSpec, 1, 12);
    SetThemeColour(render, 12, inactive);
    const std::u16string& name = pane->SectionTitle(static_cast<int16_t>(number));
    render->DrawText(name, Point{ClampShort(s.header.bottom - 3), ClampShort(s.header.right + 4)});
    if (number == kTopicViewSection) {
      std::u16string hint;
      GetListString(kInfoTitleList, kTopicHintEntry, hint);
      const int32_t nameWidth = render->TextWidth(name);
      render->SetFont(kInfoFontSpec, 0, 9);
      render->DrawText(hint, Point{ClampShort(s.header.bottom - 3), ClampShort(s.header.right + 4 + nameWidth + 12)});
    }
    if (s.expanded && IsToolListSection(number)) {
      DrawToolSection(pane, s, pane->SectionStates()[number - 1].limit, render, bounds);
    } else if (s.expanded) {
      const int32_t limit = pane->SectionStates()[number - 1].limit;
      int32_t drawnRows = 0;
      for (const TInfoRowBox& row : s.rows) {
        if (number <= 6 && ++drawnRows > limit) break;
        if (row.selected) {
          RGBColor hilite;
          GetSelectionColor(inactive, hilite);
          render->SetForeColor(hilite);
          render->DoPaintRect(row.rect);
        }
        pane->SetRowFont(render, static_cast<int16_t>(number), row.level);
        // The row object knows its colour; boxes without one are references
        // in the link colour and the rest in the row colour.
        if (row.rec != nullptr) {
          RGBColor c;
          row.rec->GetColor(c);
          render->SetForeColor(c);
        } else if (number == kInfoCrossRefSection && row.level == 1 && row.link) {
          render->SetForeColor(pane->fLinkColor);
        } else {
          SetThemeColour(render, 12, inactive);
        }
        if (auto* word = dynamic_cast<const TWordListRec*>(row.rec.get())) {
          struct Place {
            Point baseline;
          } place{Baseline(row.rect)};
          pane->WordListPieces(
              render, *word,
              [](TRender* r, const std::u16string& piece, int32_t x, void* arg) {
                const Point b = static_cast<Place*>(arg)->baseline;
                r->DrawText(piece, Point{b.v, ClampShort(b.h + x)});
              },
              &place);
          continue;
        }
        std::u16string text = RowText(row);
        std::u16string tail;
        if (number == kInfoCrossRefSection && !text.empty() && (text.back() == u',' || text.back() == u';')) {
          tail = text.substr(text.size() - 1);
          text.pop_back();
        }
        const Point at = Baseline(row.rect);
        render->DrawText(text, at);
        if (!tail.empty()) {
          const int32_t w = render->TextWidth(text);
          render->SetFontStyle(0);
          SetThemeColour(render, 12, inactive);
          render->DrawText(tail, Point{at.v, ClampShort(at.h + w)});
        }
      }
    }
    // The separator rectangle is one pixel high: painted, it stays one crisp row.
    SetThemeColour(render, 9, inactive);
    render->DoPaintRect(s.separator);
  }

  // A line between the two links of a pair.
  for (int16_t more : {kInfoMoreRefsItem, kInfoMoreStudyBiblesItem}) {
    const int16_t fewer = static_cast<int16_t>(more + 1);
    if (!pane->IsInfoItemShown(more) || !pane->IsInfoItemShown(fewer) || !HasItem(this, fewer)) continue;
    Rect r{};
    GetItemBounds(this, fewer, r);
    DrawThemedLine(render, ClampShort(r.top + 3), ClampShort(r.left - 7), ClampShort(r.bottom - 3),
                   ClampShort(r.left - 7), inactive);
  }
  render->RestoreState();
}

// ---- mouse ----

void TInfoPaneView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  TGraphicPaneView::MouseDown(p, event, trackingKind, autoScrollOff);
  fHitSection = 0;
  fHitRow = 0;
  fHitTaken = false;
  TInfoPane* pane = InfoPane();
  if (pane == nullptr || trackingKind != 0) return;
  const Point at = ToPoint(p);
  Rect bounds{};
  GetLocalBounds(bounds);
  const TInfoSectionBox& refs = pane->Sections()[kInfoCrossRefSection - 1];
  if (InViewRect(bounds, at) && refs.expanded && !refs.rows.empty() && at.v >= refs.rows.front().rect.top - 2 &&
      at.v <= refs.rows.back().rect.bottom + 8) {
    BeginCrossRefSelection(pane, at, trackingKind);
    if (trackingKind == kCrossRefSelectionTracking)
      if (auto* doc = dynamic_cast<TTargetDocument*>(GetPaneDoc()))
        StartMarquee(doc, PointF{static_cast<float>(at.h + pane->fFrame.left), static_cast<float>(at.v + pane->fFrame.top)},
                     pane->fFrame);
  }
  if (!event.alt) fHitTaken = HitInfoPane(pane, true, fHitSection, fHitRow, at);
}

void TInfoPaneView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TInfoPane* pane = InfoPane();
  if (trackingKind != kCrossRefSelectionTracking || pane == nullptr) {
    TGraphicPaneView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  const Point at = ToPoint(current);
  TrackCrossRefSelection(pane, at);
  if (auto* doc = dynamic_cast<TTargetDocument*>(GetPaneDoc()))
    TrackMarquee(doc, PointF{current.h + pane->fFrame.left, current.v + pane->fFrame.top});
}

void TInfoPaneView::MouseUp(PointF p, int16_t trackingKind) {
  TInfoPane* pane = InfoPane();
  if (trackingKind != kCrossRefSelectionTracking || pane == nullptr) {
    TGraphicPaneView::MouseUp(p, trackingKind);
    return;
  }
  if (auto* doc = dynamic_cast<TTargetDocument*>(GetPaneDoc())) EndMarquee(doc);
  EndCrossRefSelection(pane);
  fHitSection = 0;
  fHitRow = 0;
  fHitTaken = false;
}

void TInfoPaneView::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  TInfoPane* pane = InfoPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  const Point at = ToPoint(start);
  int16_t section = 0;
  if (pane != nullptr) {
    // The first visible section, in number order, whose title holds the point.
    for (int16_t n = 1; n <= kInfoSectionCount && section == 0; ++n) {
      const TInfoSectionBox& s = pane->Sections()[n - 1];
      if (!s.visible || IsEmptyRect(s.header)) continue;
      const Rect area{ClampShort(s.header.bottom - 17), s.header.right, s.header.bottom,
                      ClampShort(s.header.right + pane->SectionTitleWidth(n))};
      if (InViewRect(area, at)) section = n;
    }
  }
  if (section == 0) {
    TGraphicPaneView::BeginDrag(start, event, dragging);
    return;
  }
  if (doc != nullptr) doc->fDragPaneIndex = doc->GetPaneIndex(pane);
  pane->BeginSectionDrag(section);
  pane->fDraggedHeader = pane->Sections()[section - 1].header;
  // The press was a drag, not a click on the header.
  fHitSection = 0;
  fHitRow = 0;
  fHitTaken = false;
  dragging = true;
  // A window drag of the pane's own kind: the document hands it back to the pane.
  if (TQuorvaWindow* window = GetWindow()) DoDrag(window, event, doc, 0, kInfoDragKind, true);
}

void TInfoPaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TInfoPane* pane = InfoPane();
  if (pane != nullptr && pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  handled = fHitTaken;
  if (!handled) {
    TGraphicPaneView::Click(event, handled, p);
    return;
  }
  const int16_t section = fHitSection;
  const int32_t row = fHitRow;
  fHitSection = 0;
  fHitRow = 0;
  fHitTaken = false;
  if (pane == nullptr) return;
  if (section == -1) {
    OpenOutlineTool(event);
    return;
  }
  if (section < 1 || section > kInfoSectionCount) return;
  const TInfoSectionBox& s = pane->Sections()[section - 1];
  if (row < 1 || row > static_cast<int32_t>(s.rows.size())) return;
  // The row object may close this pane: hold it while it acts.
  std::shared_ptr<TInfoDataRec> rec = s.rows[row - 1].rec;
  if (rec != nullptr) rec->Click(event);
}

void TInfoPaneView::OpenOutlineTool(const QuorvaEvent& event) {
  TInfoPane* pane = InfoPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return;
  std::string toolName = kOutlinesToolName;
  if (pane->fHeadingFromText && gTagParseOps.getOutlineTool != nullptr) {
    TProtoVersion* text = nullptr;
    int16_t direction = 0;
    if (GetPaneTextModule(pane, text) && text != nullptr)
      if (TProtoVersion* own = gTagParseOps.getOutlineTool(text, std::string(), direction))
        toolName = own->GetModuleName();
  }
  if (event.control) {
    TApplication* app = TheApplication();
    if (app == nullptr) return;
    intptr_t result = 0;
    app->OpenLinkedItem(kLinkedItemTool, AnsiToUStr(toolName), result, u"");
    if (auto* linked = reinterpret_cast<TDocument*>(result)) linked->LinkTo(doc);
    return;
  }
  TProtoPane* added = nullptr;
  bool ok = false;
  doc->AddPaneByName(toolName, kHorizToolPaneKind, added, !event.shift, true, ok);
}

bool TInfoPaneView::TrackHover(HoverHitRec& hit) {
  TInfoPane* pane = InfoPane();
  if (pane == nullptr) return TGraphicPaneView::TrackHover(hit);
  bool link = false;
  bool second = false;
  HitInfoRow(pane, link, second, hit.point);
  if (link) hit.headerOrLink = true;
  if (second) hit.linkOrWord = true;
  return link || second;
}

void TInfoPaneView::MouseMovedIn(const QuorvaEvent& event, Point p) {
  fHoverPoint = p;
  TGraphicPaneView::MouseMovedIn(event, p);
}

// ---- instant details ----

void TInfoPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) {
  TInfoPane* pane = InfoPane();
  if (pane == nullptr) return;
  bool force = false;
  bool expanded = false;
  GetDictionaryBooleanOK(params, kDetailsForceKey, force);
  GetDictionaryBooleanOK(params, kDetailsExpandedKey, expanded);
  const Point at = arg != 0 ? UnpackDetailsPoint(arg) : fHoverPoint;
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    const TInfoSectionBox& s = pane->Sections()[n - 1];
    if (!s.expanded || !s.visible) continue;
    for (size_t i = 0; i < s.rows.size(); ++i) {
      const TInfoRowBox& row = s.rows[i];
      if (row.rec == nullptr || !InViewRect(row.rect, at) || !row.rec->ShowsDetails()) continue;
      if (results != nullptr) SetDictionaryLongInt(results, kDetailsTypeKey, kDetailsInfoPaneRow);
      if (gTagParseManager != nullptr) gTagParseManager->fLastObjectIndex = static_cast<int32_t>(i) + 1;
      if (verse != nullptr) verse->Clear();
      if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
      std::u16string text;
      bool ok = false;
      row.rec->FillRowDetails(text, ok, expanded, force);
      if (ok && verse != nullptr && !text.empty())
        verse->AppendStyledStringMarked(UStrToAnsi(text), kDetailsSystemFont, true, false, false, 0, 12);
      return;
    }
  }
  if (verse != nullptr) verse->Clear();
  if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
  if (gTagParseManager != nullptr) {
    gTagParseManager->fLastObjectIndex = 0;
    gTagParseManager->fLastWordText.clear();
    gTagParseManager->fLastWasDetails = false;
  }
}

// ---- context menu ----

bool TInfoPaneView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                     TDictionary* options) {
  TInfoPane* pane = InfoPane();
  if (pane == nullptr || menu == nullptr) return false;
  int16_t section = 0;
  int32_t row = 0;
  bool topic = HitInfoPane(pane, false, section, row, clickPoint) && section == kTopicViewSection;
  pane->fContextTopic.clear();
  if (topic) {
    const TInfoSectionBox& s = pane->Sections()[kTopicViewSection - 1];
    if (row >= 1 && row <= static_cast<int32_t>(s.rows.size())) pane->fContextTopic = RowText(s.rows[row - 1]);
    topic = !pane->fContextTopic.empty();
  }
  AppendListMenuItem(menu, kContextToolsList, kContextToolsEntry);
  AppendListMenuItem(menu, kContextMenuList, kContextTopicEntry);
  SetMenuItemGrayed(menu, 2, !topic);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kContextMenuList, kContextSettingsEntry);
  return true;
}

void TInfoPaneView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point, int16_t, TMenu* menu,
                                         TMenuRefArray*, TDictionary*) {
  if (menuNumber == kInfoContextMenu)
    QueueCommand(item == 1 || item == 2 ? kPaneSettingsCommand : kOtherEntryCommand,
                 item == 1 || item == 2 ? 1 : kOtherEntryItem);
  else if (menuNumber == kInfoTopicSubmenu)
    QueueCommand(kTopicCommand, item);
  std::string text;
  if (menu != nullptr) GetMenuItemTextMac(menu, item, text);
  NotifyTutorial("rightClick", text, this, nullptr, 0);
}
