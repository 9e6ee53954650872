#pragma once
// User groups: folders of the user-files section whose entries name other
// library items. One add-to-group pass copies the selected rows into a group
// (or into a new one) and raises each kind of alert at most as often as it
// means something.

#include <cstdint>
#include <string>

#include "foundation/record.h"

class TLibraryTree;
class TOrganizeNode;

inline constexpr int16_t kGroupAlerts = 7500;
inline constexpr int16_t kFolderIntoGroupAlert = 131;
inline constexpr int16_t kNoNewGroupAlert = 148;
inline constexpr int16_t kAlreadyInGroupAlert = 152;
inline constexpr int16_t kGroupTexts = 400;
inline constexpr int16_t kNewGroupNameEntry = 1;
inline constexpr int16_t kNewGroupNote = 132;

// The state of one add-to-group pass.
class TAddUserGroupRec : public TRecord {
 public:
  int16_t fPosition = 1;    // insert position in the target folder
  int16_t fAlertIndex = 0;  // alert of list 7500 for the row just handled
  std::string fAlertName;   // MacRoman, put into that alert
  bool fMakeNewGroup = false;
  bool fAlertShown = false;
  bool fAdded = false;
  bool fGroupCreated = false;
  bool fIntoFolder = false;
};

// Without a target the pass makes a new group.
void NewAddUserGroupRec(const TOrganizeNode* target, TAddUserGroupRec& rec);
// Adds the selected rows below folder (into open folders) to the target's
// group; answers whether anything was added.
bool AddSelectedNodesToGroup(TLibraryTree& tree, TOrganizeNode* folder, TOrganizeNode* target,
                             TAddUserGroupRec& rec, TOrganizeNode* targetFolder);
void AddNodeToGroup(TLibraryTree& tree, TOrganizeNode* node, TOrganizeNode* target, TAddUserGroupRec& rec,
                    TOrganizeNode*& folder);
void GetGroupInsertPosition(TLibraryTree& tree, TOrganizeNode* target, TOrganizeNode*& folder, int16_t& position);
// A group entry naming node, at position; answers whether the group is open.
bool CopyNodeIntoGroup(TOrganizeNode* node, TOrganizeNode* group, int32_t position, bool keepUnselected);
// A new open group, first in parent, holding node.
void NewGroupWithNode(TLibraryTree& tree, TOrganizeNode* parent, TOrganizeNode* node);
