// Opening rows of the Library tree.

#include "library/library_open_rows.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/module_titles.h"
#include "library/library_bookmark.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_opening.h"
#include "library/library_sections.h"
#include "modules/text/ref_list.h"
#include "platform/files/file_types.h"
#include "platform/text/text_services.h"
#include "search/search_context.h"
#include "settings/appearance/installed_modules.h"
#include "windows/tools/helps_search_doc.h"

namespace {

constexpr int32_t kAuthorMatch = 6;
constexpr int32_t kBookNameMatch = 9;
constexpr int32_t kEntryNameMatch = 10;
constexpr int16_t kLibraryDocKind = 80;

// Recent entries by module kind: text, tool, parallel, user tool, user notes.
int16_t RecentKindCode(int32_t moduleKind) {
  switch (moduleKind) {
    case 1: return kOpenTextItem;
    case 2: return kOpenToolItem;
    case 3: return kOpenParallelItem;
    case 4: return kOpenUserToolItem;
    case 5: return kOpenUserNotesItem;
    default: return 0;
  }
}

// The first item of that name in sections 2 to 6.
TOrganizeNode* FindItemInSections(const TLibraryTree* tree, const std::u16string& name) {
  for (int32_t section = kTextsSection; tree != nullptr && section <= kUserFilesSection; ++section) {
    TOrganizeNode* found = nullptr;
    if (const TOrganizeNode* root = tree->SectionRoot(section); root != nullptr && FindNodeByName(name, root, found))
      return found;
  }
  return nullptr;
}

void OpenKind(int16_t code, const std::u16string& name, TDocument*& document) {
  if (code != 0) OpenLibraryItemByKind(code, name, document);
}

// The module a bookmark or user-group entry names, by where it is listed.
int16_t ModuleCodeOfListedItem(const TOrganizeNode* item) {
  if (item == nullptr) return 0;
  if (item->fSection == kTextsSection) return kOpenTextItem;
  if (item->fSection == kToolsSection) return kOpenToolItem;
  if (item->fSection == kUserFilesSection && item->fSubKind == kUserToolsSubKind) return kOpenUserToolItem;
  if (item->fSection == kUserFilesSection && item->fSubKind == kUserNotesSubKind) return kOpenUserNotesItem;
  return 0;
}

void ScrollToBookmarkVerse(TDocument* document, const TOrganizeNode* node) {
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  const auto* mark = node != nullptr ? dynamic_cast<const TBookmarkDefaultRec*>(node->fPayload) : nullptr;
  if (entry == nullptr || mark == nullptr) return;
  const auto* list = dynamic_cast<const TProtoRefList*>(entry->GetRefList());
  int32_t position = 0;
  // A whole-text list answers any verse as found; one past its end is not there.
  if (list != nullptr && list->FindRef(position, static_cast<int64_t>(mark->fIndex)) && position >= 1 &&
      position <= list->GetCount())
    entry->ScrollToPosition(position, true, false, false, false);
}

std::u16string ReplaceAll(std::u16string text, const std::u16string& what, const std::u16string& with) {
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AsStars(const std::string& text) { return ReplaceAll(ReplaceAll(text, ", ", " * "), ".", " * "); }

const TLibraryCacheRec* RecordOfMatch(const TFindMatchRec& match, const TLibraryOpenSite& site) {
  if (match.fCacheIndex <= 0 || site.cache == nullptr) return nullptr;
  return site.cache->GetRec(match.fCacheIndex);
}

}  // namespace

void OpenLibraryRow(TOrganizeNode* node, int32_t section, int32_t subKind, const TLibraryOpenSite& site,
                    const std::u16string& name) {
  TDocument* document = nullptr;
  switch (section) {
    case kRecentSection:
      if (site.tree != nullptr) OpenKind(RecentKindCode(site.tree->RecentModuleKind(name)), name, document);
      break;
    case kTextsSection:
      OpenKind(kOpenTextItem, name, document);
      break;
    case kDatabasesSection:
      if (gLibraryOpeningHooks.openTextWithDataPane != nullptr)
        document = gLibraryOpeningHooks.openTextWithDataPane(UStrToMacRoman(name));
      break;
    case kToolsSection: {
      int32_t index = 0;
      FindModuleIndex(GetModuleNameListOfKind(kLibraryParallels), UStrToMacRoman(name), false, index);
      OpenKind(index > 0 ? kOpenParallelItem : kOpenToolItem, name, document);
      break;
    }
    case kAtlasSection:
      if (subKind == kMapsSubKind) OpenKind(kOpenMapItem, name, document);
      if (subKind == kTimelineSubKind) OpenKind(kOpenTimelineItem, u"", document);
      break;
    case kUserFilesSection:
      switch (subKind) {
        case kUserToolsSubKind: OpenKind(kOpenUserToolItem, name, document); break;
        case kUserNotesSubKind: OpenKind(kOpenUserNotesItem, name, document); break;
        case kStacksSubKind:
          if (gLibraryOpeningHooks.openStack != nullptr) document = gLibraryOpeningHooks.openStack(name);
          break;
        case kPapersSubKind:
          if (gLibraryOpeningHooks.openPaper != nullptr) document = gLibraryOpeningHooks.openPaper(name);
          break;
        case kWorkspacesSubKind: OpenKind(kOpenWorkspaceItem, name, document); break;
        case kUserGroupsSubKind: {
          // A group entry stands for the item; another group entry is not followed.
          TOrganizeNode* item = FindItemInSections(site.tree, name);
          if (item != nullptr && !(item->fSection == kUserFilesSection && item->fSubKind == kUserGroupsSubKind))
            OpenLibraryRow(item, item->fSection, item->fSubKind, site, item->fTheName);
          return;
        }
        case kBookmarksSubKind: {
          OpenKind(ModuleCodeOfListedItem(FindItemInSections(site.tree, name)), name, document);
          if (document != nullptr && node != nullptr) ScrollToBookmarkVerse(document, node);
          break;
        }
        default: break;
      }
      break;
    default: break;
  }
  if (!site.searchActive || document == nullptr) return;
  const TFindMatchRec* match = FindMatchOfNode(site, node);
  if (match == nullptr) return;
  if (match->fMode == kAuthorMatch && document->GetDocKind() == kToolSearchKind) {
    if (gLibraryOpeningHooks.authorSearchSite == nullptr) return;
    if (TAuthorSearchSite* tool = gLibraryOpeningHooks.authorSearchSite(document)) {
      SearchAuthorInTool(*tool, *match, site);
      delete tool;
    }
  } else if (match->fMode == kBookNameMatch || match->fMode == kEntryNameMatch) {
    OpenAtMatchedEntry(document, *match, site);
  }
}

void OpenAllInFolder(TOrganizeNode* folder, const TLibraryOpenSite& site) {
  if (folder == nullptr) return;
  for (int32_t n = 1; n <= folder->Count(); ++n) {
    TOrganizeNode* child = folder->Get(n);
    if (child == nullptr || child->IsDivider()) continue;
    if (child->IsFolder()) {
      OpenAllInFolder(child, site);
      continue;
    }
    OpenLibraryRow(child, site.clickSection, child->fSubKind, site, child->fTheName);
  }
}

void GetTargetDocument(const TLibraryOpenSite& site, TDocument*& document, TWindow*& targetWindow) {
  document = nullptr;
  targetWindow = nullptr;
  TWindow* window = site.window;
  if (site.isPopover && TheApplication() != nullptr) window = TheApplication()->fWindows.GetFrontWindow();
  auto* workspace = dynamic_cast<TWorkspace*>(window);
  if (workspace == nullptr) return;
  auto frontOf = [](TQuorvaHybrid* model) -> TDocument* {
    auto* zone = dynamic_cast<TZone*>(model);
    return zone != nullptr ? zone->GetDocument(zone->GetFrontTab()) : nullptr;
  };
  TDocument* front = frontOf(workspace->fActiveZone);
  if (front == nullptr || front->GetDocKind() == kLibraryDocKind) front = frontOf(workspace->fPreviousZone);
  if (front == nullptr || front->GetDocKind() == kLibraryDocKind) return;
  document = front;
  targetWindow = workspace;
}

const TFindMatchRec* FindMatchOfNode(const TLibraryOpenSite& site, const TOrganizeNode* node) {
  if (site.matches == nullptr || node == nullptr) return nullptr;
  for (const TFindMatchRec& match : *site.matches)
    if (match.fNode == node) return &match;
  return nullptr;
}

std::string MatchedEntryName(const TLibraryCacheRec& record, std::string searchText) {
  if (record.fEntryKeys == nullptr || record.fEntryNames == nullptr || record.fEntryNames->Count() == 0) return {};
  // "1 Jn" is keyed "1Jn".
  if (searchText.size() >= 2 && searchText[1] == ' ') searchText.erase(1, 1);
  int32_t index = 0;
  record.fEntryKeys->FindSorted(searchText, index);
  index = std::clamp(index, 1, record.fEntryNames->Count());
  return record.fEntryNames->Get(index);
}

void OpenAtMatchedEntry(TDocument* document, const TFindMatchRec& match, const TLibraryOpenSite& site) {
  const TLibraryCacheRec* record = RecordOfMatch(match, site);
  if (document == nullptr || record == nullptr) return;
  const std::string entry = MatchedEntryName(*record, UStrToMacRoman(site.searchText));
  if (entry.empty()) return;
  auto* entryDoc = dynamic_cast<TEntryDoc*>(document);
  if (entryDoc == nullptr) return;
  if (document->GetDocKind() == kSearchTabKind) {
    entryDoc->SetEntryText(entry, entryDoc->fEntryLanguage, false);
  } else if (auto* tool = dynamic_cast<THelpsSearchDoc*>(document);
             tool != nullptr && document->GetDocKind() == kToolSearchKind) {
    tool->SetSearchField(1, true);
    tool->SetEntryText(entry, tool->fEntryLanguage, false);
  } else {
    return;
  }
  bool done = false;
  document->DoOKButton(false, false, done);
}

std::vector<std::string> AuthorSearchAttempts(const std::string& authorText, const std::string& searchText) {
  std::string author = authorText;
  std::string text = searchText;
  NormalizeMacText(author, false);
  NormalizeMacText(text, false);
  if (text.empty()) return {};
  size_t at = author.find(text);
  if (at != std::string::npos && at > 0 && author[at - 1] != ' ') {
    // Only a word start counts.
    at = author.find(" " + text);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  // The word: from the blank or ";" before it to the end of its capitals.
  size_t wordStart = author.find_last_of(" ;", at == 0 ? 0 : at - 1);
  wordStart = (wordStart == std::string::npos || at == 0) ? 0 : wordStart + 1;
  size_t wordEnd = at;
  while (wordEnd < author.size() && author[wordEnd] >= 'A' && author[wordEnd] <= 'Z') ++wordEnd;
  if (wordEnd == at) wordEnd = std::min(author.size(), at + text.size());
  const std::string word = author.substr(wordStart, wordEnd - wordStart);
  // The entry: between the ";" around the place.
  const size_t before = at == 0 ? std::string::npos : author.rfind(';', at - 1);
  const size_t entryStart = before == std::string::npos ? 0 : before + 1;
  const size_t after = author.find(';', at);
  const std::string entry = Trimmed(author.substr(entryStart, (after == std::string::npos ? author.size() : after) - entryStart));

  std::vector<std::string> attempts;
  attempts.push_back(AsStars(entry));
  if (const size_t comma = entry.find(", "); comma != std::string::npos) {
    const std::string swapped = entry.substr(comma + 2) + " " + entry.substr(0, comma);
    attempts.push_back(ReplaceAll(AsStars(swapped), "  ", " "));
  }
  attempts.push_back(ReplaceAll(Trimmed(ReplaceAll(ReplaceAll(attempts.back(), " * ", " "), "  ", " ")), " ", " <AND> "));
  attempts.push_back(word);
  return attempts;
}

void SearchAuthorInTool(TAuthorSearchSite& tool, const TFindMatchRec& match, const TLibraryOpenSite& site) {
  const TLibraryCacheRec* record = RecordOfMatch(match, site);
  if (record == nullptr || !tool.HasAuthorField() || site.searchText.empty()) return;
  RunAuthorSearch(tool, record->fAuthor, UStrToMacRoman(site.searchText));
}

void RunAuthorSearch(TAuthorSearchSite& tool, const std::string& author, const std::string& searchText) {
  const std::vector<std::string> attempts = AuthorSearchAttempts(author, searchText);
  if (attempts.empty()) return;
  tool.SaveFieldAndPosition();
  for (const std::string& attempt : attempts)
    if (tool.SearchAuthorField(attempt)) return;
  tool.RestoreFieldAndPosition();
}
