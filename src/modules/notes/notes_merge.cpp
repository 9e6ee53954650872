#include "modules/notes/notes_merge.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/recent_modules.h"
#include "platform/data/dictionary.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_registration.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_settings.h"

namespace fs = std::filesystem;

TNotesArchiveFolderProc gNotesArchiveFolderHook = nullptr;

namespace {

constexpr uint8_t kReturn = 13;

bool IsUrlHyper(int32_t type) { return type == 998 || type == 999; }
bool IsPictureHyper(int32_t type) { return type >= 2000 && type <= 2020; }

std::tuple<int32_t, int32_t, int32_t> Position(const TNoteTextInfoRec& n) { return {n.bkNum, n.vsNum, n.charNum}; }

}  // namespace

TNoteTextInfoRec JoinNotes(const TNoteTextInfoRec& dest, const TNoteTextInfoRec& source) {
  TNoteTextInfoRec joined = dest;
  joined.chars.push_back(kReturn);
  joined.chars.push_back(kReturn);
  const int32_t shift = static_cast<int32_t>(joined.chars.size());
  joined.chars.insert(joined.chars.end(), source.chars.begin(), source.chars.end());
  for (TNewNotesStyleRec s : source.styles) {
    s.startChar += shift;
    joined.styles.push_back(s);
  }
  const int32_t urlItems = static_cast<int32_t>(dest.urlOffsets.size());
  const int32_t pictItems = static_cast<int32_t>(dest.pictOffsets.size());
  for (NoteHyperRec h : source.hyperlinks) {
    h.startChar += shift;
    h.stopChar += shift;
    if (IsUrlHyper(h.hyperType)) h.numRange += urlItems;
    else if (IsPictureHyper(h.hyperType)) h.numRange += pictItems;
    joined.hyperlinks.push_back(h);
  }
  joined.numFormats += source.numFormats;
  const int32_t urlBytes = static_cast<int32_t>(dest.urlChars.size());
  for (int32_t off : source.urlOffsets) joined.urlOffsets.push_back(off + urlBytes);
  joined.urlChars.insert(joined.urlChars.end(), source.urlChars.begin(), source.urlChars.end());
  const int32_t pictBytes = static_cast<int32_t>(dest.pictBytes.size());
  for (int32_t off : source.pictOffsets) joined.pictOffsets.push_back(off + pictBytes);
  joined.pictBytes.insert(joined.pictBytes.end(), source.pictBytes.begin(), source.pictBytes.end());
  return joined;
}

void MergeNotesGroup(TNewUserNotes& dest, const TNewUserNotes& source, int32_t sourceGroup, bool& error,
                     bool isTool) {
  if (error) return;
  const TNewUserNoteInfo* from = source.GetGroup(sourceGroup, isTool);
  if (from == nullptr || dest.fIsUTF8 != source.fIsUTF8) {
    error = true;
    return;
  }
  int32_t destIndex = 0;
  const bool found = isTool ? dest.FindToolGroup(from->fToolName, destIndex) : dest.FindCorpusGroup(from->fCorpus, destIndex);
  NotesFileImage image = dest.GetImage();
  if (!found) {
    image.Groups(isTool).push_back(*from);
    dest.ReplaceImage(std::move(image), error);
    return;
  }
  const TNewUserNoteInfo& to = *dest.GetGroup(destIndex, isTool);
  std::vector<TNoteTextInfoRec> a(static_cast<size_t>(to.NoteCount()));
  std::vector<TNoteTextInfoRec> b(static_cast<size_t>(from->NoteCount()));
  for (size_t i = 0; i < a.size(); ++i)
    if (!ReadGroupNote(to, static_cast<int32_t>(i) + 1, a[i])) error = true;
  for (size_t i = 0; i < b.size(); ++i)
    if (!ReadGroupNote(*from, static_cast<int32_t>(i) + 1, b[i])) error = true;
  if (error) return;
  // Text notes are ordered by their verse, tool notes by their position.
  std::vector<NoteBookVerse> verses;
  std::vector<TNoteTextInfoRec> merged;
  size_t i = 0, j = 0;
  auto keyA = [&](size_t k) {
    return isTool ? Position(a[k]) : std::tuple<int32_t, int32_t, int32_t>{to.fVerseList[k].book, to.fVerseList[k].verse, 0};
  };
  auto keyB = [&](size_t k) {
    return isTool ? Position(b[k])
                  : std::tuple<int32_t, int32_t, int32_t>{from->fVerseList[k].book, from->fVerseList[k].verse, 0};
  };
  while (i < a.size() || j < b.size()) {
    size_t pick;  // 0 dest, 1 source, 2 both
    if (j == b.size()) pick = 0;
    else if (i == a.size()) pick = 1;
    else pick = keyA(i) < keyB(j) ? 0 : keyB(j) < keyA(i) ? 1 : 2;
    if (!isTool) verses.push_back(pick == 1 ? from->fVerseList[j] : to.fVerseList[i]);
    if (pick == 0) merged.push_back(a[i++]);
    else if (pick == 1) merged.push_back(b[j++]);
    else merged.push_back(JoinNotes(a[i++], b[j++]));
  }
  TNewUserNoteInfo& target = image.Groups(isTool)[static_cast<size_t>(destIndex - 1)];
  if (!isTool) target.fVerseList = std::move(verses);
  BuildNotesGroup(target, merged);
  dest.ReplaceImage(std::move(image), error);
}

bool ArchiveNotesFile(const std::string& path, const std::string& archiveFolder, bool keepOriginal) {
  if (archiveFolder.empty()) return false;
  std::error_code ec;
  fs::create_directories(archiveFolder, ec);
  if (ec || !fs::is_directory(archiveFolder)) return false;
  const fs::path source(path);
  const fs::path target = fs::path(archiveFolder) / source.filename();
  if (fs::exists(target)) {
    bool moved = false;
    for (int n = 1; n <= 99 && !moved; ++n) {
      const fs::path numbered =
          fs::path(archiveFolder) / (source.stem().string() + std::to_string(n) + source.extension().string());
      if (!fs::exists(numbered)) {
        fs::rename(target, numbered, ec);
        moved = !ec;
      }
    }
    if (!moved) fs::remove(target, ec);
  }
  if (keepOriginal) {
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    WriteDebugLog("User Note \"" + source.stem().string() + "\" was archived: " + archiveFolder);
    return true;
  }
  fs::rename(source, target, ec);
  if (ec) {
    // Another drive: copy, then remove the original only once the copy is there.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::remove(source, ec);
  }
  return true;
}

void ForgetNotesFile(int32_t index, TProtoUserNotes* notes, bool refreshLibrary) {
  TModuleKindLists lists;
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  const bool haveLists = hook != nullptr && hook(kModuleTypeUserNotes, lists);
  std::string name;
  if (notes != nullptr) {
    name = notes->GetModuleName();
    if (TLoadedModulesList* loaded = GetLoadedModulesList(kModuleTypeUserNotes)) loaded->RemoveModule(notes);
  } else if (haveLists && lists.names != nullptr && index >= 1 && index <= lists.names->Count()) {
    name = lists.names->Get(index);
  }
  if (haveLists && lists.names != nullptr && index >= 1 && index <= lists.names->Count()) lists.names->Delete(index);
  if (haveLists && lists.librarySettings != nullptr) {
    TNewSettingsFile& file = *lists.librarySettings;
    bool error = false;
    const int32_t count = file.GetLongInt(kSettingsNumDataTypesKey, 0, error);
    TDictionaryList folders = file.GetObjArray(kLibraryFolderKey, error);
    // Only a list that matches its count is changed: another index would drop the wrong file's entry.
    if (!error && index >= 1 && index <= static_cast<int32_t>(folders.size())) {
      folders.erase(folders.begin() + (index - 1));
      file.SetObjArray(kLibraryFolderKey, std::move(folders), false);
      file.SetLongInt(kSettingsNumDataTypesKey, 0, false, count - 1);
      file.Save();
    }
  }
  if (haveLists && lists.displaySettings != nullptr && !name.empty()) {
    TDisplaySettingsFile& file = *lists.displaySettings;
    bool error = false;
    TDictionaryPtr displays = file.GetObj(kNotesDisplayKey, 0, error);
    if (!error && displays) {
      // The entry's own dictionary goes with it.
      RemoveDictionaryKeyAndContents(displays.get(), AnsiToUStr(name));
      file.SetObj(kNotesDisplayKey, 0, false, std::move(displays));
    }
    file.Save();
  }
  if (!name.empty()) RemoveRecentModule(kModuleTypeUserNotes, name, true);
  if (refreshLibrary && gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(0);
}
