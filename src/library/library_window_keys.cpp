// The Library window's keys (Return, Enter, Escape, Tab, page keys and
// typing, with the rename box and the search field in play) and the opening
// of the selected rows.

#include <vector>

#include <string>

#include "foundation/debug_log.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_search.h"
#include "library/library_window.h"
#include "platform/windows/view.h"
#include "settings/records/folder_rec.h"

namespace {

bool IsGroupFolder(const TOrganizeNode* node) {
  return node != nullptr && node->IsFolder() && node->fSection == kUserFilesSection &&
         node->fSubKind == kUserGroupsSubKind;
}

bool SelectedInOpenFolders(TOrganizeNode* folder, const TOrganizeNode* after, bool& passed, int32_t& index,
                           TOrganizeNode*& parent, TOrganizeNode*& found) {
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* child = folder->Get(i);
    if (passed && child->fSelected) {
      index = i;
      parent = folder;
      found = child;
      return true;
    }
    if (child == after) passed = true;
    if (child->IsOpenFolder() && SelectedInOpenFolders(child, after, passed, index, parent, found)) return true;
  }
  return false;
}

}  // namespace

bool FindFirstSelectedRow(TOrganizeDoc* library, TOrganizeNode*& parent, int32_t& section, int32_t& index) {
  parent = nullptr;
  index = 0;
  section = 0;
  if (library == nullptr) return false;
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = library->SectionRoot(s);
    if (root == nullptr) continue;
    section = s;
    if (root->fSelected) {
      parent = root;
      return true;
    }
    if (!root->IsOpenFolder()) continue;
    bool passed = true;
    TOrganizeNode* found = nullptr;
    if (SelectedInOpenFolders(root, nullptr, passed, index, parent, found)) return true;
  }
  section = 0;
  return false;
}

bool FindNextSelectedRow(TOrganizeNode* folder, const TOrganizeNode* after, bool& passed, int32_t& index,
                         TOrganizeNode*& parent) {
  if (folder == nullptr) return false;
  TOrganizeNode* found = nullptr;
  return SelectedInOpenFolders(folder, after, passed, index, parent, found);
}

void TOrganizeDoc::DoDefaultButton() {
  if (fTree == nullptr) return;
  if (fTree->fRenameNode != nullptr) {
    EndRename(true);
  } else if (fClickNode != nullptr && fClickNode->IsRenamable()) {
    BeginRename(fClickNode);
  }
}

void TOrganizeDoc::DoCancel(bool& handled) {
  handled = false;
  if (fTree != nullptr && fTree->fRenameNode != nullptr) {
    EndRename(false);
    handled = true;
  } else if (fIsPopover && fVisible) {
    CloseLibraryPopover(this);
    handled = true;
  }
}

bool TOrganizeDoc::DoTabKey(bool) {
  TControl* focused = nullptr;
  const bool hasFocus = GetFocusControl(focused) && focused != nullptr;
  if (SearchFieldFocused()) {
    EndFieldFocus();
  } else if (!hasFocus || fFocusItem == kLibRenameItem) {
    FocusItem(kLibSearchFieldItem, 3);
  }
  return true;
}

void TOrganizeDoc::TextChanged(bool) {
  TQuorvaView* view = GetView();
  if (view == nullptr || fTree == nullptr) return;
  if (SearchFieldFocused() || fTree->fRenameNode == nullptr) {
    std::u16string text;
    GetItemTextW(view, kLibSearchFieldItem, text);
    SetSearchText(text);
  }
}

void TOrganizeDoc::SetSearchText(const std::u16string& text) {
  fSearchText = text;
  ApplySearchFilter();
}

void TOrganizeDoc::ApplySearchFilter() {
  if (fSearch == nullptr) return;
  const TLibrarySearch::TFilterResult result = fSearch->ApplySearchFilter(fSearchText);
  if (result.scrollToTop) fVOffset = 0;
  UpdateScrollRanges();
  if (result.revealed != nullptr) {
    const TLibraryTreeFrame frame = MakeFrame();
    fVOffset = kPictScrollStep *
               ScrollToNode(frame, result.revealed, true, fVOffset / kPictScrollStep, GetBarMaximum(false));
  }
  ResetOverlayItems();
  InvalidateView();
  if (!fVisible || fSearchText.empty()) return;
  std::string line = "Library search \"" + LogTextFromUStr(fSearchText) + "\": " +
                     std::to_string(fSearch->fFindMatches.size()) + " rows";
  if (TQuorvaView* view = GetView(); view != nullptr && !fSearch->fFindMatches.empty()) {
    // Where the first row lies on the screen, for those who look.
    const TOrganizeNode* first = fSearch->fFindMatches.front().fNode;
    Point p{static_cast<int16_t>(first->fBottom - fVOffset - first->fRowHeight / 2),
            static_cast<int16_t>(first->fLeft + 20)};
    view->LocalToGlobal(p);
    line += ", the first at " + std::to_string(p.h) + "," + std::to_string(p.v);
  }
  WriteDebugLog(line);
}

void TOrganizeDoc::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (fTree == nullptr) return;
  if (ch == 13) {
    if (fTree->fRenameNode != nullptr) {
      EndRename(true);
    } else if (IsSearchActive() && IsGroupFolder(fClickNode)) {
      OpenFolderRows(fClickNode);
    } else if (fClickNode != nullptr && fClickNode->IsFolder() && !fClickNode->fIsSystemFolder) {
      BeginRename(fClickNode);
    } else {
      OpenSelection();
    }
    return;
  }
  // Characters typed into the search field are the field's.
  if (SearchFieldFocused()) return;
  TProtoPictDoc::DoTyping(ch, text, flag, smartQuotes);
}

void TOrganizeDoc::HideSelection(bool permanently) {
  TProtoPictDoc::HideSelection(permanently);
  if (fTree != nullptr && fTree->fRenameNode != nullptr) EndRename(true);
}

void TOrganizeDoc::DoPageKey(int16_t key, const QuorvaEvent& event) {
  if (SearchFieldFocused()) {
    if (TControl* field = FindItemControl(GetView(), kLibSearchFieldItem)) field->DoPageKey(key, event);
    return;
  }
  TProtoPictDoc::DoPageKey(key, event);
}

bool TOrganizeDoc::SearchFieldFocused() {
  return fFocusItem == kLibSearchFieldItem || fFocusItem == 4;
}

void TOrganizeDoc::EndFieldFocus() {
  if (!SearchFieldFocused()) return;
  fFocusItem = 0;
  if (TQuorvaView* view = GetView()) {
    if (TControl* field = FindItemControl(view, kLibSearchFieldItem)) field->SetKeyFocus(0, false);
  }
}

void TOrganizeDoc::OpenRow(TOrganizeNode* node, int32_t section, int32_t subKind, const std::u16string& name) {
  TLibraryOpenSite site;
  FillOpenSite(site);
  WriteDebugLog("Library opens \"" + LogTextFromUStr(name) + "\" of section " + std::to_string(section));
  OpenLibraryRow(node, section, subKind, site, name);
}

void TOrganizeDoc::OpenFolderRows(TOrganizeNode* folder) {
  TLibraryOpenSite site;
  FillOpenSite(site);
  OpenAllInFolder(folder, site);
}

void TOrganizeDoc::OpenSelection() {
  if (IsSearchActive()) {
    ApplySearchFilter();
    // Copied: opening may change the list.
    const std::vector<TFindMatchRec> matches = fSearch->fFindMatches;
    for (const TFindMatchRec& match : matches) {
      TOrganizeNode* node = match.fNode;
      if (node->fSelected) OpenRow(node, node->fSection, node->fSubKind, node->fTheName);
    }
    return;
  }
  TOrganizeNode* parent = nullptr;
  int32_t section = 0, index = 0;
  if (!FindFirstSelectedRow(this, parent, section, index)) return;
  TOrganizeNode* first = index == 0 ? parent : parent->Get(index);
  TOrganizeNode* root = SectionRoot(section);
  std::vector<TOrganizeNode*> rows;
  TOrganizeNode* last = first;
  int32_t nextIndex = 0;
  TOrganizeNode* nextParent = nullptr;
  bool passed = false;
  const bool more = first != root && FindNextSelectedRow(root, first, passed, nextIndex, nextParent);
  if (first->IsFolder()) {
    if (!more && first->fFolderRec != nullptr) {
      first->fFolderRec->isOpen = !first->fFolderRec->isOpen;
      UpdateScrollRanges();
      ResetOverlayItems();
      InvalidateView();
    }
  } else if (!first->IsDivider()) {
    rows.push_back(first);
  }
  // The following selected rows of the same section.
  while (true) {
    passed = false;
    nextParent = nullptr;
    if (!FindNextSelectedRow(root, last, passed, nextIndex, nextParent)) break;
    last = nextParent->Get(nextIndex);
    if (!last->IsFolder() && !last->IsDivider()) rows.push_back(last);
  }
  for (TOrganizeNode* row : rows) OpenRow(row, section, row->fSubKind, row->fTheName);
}
