#include "library/library_groups.h"

#include <algorithm>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "platform/text/string_lists.h"
#include "settings/lists/user_groups.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int16_t kNoteAlertKind = 2;

// Children are visited from the last to the first, as they were before the
// pass: rows the pass inserts are never visited themselves. The group being
// filled is not walked, so its new entries are not added to it again.
void WalkSelected(TLibraryTree& tree, TOrganizeNode* folder, TOrganizeNode* target, TAddUserGroupRec& rec,
                  TOrganizeNode*& dest) {
  if (folder == nullptr) return;
  std::vector<TOrganizeNode*> children;
  for (int32_t i = 1; i <= folder->Count(); ++i) children.push_back(folder->Get(i));
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TOrganizeNode* child = *it;
    rec.fAlertIndex = 0;
    rec.fAlertName.clear();
    if (child->fSelected) {
      AddNodeToGroup(tree, child, target, rec, dest);
    } else if (child->IsOpenFolder() && child != dest && child != target) {
      WalkSelected(tree, child, target, rec, dest);
    }
    if (rec.fAlertIndex != 0) {
      ShowAlertMac(kGroupAlerts, rec.fAlertIndex, rec.fAlertName);
      rec.fAlertIndex = 0;
    }
  }
}

}  // namespace

void NewAddUserGroupRec(const TOrganizeNode* target, TAddUserGroupRec& rec) {
  rec.fPosition = 1;
  rec.fAlertIndex = 0;
  rec.fAlertName.clear();
  rec.fMakeNewGroup = target == nullptr;
  rec.fAlertShown = false;
  rec.fAdded = false;
  rec.fGroupCreated = false;
  rec.fIntoFolder = false;
}

bool AddSelectedNodesToGroup(TLibraryTree& tree, TOrganizeNode* folder, TOrganizeNode* target,
                             TAddUserGroupRec& rec, TOrganizeNode* targetFolder) {
  TOrganizeNode* dest = nullptr;
  if (targetFolder != nullptr && targetFolder == tree.SectionRoot(kUserFilesSection) && target != nullptr) {
    dest = target;
    rec.fPosition = static_cast<int16_t>(target->IsOpenFolder() ? 1 : std::max<int32_t>(1, target->Count()));
  } else if (target != nullptr) {
    GetGroupInsertPosition(tree, target, dest, rec.fPosition);
  } else {
    rec.fPosition = 1;
  }
  rec.fAlertShown = false;
  WalkSelected(tree, folder, target, rec, dest);
  if (rec.fAdded && rec.fIntoFolder && dest != nullptr) dest->fFolderRec->isOpen = true;
  return rec.fAdded;
}

void GetGroupInsertPosition(TLibraryTree& tree, TOrganizeNode* target, TOrganizeNode*& folder, int16_t& position) {
  position = 1;
  if (folder == nullptr) folder = target;
  if (target == nullptr) return;
  if (target == folder) {
    position = static_cast<int16_t>(folder->Count() + 1);
  } else if (target->IsFolder() && tree.DropIntoFolder()) {
    folder = target;
  } else if (folder != nullptr) {
    for (int32_t i = 1; i <= folder->Count(); ++i) {
      if (folder->Get(i) == target) position = static_cast<int16_t>(i + 1);
    }
  }
}

void AddNodeToGroup(TLibraryTree& tree, TOrganizeNode* node, TOrganizeNode* target, TAddUserGroupRec& rec,
                    TOrganizeNode*& folder) {
  if (node->IsFolder()) {
    // Once per pass, however many folders are selected.
    if (!rec.fAlertShown) {
      rec.fAlertIndex = kFolderIntoGroupAlert;
      rec.fAlertShown = true;
    }
    return;
  }
  if (rec.fMakeNewGroup) {
    if (target != nullptr && !rec.fGroupCreated) {
      NewGroupWithNode(tree, target, node);
      rec.fAdded = true;
      rec.fGroupCreated = true;
    } else if (target != nullptr && target->Count() > 0) {
      // Visited from the last row up: each goes first to keep the rows' order.
      CopyNodeIntoGroup(node, target->Get(1), 1, false);
    } else {
      rec.fAlertIndex = kNoNewGroupAlert;
    }
    return;
  }
  if (target != nullptr && target->IsFolder()) {
    folder = target;
    rec.fIntoFolder = true;
  }
  if (folder == nullptr) return;
  if (HasChildNamed(node, folder)) {
    node->fSelected = false;
    if (!rec.fAlertShown) {
      rec.fAlertIndex = kAlreadyInGroupAlert;
      rec.fAlertName = UStrToMacRoman(folder->fTheName);
      rec.fAlertShown = true;
    }
    return;
  }
  const int32_t position = std::min<int32_t>(std::max<int32_t>(rec.fPosition, 1), folder->Count() + 1);
  CopyNodeIntoGroup(node, folder, position, false);
  rec.fAdded = true;
}

bool CopyNodeIntoGroup(TOrganizeNode* node, TOrganizeNode* group, int32_t position, bool keepUnselected) {
  auto* entry = new TOrganizeNode(group->fDoc, kUserFilesSection, kUserGroupsSubKind, 0, node->fTheName, false,
                                  node->IsDivider(), false, false);
  CreateNodePayload(kUserFilesSection, kUserGroupsSubKind, node, entry);
  if (auto* payload = dynamic_cast<TUserGroupsDefaultRec*>(entry->fPayload)) {
    payload->entryName = UStrToMacRoman(node->fTheName);
    if (payload->folderRec != nullptr) payload->folderRec->name = node->fTheName;
  }
  group->Insert(entry, std::min<int32_t>(std::max<int32_t>(position, 1), group->Count() + 1));
  node->fSelected = false;
  const bool open = group->IsOpenFolder();
  entry->fSelected = open && !keepUnselected;
  return open;
}

void NewGroupWithNode(TLibraryTree& tree, TOrganizeNode* parent, TOrganizeNode* node) {
  std::u16string name;
  GetListString(kGroupTexts, kNewGroupNameEntry, name);
  auto* group = new TOrganizeNode(&tree, kUserFilesSection, kUserGroupsSubKind, 0, name, true, false, false, false);
  group->fFolderRec->isOpen = true;
  parent->Insert(group, 1);
  parent->fFolderRec->isOpen = true;
  CopyNodeIntoGroup(node, group, 1, false);
  DoShowAlertMac(kNoteAlertKind, kGroupTexts, kNewGroupNote, 0, 1, 0, 0, "", "", nullptr);
}
