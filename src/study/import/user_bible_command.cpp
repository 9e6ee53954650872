#include "study/import/user_bible_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/sessions/user_text_merge.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/strings_file.h"
#include "framework/target/file_dialogs.h"
#include "modules/text/library_registration.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "platform/files/folders.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "platform/text/string_lists.h"
#include "search/tab/text_search_window.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/module_headers.h"
#include "study/import/builtin_versification.h"
#include "study/import/user_bible_entry.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_library.h"

namespace {

constexpr int16_t kImportStrings = 401;
constexpr int16_t kImportNote = 15;
constexpr int16_t kImportPrompt = 8;
constexpr int32_t kImportFilter = 7;
constexpr int16_t kProgressMessage = 3;
constexpr int16_t kMemoryAlertList = 152;
constexpr int16_t kMemoryAlert = 1;
constexpr int16_t kFolderNames = 10451;
constexpr int16_t kUserFilesFolder = 20;
constexpr int16_t kFileNames = 10453;
constexpr int16_t kUserBiblesFolder = 2;
constexpr int16_t kVersificationFile = 25;
constexpr int16_t kQuestionList = 151;
constexpr int16_t kReplaceUserBibleQuestion = 21;
constexpr int16_t kCloseWindowsQuestion = 41;
constexpr int16_t kNamingAlertList = 7500;
constexpr int16_t kTextNameTakenAlert = 124;

bool gImportNoteShown = false;

std::string ListString(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

std::string SupportFolder() {
  TFile* folder = nullptr;
  std::string path;
  if (GetSupportFilesFolderOK(folder) && folder != nullptr) path = NativePath(TFileFullPath(folder));
  DisposeTFile(folder);
  return path;
}

TProtoModule* OpenTextNamed(const std::string& name) {
  TLoadedModulesList* texts = GetLoadedModulesList(kLoadedTexts);
  TProtoModule* module = nullptr;
  return texts != nullptr && texts->FindModule(name, module) ? module : nullptr;
}

}  // namespace

bool UserBibleNameOK(const std::string& name, bool fileExists) {
  const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryTexts);
  const bool listed = names != nullptr && names->Contains(name);
  if (!fileExists) {
    // Another kind of text already has the name: the user picks another.
    if (listed) ShowAlertMac(kNamingAlertList, kTextNameTakenAlert, name);
    return !listed;
  }
  if (!ConfirmMac(kQuestionList, kReplaceUserBibleQuestion, name)) return false;
  TProtoModule* shown = OpenTextNamed(name);
  return shown == nullptr ||
         CloseDocumentsUsingModules({shown}, kCloseWindowsQuestion, MacRomanToUStr(name), std::u16string());
}

TUserBibleCommentsDlg::TUserBibleCommentsDlg(std::unique_ptr<TPendingUserBible> pending)
    : TDialogDoc(nullptr, kUserBibleCommentsDitl), fPending(std::move(pending)) {
  if (fPending) {
    fLanguage = fPending->fContext.language;
    fUnicode = fPending->fContext.unicode;
    fRegistered = fPending->fRegistered;
  }
}

TUserBibleCommentsDlg::~TUserBibleCommentsDlg() {
  if (!fPending) return;
  FinishUserBibleImport(*fPending, fAccepted && !fCancelled, fTitle, fAbout);
}

TUserBibleCommentsDlg* TUserBibleCommentsDlg::Open(std::unique_ptr<TPendingUserBible> pending,
                                                   const std::string& fileName) {
  std::string title, about;
  DefaultUserBibleComments(pending ? pending->fRequest.newName : std::string(), title, about);
  auto* dialog = new TUserBibleCommentsDlg(std::move(pending));
  TDialogOpening how;
  how.show = false;
  how.title = MacRomanToUStr(fileName);
  OpenDialogDoc(dialog, how);
  SetItemTextW(dialog->ItemView(), kUserBibleTitleItem, MacRomanToUStr(title));
  SetItemTextW(dialog->ItemView(), kUserBibleAboutItem, MacRomanToUStr(about));
  dialog->ShowWindow();
  return dialog;
}

bool TUserBibleCommentsDlg::AcceptDialog() {
  GetItemTextWAsMac(ItemView(), kUserBibleTitleItem, fTitle);
  GetItemTextWAsMac(ItemView(), kUserBibleAboutItem, fAbout);
  fAccepted = true;
  return true;
}

bool LoadBuiltInImportBase(TImportBase& base, std::string& problem) {
  // The file ships with the program, in its Resources folder.
  const std::string name = ListString(kFileNames, kVersificationFile);
  std::string bytes, error;
  problem.clear();
  if (name.empty() || !ReadWholeResourceFile("", name, bytes, error)) {
    problem = name.empty() ? "10453/25" : name;
    WriteDebugLog("The built-in versification cannot be read: " + error);
    return false;
  }
  if (!ParseBuiltInVersification(bytes, base)) {
    problem = name;
    WriteDebugLog("The built-in versification is damaged: " + name);
    return false;
  }
  LoadBuiltInBookNames(base);
  LoadSpecialVerseBlocks(base);
  return true;
}

void ImportUserBible() {
  if (!gImportNoteShown) ShowAlertMac(kImportStrings, kImportNote, "");
  gImportNoteShown = true;
  TGetFileInfoMgr dialog(1);
  TFile* file = nullptr;
  if (!dialog.AskForFiles(kImportFilter, kImportPrompt, kImportStrings, "") || !dialog.GetFile(1, file)) {
    DisposeTFile(file);
    return;
  }
  const std::string path = NativePath(TFileFullPath(file));
  DisposeTFile(file);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  const std::string name = std::filesystem::path(path).filename().string();
  // The passes keep several copies of the text.
  TApplication* app = TheApplication();
  const int64_t kilobytes = static_cast<int64_t>(size) * 5 / 1024 + 1;
  if (ec || (app != nullptr && !app->EnsureFreeMemory(nullptr, static_cast<int32_t>(std::min<int64_t>(kilobytes, INT32_MAX))))) {
    ShowAlertMac(kMemoryAlertList, kMemoryAlert, name);
    return;
  }
  ResetImportRec();
  gNewUserFileRequest.kind = kNameUserBible;
  gNewUserFileRequest.sourcePath = path;
  gNewUserFileRequest.fileSize = static_cast<int32_t>(std::min<uintmax_t>(size, INT32_MAX));
  // The name dialog fills the rest and posts its command event.
  ResetSaveImportRec();
  TNewUserBibleNameDlg::Open(UStrFromNativePath(std::filesystem::path(path).stem().string()));
}

void TakeUserBibleNameRecord() {
  std::string bookNames;
  if (gSaveImportRec.fBookNamesFile != nullptr) {
    bookNames = NativePath(TFileFullPath(gSaveImportRec.fBookNamesFile));
    DisposeTFile(gSaveImportRec.fBookNamesFile);
  }
  SaveImportRec(UStrToMacRoman(gSaveImportRec.fFileName), gSaveImportRec.fVersificationName, bookNames,
                gSaveImportRec.fLanguage == 7);
}

bool RunUserBibleCommandEvent(int16_t code) {
  if (code != kNameUserBible || gNewUserFileRequest.sourcePath.empty()) return false;
  TakeUserBibleNameRecord();
  CreateImportedUserBible();
  ResetImportRec();
  return true;
}

TUserBibleHooks MakeUserBibleCommandHooks() {
  TUserBibleHooks hooks;
  hooks.registerText = [](const TVersionInfoRec& header, const std::string& path) {
    // Stored the way the library opens texts, so the new Bible can be found.
    TFile file;
    InitTFile(&file, UStrFromNativePath(path));
    std::u16string stored;
    if (!LibraryPathOfModuleFile(static_cast<int16_t>(kModuleKindText), &file, stored)) {
      WriteDebugLog("A user Bible outside the library's folder cannot be registered: " + path);
      return false;
    }
    return RegisterTextModule(header, stored);
  };
  hooks.checkName = [](const std::string& name, bool fileExists) { return UserBibleNameOK(name, fileExists); };
  hooks.unregisterText = UnregisterUserBible;
  hooks.textChanged = [](const std::string& name) { UserBibleChanged(name); };
  // As the library opens a text: a search tab at its start, whose entry runs
  // a reference. A reference list would open empty, its entry a description.
  hooks.showText = [](const std::string& name) {
    bool failed = false;
    NewSearchWindowForText(name, failed);
  };
  hooks.askBookNames = [](int16_t entry, const std::string& insert) {
    return ConfirmDetailMac(kBookNamesQuestionList, entry, static_cast<int16_t>(entry + 1), insert);
  };
  hooks.showAlert = ShowImportAlert;
  return hooks;
}

void CreateImportedUserBible() {
  const TNewUserFileRequest request = gNewUserFileRequest;
  // Under the library's own root, so the library can register and reopen it.
  std::string root = NativePath(LibraryRootFolderPath(static_cast<int16_t>(kModuleKindText)));
  if (root.empty()) root = SupportFolder();
  const std::filesystem::path userFiles = std::filesystem::path(root) / ListString(kFolderNames, kUserFilesFolder);
  const std::filesystem::path folder = userFiles / ListString(kFileNames, kUserBiblesFolder);
  TImportBase base;
  std::string problem;
  if (request.followedText.empty() && !LoadBuiltInImportBase(base, problem)) {
    // Without the base versification no line can be read: say so.
    ShowImportAlert({kImportAlertList, kImportFileEntry, problem, ""});
    return;
  }
  TUserBibleHooks hooks = MakeUserBibleCommandHooks();
  const std::string fileName = request.newName + kUserBibleExtension;
  // The progress dialog lives for the passes only.
  std::unique_ptr<TProgressDlg, void (*)(TProgressDlg*)> progress(
      TProgressDlg::CreateWithList(kImportStrings, kProgressMessage, fileName, false, false, false),
      [](TProgressDlg* dialog) {
        if (dialog != nullptr) dialog->Close();
      });
  hooks.progress = [&progress](int32_t percent) {
    return progress == nullptr || progress->ShowProgressOK(percent, 100, true);
  };
  TUserBibleImportResult result;
  std::unique_ptr<TPendingUserBible> pending =
      StartUserBibleImport(request, folder.string(), base, hooks, result);
  progress.reset();
  if (!pending) return;
  pending->fHooks.progress = nullptr;
  TUserBibleCommentsDlg::Open(std::move(pending), fileName);
}
