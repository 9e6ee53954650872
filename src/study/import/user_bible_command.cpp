#include "study/import/user_bible_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "framework/target/file_dialogs.h"
#include "modules/text/library_registration.h"
#include "platform/files/file.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"
#include "study/import/builtin_versification.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_entry.h"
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

}  // namespace

TUserBibleCommentsDlg::TUserBibleCommentsDlg(std::unique_ptr<TPendingUserBible> pending)
    : TDialogDoc(nullptr, kUserBibleCommentsDitl), fPending(std::move(pending)) {
  if (fPending) {
    fLanguage = fPending->fContext.language;
    fUnicode = fPending->fContext.unicode;
    fRegistered = fPending->fRegistered;
  }
}

TUserBibleCommentsDlg::~TUserBibleCommentsDlg() {
  if (fPending) FinishUserBibleImport(*fPending, fAccepted && !fCancelled, fTitle, fAbout);
}

TUserBibleCommentsDlg* TUserBibleCommentsDlg::Open(std::unique_ptr<TPendingUserBible> pending,
                                                   const std::string& fileName) {
  std::string title, about;
  DefaultUserBibleComments(pending ? pending->fRequest.newName : std::string(), title, about);
  auto* dialog = new TUserBibleCommentsDlg(std::move(pending));
  TDialogOpening how;
  how.show = false;
  how.title = AnsiToUStr(fileName);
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

bool LoadBuiltInImportBase(TImportBase& base) {
  const std::filesystem::path file = std::filesystem::path(SupportFolder()) / ListString(kFileNames, kVersificationFile);
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ParseBuiltInVersification(bytes, base)) return false;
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
  gNewUserFileRequest.sourcePath = path;
  gNewUserFileRequest.fileSize = static_cast<int32_t>(std::min<uintmax_t>(size, INT32_MAX));
  SaveImportRec(std::filesystem::path(path).stem().string(), "", "", false);
  CreateImportedUserBible();
}

TUserBibleHooks MakeUserBibleCommandHooks(const std::string& userFilesFolder) {
  TUserBibleHooks hooks;
  const std::filesystem::path base(userFilesFolder);
  hooks.registerText = [base](const TVersionInfoRec& header, const std::string& path) {
    const std::string relative = std::filesystem::path(path).lexically_relative(base).generic_string();
    return RegisterTextModule(header, UStrFromNativePath(relative));
  };
  hooks.unregisterText = UnregisterUserBible;
  hooks.textChanged = [](const std::string& name) { UserBibleChanged(name); };
  hooks.askBookNames = [](int16_t entry, const std::string& insert) {
    return ConfirmDetailMac(kBookNamesQuestionList, entry, static_cast<int16_t>(entry + 1), insert);
  };
  hooks.showAlert = ShowImportAlert;
  return hooks;
}

void CreateImportedUserBible() {
  const TNewUserFileRequest request = gNewUserFileRequest;
  const std::filesystem::path userFiles =
      std::filesystem::path(SupportFolder()) / ListString(kFolderNames, kUserFilesFolder);
  const std::filesystem::path folder = userFiles / ListString(kFileNames, kUserBiblesFolder);
  TImportBase base;
  if (request.followedText.empty() && !LoadBuiltInImportBase(base)) return;
  TUserBibleHooks hooks = MakeUserBibleCommandHooks(userFiles.string());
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
