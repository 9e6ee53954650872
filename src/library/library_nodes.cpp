#include "library/library_nodes.h"

#include <algorithm>

#include "controls/button_controls.h"
#include "foundation/number_format.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "framework/services/module_titles.h"
#include "library/library_bookmark.h"
#include "library/library_sections.h"
#include "modules/tools/note_services.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/lists/user_groups.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"

namespace {

constexpr int16_t kClosedTrianglePicture = 11001;
constexpr int16_t kOpenTrianglePicture = 11002;
constexpr int16_t kToolCategoryList = 660;
constexpr int16_t kLibraryTitlesList = 650;
constexpr int16_t kUserGroupPicture = 11623;
constexpr int16_t kFirstCategoryPicture = 11600;
constexpr int16_t kOtherToolsPicture = 11621;

// The one triangle every folder copies.
const TTriangleIcon& SharedTriangle() {
  static const TTriangleIcon* triangle = [] {
    auto* made = new TTriangleIcon(true);
    made->fClosedPicture = kClosedTrianglePicture;
    made->fOpenPicture = kOpenTrianglePicture;
    return made;
  }();
  return *triangle;
}

TQuorvaPic* StockPicture(int16_t id) {
  return gQuorvaPicCache != nullptr ? gQuorvaPicCache->GetIcon(id, false, kLibraryIconSet) : nullptr;
}

// A list entry as the tool folders compare it: MacRoman when it fits.
std::u16string ListEntryText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

std::u16string StemOf(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

bool EndsWith(const std::u16string& name, const std::u16string& tail) {
  return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// A module named by a group entry or a bookmark: its type from the section it
// is listed in.
int16_t NamedModuleType(const TOrganizeNode& node) {
  if (node.fDoc == nullptr) return 0;
  for (int32_t section = kTextsSection; section <= kUserFilesSection; ++section) {
    TOrganizeNode* found = nullptr;
    if (!FindNodeByName(node.fTheName, node.fDoc->SectionRoot(section), found)) continue;
    if (section == kTextsSection) return 1;
    if (section == kToolsSection) return found->fIsParallel ? 3 : 2;
    if (section == kUserFilesSection) {
      if (found->fSubKind == kUserToolsSubKind) return 4;
      if (found->fSubKind == kUserNotesSubKind) return 5;
    }
    return 0;
  }
  return 0;
}

std::u16string UpperText(std::u16string text) {
  UpperCaseW(text);
  return text;
}

}  // namespace

// ---- The node ------------------------------------------------------------------------------------

TOrganizeNode::TOrganizeNode(TLibraryTree* doc, int32_t section, int32_t subKind, int16_t folderIconID,
                             const std::u16string& name, bool isFolder, bool isDivider, bool isSystemFolder,
                             bool twoLine)
    : TOrganizeNodeArray(8),
      fDoc(doc),
      fSection(section),
      fSubKind(subKind),
      fTheName(name),
      fIsSystemFolder(isSystemFolder),
      fIsParallel(section == kToolsSection && subKind == kParallelsSubKind),
      fTwoLine(twoLine && !isDivider && !isFolder) {
  fFolderRec = new TFolderRec();
  fFolderRec->name = name;
  fFolderRec->isFolder = isFolder;
  fFolderRec->isDivider = isDivider;
  fFolderRec->folderIconID = folderIconID;
  if (fIsParallel) fFolderRec->group = kParallelsSubKind;
  if (isFolder) fTriangle = SharedTriangle().CreateCopy();
  if ((isFolder || isDivider) && folderIconID > 0) {
    // An icon number that names no picture is forgotten, so the row falls
    // back to the icon its kind gives it.
    if (TQuorvaPic* picture = StockPicture(folderIconID)) {
      fIcon = picture;
      fIconResolved = true;
    } else {
      fFolderRec->folderIconID = 0;
    }
  }
}

TOrganizeNode::~TOrganizeNode() {
  if (fRenameText != nullptr && fDoc != nullptr) fDoc->EndRename(false);
  fRenameText = nullptr;
  delete fPayload;
  delete fFolderRec;
  FreeAll();
  delete fTriangle;
  if (fDoc != nullptr && fDoc->fAmplifyNode == this) fDoc->fAmplifyNode = nullptr;
}

std::u16string TOrganizeNode::ToUString(const std::u16string& prefix) const {
  return TOrganizeNodeArray::ToUString(prefix) + u"fTheName: " + fTheName;
}

bool TOrganizeNode::IsFolder() const { return fFolderRec->isFolder; }
bool TOrganizeNode::IsDivider() const { return fFolderRec->isDivider; }
bool TOrganizeNode::IsOpenFolder() const { return fFolderRec->isFolder && fFolderRec->isOpen; }

bool TOrganizeNode::IsRenamable() const {
  if (fIsSystemFolder) return false;
  if (IsFolder()) return true;
  return fSection == kUserFilesSection && fSubKind >= kUserToolsSubKind && fSubKind <= kWorkspacesSubKind &&
         !IsSampleNotesNameU(fTheName);
}

bool TOrganizeNode::DescribeFirstSelected(bool skipSelf, bool intoClosedFolders, TSelectionFacts& facts) const {
  if (fSelected && !skipSelf) {
    facts = TSelectionFacts{};
    facts.isFolder = IsFolder();
    switch (fSection) {
      case kRecentSection: facts.isRecent = true; break;
      case kTextsSection: facts.isOpenable = true; break;
      case kToolsSection: facts.isOpenable = !fIsParallel; break;
      case kUserFilesSection:
        facts.isOpenable = fSubKind == kUserToolsSubKind;
        facts.isStack = fSubKind == kStacksSubKind;
        facts.isPaper = fSubKind == kPapersSubKind;
        break;
      default: break;
    }
    facts.isFixed = fIsSystemFolder || (fSection == kAtlasSection && fSubKind == kTimelineSubKind);
    facts.isRenamable = IsRenamable();
    return true;
  }
  if (!intoClosedFolders && !IsOpenFolder()) return false;
  for (int32_t i = 1; i <= Count(); ++i) {
    if (Get(i)->DescribeFirstSelected(false, intoClosedFolders, facts)) return true;
  }
  return false;
}

void TOrganizeNode::SetPayload(TRecord* payload) {
  if (payload == fPayload) return;
  delete fPayload;
  fPayload = payload;
}

// ---- Icons -----------------------------------------------------------------------------------------

int32_t ToolCategoryOfFolderName(const std::u16string& name) {
  for (int16_t i = 1; i <= 22; ++i) {
    const std::u16string entry = ListEntryText(kToolCategoryList, i);
    if (!entry.empty() && entry == name) return i;
  }
  static constexpr int32_t kOlderNames[][2] = {{2, 1}, {3, 3}, {4, 4}, {5, 2}, {6, 22}};
  for (const auto& pair : kOlderNames) {
    const std::u16string entry = ListEntryText(kLibraryTitlesList, static_cast<int16_t>(pair[0]));
    if (!entry.empty() && entry == name) return pair[1];
  }
  return 0;
}

TNodeIconChoice ChooseNodeIcon(const TOrganizeNode& node) {
  TNodeIconChoice choice;
  if (node.IsDivider()) return choice;
  if (node.fIsSystemFolder) {
    static constexpr int16_t kUserFolderPictures[] = {11162, 11163, 11637, 11638, 11169, 11623, 11622};
    if (node.fSection == kToolsSection) choice.pictureId = 11159;
    if (node.fSection == kAtlasSection) choice.pictureId = 11160;
    if (node.fSection == kUserFilesSection && node.fSubKind >= 1 && node.fSubKind <= kUserFileFolderCount)
      choice.pictureId = kUserFolderPictures[node.fSubKind - 1];
    return choice;
  }
  if (node.IsFolder()) {
    if (node.fSection == kToolsSection) {
      const int32_t category = ToolCategoryOfFolderName(node.fTheName);
      if (category > 0)
        choice.pictureId = static_cast<int16_t>(std::min<int32_t>(kFirstCategoryPicture + category - 1,
                                                                  kOtherToolsPicture));
    } else if (node.fSection == kUserFilesSection && node.fSubKind == kUserGroupsSubKind) {
      choice.pictureId = kUserGroupPicture;
    }
    return choice;
  }
  choice.moduleIcon = true;
  switch (node.fSection) {
    case kRecentSection:
      choice.moduleType =
          static_cast<int16_t>(node.fDoc != nullptr ? node.fDoc->RecentModuleKind(node.fTheName) : 0);
      break;
    case kTextsSection: choice.moduleType = 1; break;
    case kDatabasesSection: choice.moduleType = 6; break;
    case kToolsSection: choice.moduleType = node.fIsParallel ? 3 : 2; break;
    case kUserFilesSection:
      if (node.fSubKind == kUserToolsSubKind) choice.moduleType = 4;
      if (node.fSubKind == kUserNotesSubKind) choice.moduleType = 5;
      if (node.fSubKind == kUserGroupsSubKind || node.fSubKind == kBookmarksSubKind)
        choice.moduleType = NamedModuleType(node);
      break;
    default: break;
  }
  if (node.fSection == kAtlasSection) choice.subType = static_cast<int16_t>(node.fSubKind);
  if (node.fSection == kUserFilesSection) {
    if (node.fSubKind == kStacksSubKind) choice.subType = 5;
    if (node.fSubKind == kPapersSubKind) choice.subType = 4;
    if (node.fSubKind == kWorkspacesSubKind) choice.subType = 3;
  }
  return choice;
}

void TOrganizeNode::ResolveIcon() {
  if (fIconResolved) return;
  fIconResolved = true;
  const TNodeIconChoice choice = ChooseNodeIcon(*this);
  if (choice.pictureId > 0) {
    fIcon = StockPicture(choice.pictureId);
  } else if (choice.moduleIcon && gQuorvaPicCache != nullptr) {
    fIcon = gQuorvaPicCache->GetModuleIcon(choice.moduleType, choice.subType, UStrToMacRoman(fTheName));
  }
}

// ---- Titles ----------------------------------------------------------------------------------------

void TOrganizeNode::ResolveTitle() {
  if (fTitleResolved || IsFolder()) return;
  fTitleResolved = true;
  fTitle.clear();
  std::u16string title;
  switch (fSection) {
    case kRecentSection:
      if (fDoc != nullptr && fDoc->RecentModuleKind(fTheName) > 0 && GetModuleTitleW(fTheName, title))
        fTitle = title;
      break;
    case kTextsSection:
    case kToolsSection:
      if (GetModuleTitleW(fTheName, title)) fTitle = title;
      break;
    case kDatabasesSection: {
      const std::u16string stem = StemOf(fTheName);
      if (EndsWith(fTheName, u"awmap")) {
        if (fDoc != nullptr) {
          for (const TLibraryWordMap& map : fDoc->fSources.wordMaps) {
            if (map.fileName == fTheName || StemOf(map.fileName) == stem) {
              fTitle = map.title;
              break;
            }
          }
        }
        break;
      }
      TTextHeader header;
      const std::string name = UStrToMacRoman(stem);
      const bool read = EndsWith(fTheName, u"diagram") ? ReadDiagramHeaderByNameOK(name, header)
                                                       : ReadModuleHeaderByNameOK(name, header);
      if (read) fTitle = MacRomanToUStr(header.description);
      break;
    }
    case kUserFilesSection:
      if ((fSubKind == kUserGroupsSubKind || fSubKind == kBookmarksSubKind) && fDoc != nullptr) {
        for (int32_t section = kTextsSection; section <= kToolsSection; ++section) {
          TOrganizeNode* found = nullptr;
          if (FindNodeByName(fTheName, fDoc->SectionRoot(section), found)) {
            // Databases have no module title.
            if (section != kDatabasesSection && GetModuleTitleW(fTheName, title)) fTitle = title;
            return;
          }
        }
      }
      break;
    default: break;
  }
}

// ---- Walks -----------------------------------------------------------------------------------------

TOrganizeNode* GetSectionNode(int32_t section, int32_t n, const TLibraryTree* doc) {
  if (doc == nullptr) return nullptr;
  TOrganizeNode* root = doc->SectionRoot(section);
  if (root == nullptr || n <= 0) return root;
  if (section == kToolsSection && n == kParallelsSubKind) return root->Last();
  return root->Get(n);
}

bool IsSectionRoot(const TOrganizeNode* node, const TLibraryTree* doc) {
  if (node == nullptr || doc == nullptr) return false;
  for (const TOrganizeNode* root : doc->fSections) {
    if (root == node) return true;
  }
  return false;
}

void FindParentNode(const TOrganizeNode* node, TOrganizeNode* root, TOrganizeNode*& parent) {
  if (node == nullptr || root == nullptr) return;
  for (int32_t i = 1; i <= root->Count(); ++i) {
    TOrganizeNode* child = root->Get(i);
    if (child == node) {
      parent = root;
      return;
    }
    if (child->IsFolder()) {
      FindParentNode(node, child, parent);
      if (parent != nullptr) return;
    }
  }
}

int32_t FindSortedPosition(TOrganizeNode* folder, const std::u16string& name) {
  if (folder == nullptr || folder->Count() == 0) return 1;
  const std::u16string key = UpperText(name);
  auto textOf = [&](int32_t i) {
    TOrganizeNode* child = folder->Get(i);
    child->ResolveTitle();
    return UpperText(child->DisplayText());
  };
  // The first child whose text sorts at or after the name; an equal text
  // gives that child's index.
  int32_t low = 1, high = folder->Count() + 1;
  while (low < high) {
    const int32_t probe = (low + high) / 2;
    const std::u16string text = textOf(probe);
    if (text == key) return probe;
    if (key > text) {
      low = probe + 1;
    } else {
      high = probe;
    }
  }
  return low;
}

void RevealNode(TOrganizeNode* from, const TOrganizeNode* target, bool& found, bool& changed) {
  if (from == nullptr) return;
  if (from == target) {
    found = true;
    return;
  }
  if (!from->IsFolder()) return;
  bool below = false;
  for (int32_t i = 1; i <= from->Count() && !below; ++i) RevealNode(from->Get(i), target, below, changed);
  if (!below) return;
  found = true;
  if (!from->fFolderRec->isOpen) {
    from->fFolderRec->isOpen = true;
    changed = true;
  }
}

void SetFoldersOpen(TOrganizeNode* node, bool close, bool keepNodeOpen) {
  if (node == nullptr) return;
  if (!(close && keepNodeOpen)) node->fFolderRec->isOpen = !close;
  for (int32_t i = 1; i <= node->Count(); ++i) {
    TOrganizeNode* child = node->Get(i);
    if (child->IsFolder()) SetFoldersOpen(child, close, false);
  }
}

bool HasChildNamed(const TOrganizeNode* node, const TOrganizeNode* folder) {
  if (node == nullptr || folder == nullptr) return false;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    if (folder->Get(i)->fTheName == node->fTheName) return true;
  }
  return false;
}

bool FindNodeByName(const std::u16string& name, const TOrganizeNode* root, TOrganizeNode*& node) {
  node = nullptr;
  if (root == nullptr) return false;
  for (int32_t i = 1; i <= root->Count(); ++i) {
    TOrganizeNode* child = root->Get(i);
    if (child->IsDivider()) continue;
    if (child->IsFolder()) {
      if (FindNodeByName(name, child, node)) return true;
    } else if (child->fTheName == name) {
      node = child;
      return true;
    }
  }
  return false;
}

void CreateNodePayload(int32_t section, int32_t subKind, const TOrganizeNode* source, TOrganizeNode* node) {
  if (node == nullptr) return;
  TRecord* payload = nullptr;
  if (section == kAtlasSection && subKind == kMapsSubKind) payload = new TMapFileRec();
  if (section == kUserFilesSection && subKind == kUserGroupsSubKind) payload = new TUserGroupsDefaultRec();
  if (section == kUserFilesSection && subKind == kBookmarksSubKind) payload = new TBookmarkDefaultRec();
  if (payload != nullptr) node->SetPayload(payload);
  if (source != nullptr) {
    node->fTheName = source->fTheName;
    node->fTitle = source->fTitle;
    node->fTitleResolved = source->fTitleResolved;
  }
}
