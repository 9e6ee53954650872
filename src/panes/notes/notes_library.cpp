// What installing a notes file asks of the program: the notes folder and
// library, the questions and alerts, the text in front and the preparing of
// a file of the older form.

#include <iterator>
#include <string>
#include <vector>

#include "app/wiring/library_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/old_notes.h"
#include "modules/text/proto_version.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_settings.h"

namespace {

constexpr int16_t kQuestionList = 151;
constexpr int16_t kOldFormForTextQuestion = 17;
constexpr int16_t kOldFormQuestion = 16;
constexpr int16_t kGeneralAlertList = 7500;
constexpr int16_t kNameInUseAlert = 2;
constexpr int16_t kSearchTabKind = 1;
constexpr const char* kSampleNotesName = "Sample notes";

// The library keeps MacRoman names; the installer compares UTF-8 ones.
std::vector<std::string> NotesNames() {
  std::vector<std::string> out;
  if (const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes))
    for (int32_t i = 1; i <= names->Count(); ++i) out.push_back(UStrToAnsi(MacRomanToUStr(names->Get(i))));
  return out;
}

bool HasOwnNotesFiles() {
  for (const std::string& name : NotesNames())
    if (name.compare(0, std::char_traits<char>::length(kSampleNotesName), kSampleNotesName) != 0) return true;
  return false;
}

bool IsOtherKind(int16_t kind) { return kind == 7 || (kind >= 50 && kind <= 71); }

// The text shown in front: the first window whose document has text panes,
// and a search tab in front before it.
int32_t FrontTextCorpus(std::string& textName) {
  textName.clear();
  TApplication* app = TheApplication();
  if (app == nullptr) return 0;
  TObj* module = nullptr;
  for (int32_t n = 1; n <= app->fWindows.GetCount() && module == nullptr; ++n) {
    auto* window = dynamic_cast<TQuorvaWindow*>(app->fWindows.GetWindow(n));
    TDocument* doc = window != nullptr ? GetWindowDocument(window) : nullptr;
    if (doc != nullptr && doc->HasTextPanes() && !IsOtherKind(doc->GetDocKind())) module = doc->GetVersion();
  }
  if (TDocument* front = app->fWindows.GetFrontDocument();
      front != nullptr && front->GetDocKind() == kSearchTabKind && front->GetVersion() != nullptr)
    module = front->GetVersion();
  auto* text = dynamic_cast<TProtoVersion*>(module);
  if (text == nullptr) return 0;
  textName = text->GetModuleName();
  return text->fCorpus;
}

bool ConfirmOldForm(const std::string& textName, int32_t corpus, const std::string& fileName) {
  if (corpus != 0)
    return AskQuestionW(kQuestionList, kOldFormForTextQuestion, 0, AnsiToUStr(textName), AnsiToUStr(fileName)) == 1;
  return ConfirmW(kQuestionList, kOldFormQuestion, AnsiToUStr(fileName));
}

bool PrepareOldForm(const std::string& path, int32_t corpus) {
  return WriteNotesFileBytes(path, WriteEmptyOldNotesBytes(static_cast<int16_t>(corpus)));
}

TUserNoteLibrarySettingsFile* NotesLibraryFile() {
  return dynamic_cast<TUserNoteLibrarySettingsFile*>(KindLibraryFile(kLibraryUserNotes));
}

void AddLibraryEntry(const std::string& name, const std::string& relativePath) {
  TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  TUserNoteLibrarySettingsFile* file = NotesLibraryFile();
  if (names == nullptr || library == nullptr || file == nullptr) return;
  auto* rec = new TFolderRec();
  rec->name = AnsiToUStr(name);
  rec->path = AnsiToUStr(relativePath);
  AddUserNotesToLibrary(rec, *names, *library, *file);
}

void RemoveLibraryEntry(const std::string& name, const std::string& storedPath) {
  TUserNoteLibrarySettingsFile* file = NotesLibraryFile();
  if (file == nullptr) return;
  bool error = false;
  TDictionaryList entries = file->GetObjArray(kLibraryFolderKey, error);
  const std::u16string uname = AnsiToUStr(name);
  const std::u16string upath = AnsiToUStr(storedPath);
  // The entry added last is the one to go.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!*it) continue;
    TFolderRec rec;
    rec.FromDictionary(it->get());
    if (!rec.IsModule() || rec.name != uname || rec.path != upath) continue;
    entries.erase(std::next(it).base());
    file->SetCountedObjArray(kLibraryFolderKey, std::move(entries), true);
    return;
  }
}

void RebuildNotesLists() {
  TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  TUserNoteLibrarySettingsFile* file = NotesLibraryFile();
  if (names != nullptr && library != nullptr && file != nullptr) ReloadUserNotesLibrary(*names, *library, *file);
}

}  // namespace

void InstallNotesLibraryHooks() {
  TNotesLibraryHooks& hooks = gNotesLibraryHooks;
  hooks.notesFolder = &UserNotesFolderPath;
  hooks.notesNames = &NotesNames;
  hooks.hasOwnNotesFiles = &HasOwnNotesFiles;
  hooks.confirmOldForm = &ConfirmOldForm;
  hooks.frontTextCorpus = &FrontTextCorpus;
  hooks.prepareOldForm = &PrepareOldForm;
  hooks.addLibraryEntry = &AddLibraryEntry;
  hooks.removeLibraryEntry = &RemoveLibraryEntry;
  hooks.openNotes = [](const std::string& name) {
    return GetUserNotesModule(UStrToMacRoman(AnsiToUStr(name)), 0) != nullptr;
  };
  hooks.rebuildNotesLists = &RebuildNotesLists;
  hooks.nameInUse = [](const std::string& name) {
    // Over the front window (the name dialog when it asked), where it is seen.
    ShowAlertW(kGeneralAlertList, kNameInUseAlert, AnsiToUStr(name));
  };
}
