// What the Library window's controls do: the add and action pop-ups, the row
// buttons beside the row under the mouse (amplify, amplify from a folder's
// entry, information), the more/fewer-texts button, the notes on the atlas
// and timeline rows, the caption that empties the recent modules and the
// section filter. Also the window's answers to its view about rows: the
// left-margin click that closes a folder, marquee selection and the row
// numbering that counts the shown rows.

#include <algorithm>
#include <string>
#include <vector>

#include "controls/icon_popup.h"
#include "documents/dialogs/about_box.h"
#include "documents/entry/entry_menus.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/recent_modules.h"
#include "framework/target/target_application.h"
#include "library/library_action_menu.h"
#include "library/library_commands.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_rename.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "library/library_user_files.h"
#include "library/library_window.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/utilities/module_choice.h"
#include "panes/web/link_opener.h"
#include "platform/images/pictures.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "settings/records/folder_rec.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kAddMenuTexts = 9527;
constexpr int16_t kFilterMenuTexts = 300;
constexpr int16_t kFilterAllEntry = 120;
constexpr int16_t kNoteLinksList = 10617;
// The pending commands of the action menu's groups and folder-icon submenus.
constexpr int16_t kActionGroupsCommand = -28;
constexpr int16_t kActionFolderIconCommand = -29;
// The item that empties the search field (its cancel button).
constexpr int16_t kLibClearSearchItem = 30;
// Points are tested this far above the mouse, as the view's other hit tests.
constexpr int16_t kMarginHitLift = 3;
// A press this close to the view's left edge beside a folder's rows closes it.
constexpr int16_t kCloseMarginWidth = 13;

// The rows of a folder that show: the texts section's first level is cut to
// five while collapsed.
int32_t ShownChildCount(const TOrganizeDoc& doc, const TOrganizeNode* folder) {
  const int32_t n = folder->Count();
  if (doc.fTextsCollapsed && folder == doc.SectionRoot(kTextsSection)) return std::min(n, kCollapsedTextCount);
  return n;
}

// Counts the shown rows in display order from node on; stops at the row
// target (by number, or by entry when given).
struct TRowCount {
  const TOrganizeDoc& doc;
  int32_t wantedRow = 0;
  const TOrganizeNode* wantedEntry = nullptr;
  int32_t row = 0;
  TOrganizeNode* found = nullptr;

  bool Visit(TOrganizeNode* node) {
    ++row;
    if ((wantedEntry != nullptr && node == wantedEntry) || (wantedEntry == nullptr && row == wantedRow)) {
      found = node;
      return true;
    }
    if (!node->IsOpenFolder()) return false;
    const int32_t shown = ShownChildCount(doc, node);
    for (int32_t i = 1; i <= shown; ++i)
      if (Visit(node->Get(i))) return true;
    return false;
  }
};

// The folder's named entries for the amplify-folder menu: one line a row,
// indented two blanks a level.
void AppendFolderEntries(TMenu* menu, const TOrganizeNode* folder, const std::u16string& indent) {
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const TOrganizeNode* child = folder->Get(i);
    if (child->IsDivider() || child->fTheName.empty()) continue;
    AppendMenuItem(menu, indent + child->fTheName);
    if (child->IsFolder()) AppendFolderEntries(menu, child, indent + u"  ");
  }
}

std::u16string WithoutLeadingBlanks(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

}  // namespace

// ---- kinds and modules of entries ----

void TOrganizeDoc::GetEntryKind(const TOrganizeNode* entry, int32_t& section, int32_t& subKind) {
  section = entry != nullptr ? entry->fSection : 0;
  subKind = entry != nullptr ? entry->fSubKind : 0;
  if (entry == nullptr || fTree == nullptr) return;
  if (section == kRecentSection) {
    const int32_t kind = fTree->RecentModuleKind(entry->fTheName);
    if (kind == 1) section = kTextsSection;
    else if (kind == 2) section = kToolsSection;
    return;
  }
  if (section == kUserFilesSection && subKind == kUserGroupsSubKind) {
    section = 0;
    for (int32_t s = kTextsSection; s <= kUserFilesSection; ++s) {
      TOrganizeNode* found = nullptr;
      // A group entry holds the name of an item elsewhere, never itself.
      if (FindNodeByName(entry->fTheName, SectionRoot(s), found) && found != nullptr &&
          !(s == kUserFilesSection && found->fSubKind == kUserGroupsSubKind)) {
        section = s;
        return;
      }
    }
  }
}

bool TOrganizeDoc::GetEntryModule(TOrganizeNode* entry, TProtoVersion*& module) {
  module = nullptr;
  if (entry == nullptr) return false;
  int32_t section = 0, subKind = 0;
  GetEntryKind(entry, section, subKind);
  const std::string name = UStrToMacRoman(entry->fTheName);
  if (section == kTextsSection) {
    module = GetTextModule(name, kOpenMayLocate);
  } else if (section == kToolsSection) {
    if (entry->fIsParallel || subKind == kParallelsSubKind)
      module = GetParallelModule(name, kOpenMayLocate);
    else
      module = GetToolModule(name, kOpenMayLocate);
  }
  return module != nullptr;
}

void TOrganizeDoc::ShowEntryAbout(TOrganizeNode* entry) {
  TProtoVersion* module = nullptr;
  if (!GetEntryModule(entry, module)) {
    WriteDebugLogU(u"Library has no information to show for \"" + (entry != nullptr ? entry->fTheName : u"") + u"\"");
    return;
  }
  entry->ResolveIcon();
  TAboutBoxInfo info;
  GetModuleAboutBoxInfo(module, info);
  WriteDebugLogU(u"Library shows the information of \"" + entry->fTheName + u"\"");
  TAboutTextDlg::Open(info, entry->fIcon, this, nullptr, false);
}

bool TOrganizeDoc::AmplifyToEntry(const std::u16string& name, TOrganizeNode* entry) {
  // Amplifying from a row comes with the research commands; until then the
  // request is noted and nothing is searched.
  (void)entry;
  WriteDebugLogU(u"Library amplify from \"" + name + u"\" waits for the research commands");
  return true;
}

// ---- the library mode ----

void TOrganizeDoc::SetLibraryMode(int32_t mode) {
  if (fTree == nullptr) return;
  if (mode >= kLibraryModeAll && mode <= kLibraryModeAll + kLibrarySectionCount) {
    const int32_t old = fTree->fLibraryMode;
    fTextsCollapsed = mode != kLibraryModeTexts;
    fTree->fLibraryMode = mode;
    constexpr int32_t kRecentOnly = kLibraryModeAll + kRecentSection;
    if (mode <= kLibraryModeTexts) {
      // The recent rows are cut to five unless they show alone; the texts
      // are read afresh when their section starts or stops showing alone.
      if (old == kRecentOnly || mode == kRecentOnly) fTree->ReloadLibrary(kRecentSection);
      if (old == kLibraryModeTexts || mode == kLibraryModeTexts) fTree->ReloadLibrary(kTextsSection);
    }
    for (int32_t s = kTextsSection; s <= kUserFilesSection; ++s) {
      TOrganizeNode* root = SectionRoot(s);
      if (root == nullptr) continue;
      for (int32_t i = 1; i <= root->Count(); ++i)
        if (TOrganizeNode* child = root->Get(i); child->IsFolder() && child->fFolderRec != nullptr)
          child->fFolderRec->isOpen = false;
      if (root->fFolderRec != nullptr) root->fFolderRec->isOpen = true;
    }
    if (mode == kLibraryModeAll + kAtlasSection) {
      TOrganizeNode* maps = GetSectionNode(kAtlasSection, kMapsSubKind, fTree.get());
      if (maps != nullptr && maps->IsFolder() && maps->fFolderRec != nullptr) maps->fFolderRec->isOpen = true;
    }
    fVOffset = 0;
    fHOffset = 0;
    WriteDebugLog("Library mode " + std::to_string(mode));
    UpdateScrollRanges();
    if (TQuorvaView* view = GetView(); fVisible && view != nullptr) {
      SetItemValue(view, kPictVBarItem, 0);
      fTree->ShowInstallItems(!fTree->fHasMaps, !fTree->fHasTimelines);
      view->ArrangeControls();
      ResetOverlayItems();
      InvalidateView();
    }
  }
  UpdateFilterButton(*fTree);
}

// ---- controls ----

bool TOrganizeDoc::DoLibraryItemHit(int16_t item, const QuorvaEvent& event) {
  (void)event;
  TQuorvaView* view = GetView();
  if (view == nullptr || fTree == nullptr) return false;
  TOrganizeNode* hover = fTree->fAmplifyNode;
  switch (item) {
    case kLibAddItem: {
      const int32_t chosen = GetItemValue(view, kLibAddItem);
      SetItemValue(view, kLibAddItem, 0);
      if (chosen == 2) {
        if (TTargetApplication* app = TheTargetApplication()) app->SaveWorkspaceAs();
      } else if (chosen == 1) {
        WriteDebugLog("Library: adding files");
        AddUserFilesToLibrary(this);
      }
      return true;
    }
    case kLibActionItem: {
      auto* popup = dynamic_cast<TIconPopup*>(FindItemControl(view, kLibActionItem));
      const int32_t chosen = GetItemValue(view, kLibActionItem);
      SetItemValue(view, kLibActionItem, 0);
      if (popup == nullptr || chosen < 1) return true;
      if (popup->fChosenSubmenu == 0) {
        DoLibraryCommand(static_cast<int16_t>(chosen));
        return true;
      }
      // The groups and folder-icon submenus go where the rows' context menu
      // sends them: to the program's pending command.
      TMenu* groups = GetMenuByNumber(kLibraryGroupsMenu);
      TMenu* icons = GetMenuByNumber(kLibraryFolderIconMenu);
      TPendingCommand command;
      command.item = static_cast<int16_t>(chosen);
      command.set = true;
      if (groups != nullptr && popup->fChosenMenu == groups->fTheHMenu) command.menu = kActionGroupsCommand;
      else if (icons != nullptr && popup->fChosenMenu == icons->fTheHMenu) command.menu = kActionFolderIconCommand;
      else return true;
      if (gPendingCommandHook != nullptr) gPendingCommandHook(command);
      return true;
    }
    case kLibAmplifyItem:
      if (hover != nullptr) AmplifyToEntry(hover->fTheName, hover);
      return true;
    case kLibAmplifyFolderItem: {
      if (hover == nullptr) return true;
      std::u16string chosen;
      GetItemTextW(view, kLibAmplifyFolderItem, chosen);
      chosen = WithoutLeadingBlanks(chosen);
      if (!chosen.empty()) AmplifyToEntry(chosen, hover);
      return true;
    }
    case kLibInfoItem:
      if (hover != nullptr) ShowEntryAbout(hover);
      return true;
    case kLibMoreLessItem:
    case kLibMoreLessCaptionItem:
      ToggleFewerTexts();
      return true;
    case kLibAtlasNoteItem:
    case kLibTimelineNoteItem: {
      std::u16string address;
      GetListString(kNoteLinksList, item == kLibAtlasNoteItem ? 4 : 5, address);
      if (!address.empty()) OpenLinkURL(address, nullptr, true);
      return true;
    }
    case kLibClearRecentItem: {
      ClearRecentModules(true);
      fTree->ReloadLibrary(kRecentSection);
      const TOrganizeNode* recent = SectionRoot(kRecentSection);
      SetItemDisabled(view, kLibClearRecentItem, recent == nullptr || recent->Count() == 0);
      UpdateScrollRanges();
      InvalidateView();
      return true;
    }
    case kLibFilterItem: {
      const int32_t chosen = GetItemValue(view, kLibFilterItem);
      SetLibraryMode(chosen == 1 ? kLibraryModeAll : chosen + 18);
      return true;
    }
    case kLibClearSearchItem:
      SetItemTextW(view, kLibSearchFieldItem, u"");
      SetSearchText(u"");
      UpdateFilterButton(*fTree);
      return true;
    default: return false;
  }
}

bool TOrganizeDoc::FillLibraryItemMenu(int16_t item, TMenu* menu) {
  if (fTree == nullptr || menu == nullptr) return false;
  switch (item) {
    case kLibAddItem: {
      AppendListMenuItem(menu, kAddMenuTexts, 1);
      AppendListMenuItem(menu, kAddMenuTexts, 2);
      // Only a workspace can be entered in the library.
      TApplication* app = TheApplication();
      TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
      if (front == nullptr || !front->IsWorkspace()) DisableMenuItemByNum(menu, 2);
      return true;
    }
    case kLibActionItem:
      FillActionMenu(*fTree, menu, false);
      return true;
    case kLibAmplifyFolderItem: {
      TOrganizeNode* folder = fTree->fAmplifyNode;
      if (folder == nullptr || !folder->IsFolder()) return true;
      AppendMenuItem(menu, folder->fTheName);
      DisableMenuItemByNum(menu, 1);
      AppendFolderEntries(menu, folder, u"  ");
      return true;
    }
    case kLibFilterItem: {
      // Sections are not filtered while the search lists its matches.
      if (IsSearchActive()) return true;
      AppendListMenuItem(menu, kFilterMenuTexts, kFilterAllEntry);
      AppendSeparator(menu);
      for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
        const TOrganizeNode* root = SectionRoot(s);
        AppendMenuItem(menu, root != nullptr ? root->fTheName : std::u16string());
      }
      const int32_t mode = fTree->fLibraryMode;
      SetMenuItemChecked(menu, mode == kLibraryModeAll ? 1 : mode - 18, true);
      return true;
    }
    default: return false;
  }
}

void TOrganizeDoc::FocusItem(int16_t item, int16_t reason) {
  // Turning to another item ends a running rename with its text kept.
  if (item != kLibRenameItem && fTree != nullptr && fTree->fRenameNode != nullptr) EndRename(true);
  TProtoPictDoc::FocusItem(item, reason);
}

void TOrganizeDoc::ClearFindMatches() {
  if (fSearch != nullptr) fSearch->fFindMatches.clear();
}

// ---- the view's questions ----

bool TOrganizeDoc::FolderAtLeftMargin(TOrganizeNode*& folder, Point p) {
  folder = nullptr;
  if (fTree == nullptr || IsSearchActive()) return false;
  Rect content;
  GetContentRect(content);
  const Point lifted{static_cast<int16_t>(p.v - kMarginHitLift), p.h};
  if (!PointInRect(lifted, content)) return false;
  int16_t left = 0;
  if (TQuorvaView* view = GetView()) {
    Rect bounds;
    view->GetLocalBounds(bounds);
    left = bounds.left;
  }
  if (p.h - left >= kCloseMarginWidth) return false;
  const TLibraryTreeFrame frame = MakeFrame();
  const Point tree{static_cast<int16_t>(lifted.v + fVOffset), static_cast<int16_t>(lifted.h + fHOffset)};
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = SectionRoot(s);
    if (root == nullptr || !IsSectionShown(s, fTree.get()) || !root->IsOpenFolder()) continue;
    const int32_t shown = ShownChildCount(*this, root);
    for (int32_t i = 1; i <= shown; ++i) {
      TOrganizeNode* child = root->Get(i);
      TOrganizeNode* drop = nullptr;
      TOrganizeNode* hit = nullptr;
      bool lower = false;
      int32_t zone = kNoZone;
      // Over the whole row width, as a drag tests.
      HitTestNode(frame, 0, tree, child, drop, hit, lower, zone, false, true);
      if (hit == nullptr || zone == kNoZone) continue;
      // A row straight below the section root lies in no folder to close.
      if (hit == child) return false;
      FindParentNode(hit, child, folder);
      return folder != nullptr;
    }
  }
  return false;
}

bool TOrganizeDoc::CloseFolderAtMargin(bool close, Point p) {
  TOrganizeNode* folder = nullptr;
  if (!FolderAtLeftMargin(folder, p) || !folder->IsOpenFolder()) return false;
  if (!close) return true;
  DeselectAll(MakeFrame(), 0);
  folder->fFolderRec->isOpen = false;
  // The open state is kept with the section's list.
  MarkSectionChanged(*fTree, folder->fSection, false, false);
  WriteDebugLogU(u"Library closed the folder \"" + folder->fTheName + u"\" from the margin");
  UpdateScrollRanges();
  if (TQuorvaView* view = GetView(); fVisible && view != nullptr) view->ArrangeControls();
  InvalidateView();
  return true;
}

bool TOrganizeDoc::PointInActiveText(Point p) {
  TQuorvaView* view = GetView();
  if (view == nullptr || fTree == nullptr || fTree->fRenameNode == nullptr || !HasItem(view, kLibRenameItem))
    return false;
  Rect box;
  GetItemLocalBounds(view, kLibRenameItem, box);
  return PointInRect(p, box);
}

void TOrganizeDoc::SelectInMarquee(int32_t h, int32_t v) {
  if (fTree == nullptr) return;
  const Rect& m = fMarqueeRect;
  if (m.bottom <= m.top || m.right <= m.left) return;
  const TLibraryTreeFrame frame = MakeFrame();
  auto meets = [&](const TOrganizeNode* node) {
    BWRect r;
    GetNodeTextRect(node, h, v, r);
    return r.left < m.right && r.right > m.left && r.top < m.bottom && r.bottom > m.top;
  };
  if (IsSearchActive()) {
    for (const TFindMatchRec& match : fSearch->fFindMatches)
      if (meets(match.fNode)) ToggleNodeSelection(frame, match.fNode, h, v);
    return;
  }
  // Section by section, the rows of open folders.
  std::vector<TOrganizeNode*> rows;
  auto collect = [&](auto& self, TOrganizeNode* node) -> void {
    rows.push_back(node);
    if (!node->IsOpenFolder()) return;
    const int32_t shown = ShownChildCount(*this, node);
    for (int32_t i = 1; i <= shown; ++i) self(self, node->Get(i));
  };
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = SectionRoot(s);
    if (root != nullptr && IsSectionShown(s, fTree.get())) collect(collect, root);
  }
  for (TOrganizeNode* row : rows)
    if (meets(row)) ToggleNodeSelection(frame, row, h, v);
}

TOrganizeNode* TOrganizeDoc::GetRowEntry(int32_t n) {
  if (n < 1 || fTree == nullptr) return nullptr;
  if (IsSearchActive()) {
    const std::vector<TFindMatchRec>& matches = fSearch->fFindMatches;
    return n <= static_cast<int32_t>(matches.size()) ? matches[static_cast<size_t>(n - 1)].fNode : nullptr;
  }
  TRowCount count{*this, n};
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = SectionRoot(s);
    if (root != nullptr && IsSectionShown(s, fTree.get()) && count.Visit(root)) return count.found;
  }
  return nullptr;
}

int32_t TOrganizeDoc::GetEntryRow(const TOrganizeNode* entry) {
  if (entry == nullptr || fTree == nullptr) return 0;
  TRowCount count{*this, 0, entry};
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    TOrganizeNode* root = SectionRoot(s);
    if (root != nullptr && IsSectionShown(s, fTree.get()) && count.Visit(root)) return count.row;
  }
  return 0;
}

bool TOrganizeDocView::HitTestAt(bool& handled, bool flag, Point p) {
  (void)flag;
  handled = false;
  TOrganizeNode* folder = nullptr;
  return fOrganizeDoc != nullptr && fOrganizeDoc->FolderAtLeftMargin(folder, p);
}
