#include "windows/browser/text_browser_groups.h"

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/records/folder_rec.h"
#include "windows/browser/text_browser_doc.h"

namespace {

constexpr int32_t kFixedGroupEntries = 4;
constexpr int32_t kFirstLibraryEntry = kFixedGroupEntries + 2;  // after the separator

std::string FixedGroupName(int16_t index) {
  std::string text;
  GetListStringMac(kTextGroupList, index, text);
  return text;
}

std::string ShownGroupName(int16_t index) {
  std::string text;
  LocalizeStringMac(FixedGroupName(index), kStringsMenus, text);
  return text;
}

}  // namespace

std::vector<TBrowserLibraryEntry> TextLibraryEntries() {
  std::vector<TBrowserLibraryEntry> entries;
  const TFolderArray* library = GetLibraryFolderList(kTextModuleKind);
  const TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  if (library == nullptr) return entries;
  for (int32_t i = 1; i <= library->Count(); ++i) {
    const TFolderRec* rec = library->GetFolderRec(i);
    if (rec == nullptr) continue;
    TBrowserLibraryEntry entry;
    if (names != nullptr && i <= names->Count()) entry.name = names->Get(i);
    entry.title = rec->name;
    entry.folder = rec->isFolder;
    entry.divider = rec->isDivider;
    entry.level = rec->level;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void FillTextGroupMenu(TMenu* menu, const std::vector<TBrowserLibraryEntry>& library) {
  if (menu == nullptr) return;
  for (int16_t index : kTextGroupIndexes) AppendListMenuItem(menu, kTextGroupList, index);
  if (library.empty()) return;
  AppendSeparator(menu);
  for (const TBrowserLibraryEntry& entry : library) {
    if (!entry.IsGroup()) continue;
    if (entry.folder) AppendMenuItem(menu, entry.title);
    else AppendSeparator(menu);
  }
}

void FillTextGroupMenu(TMenu* menu) { FillTextGroupMenu(menu, TextLibraryEntries()); }

bool LibraryGroupRange(const std::vector<TBrowserLibraryEntry>& library, int32_t choice, int32_t& first,
                       int32_t& last) {
  first = last = 0;
  if (choice < kFirstLibraryEntry) return false;
  const int32_t wanted = choice - kFirstLibraryEntry + 1;
  const auto count = static_cast<int32_t>(library.size());
  int32_t seen = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (!library[static_cast<size_t>(i - 1)].IsGroup()) continue;
    if (++seen < wanted) continue;
    first = i + 1;
    last = count;
    for (int32_t j = i + 1; j <= count; ++j)
      if (library[static_cast<size_t>(j - 1)].IsGroup()) {
        last = j - 1;
        break;
      }
    return true;
  }
  return false;
}

std::vector<std::string> LibraryGroupTexts(const std::vector<TBrowserLibraryEntry>& library, int32_t choice) {
  std::vector<std::string> names;
  int32_t first = 0, last = 0;
  if (!LibraryGroupRange(library, choice, first, last)) return names;
  for (int32_t i = first; i <= last; ++i) {
    const TBrowserLibraryEntry& entry = library[static_cast<size_t>(i - 1)];
    if (entry.IsModule() && !entry.name.empty()) names.push_back(entry.name);
  }
  return names;
}

std::string TranslatedGroupName(const std::string& saved) {
  if (saved.empty()) return saved;
  for (int16_t index : kTextGroupIndexes)
    if (EqualStrLoose(saved, FixedGroupName(index))) return ShownGroupName(index);
  return saved;
}

bool GetUntranslatedGroupName(const std::string& text, std::string& name) {
  name.clear();
  if (text.empty()) return false;
  for (int16_t index : kTextGroupIndexes) {
    if (!EqualStrLoose(text, ShownGroupName(index))) continue;
    name = FixedGroupName(index);
    break;
  }
  return !name.empty();
}
