#include "panes/notes/notes_pane_links.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "framework/services/recent_modules.h"
#include "foundation/text_convert.h"
#include "framework/target/proto_pane_application.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/notes/notes_file.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "platform/windows/cursors.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/utilities/module_codes.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/horiz_panes.h"
#include "panes/notes/note_positions.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "panes/web/link_opener.h"
#include "panes/web/note_links.h"

TNotesLinkHooks gNotesLinkHooks;
TNotesLibraryHooks gNotesLibraryHooks;
TNotesPaneHooks gNotesPaneHooks;

namespace fs = std::filesystem;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Window kinds that get a notes pane beside an edited note.
constexpr int16_t kSearchTabDocKind = 1;
constexpr int16_t kReferenceWindowKind = 5;
constexpr int16_t kToolSearchTabKind = 6;
constexpr int16_t kVerseListWindowKind = 8;

// Alerts of a notes file that could not be made.
constexpr int16_t kNotesAlertList = 7500;
constexpr int16_t kFileNotOpenedAlert = 117;
constexpr int16_t kFileNotOpenedDetail = 118;
constexpr int16_t kFoldersNotWritableAlert = 156;
constexpr int16_t kFoldersNotWritableDetail = 157;
constexpr int16_t kNotesFileNotMadeAlert = 267;
constexpr int16_t kNotesFileNotMadeDetail = 268;

}  // namespace

// ---- references in note links -------------------------------------------------------

std::string RebuildNoteReference(const std::string& joined, const std::string& own, bool european) {
  // The book: up to the first blank; "1 John" keeps its number.
  const size_t from = !joined.empty() && IsDigit(joined[0]) ? std::min<size_t>(2, joined.size()) : 0;
  const size_t blank = joined.find(' ', from);
  const std::string book = joined.substr(0, blank);
  if (HasChapterVerseSeparator(own, european)) return book + " " + own;
  size_t separator = joined.rfind(':');
  if (separator == std::string::npos) separator = joined.rfind(european ? ',' : '.');
  if (separator == std::string::npos || separator == 0) return joined;
  size_t chapterStart = separator;
  while (chapterStart > 0 && IsDigit(joined[chapterStart - 1])) --chapterStart;
  const std::string chapter = joined.substr(chapterStart, separator + 1 - chapterStart);
  return book + " " + chapter + own;
}

TNoteReference ParseNoteReferenceWith(const std::vector<std::string>& links, int32_t index,
                                      const TReferenceFinder& find, bool european) {
  TNoteReference result;
  if (index < 1 || index > static_cast<int32_t>(links.size()) || !find) return result;
  std::string joined;
  std::string own;
  int32_t k = index;
  for (;; --k) {
    std::string text = links[static_cast<size_t>(k - 1)].substr(0, kMaxLinkTextBytes);
    if (k == index) {
      joined = text;
      own = text;
    } else {
      JoinReferenceTexts(joined, text, european);
      joined = text;
    }
    bool error = false;
    const std::string name = find(joined, error);
    // Numbers alone name no book: a complaint then only means that the links
    // before are needed.
    if (error && !HasLetter(joined)) error = false;
    if (!name.empty()) {
      result.found = true;
      result.moduleName = name;
      break;
    }
    if (error) {
      result.error = true;
      break;
    }
    if (HasLetter(joined) || k == 1) break;
  }
  if (!result.found) return result;
  result.reference = k < index ? RebuildNoteReference(joined, own, european) : joined;
  return result;
}

TNoteReference ParseNoteReference(const std::vector<std::string>& links, int32_t index, TProtoVersion* module,
                                  bool utf8, const TReferencePreferences& preferences) {
  std::vector<std::string> texts = links;
  if (utf8)
    for (std::string& text : texts) text = AnsiToMacRoman(text);
  TProtoVersion* defaultText = gNoteLinkHooks.defaultText != nullptr ? gNoteLinkHooks.defaultText() : nullptr;
  auto finder = [&](const std::string& text, bool& error) -> std::string {
    TProtoVersion* found = FindReferenceModule(text, module, defaultText, error, preferences, false);
    return found != nullptr ? found->GetModuleName() : std::string();
  };
  return ParseNoteReferenceWith(texts, index, finder, GetBoolSetting(kSettingUseEuropeanVerseNotation));
}

// ---- following links ---------------------------------------------------------------

void InstallNotesLinkHooks() {
  gNotesLinkHooks.openTextAtReference = [](const std::string& moduleName, const std::string& reference) {
    if (TProtoPaneApplication* app = GetPaneApplication()) app->OpenTextAtReference(moduleName, reference, nullptr);
  };
  gNotesLinkHooks.openAddress = [](const std::string& address) {
    OpenLinkURL(AnsiToUStr(address), nullptr, false);
  };
}

bool SplitBracketedLink(const std::string& text, std::string& moduleName, std::string& reference,
                        std::string& extra) {
  moduleName.clear();
  reference.clear();
  extra.clear();
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  const std::string inner = text.substr(1, text.size() - 2);
  const size_t blank = inner.find(' ');
  moduleName = inner.substr(0, blank);
  if (blank != std::string::npos) {
    const std::string rest = inner.substr(blank + 1);
    const size_t bar = rest.find('|');
    reference = rest.substr(0, bar);
    if (bar != std::string::npos) extra = rest.substr(bar + 1);
  }
  return !moduleName.empty();
}

bool FollowNoteLinkText(const std::vector<std::string>& links, int32_t index, TProtoVersion* module, bool utf8,
                        const TReferencePreferences& preferences) {
  if (index < 1 || index > static_cast<int32_t>(links.size())) return false;
  std::string text = links[static_cast<size_t>(index - 1)];
  bool bracketed = false, address = false;
  ClassifyLinkText(text, bracketed, address);
  if (bracketed) {
    std::string name, reference, extra;
    if (!SplitBracketedLink(text, name, reference, extra) || !gNotesLinkHooks.openToolEntry) return false;
    gNotesLinkHooks.openToolEntry(name, reference, extra);
    return true;
  }
  if (address) {
    if (!gNotesLinkHooks.openAddress) return false;
    gNotesLinkHooks.openAddress(utf8 ? text : MacRomanToUTF8(text));
    return true;
  }
  const TNoteReference ref = ParseNoteReference(links, index, module, utf8, preferences);
  if (!ref.found || !gNotesLinkHooks.openTextAtReference) return false;
  gNotesLinkHooks.openTextAtReference(ref.moduleName, ref.reference);
  return true;
}

bool ShowRowLinkDetails(const TRowLinkTable& row, int32_t link, int32_t position, TProtoVersion* paneText,
                        const TReferencePreferences& preferences, bool expanded, bool force,
                        TNoteDetailsCache& cache, TDictionary* results) {
  if (link < 1 || link > row.totalLinks) {
    cache.Reset();
    return false;
  }
  if (!cache.NeedsUpdate(position, link, expanded, force)) return false;
  std::vector<std::string> links;
  links.reserve(static_cast<size_t>(link));
  for (int32_t n = 1; n <= link; ++n) links.push_back(RowLinkText(row, n));
  // Ctrl (expanded) tries the second preferred text first.
  const TNoteLinkDetails details = ShowNoteLinkDetails(links, link, paneText, preferences, expanded, results);
  if (details.shown)
    cache.Remember(position, link, expanded);
  else
    cache.Reset();
  return details.shown;
}

bool (*gOpenLinkedPictureHook)(TProtoPane* pane, int32_t link) = nullptr;

bool FollowPaneTextLink(TProtoPane* pane, const TRowLinkTable& row, int32_t link, int32_t code) {
  if (pane == nullptr || link < 1 || link > row.totalLinks) return false;
  if (code == kPictureNoteLinkCode) return gOpenLinkedPictureHook != nullptr && gOpenLinkedPictureHook(pane, link);
  std::vector<std::string> links;
  for (int32_t n = 1; n <= link; ++n) links.push_back(RowLinkText(row, n));
  TObj* notes = nullptr;
  pane->GetUserNotes(notes);
  auto* userNotes = dynamic_cast<TProtoUserNotes*>(notes);
  const bool utf8 = userNotes != nullptr && userNotes->fIsUTF8;
  auto* horiz = dynamic_cast<THorizPane*>(pane);
  TProtoVersion* text = horiz != nullptr ? horiz->DocumentModule() : pane->fModule;
  const TReferencePreferences preferences{"-", ""};
  if (code == kSpecialNoteLinkCode) return FollowNoteLinkText(links, link, text, utf8, preferences);
  const TNoteReference ref = ParseNoteReference(links, link, text, utf8, preferences);
  if (!ref.found || !gNotesLinkHooks.openTextAtReference) return false;
  gNotesLinkHooks.openTextAtReference(ref.moduleName, ref.reference);
  return true;
}

namespace {

TProtoPane* FindPaneOfTextAmong(TProtoPaneDoc* doc, const TUserTextGrp* text, bool withNotes) {
  if (doc == nullptr || text == nullptr) return nullptr;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    const int32_t kind = pane->GetPaneKind();
    const bool fits = kind == kToolPane || kind == kHorizToolPane || (withNotes && kind == kHorizNotesPane);
    if (fits && pane->GetPaneText() == text) return pane;
  }
  return nullptr;
}

}  // namespace

TProtoPane* FindPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* text) { return FindPaneOfTextAmong(doc, text, true); }

TProtoPane* FindToolPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* text) {
  return FindPaneOfTextAmong(doc, text, false);
}

// ---- the notes library -------------------------------------------------------------

namespace {

// The extension that decides the form: the last, or the one before a final
// ".remote".
std::string FormExtension(const fs::path& file) {
  fs::path name = file.filename();
  std::string ext = name.extension().string();
  if (ext == ".remote") ext = name.stem().extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

bool LiesIn(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(file.parent_path(), ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(folder, ec);
  return !ec && a == b;
}

// "name.ext", else "name 2.ext", "name 3.ext" ... the first that is free.
fs::path FreeNameIn(const fs::path& folder, const std::string& stem, const std::string& extension) {
  std::error_code ec;
  fs::path candidate = folder / (stem + extension);
  for (int n = 2; fs::exists(candidate, ec) && n < 10000; ++n)
    candidate = folder / (stem + " " + std::to_string(n) + extension);
  return candidate;
}

// The library keeps a notes file's path from the notes folder's own name on,
// with backslashes ("User Notes\study.zazorovo"): the module opener reads it
// against the folder that holds the notes folder. False for a file outside
// the notes folder.
bool LibraryPathOf(const fs::path& file, const fs::path& folder, std::string& stored) {
  stored.clear();
  std::error_code ec;
  const fs::path relative = fs::relative(file, folder, ec);
  if (ec || relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return false;
  fs::path own = folder.lexically_normal();
  if (!own.has_filename()) own = own.parent_path();
  stored = own.filename().string();
  if (stored.empty()) return false;
  for (const fs::path& part : relative) stored += "\\" + part.string();
  return true;
}

// Copies through a temporary file renamed into place; nothing is left
// behind on failure.
bool CopyIntoPlace(const fs::path& from, const fs::path& to) {
  const fs::path temp = to.string() + ".tmp";
  std::error_code ec;
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace

void InstallUserNotesFile(const std::string& path, bool setUp, bool created, bool& error,
                          std::string* installedName, bool* userTold) {
  if (error) return;
  const TNotesLibraryHooks& hooks = gNotesLibraryHooks;
  fs::path file(path);
  std::string name = file.stem().string();
  if (file.extension() == ".remote") name = fs::path(name).stem().string();
  if (hooks.notesNames) {
    for (const std::string& taken : hooks.notesNames())
      if (EqualStrLoose(taken, name)) {
        if (hooks.nameInUse) hooks.nameInUse(name);
        if (userTold != nullptr) *userTold = true;
        error = true;
        return;
      }
  }
  const fs::path folder = hooks.notesFolder ? fs::path(hooks.notesFolder()) : fs::path();
  if (folder.empty()) {
    error = true;
    return;
  }
  std::string textName;
  const int32_t corpus = hooks.frontTextCorpus ? hooks.frontTextCorpus(textName) : 0;
  const bool currentForm = FormExtension(file) == kNotesFileExtension;
  if (setUp && !currentForm && hooks.hasOwnNotesFiles && hooks.hasOwnNotesFiles()) {
    if (!hooks.confirmOldForm || !hooks.confirmOldForm(textName, corpus, file.filename().string())) {
      if (userTold != nullptr) *userTold = hooks.confirmOldForm != nullptr;
      error = true;
      return;
    }
  }
  if (setUp) {
    if (created) {
      if (currentForm) {
        error = !WriteNotesFileBytes(file.string(), WriteNotesImage(NotesFileImage()));
      } else {
        error = !hooks.prepareOldForm || !hooks.prepareOldForm(file.string(), corpus);
      }
    }
  } else if (!LiesIn(file, folder)) {
    // A file of that name already in the folder is the user's: the copy
    // takes a free name beside it.
    const fs::path target = FreeNameIn(folder, file.stem().string(), file.extension().string());
    if (!CopyIntoPlace(file, target)) {
      error = true;
      return;
    }
    file = target;
    name = target.stem().string();
  }
  if (error) return;
  std::string stored;
  if (!LibraryPathOf(file, folder, stored)) {
    error = true;
    return;
  }
  if (hooks.addLibraryEntry) hooks.addLibraryEntry(name, stored);
  if (hooks.openNotes && !hooks.openNotes(name)) {
    error = true;
    // An entry whose file does not open is not kept in the library.
    if (hooks.removeLibraryEntry) hooks.removeLibraryEntry(name, stored);
    if (hooks.rebuildNotesLists) hooks.rebuildNotesLists();
  }
  if (hooks.refreshLibrary) hooks.refreshLibrary();
  if (!error && hooks.markSyncNeeded) hooks.markSyncNeeded(kSyncNeededNotes);
  if (!error && installedName != nullptr) *installedName = name;
}

bool CreateUserNotesFile(const std::u16string& name, TDocument* owner) {
  if (name.empty()) return false;
  const TNotesLibraryHooks& hooks = gNotesLibraryHooks;
  const std::string utf8Name = UStrToAnsi(name);
  // A name the library lists is refused before anything is made: the file
  // of that name is the user's.
  if (hooks.notesNames) {
    for (const std::string& taken : hooks.notesNames())
      if (EqualStrLoose(taken, utf8Name)) {
        if (hooks.nameInUse) hooks.nameInUse(utf8Name);
        return false;
      }
  }
  const std::string folder = hooks.notesFolder ? hooks.notesFolder() : std::string();
  if (folder.empty()) {
    ShowAlertDetailW(kNotesAlertList, kFoldersNotWritableAlert, kFoldersNotWritableDetail, u"");
    return false;
  }
  const std::u16string fileName = name + u"." + AnsiToUStr(kNotesFileExtension);
  if (::access(folder.c_str(), W_OK) != 0) {
    ShowAlertDetailW(kNotesAlertList, kNotesFileNotMadeAlert, kNotesFileNotMadeDetail, fileName);
    return false;
  }
  TFile* file = nullptr;
  bool error = false;
  SetLastFileError(kFileNoErr);
  NewUserNotesFile(UStrToMacRoman(name), file, error);
  if (error || file == nullptr) {
    DisposeTFile(file);
    // A refusal of the system the file layer has told; any other is told here.
    if (GetLastFileError() == kFileNoErr)
      ShowAlertDetailW(kNotesAlertList, kNotesFileNotMadeAlert, kNotesFileNotMadeDetail, fileName);
    return false;
  }
  // A file already there under the name is taken as it is, never emptied.
  const bool created = IsTFileNew(file);
  std::string path;
  GetTFilePathUTF8(file, path);
  CloseTFile(file, true);
  DisposeTFile(file);
  std::string installed;
  bool told = false;
  InstallUserNotesFile(path, true, created, error, &installed, &told);
  if (error) {
    // Only a file made just now goes again; one that was there stays.
    std::error_code ec;
    if (created) fs::remove(fs::path(path), ec);
    // Unless the user was told already or declined, the alert says why.
    const std::u16string madeName = AnsiToUStr(fs::path(path).filename().string());
    if (!told && created)
      ShowAlertDetailW(kNotesAlertList, kNotesFileNotMadeAlert, kNotesFileNotMadeDetail, madeName);
    else if (!told)
      ShowAlertDetailW(kNotesAlertList, kFileNotOpenedAlert, kFileNotOpenedDetail, madeName);
    return false;
  }
  // The owner may have closed while the name was asked for.
  TDocumentList* open = nullptr;
  CollectAllDocuments(open);
  std::unique_ptr<TDocumentList> owned(open);
  bool stillOpen = false;
  for (int32_t n = 1; open != nullptr && n <= open->Count() && !stillOpen; ++n) stillOpen = open->GetDoc(n) == owner;
  auto* panes = stillOpen ? dynamic_cast<TProtoPaneDoc*>(owner) : nullptr;
  // The library's name is UTF-8; panes name their modules in MacRoman.
  if (panes != nullptr) FindOrAddNotesPane(panes, AnsiToMacRoman(installed), false);
  return true;
}

// ---- notes panes of a window -------------------------------------------------------

TProtoPane* FindOrAddNotesPane(TProtoPaneDoc* doc, const std::string& notesName, bool fromSearch) {
  if (doc == nullptr) return nullptr;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    std::string name;
    pane->GetModuleName(name);
    if (pane->GetPaneKind() == kHorizNotesPane && name == notesName) return pane;
  }
  const bool suppressed = gNotesPaneHooks.suppressParallel ? gNotesPaneHooks.suppressParallel() : false;
  if (suppressed) return nullptr;
  const int16_t kind = doc->fKind;
  const bool fits = kind == kReferenceWindowKind || kind == kToolSearchTabKind || kind == kVerseListWindowKind ||
                    (kind == kSearchTabDocKind && !fromSearch);
  if (!fits) return nullptr;
  const bool shift = gNotesPaneHooks.shiftHeld ? gNotesPaneHooks.shiftHeld() : false;
  TProtoPane* pane = nullptr;
  bool ok = false;
  doc->AddPaneByName(notesName, kHorizNotesPane, pane, !shift, false, ok);
  return ok ? pane : nullptr;
}

bool RefreshNotesPanes(TProtoPaneDoc* doc, TProtoUserNotes* notes, int32_t verse, bool byVerse) {
  if (doc == nullptr || notes == nullptr) return false;
  bool shown = false;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    auto* pane = dynamic_cast<THorizNotesPane*>(doc->GetPane(n));
    if (pane == nullptr || pane->fNotesModule != notes) continue;
    pane->RebuildNotesList();
    int32_t index = pane->GetTextIndex();
    if (byVerse) {
      auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
      int32_t at = 0;
      index = list != nullptr && list->FindRef(at, verse) ? at : 0;
    }
    int32_t entry = 0, second = 0;
    pane->FindEntryForVerse(index, entry, second, false);
    if (entry <= 0) entry = pane->GetCurrentIndex();
    TProtoRefList* notesList = nullptr;
    pane->GetRefList(notesList);
    if (entry >= 1 && notesList != nullptr && entry <= notesList->fCount) {
      pane->fCurrentEntry = entry;
      // The pane alone goes to the note: the window stays where it is.
      pane->ScrollToUnit(entry, false, false, false, true);
      pane->InvalidateUnit(0);
      shown = true;
    }
  }
  return shown;
}

bool OpenNotesPaneOrStartNew(TProtoPaneDoc* doc, const std::string& notesName) {
  const bool hasFiles = gNotesPaneHooks.hasNotesFiles ? gNotesPaneHooks.hasNotesFiles() : !notesName.empty();
  if (!hasFiles) return gNotesPaneHooks.beginNewNotesFile ? gNotesPaneHooks.beginNewNotesFile(doc) : false;
  return FindOrAddNotesPane(doc, notesName, false) != nullptr;
}

void InstallNotesPaneHooks() {
  InstallNotesLinkHooks();
  InstallNotesLibraryHooks();
  if (gNoteLinkHooks.defaultText == nullptr)
    gNoteLinkHooks.defaultText = []() -> TProtoVersion* { return GetDefaultTextModule(); };
  gNotesPaneHooks.suppressParallel = [] { return GetBoolSetting(kSettingSuppressParallelOnEditNote); };
  // A notes pane added with Shift held comes without its option flag.
  gNotesPaneHooks.shiftHeld = &IsShiftKeyDown;
  gNotesPaneHooks.hasNotesFiles = [] { return gUserNotesNamesHook && !gUserNotesNamesHook().empty(); };
  gNotesPaneHooks.beginNewNotesFile = [](TDocument* owner) { return BeginNewUserNotesFile(owner, false); };
  gNotesLibraryHooks.markSyncNeeded = [](int32_t kinds) {
    if (gNotesSyncNeededHook != nullptr) gNotesSyncNeededHook(kinds);
  };
  gNotesLibraryHooks.refreshLibrary = [] {
    if (gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(kLibraryNotesKind);
  };
}
