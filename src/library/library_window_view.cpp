// The Library window's view: the two bars and, between them, the six
// sections or the search matches; hovering, pressing, clicking and double
// clicking turned into the document's tree operations.

#include <algorithm>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/records/tutorial_events.h"
#include "framework/documents/window.h"
#include "documents/workspace/workspace.h"
#include "documents/core/target_document.h"
#include "documents/workspace/zone.h"
#include "library/library_nodes.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "library/library_open_rows.h"
#include "library/library_search.h"
#include "library/library_window.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/records/folder_rec.h"

namespace {

// The hit tests look 3 pixels above the mouse.
constexpr int16_t kHitLift = 3;

// Every folder below node (node included) whose state differs is set open or
// closed.
void SetOpenBelow(TOrganizeNode* node, bool open) {
  if (node == nullptr || !node->IsFolder()) return;
  if (node->fFolderRec != nullptr) node->fFolderRec->isOpen = open;
  for (int32_t i = 1; i <= node->Count(); ++i) SetOpenBelow(node->Get(i), open);
}

bool IsUnusableAtlasRow(const TOrganizeDoc* doc, const TOrganizeNode* node) {
  if (node->fSection != kAtlasSection) return false;
  if (node->fSubKind == kMapsSubKind && !doc->fTree->fHasMaps) return true;
  if (node->fSubKind == kTimelineSubKind && !doc->fTree->fHasTimelines) return true;
  return false;
}

}  // namespace

TLibraryViewHooks gLibraryViewHooks;

TOrganizeDocView::TOrganizeDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TProtoPictDocView(parent, model, bounds), fOrganizeDoc(dynamic_cast<TOrganizeDoc*>(model)) {}

TOrganizeDocView::~TOrganizeDocView() {
  if (gLibraryViewHooks.gone != nullptr) gLibraryViewHooks.gone(this);
}

TRender* TOrganizeDocView::ViewRender() const { return fRender != nullptr ? fRender : GetRender(); }

void TOrganizeDocView::SetBounds(const Rect& r) {
  TProtoPictDocView::SetBounds(r);
  if (gLibraryViewHooks.placed != nullptr) gLibraryViewHooks.placed(this);
}

void TOrganizeDocView::Show(bool visible) {
  TProtoPictDocView::Show(visible);
  if (gLibraryViewHooks.placed != nullptr) gLibraryViewHooks.placed(this);
}

void TOrganizeDocView::Invalidate() {
  TProtoPictDocView::Invalidate();
  if (gLibraryViewHooks.redraw != nullptr) gLibraryViewHooks.redraw(this);
}

void TOrganizeDocView::LocalToGlobal(Point& p) {
  if (gLibraryViewHooks.toScreen != nullptr) {
    gLibraryViewHooks.toScreen(this, p);
    return;
  }
  TProtoPictDocView::LocalToGlobal(p);
}

bool TOrganizeDocView::IsActive() {
  // In a workspace the view is active while its tab holds the focus, which
  // the base answers for tabs as for windows.
  return TProtoPictDocView::IsActive();
}

void TOrganizeDocView::Activate(bool active) {
  TProtoPictDocView::Activate(active);
  if (!active && fOrganizeDoc != nullptr && fOrganizeDoc->fTree != nullptr) {
    fOrganizeDoc->EndFieldFocus();
    DeselectAll(fOrganizeDoc->MakeFrame(), 0);
  }
  Invalidate();
  InvalidateItem(this, kLibFilterItem);
}

void TOrganizeDocView::PlaceScrollBars() {
  Rect b;
  GetLocalBounds(b);
  const int16_t band = fOrganizeDoc != nullptr ? fOrganizeDoc->GetToolbarHeight() : 0;
  if (HasItem(this, kPictVBarItem))
    SetItemLocalFrame(this, kPictVBarItem,
                      Rect{static_cast<int16_t>(b.top + band + kLibSearchRowHeight), static_cast<int16_t>(b.right - 16),
                           static_cast<int16_t>(b.bottom - kLibButtonRowHeight), b.right});
}

void TOrganizeDocView::ArrangeControls() {
  TProtoPictDocView::ArrangeControls();
  if (gLibraryViewHooks.placed != nullptr) gLibraryViewHooks.placed(this);
  if (fOrganizeDoc == nullptr) return;
  Rect b;
  GetLocalBounds(b);
  b.top = static_cast<int16_t>(b.top + fOrganizeDoc->GetToolbarHeight());
  if (HasItem(this, kLibSearchFieldItem))
    SetItemLocalFrame(this, kLibSearchFieldItem,
                      Rect{static_cast<int16_t>(b.top + 5), static_cast<int16_t>(b.left + 6),
                           static_cast<int16_t>(b.top + 32), static_cast<int16_t>(b.right - 37)});
  fOrganizeDoc->ResetLibraryItems();
  UpdatePageSizes(this);
}

void TOrganizeDocView::AdjustScrollBars() {
  if (fOrganizeDoc != nullptr) fOrganizeDoc->ResetOverlayItems();
}

void TOrganizeDocView::MakeDocCurrent() {
  auto* window = dynamic_cast<TWindow*>(GetWindow());
  if (fOrganizeDoc == nullptr || window == nullptr) return;
  TZone* zone = nullptr;
  if (window->IsWorkspace() && FindZoneOfDocument(window, fOrganizeDoc, zone)) window->SetActiveZone(zone);
  window->SetTarget(fOrganizeDoc);
}

// ---- drawing ----

void TOrganizeDocView::DrawContent(PointF origin, bool printing, intptr_t) {
  TOrganizeDoc* doc = fOrganizeDoc;
  TRender* render = ViewRender();
  if (doc == nullptr || render == nullptr || doc->fTree == nullptr) {
    WriteDebugLog(std::string("Library view not drawn: ") + (render == nullptr ? "no render" : "no tree"));
    return;
  }
  render->SaveState();
  Rect content;
  doc->GetContentRect(content);
  TLibraryTreeFrame frame = doc->MakeFrame();
  frame.viewActive = IsActive();
  int32_t scrollH = doc->fHOffset, scrollV = doc->fVOffset;
  if (!printing) {
    Rect b;
    GetLocalBounds(b);
    b.top = static_cast<int16_t>(b.top + doc->GetToolbarHeight());
    RGBColor colour;
    GetThemeBkgrColor(1, true, colour);
    render->SetForeColor(colour);
    render->DoPaintRect(b);
    GetThemeBkgrColor(3, frame.viewActive, colour);
    render->SetForeColor(colour);
    render->DoPaintRect(Rect{static_cast<int16_t>(b.bottom - kLibButtonRowHeight - 1), b.left, b.bottom, b.right});
    render->DoPaintRect(Rect{static_cast<int16_t>(b.top - 1), b.left, static_cast<int16_t>(b.top + 35), b.right});
    GetThemeBkgrColor(12, frame.viewActive, colour);
    render->SetForeColor(colour);
    render->DoPaintRect(Rect{static_cast<int16_t>(b.top + 34), b.left, static_cast<int16_t>(b.top + 35), b.right});
    if (doc->fIsPopover) render->FrameRoundRect(b, 5, 5, 15);
    render->ClipRect(content);
  } else {
    scrollH = static_cast<int32_t>(origin.h) - content.left;
    scrollV = static_cast<int32_t>(origin.v) - content.top;
    render->ClipRect(content);
  }
  const BWRect clip{static_cast<float>(content.left), static_cast<float>(content.right),
                    static_cast<float>(content.top), static_cast<float>(content.bottom)};
  if (doc->IsSearchActive()) {
    int32_t textSize = 0, rowHeight = 0;
    GetRowMetrics(true, false, true, textSize, rowHeight);
    const bool grouping = doc->fSearchMode == 1 || doc->fSearchMode > 3;
    int32_t previousMode = -1;
    std::string face;
    DefaultFontName(face);
    for (const TFindMatchRec& match : doc->fSearch->fFindMatches) {
      TOrganizeNode* node = match.fNode;
      if (node->fSubtitle.empty()) node->fSubtitle = node->fTheName;
      if (grouping && match.fMode != previousMode) {
        std::u16string heading;
        GetLocalizedListString(3, 9529, static_cast<int16_t>(match.fMode), heading);
        UpperCaseW(heading);
        RGBColor colour;
        GetThemeBkgrColor(12, true, colour);
        render->SetForeColor(colour);
        render->SetFont(face, 0, static_cast<float>(textSize - 1));
        render->TruncateText(static_cast<float>(content.right - 2 - 15), heading);
        render->DrawTextAtF(heading, PointF{static_cast<float>(node->fBottom - scrollV - node->fRowHeight - 4), 15});
      }
      previousMode = match.fMode;
      DrawNodeRow(node, *render, frame, scrollH, scrollV, false, true, clip, 2, 0, 1);
    }
    if (doc->fSearch->fFindMatches.empty()) {
      std::u16string none;
      GetLocalizedListString(3, 9528, 18, none);
      RGBColor grey;
      GetColorCodeRGB(2, grey);
      render->SetForeColor(grey);
      render->SetFont(face, 0, static_cast<float>(textSize));
      render->DrawTextAtF(none, PointF{static_cast<float>(content.top + textSize + 4),
                                       static_cast<float>(content.left + 4)});
    }
  } else {
    for (int32_t section = 1; section <= kLibrarySectionCount; ++section) {
      TOrganizeNode* root = doc->SectionRoot(section);
      if (root != nullptr && IsSectionShown(section, doc->fTree.get()))
        DrawNodeRow(root, *render, frame, scrollH, scrollV, false, false, clip, 1, section, 1);
    }
  }
  render->RestoreState();
}

// ---- hit tests ----

bool TOrganizeDocView::HitTree(Point p, int32_t& section, TOrganizeNode*& node, TOrganizeNode*& parent,
                               int32_t& kind) {
  section = 0;
  node = parent = nullptr;
  kind = kNoZone;
  TOrganizeDoc* doc = fOrganizeDoc;
  Rect content;
  doc->GetContentRect(content);
  p.v = static_cast<int16_t>(p.v - kHitLift);
  if (!PointInRect(p, content)) return false;
  const TLibraryTreeFrame frame = doc->MakeFrame();
  const Point tree{static_cast<int16_t>(p.v + doc->fVOffset), static_cast<int16_t>(p.h + doc->fHOffset)};
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = doc->SectionRoot(s);
    if (root == nullptr || !IsSectionShown(s, doc->fTree.get())) continue;
    TOrganizeNode* drop = nullptr;
    TOrganizeNode* hit = nullptr;
    bool lower = false;
    int32_t zone = kNoZone;
    HitTestNode(frame, 0, tree, root, drop, hit, lower, zone, false, false);
    if (hit == nullptr || zone == kNoZone) continue;
    section = s;
    node = hit;
    kind = zone;
    if (hit != root) FindParentNode(hit, root, parent);
    return true;
  }
  return false;
}

TOrganizeNode* TOrganizeDocView::MatchRowAt(Point p) {
  TOrganizeDoc* doc = fOrganizeDoc;
  if (p.h <= 16) return nullptr;
  Rect content;
  doc->GetContentRect(content);
  if (p.h >= content.right) return nullptr;
  const int32_t y = p.v + doc->fVOffset;
  for (const TFindMatchRec& match : doc->fSearch->fFindMatches)
    if (match.fNode->fBottom >= y) return match.fNode;
  return nullptr;
}

// ---- hovering ----

bool TOrganizeDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  TOrganizeDoc* doc = fOrganizeDoc;
  if (doc == nullptr || doc->fTree == nullptr) return TProtoPictDocView::MouseMoved(event, p);
  bool lower = false;
  TOrganizeNode* node = nullptr;
  const TLibraryTreeFrame frame = doc->MakeFrame();
  if (!FindNodeAtPoint(frame, false, lower, node, p)) node = nullptr;
  if (node == doc->fTree->fAmplifyNode) return true;
  doc->fTree->fAmplifyNode = node;
  if (node == nullptr) {
    ShowItems(this, kLibAmplifyItem, kLibInfoItem, false);
    ShowItem(this, kLibClearRecentItem, false);
    Invalidate();
    return true;
  }
  ResetItems(kLibAmplifyItem, kLibInfoItem, this);
  Rect content, button;
  doc->GetContentRect(content);
  GetItemLocalBounds(this, kLibAmplifyItem, button);
  const bool stacksOrPapers = node->fSection == kUserFilesSection &&
                              (node->fSubKind == kStacksSubKind || node->fSubKind == kPapersSubKind);
  const bool shown = button.top >= content.top && button.bottom <= content.bottom && node != doc->fTree->fRenameNode &&
                     !stacksOrPapers && !IsHidden();
  const bool userGroup = node->IsFolder() && node->fSubKind == kUserGroupsSubKind && !node->fIsSystemFolder;
  const bool folderButton = node->IsFolder() && !userGroup;
  bool info = shown && !node->IsFolder() && !doc->fIsPopover && node->fSection != kAtlasSection;
  if (info && node->fSection == kUserFilesSection)
    info = node->fSubKind == kUserGroupsSubKind || node->fSubKind == kBookmarksSubKind;
  if (info && node->fSection == kRecentSection) {
    const int32_t kind = doc->fTree->RecentModuleKind(node->fTheName);
    info = kind == 0 || kind == 1 || kind == 2;
  }
  // The amplify buttons act on the document the Library works for.
  TLibraryOpenSite site;
  doc->FillOpenSite(site);
  TDocument* target = nullptr;
  TWindow* targetWindow = nullptr;
  GetTargetDocument(site, target, targetWindow);
  ShowItem(this, kLibAmplifyItem, shown && !folderButton);
  ShowItem(this, kLibAmplifyFolderItem, shown && folderButton);
  SetItemDisabled(this, kLibAmplifyItem, target == nullptr);
  SetItemDisabled(this, kLibAmplifyFolderItem, target == nullptr);
  ShowItem(this, kLibInfoItem, info);
  const TOrganizeNode* recentRoot = doc->SectionRoot(kRecentSection);
  const bool clearRecent = shown && node == recentRoot && recentRoot->Count() > 0;
  if (clearRecent) ResetItem(kLibClearRecentItem, this);
  ShowItem(this, kLibClearRecentItem, clearRecent);
  Invalidate();
  return true;
}

// ---- pressing ----

void TOrganizeDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  TOrganizeDoc* doc = fOrganizeDoc;
  const Point at{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  Rect content;
  if (doc == nullptr || doc->fTree == nullptr) {
    TProtoPictDocView::MouseDown(p, event, trackingKind, autoScrollOff);
    return;
  }
  // The rename box and the margin beside an open folder take the press.
  if (doc->PointInActiveText(at) || doc->CloseFolderAtMargin(false, at)) {
    TTextView::MouseDown(p, event, trackingKind, autoScrollOff);
    return;
  }
  doc->GetContentRect(content);
  const Point lifted{static_cast<int16_t>(at.v - kHitLift), at.h};
  bool onRow = false;
  if (PointInRect(lifted, content)) {
    if (doc->IsSearchActive()) {
      onRow = MatchRowAt(lifted) != nullptr;
    } else {
      int32_t section = 0, kind = 0;
      TOrganizeNode* node = nullptr;
      TOrganizeNode* parent = nullptr;
      onRow = HitTree(at, section, node, parent, kind);
    }
    if (!onRow) {
      // A press on empty space starts a marquee.
      if (!event.shift) DeselectAll(doc->MakeFrame(), 0);
      StartMarquee(doc, p, content);
      trackingKind = kTrackMarquee;
      Invalidate();
      return;
    }
  }
  TTextView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TOrganizeDocView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kTrackMarquee) {
    if (TOrganizeDoc* doc = fOrganizeDoc; doc != nullptr && doc->fTree != nullptr) {
      EndMarquee(doc);
      doc->SelectInMarquee(doc->fHOffset, doc->fVOffset);
      // The rows carry the selection, not a picture area.
      doc->SetMarqueeVisible(false);
      doc->HideSelection(true);
      Invalidate();
    }
    return;
  }
  TProtoPictDocView::MouseUp(p, trackingKind);
}

// ---- clicking ----

void TOrganizeDocView::SelectOnClick(TOrganizeNode* node, TOrganizeNode* parent, int32_t section,
                                     const QuorvaEvent& event) {
  TOrganizeDoc* doc = fOrganizeDoc;
  const TLibraryTreeFrame frame = doc->MakeFrame();
  const bool wasRenamable = node->IsRenamable();
  // Renaming starts on a second click on the one selected row.
  bool wasOnlySelected = false;
  if (node->fSelected) {
    TOrganizeNode* firstParent = nullptr;
    int32_t firstSection = 0, index = 0;
    if (FindFirstSelectedRow(doc, firstParent, firstSection, index) && index > 0 &&
        firstParent->Get(index) == node) {
      bool passed = false;
      int32_t nextIndex = 0;
      TOrganizeNode* nextParent = nullptr;
      wasOnlySelected = !FindNextSelectedRow(doc->SectionRoot(firstSection), node, passed, nextIndex, nextParent);
      for (int32_t s = firstSection + 1; s <= kLibrarySectionCount && wasOnlySelected; ++s) {
        passed = true;
        if (TOrganizeNode* root = doc->SectionRoot(s))
          wasOnlySelected = !root->fSelected && !FindNextSelectedRow(root, nullptr, passed, nextIndex, nextParent);
      }
    }
  }
  DeselectAll(frame, -section);
  if (parent != nullptr && parent->fSelected) parent->fSelected = false;
  if ((!event.shift && !event.control) || parent == nullptr) DeselectAll(frame, 0);
  if (doc->fTree->fRenameNode == nullptr) {
    if (event.shift && parent != nullptr) {
      // The rows between the clicked row and a selected row of its folder.
      int32_t clicked = 0, other = 0;
      for (int32_t i = 1; i <= parent->Count(); ++i) {
        if (parent->Get(i) == node) clicked = i;
        else if (parent->Get(i)->fSelected && (other == 0 || clicked == 0)) other = i;
      }
      if (other != 0)
        for (int32_t i = std::min(clicked, other) + 1; i < std::max(clicked, other); ++i)
          parent->Get(i)->fSelected = true;
    }
    if (event.shift || event.control) {
      ToggleNodeSelection(frame, node, doc->fHOffset, doc->fVOffset);
    } else if (!node->fSelected) {
      ToggleNodeSelection(frame, node, doc->fHOffset, doc->fVOffset);
    }
  }
  if (event.clickCount < 2 && !event.control && wasRenamable && wasOnlySelected) doc->BeginRename(node);
}

void TOrganizeDocView::SelectInMatchList(TOrganizeNode* node, const QuorvaEvent& event) {
  TOrganizeDoc* doc = fOrganizeDoc;
  std::vector<TFindMatchRec>& matches = doc->fSearch->fFindMatches;
  if (node == nullptr) {
    for (TFindMatchRec& match : matches) match.fNode->fSelected = false;
    Invalidate();
    return;
  }
  if (event.shift) {
    int32_t clicked = -1, first = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(matches.size()); ++i) {
      if (matches[i].fNode == node) clicked = i;
      if (first < 0 && matches[i].fNode->fSelected) first = i;
    }
    if (first < 0) first = clicked;
    for (int32_t i = std::min(clicked, first); i <= std::max(clicked, first); ++i) matches[i].fNode->fSelected = true;
  } else {
    if (!event.control)
      for (TFindMatchRec& match : matches)
        if (match.fNode != node) match.fNode->fSelected = false;
    node->fSelected = true;
  }
  Invalidate();
}

void TOrganizeDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TOrganizeDoc* doc = fOrganizeDoc;
  handled = false;
  if (doc == nullptr || doc->fTree == nullptr) return;
  if (doc->CloseFolderAtMargin(true, p)) {
    handled = true;
    return;
  }
  Rect bounds;
  GetLocalBounds(bounds);
  if (PointInRect(p, bounds) && doc->fTree->fRenameNode == nullptr) doc->EndFieldFocus();
  doc->fClickSection = 0;
  doc->fClickNode = nullptr;
  doc->fClickHitKind = 0;
  if (doc->IsSearchActive()) {
    Rect content;
    doc->GetContentRect(content);
    const Point lifted{static_cast<int16_t>(p.v - kHitLift), p.h};
    TOrganizeNode* node = PointInRect(lifted, content) ? MatchRowAt(lifted) : nullptr;
    if (node != nullptr) {
      doc->fClickSection = node->fSection;
      doc->fClickNode = node;
    }
    SelectInMatchList(node, event);
    doc->EndFieldFocus();
    handled = true;
    return;
  }
  int32_t section = 0, kind = 0;
  TOrganizeNode* node = nullptr;
  TOrganizeNode* parent = nullptr;
  if (!HitTree(p, section, node, parent, kind)) return;
  doc->fClickSection = section;
  const TLibraryTreeFrame frame = doc->MakeFrame();
  if (kind == kTriangleZone && node->IsFolder()) {
    DeselectAll(frame, section);
    const bool open = !node->IsOpenFolder();
    if (event.alt) {
      TOrganizeNode* grand = nullptr;
      if (parent != nullptr && parent != doc->SectionRoot(section))
        FindParentNode(parent, doc->SectionRoot(section), grand);
      const bool topLevel = parent != nullptr && (parent->fIsSystemFolder || IsSectionRoot(parent, doc->fTree.get()) ||
                                                  (section == kToolsSection && grand == doc->SectionRoot(section)));
      if (topLevel) {
        for (int32_t s = kTextsSection; s <= kUserFilesSection; ++s) {
          TOrganizeNode* root = doc->SectionRoot(s);
          if (root == nullptr) continue;
          SetFoldersOpen(root, !open, true);
          if (root->fFolderRec != nullptr) root->fFolderRec->isOpen = true;
        }
      } else {
        SetOpenBelow(node, open);
      }
    } else if (node->fFolderRec != nullptr) {
      node->fFolderRec->isOpen = open;
      NotifyTutorialEx("libToggleFolder", "", this, node, doc, 0);
      if (section >= 1 && section <= kLibrarySectionCount) doc->fTree->fSectionChanged[section - 1] = true;
    }
    doc->UpdateScrollRanges();
    ArrangeControls();
    Invalidate();
    handled = true;
    return;
  }
  if (parent == nullptr) {
    // A section's heading row.
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      if (TOrganizeNode* root = doc->SectionRoot(s)) ClearSelection(frame, root, doc->fHOffset, doc->fVOffset, true);
    if (doc->fTree->fLibraryMode == kLibraryModeAll && !doc->fTextsCollapsed && section == kTextsSection)
      doc->ToggleFewerTexts();
    Invalidate();
    handled = true;
    return;
  }
  if (kind == kRowZone && node->fSelected) {
    handled = true;
  } else if (IsUnusableAtlasRow(doc, node)) {
    handled = true;
    return;
  } else {
    SelectOnClick(node, parent, section, event);
    handled = true;
  }
  doc->fClickNode = node;
  doc->fClickHitKind = kind;
  Invalidate();
}

void TOrganizeDocView::DoubleClick(const QuorvaEvent& event, Point p) {
  TOrganizeDoc* doc = fOrganizeDoc;
  if (doc == nullptr || doc->fClickNode == nullptr) {
    TProtoPictDocView::DoubleClick(event, p);
    return;
  }
  TOrganizeNode* node = doc->fClickNode;
  const bool searching = doc->IsSearchActive();
  if (node->IsFolder() && !node->fIsSystemFolder && !searching) {
    if (doc->fClickHitKind == kRowZone) {
      doc->OpenFolderRows(node);
    } else {
      doc->BeginRename(node);
    }
  } else if (!node->IsDivider()) {
    TApplication* app = TheApplication();
    const bool saved = app != nullptr && app->fOpenInNewWindow;
    if (app != nullptr) app->fOpenInNewWindow = event.control;
    if (searching && node->fSection == kAtlasSection && node->fSubKind == kMapsSubKind && node->fIsSystemFolder) {
      if (node->Count() > 0) doc->OpenRow(node->Get(1), kAtlasSection, kMapsSubKind, node->Get(1)->fTheName);
    } else if (node->fIsSystemFolder) {
      if (node->fFolderRec != nullptr) node->fFolderRec->isOpen = true;
      doc->UpdateScrollRanges();
      Invalidate();
    } else if (searching && node->IsFolder()) {
      doc->OpenFolderRows(node);
    } else {
      doc->OpenRow(node, doc->fClickSection, node->fSubKind, node->fTheName);
    }
    if (app != nullptr) app->fOpenInNewWindow = saved;
  }
  doc->fClickSection = 0;
  doc->fClickNode = nullptr;
  doc->fClickHitKind = 0;
}
