#pragma once
// The rows of the Library tree. A node is the array of its child nodes (a
// folder's children in display order) and owns them; the six section roots
// belong to the library tree (library_sections.h). Besides the node itself:
// how a row finds its icon and full title, and the small walks over the tree
// that the window, its view and the opening routines share.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/proto_array.h"

class TFolderRec;
class TLibraryTree;
class TQuorvaPic;
class TRecord;
class TTriangleIcon;

// Sections of the tree.
inline constexpr int32_t kRecentSection = 1;
inline constexpr int32_t kTextsSection = 2;
inline constexpr int32_t kDatabasesSection = 3;
inline constexpr int32_t kToolsSection = 4;
inline constexpr int32_t kAtlasSection = 5;
inline constexpr int32_t kUserFilesSection = 6;
inline constexpr int32_t kLibrarySectionCount = 6;
// Sub-kinds: the parallels of the tools section, the maps and timelines of
// the atlas section, and the seven folders of the user-files section.
inline constexpr int32_t kParallelsSubKind = 999;
inline constexpr int32_t kMapsSubKind = 1;
inline constexpr int32_t kTimelineSubKind = 2;
inline constexpr int32_t kUserToolsSubKind = 1;
inline constexpr int32_t kUserNotesSubKind = 2;
inline constexpr int32_t kStacksSubKind = 3;
inline constexpr int32_t kPapersSubKind = 4;
inline constexpr int32_t kWorkspacesSubKind = 5;
inline constexpr int32_t kUserGroupsSubKind = 6;
inline constexpr int32_t kBookmarksSubKind = 7;
inline constexpr int32_t kUserFileFolderCount = 7;
// The icon set of the library's pictures.
inline constexpr int16_t kLibraryIconSet = 22;

class TOrganizeNode;
using TOrganizeNodeArray = TProtoObjectArray<TOrganizeNode>;

class TOrganizeNode : public TOrganizeNodeArray {
 public:
  TOrganizeNode(TLibraryTree* doc, int32_t section, int32_t subKind, int16_t folderIconID,
                const std::u16string& name, bool isFolder, bool isDivider, bool isSystemFolder, bool twoLine);
  // Frees the payload, the folder record and every child.
  ~TOrganizeNode() override;
  TOrganizeNode(const TOrganizeNode&) = delete;
  TOrganizeNode& operator=(const TOrganizeNode&) = delete;

  std::string ClassName() const override { return "TOrganizeNode"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  bool IsFolder() const;
  bool IsDivider() const;
  bool IsOpenFolder() const;
  bool IsRenamable() const;
  // The first selected node in tree order (see the .cpp); false when none.
  struct TSelectionFacts {
    bool isPaper = false, isStack = false, isRenamable = false, isFixed = false;
    bool isOpenable = false, isRecent = false, isFolder = false;
  };
  bool DescribeFirstSelected(bool skipSelf, bool intoClosedFolders, TSelectionFacts& facts) const;
  // Fill fIcon and fTitle once.
  void ResolveIcon();
  void ResolveTitle();
  // The text a row shows: the title when there is one, else the name.
  const std::u16string& DisplayText() const { return fTitle.empty() ? fTheName : fTitle; }
  // Takes the payload (freeing an earlier one).
  void SetPayload(TRecord* payload);

  TLibraryTree* fDoc = nullptr;
  int32_t fSection = 0;
  int32_t fSubKind = 0;
  int32_t fCacheIndex = 0;
  int32_t fCacheCount = 0;
  int32_t fLeft = 0;
  int32_t fBottom = 0;
  TQuorvaPic* fIcon = nullptr;
  TTriangleIcon* fTriangle = nullptr;
  std::u16string fTheName;
  std::u16string fTitle;
  std::u16string fSubtitle;
  TRecord* fPayload = nullptr;
  TFolderRec* fFolderRec = nullptr;
  int16_t fTextWidth = 0;
  int16_t fRowHeight = 0;
  bool fIsSystemFolder = false;
  bool fIsParallel = false;
  bool fTwoLine = false;
  bool fSelected = false;
  bool fIconResolved = false;
  bool fTitleResolved = false;
  TObj* fRenameText = nullptr;  // the window's editing text while renamed (not owned)
};

// What picture a row stands for. A stock picture of the library's icon set,
// or the picture of a module (its cover or the stock icon of its type).
struct TNodeIconChoice {
  int16_t pictureId = 0;     // > 0: a stock picture
  bool moduleIcon = false;   // the module picture of moduleType and subType
  int16_t moduleType = 0;
  int16_t subType = 0;
};
TNodeIconChoice ChooseNodeIcon(const TOrganizeNode& node);
// Category 1..22 of a tool folder by its name; 0 when the name matches none.
int32_t ToolCategoryOfFolderName(const std::u16string& name);

// The root of the section when n <= 0, else its child n; in the tools section
// n = 999 is its last child (the parallels folder). Nil without a root.
TOrganizeNode* GetSectionNode(int32_t section, int32_t n, const TLibraryTree* doc);
bool IsSectionRoot(const TOrganizeNode* node, const TLibraryTree* doc);
// Depth-first from root: parent := the folder whose children hold node; left
// unchanged when not found.
void FindParentNode(const TOrganizeNode* node, TOrganizeNode* root, TOrganizeNode*& parent);
// The 1-based index at which a child of that name keeps the folder's children
// in the order of their upper-cased display texts.
int32_t FindSortedPosition(TOrganizeNode* folder, const std::u16string& name);
// Opens the closed folders on the way from `from` to the target.
void RevealNode(TOrganizeNode* from, const TOrganizeNode* target, bool& found, bool& changed);
void SetFoldersOpen(TOrganizeNode* node, bool close, bool keepNodeOpen);
bool HasChildNamed(const TOrganizeNode* node, const TOrganizeNode* folder);
// The first item (not folder, not divider) of exactly that name below root.
bool FindNodeByName(const std::u16string& name, const TOrganizeNode* root, TOrganizeNode*& node);
// A new payload of the kind the section and sub-kind keep; with a source the
// node takes its name and title.
void CreateNodePayload(int32_t section, int32_t subKind, const TOrganizeNode* source, TOrganizeNode* node);
