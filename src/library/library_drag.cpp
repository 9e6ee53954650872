// Dragging rows of the Library window: where a drop lands, the feedback that
// shows it, the moves in the tree, the additions to user groups, the moves of
// stacks and papers on disk, and the dictionaries the drag carries.

#include "library/library_drag.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "library/library_commands.h"
#include "library/library_groups.h"
#include "library/library_nodes.h"
#include "library/library_rename.h"
#include "library/library_search.h"
#include "library/library_tree_draw.h"
#include "library/library_window.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_ops.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "platform/windows/model.h"
#include "settings/records/folder_rec.h"

namespace {

// Auto-scrolling starts this close to the content's top or bottom.
constexpr int32_t kScrollZone = 40;
// Feedback lines under a folder row start this far right (the drop opens
// into the folder), under an outdented row this far left.
constexpr int16_t kIntoFolderIndent = 22;
constexpr int16_t kOutdentShift = 37;

int16_t ToShort(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

bool PointIn(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

bool IsUserGroupFolder(const TOrganizeNode* node, const TOrganizeNode* groups) {
  return node != nullptr && node != groups && node->IsFolder() && node->fSection == kUserFilesSection &&
         node->fSubKind == kUserGroupsSubKind;
}

bool IsAncestorOrSelf(const TOrganizeNode* folder, const TOrganizeNode* node) {
  if (folder == nullptr || node == nullptr) return false;
  if (folder == node) return true;
  for (int32_t i = 1; i <= folder->Count(); ++i)
    if (IsAncestorOrSelf(folder->Get(i), node)) return true;
  return false;
}

int32_t IndexIn(const TOrganizeNode* folder, const TOrganizeNode* node) {
  if (folder == nullptr) return 0;
  for (int32_t i = 1; i <= folder->Count(); ++i)
    if (folder->Get(i) == node) return i;
  return 0;
}

TOrganizeNode* ParentOf(TOrganizeDoc& doc, const TOrganizeNode* node) {
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* parent = nullptr;
    if (TOrganizeNode* root = doc.SectionRoot(s)) FindParentNode(node, root, parent);
    if (parent != nullptr) return parent;
  }
  return nullptr;
}

// The first contiguous run of selected rows among the children of folder,
// looking into open folders only while nothing selected was met at this
// level. gap: another selected row follows after the run.
bool ScanFirstRun(TOrganizeNode* folder, TOrganizeNode*& first, TOrganizeNode*& last, int32_t& count, bool& gap) {
  bool met = false, inRun = false;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* child = folder->Get(i);
    if (child->fSelected) {
      if (!met) {
        met = inRun = true;
        first = last = child;
        count = 1;
      } else if (inRun) {
        last = child;
        ++count;
      } else {
        gap = true;
      }
      continue;
    }
    inRun = false;
    if (!met && child->IsOpenFolder() && ScanFirstRun(child, first, last, count, gap)) return true;
  }
  return met;
}

void AddDragItem(TObjectArray& list, const TOrganizeNode* node) {
  const int32_t type = DragEntryType(node->fSection, node->fSubKind);
  if (type == 0) return;
  TDictionary* item = nullptr;
  NewDictionary(item);
  SetDictionaryUnicodeString(item, kLibDragNameKey, node->fTheName);
  SetDictionaryLongInt(item, kLibDragTypeKey, type);
  SetDictionaryBoolean(item, kLibDragIsFolderKey, node->IsFolder());
  list.Add(item);
}

// Children from the last to the first, an open folder's rows before the
// folder itself: the reverse of the display order.
void CollectDragItems(const TOrganizeNode* folder, TObjectArray& list) {
  for (int32_t i = folder->Count(); i >= 1; --i) {
    const TOrganizeNode* child = folder->Get(i);
    if (child->IsOpenFolder()) CollectDragItems(child, list);
    if (child->fSelected) AddDragItem(list, child);
  }
}

// Selected rows below folder from the last to the first, into open folders,
// never the drop target itself.
void CollectSelected(TOrganizeNode* folder, const TOrganizeNode* dropTarget, std::vector<TOrganizeNode*>& out,
                     std::vector<TOrganizeNode*>& parents) {
  for (int32_t i = folder->Count(); i >= 1; --i) {
    TOrganizeNode* child = folder->Get(i);
    if (child->IsOpenFolder()) CollectSelected(child, dropTarget, out, parents);
    if (child->fSelected && child != dropTarget) {
      out.push_back(child);
      parents.push_back(folder);
    }
  }
}

// The single file of that name below the folder; empty when there is none or
// more than one.
std::u16string SingleFileBelow(const std::u16string& folder, const std::u16string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::u16string found;
  int32_t count = 0;
  fs::recursive_directory_iterator it(fs::path(UStrToAnsi(folder)), fs::directory_options::skip_permission_denied,
                                      ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->path().filename() != fs::path(UStrToAnsi(fileName))) continue;
    found = AnsiToUStr(it->path().string());
    ++count;
  }
  return count == 1 ? found : std::u16string{};
}

void CollectSelectedBelow(TOrganizeNode* folder, std::vector<TOrganizeNode*>& out) {
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* child = folder->Get(i);
    if (child->fSelected) out.push_back(child);
    if (child->IsOpenFolder()) CollectSelectedBelow(child, out);
  }
}

}  // namespace

int32_t DragEntryType(int32_t section, int32_t subKind) {
  switch (section) {
    case kTextsSection: return 1;
    case kToolsSection: return subKind == kParallelsSubKind ? 19 : 2;
    case kUserFilesSection:
      if (subKind == kUserToolsSubKind) return 11;
      if (subKind == kUserNotesSubKind) return 10;
      if (subKind == kWorkspacesSubKind) return 17;
      return 0;
    default: return 0;
  }
}

// ---- starting ----

void TOrganizeDoc::BeginLibraryDrag(TOrganizeNode* pressedEntry, int32_t section, const QuorvaEvent& event,
                                    int32_t subKind) {
  if (fTree == nullptr || pressedEntry == nullptr) return;
  fDragPressedNode = pressedEntry;
  fDragSection = section;
  fDragSubKind = subKind;
  fDragFeedbackNode = fDragFirstNode = fDragLastNode = nullptr;
  fDragInto = fDragOutdent = fDragCompact = fDragScrolling = false;
  fDragFeedbackRect = fDragImageRect = Rect{};
  int32_t count = 0;
  bool gap = false;
  if (IsSearchActive()) {
    bool inRun = false;
    for (const TFindMatchRec& match : fSearch->fFindMatches) {
      if (!match.fNode->fSelected) {
        inRun = false;
        continue;
      }
      if (fDragFirstNode == nullptr) {
        fDragFirstNode = fDragLastNode = match.fNode;
        count = 1;
        inRun = true;
      } else if (inRun) {
        fDragLastNode = match.fNode;
        ++count;
      } else {
        gap = true;
      }
    }
  } else if (TOrganizeNode* root = SectionRoot(section)) {
    ScanFirstRun(root, fDragFirstNode, fDragLastNode, count, gap);
  }
  fDragCompact = count > 5 || gap;
  WriteDebugLogU(u"Library drag of \"" + pressedEntry->fTheName + u"\" from section " +
                 AnsiToUStr(std::to_string(section)) + u", " + AnsiToUStr(std::to_string(count)) + u" in its run" +
                 (fDragCompact ? u", as an icon" : u""));
  if (gLibraryViewHooks.drag != nullptr) gLibraryViewHooks.drag(this, event.where);
  EraseDragFeedback();
  fDragSection = 0;
  fDragSubKind = 0;
  fDragPressedNode = fDragFirstNode = fDragLastNode = nullptr;
  fDragScrolling = false;
}

// ---- drag items ----

TObjectArray* TOrganizeDoc::CreateDragItems() {
  if (fTree == nullptr) return nullptr;
  auto* list = new TObjectArray();
  if (IsSearchActive()) {
    const std::vector<TFindMatchRec>& matches = fSearch->fFindMatches;
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
      if (it->fNode->fSelected) AddDragItem(*list, it->fNode);
  } else {
    for (int32_t s = kLibrarySectionCount; s >= 1; --s)
      if (TOrganizeNode* root = SectionRoot(s)) CollectDragItems(root, *list);
  }
  if (list->Count() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

void TOrganizeDoc::OpenSelectionInWorkspace() {
  TObjectArray* items = CreateDragItems();
  if (items == nullptr) return;
  TWindow* target = fIsPopover ? fFrontWindow : GetWindow();
  TApplication* app = TheApplication();
  for (int32_t i = 1; i <= items->Count(); ++i) {
    const auto* item = dynamic_cast<const TDictionary*>(items->Get(i));
    std::u16string name;
    int32_t type = 0;
    bool isFolder = false;
    if (item == nullptr || !GetDictionaryUnicodeStringOK(item, kLibDragNameKey, name) ||
        !GetDictionaryLongIntOK(item, kLibDragTypeKey, type))
      continue;
    if (!GetDictionaryBooleanOK(item, kLibDragIsFolderKey, isFolder)) isFolder = false;
    WriteDebugLogU(u"Library opens \"" + name + u"\" in the workspace");
    if (target != nullptr && app != nullptr)
      app->OpenLibraryItem(-1, target, isFolder, static_cast<int16_t>(type), name);
  }
  items->FreeAll();
  delete items;
}

// ---- the window layer's questions ----

void TOrganizeDoc::DragAdjustCursor(Point p) {
  Rect content;
  GetContentRect(content);
  SetCursorByID(PointIn(content, p) ? kLibraryDragInsideCursor : kLibraryDragOutsideCursor);
}

bool TOrganizeDoc::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != kLibraryDragKind) return TProtoPictDoc::MakeDragImage(drag, kind, p);
  Rect content;
  GetContentRect(content);
  const int32_t scrollV = fVOffset, scrollH = fHOffset;
  if (fDragCompact && fDragPressedNode != nullptr) {
    const int32_t middle = fDragPressedNode->fBottom - fDragPressedNode->fRowHeight / 2 - scrollV;
    const int32_t centre = p.h;
    fDragImageRect = Rect{ToShort(middle - kLibraryDragIconSize / 2), ToShort(centre - kLibraryDragIconSize / 2),
                          ToShort(middle + kLibraryDragIconSize / 2), ToShort(centre + kLibraryDragIconSize / 2)};
    return true;
  }
  if (fDragFirstNode == nullptr || fDragLastNode == nullptr) {
    fDragImageRect = Rect{};
    return true;
  }
  int32_t left = fDragFirstNode->fLeft, right = left;
  // The widest row of the run.
  bool inRun = false;
  const auto widen = [&](const TOrganizeNode* node) {
    left = std::min(left, node->fLeft);
    right = std::max(right, node->fLeft + node->fTextWidth + node->fRowHeight + 22);
  };
  if (IsSearchActive()) {
    for (const TFindMatchRec& match : fSearch->fFindMatches) {
      if (match.fNode == fDragFirstNode) inRun = true;
      if (inRun) widen(match.fNode);
      if (match.fNode == fDragLastNode) break;
    }
  } else if (TOrganizeNode* parent = ParentOf(*this, fDragFirstNode)) {
    for (int32_t i = IndexIn(parent, fDragFirstNode); i >= 1 && i <= parent->Count(); ++i) {
      widen(parent->Get(i));
      if (parent->Get(i) == fDragLastNode) break;
    }
  }
  Rect r{ToShort(fDragFirstNode->fBottom - fDragFirstNode->fRowHeight - scrollV), ToShort(left - scrollH),
         ToShort(fDragLastNode->fBottom - scrollV), ToShort(right - scrollH)};
  r.top = std::max(r.top, content.top);
  r.bottom = std::min(r.bottom, content.bottom);
  r.left = std::max(r.left, content.left);
  r.right = std::min(r.right, content.right);
  fDragImageRect = r;
  return true;
}

TQuorvaModel* TOrganizeDoc::GetDropTarget(Point p) {
  Rect content;
  GetContentRect(content);
  const int32_t maximum = GetBarMaximum(false);
  const int32_t value = fVOffset / kPictScrollStep;
  int32_t next = value;
  if (p.h >= content.left && p.h < content.right && maximum > 0) {
    if (p.v < content.top + kScrollZone) next = value - (content.top + kScrollZone - p.v) / 4 - 1;
    else if (p.v > content.bottom - kScrollZone) next = value + (p.v - (content.bottom - kScrollZone)) / 4 + 1;
    next = std::clamp(next, 0, maximum);
  }
  fDragScrolling = next != value;
  if (fDragScrolling) {
    EraseDragFeedback();
    fVOffset = next * kPictScrollStep;
    SyncScrollBars();
    ResetOverlayItems();
    InvalidateView();
  }
  return this;
}

// ---- the drop place ----

bool TOrganizeDoc::LocateDropPlace(Point p, TLibraryDropPlace& place) {
  place = TLibraryDropPlace{};
  if (fTree == nullptr || fDragSection < 1 || IsSearchActive()) return false;
  // Recent modules never land inside the library.
  if (fDragSection == kRecentSection) return false;
  TLibraryTreeFrame frame = MakeFrame();
  if (!PointIn(frame.content, p)) return false;
  int32_t textSize = 0, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  const Point point{ToShort(p.v + frame.scroll.v - rowHeight * 2 / 3), ToShort(p.h + frame.scroll.h)};
  int32_t zone = kNoZone;
  TOrganizeNode* source = GetSectionNode(fDragSection, fDragSubKind, fTree.get());
  HitTestNode(frame, 0, point, source, place.dropTarget, place.hitNode, place.lowerHalf, zone, false, true);
  if (zone == kNoZone) {
    const bool noGroups = fDragSection == kAtlasSection ||
                          (fDragSection == kUserFilesSection &&
                           (fDragSubKind == kUserNotesSubKind || fDragSubKind == kWorkspacesSubKind));
    if (noGroups) return false;
    place = TLibraryDropPlace{};
    TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, fTree.get());
    HitTestNode(frame, 0, point, groups, place.dropTarget, place.hitNode, place.lowerHalf, zone, false, true);
    if (zone == kNoZone) return false;
    place.intoGroup = true;
    place.feedbackNode = place.hitNode;
    // Entries go into a group, never beside the groups or below a group's row.
    if (place.hitNode != nullptr && place.hitNode->IsFolder() && place.lowerHalf) {
      place.beep = true;
      return false;
    }
    if (!IsUserGroupFolder(place.dropTarget, groups)) {
      place.beep = true;
      return false;
    }
    return true;
  }
  if (place.hitNode == nullptr) return false;
  place.feedbackNode = place.hitNode;
  if (place.lowerHalf) {
    TOrganizeNode* row = place.hitNode;
    if (!row->IsFolder() && place.dropTarget != nullptr && place.dropTarget->Last() == row &&
        place.dropTarget != source) {
      BWRect name;
      GetNodeTextRect(row, frame.scroll.h, frame.scroll.v, name);
      if (p.h < name.left) {
        TOrganizeNode* enclosing = place.dropTarget;
        place.outdent = true;
        place.hitNode = enclosing;
        place.dropTarget = ParentOf(*this, enclosing);
      }
    } else if (row->IsOpenFolder()) {
      place.dropTarget = row;
      place.hitNode = nullptr;
    } else if (row->IsFolder()) {
      place.outdent = true;
    }
  }
  if (place.dropTarget == nullptr) return false;
  // Parallels stay among parallels, other tools never go among them.
  if (fDragSection == kToolsSection) {
    const bool toParallels = place.dropTarget->fIsParallel;
    if ((fDragSubKind == kParallelsSubKind) != toParallels) return false;
  }
  return true;
}

// ---- feedback ----

void TOrganizeDoc::EraseDragFeedback() {
  if (fDragFeedbackRect.bottom > fDragFeedbackRect.top) {
    if (TDragFeedback* record = CurrentDragFeedback()) {
      record->hiliteRect = fDragFeedbackRect;
      record->hide = true;
    }
    InvalidateView();
  }
  fDragFeedbackRect = Rect{};
  fDragFeedbackNode = nullptr;
  fDragInto = fDragOutdent = false;
}

void TOrganizeDoc::DragOver(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kLibraryDragKind || fDragSection == 0) {
    TProtoPictDoc::DragOver(drag, item, p);
    return;
  }
  TDragFeedback* record = CurrentDragFeedback();
  if (item == kDragLeftItem || (record != nullptr && record->ending)) {
    EraseDragFeedback();
    return;
  }
  TLibraryDropPlace place;
  if (!LocateDropPlace(p, place)) {
    EraseDragFeedback();
    return;
  }
  TOrganizeNode* row = place.feedbackNode != nullptr ? place.feedbackNode : place.dropTarget;
  const bool into = !place.lowerHalf;
  if (row == fDragFeedbackNode && into == fDragInto && place.outdent == fDragOutdent &&
      fDragFeedbackRect.bottom > fDragFeedbackRect.top)
    return;
  EraseDragFeedback();
  Rect content;
  GetContentRect(content);
  Rect view{};
  if (TQuorvaView* v = GetView()) v->GetLocalBounds(view);
  const int16_t right = std::min<int16_t>(content.right, view.right > view.left ? view.right : content.right);
  const int32_t bottom = row->fBottom - fVOffset;
  const int32_t top = bottom - row->fRowHeight;
  const int32_t left = row->fLeft - fHOffset;
  Rect r;
  if (into) {
    r = Rect{ToShort(top + 4), ToShort(left), ToShort(bottom + 5), right};
  } else {
    int32_t lineLeft = left;
    if (row->IsFolder() && !place.outdent) lineLeft += kIntoFolderIndent;
    if (!row->IsFolder() && place.outdent) lineLeft -= kOutdentShift;
    r = Rect{ToShort(bottom - 2), ToShort(lineLeft), ToShort(bottom), right};
  }
  r.right = std::max(r.right, static_cast<int16_t>(r.left + 1));
  fDragFeedbackNode = row;
  fDragInto = into;
  fDragOutdent = place.outdent;
  fDragFeedbackRect = r;
  if (record != nullptr) {
    record->hiliteRect = r;
    record->show = true;
    record->frameOnly = into;
  }
  InvalidateView();
}

// ---- dropping ----

void TOrganizeDoc::Drop(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kLibraryDragKind) {
    TProtoPictDoc::Drop(drag, item, p);
    return;
  }
  if (fTree == nullptr || fDragSection < 2) return;
  TLibraryDropPlace place;
  const bool ok = LocateDropPlace(p, place);
  EraseDragFeedback();
  if (!ok) {
    if (place.beep) ErrorBeep();
    return;
  }
  const int32_t section = fDragSection;
  int32_t changed = 0;
  if (place.intoGroup) {
    TAddUserGroupRec rec;
    NewAddUserGroupRec(place.dropTarget, rec);
    if (AddSelectedNodesToGroup(*fTree, GetSectionNode(section, fDragSubKind, fTree.get()), place.dropTarget, rec,
                                nullptr))
      changed = kUserFilesSection;
  } else if (section == kUserFilesSection && (fDragSubKind == kStacksSubKind || fDragSubKind == kPapersSubKind)) {
    if (MoveDraggedFilesOnDisk(place)) {
      fTree->ReloadLibrary(kUserFilesSection);
      changed = -1;
    }
  } else if (MoveDraggedEntries(place)) {
    changed = section;
  }
  if (changed == 0) return;
  UpdateScrollRanges();
  if (TQuorvaView* view = GetView()) view->ArrangeControls();
  ResetOverlayItems();
  InvalidateView();
  if (changed > 0) MarkSectionChanged(*fTree, changed, false, false);
}

bool TOrganizeDoc::MoveDraggedEntries(const TLibraryDropPlace& place) {
  TOrganizeNode* target = place.dropTarget;
  TOrganizeNode* source = GetSectionNode(fDragSection, fDragSubKind, fTree.get());
  if (target == nullptr || source == nullptr) return false;
  int16_t position = 1;
  if (place.hitNode != nullptr) {
    TOrganizeNode* folder = target;
    GetGroupInsertPosition(*fTree, place.hitNode, folder, position);
  }
  // Moves inside the user groups are checked first: any refusal cancels all.
  TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, fTree.get());
  const bool inGroups = source == groups;
  if (inGroups) {
    for (int32_t g = 1; g <= groups->Count(); ++g) {
      TOrganizeNode* group = groups->Get(g);
      if (!group->IsFolder()) continue;
      if (group->fSelected && target != groups) {
        ShowAlertMac(kGroupAlerts, kGroupOnlyAtTopAlert, "");
        return false;
      }
      if (!group->IsOpenFolder()) continue;
      for (int32_t i = 1; i <= group->Count(); ++i) {
        const TOrganizeNode* entry = group->Get(i);
        if (!entry->fSelected || entry->IsDivider()) continue;
        if (target == groups) {
          ShowAlertMac(kGroupAlerts, kGroupEntryNotAtTopAlert, "");
          return false;
        }
        if (target != group && HasChildNamed(entry, target)) {
          ShowAlertMac(kGroupAlerts, kAlreadyInGroupAlert, UStrToMacRoman(target->fTheName));
          return false;
        }
      }
    }
  }
  std::vector<TOrganizeNode*> moving, parents;
  CollectSelected(source, target, moving, parents);
  if (moving.empty()) return false;
  // A folder never goes into itself or a folder inside it.
  for (const TOrganizeNode* node : moving) {
    if (node->IsFolder() && IsAncestorOrSelf(node, target)) {
      ErrorBeep();
      return false;
    }
  }
  if (target == SectionRoot(kToolsSection) && target->Count() > 0 && target->Last()->fIsParallel &&
      position > target->Count())
    position = static_cast<int16_t>(target->Count());
  const bool copy = inGroups && IsAltKeyDown();
  const bool recording = gTutorialRecording.load() != nullptr;
  std::vector<TOrganizeNode*> placed;
  for (size_t i = 0; i < moving.size(); ++i) {
    TOrganizeNode* node = moving[i];
    TOrganizeNode* parent = parents[i];
    if (recording) NotifyTutorial("drag", "libItem", node, nullptr, 0);
    if (copy && !node->IsFolder() && parent != groups && parent != target) {
      auto* entry = new TOrganizeNode(fTree.get(), kUserFilesSection, kUserGroupsSubKind, 0, node->fTheName, false,
                                      node->IsDivider(), false, false);
      CreateNodePayload(kUserFilesSection, kUserGroupsSubKind, node, entry);
      node->fSelected = false;
      entry->fSelected = true;
      placed.push_back(entry);
      continue;
    }
    const int32_t index = IndexIn(parent, node);
    if (index == 0) continue;
    parent->Delete(index);
    if (parent == target && index < position) --position;
    placed.push_back(node);
  }
  position = static_cast<int16_t>(std::clamp<int32_t>(position, 1, target->Count() + 1));
  for (TOrganizeNode* node : placed) {
    target->Insert(node, position);
    if (!target->IsOpenFolder()) node->fSelected = false;
  }
  if (fVisible)
    WriteDebugLogU(u"Library moved " + AnsiToUStr(std::to_string(placed.size())) + u" into \"" + target->fTheName +
                   u"\"");
  return !placed.empty();
}

bool TOrganizeDoc::MoveDraggedFilesOnDisk(const TLibraryDropPlace& place) {
  TOrganizeNode* target = place.dropTarget;
  TOrganizeNode* source = GetSectionNode(kUserFilesSection, fDragSubKind, fTree.get());
  if (target == nullptr || source == nullptr) {
    ErrorBeep();
    return false;
  }
  std::vector<TOrganizeNode*> moving;
  CollectSelectedBelow(source, moving);
  for (const TOrganizeNode* node : moving) {
    if (IndexIn(target, node) != 0 || (node->IsFolder() && IsAncestorOrSelf(node, target))) {
      ErrorBeep();
      return false;
    }
  }
  const std::u16string receiving = DiskFolderOfRow(*fTree, target, fDragSubKind);
  if (receiving.empty()) {
    ErrorBeep();
    return false;
  }
  const std::u16string base = StacksOrPapersFolder(*fTree, fDragSubKind);
  const std::u16string extension = fDragSubKind == kStacksSubKind ? u".astack" : u".apaper";
  for (const TOrganizeNode* node : moving) {
    const std::u16string path =
        node->IsFolder() ? DiskFolderOfRow(*fTree, node, fDragSubKind) : SingleFileBelow(base, node->fTheName + extension);
    // Not found, or found more than once: skipped.
    if (path.empty()) continue;
    if (!DoTheMove(path, receiving, false))
      WriteDebugLogU(u"Library could not move \"" + path + u"\" into \"" + receiving + u"\"");
  }
  return true;
}

// ---- the view starts the drag ----

void TOrganizeDocView::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  TOrganizeDoc* doc = fOrganizeDoc;
  if (doc == nullptr || doc->fTree == nullptr) return;
  const Point at{ToShort(static_cast<int32_t>(start.v)), ToShort(static_cast<int32_t>(start.h))};
  Rect content;
  doc->GetContentRect(content);
  if (!PointIn(content, Point{ToShort(at.v - 3), at.h})) return;
  TOrganizeNode* node = nullptr;
  TOrganizeNode* parent = nullptr;
  int32_t section = 0, kind = kNoZone;
  if (doc->IsSearchActive()) {
    node = MatchRowAt(Point{ToShort(at.v - 3), at.h});
    if (node == nullptr) return;
    section = node->fSection;
    kind = kNameZone;
  } else if (!HitTree(at, section, node, parent, kind) || parent == nullptr ||
             (kind != kRowZone && kind != kNameZone)) {
    return;
  }
  if (kind == kRowZone && node->fSelected) return;
  if (node->fSection == kAtlasSection && node->fSubKind == kMapsSubKind && !doc->fTree->fHasMaps) return;
  if (node->fSection == kAtlasSection && node->fSubKind == kTimelineSubKind && !doc->fTree->fHasTimelines) return;
  const bool draggable = !node->fIsSystemFolder && node->fSection != kDatabasesSection &&
                         (node->fSection != kAtlasSection || node->fSubKind == kMapsSubKind);
  const int32_t subKind = parent != nullptr ? parent->fSubKind : node->fSubKind;
  if (!node->fSelected) {
    if (doc->IsSearchActive()) {
      SelectInMatchList(node, event);
    } else {
      SelectOnClick(node, parent, section, event);
    }
  }
  if (!draggable || !node->fSelected) {
    Invalidate();
    return;
  }
  dragging = true;
  doc->BeginLibraryDrag(node, node->fSection, event, subKind);
}
