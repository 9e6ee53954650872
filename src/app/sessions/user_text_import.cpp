#include "app/sessions/user_text_import.h"

#include <filesystem>
#include <system_error>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "framework/target/file_dialogs.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alert_utils.h"

TUserTextImportHooks gUserTextImportHooks;
TPendingUserTextImport gPendingUserTextImport;

namespace {

namespace fs = std::filesystem;

// The user-Bible import's texts stand at the entries of lists 401 and 152
// this import would share: its own wording has a list of its own, entry for
// entry, and questions further on in the question list.
constexpr int16_t kImportStrings = 7015;
constexpr int16_t kImportQuestions = 152;
constexpr int16_t kTextQuestion = 21;
constexpr int16_t kTLGQuestion = 23;
constexpr int16_t kTLGKind = 4;
constexpr int32_t kTaggedImportMemory = 4096000;

bool gFirstTextImportAlerted = false;
bool gFirstTLGImportAlerted = false;

}  // namespace

void ResetFirstImportAlerts() {
  gFirstTextImportAlerted = false;
  gFirstTLGImportAlerted = false;
}

void ImportDialogStrings(int16_t kind, int32_t& filter, int16_t& title) {
  switch (kind) {
    case 1:
      filter = 10;
      title = 24;
      break;
    case 2:
      filter = 5;
      title = 21;
      break;
    case 4:
      filter = 4;
      title = 17;
      break;
    default:
      filter = 3;
      title = 7;
      break;
  }
}

void ImportUserTextFile(int16_t kind, int16_t target, int16_t option) {
  // Once per run, what the import of this kind will do.
  if (kind == kTLGKind) {
    if (!gFirstTLGImportAlerted) ShowAlertMac(kImportStrings, 16, "");
    gFirstTLGImportAlerted = true;
  } else if (kind >= 1 && kind <= 3) {
    if (!gFirstTextImportAlerted) ShowAlertMac(kImportStrings, 15, "");
    gFirstTextImportAlerted = true;
  }
  int32_t filter = 0;
  int16_t title = 0;
  ImportDialogStrings(kind, filter, title);
  TGetFileInfoMgr dialog(1);
  TFile* file = nullptr;
  if (!dialog.AskForFiles(filter, title, kImportStrings, "") || !dialog.GetFile(1, file)) {
    DisposeTFile(file);
    return;
  }
  const std::u16string path = TFileFullPath(file);
  DisposeTFile(file);
  ImportUserTextFileAt(path, kind, target, option);
}

bool ImportUserTextFileAt(const std::u16string& path, int16_t kind, int16_t target, int16_t option) {
  std::error_code ec;
  const fs::path native(NativePath(path));
  const auto size = fs::file_size(native, ec);
  if (ec) return false;
  TApplication* app = TheApplication();
  // The importer keeps several copies of the text while it works.
  const int64_t needed = static_cast<int64_t>(size) * 5 / 1024 + 1;
  if (app != nullptr && !app->EnsureFreeMemory(nullptr, static_cast<int32_t>(std::min<int64_t>(needed, INT32_MAX))))
    return false;
  const std::string name = UStrToMacRoman(UStrFromNativePath(native.filename().string()));
  const bool agreed = kind == kTLGKind ? ConfirmDetailMac(kImportQuestions, kTLGQuestion, kTLGQuestion + 1, name)
                                       : ConfirmDetailMac(kImportQuestions, kTextQuestion, kTextQuestion + 1, name);
  if (!agreed) return false;
  if (kind == 3 && app != nullptr && !CheckMemoryOK(app, nullptr, kTaggedImportMemory)) return false;
  const std::u16string stem = UStrFromNativePath(native.stem().string());
  const std::u16string shownName = UStrFromNativePath(native.filename().string());
  // A hand-over this program does not have yet is said, never passed as done.
  auto notAvailable = [&shownName] {
    ShowListAlert(kUserTextImportAlerts, kImportNotAvailableAlert, shownName);
    return false;
  };
  if (kind == kTLGKind && stem.size() >= 3 && EqualUStr(stem.substr(0, 3), u"TLG", true, false)) {
    if (gUserTextImportHooks.openTLGWorkDialog == nullptr) return notAvailable();
    return gUserTextImportHooks.openTLGWorkDialog(path, target);
  }
  if (target > 0) {
    if (gUserTextImportHooks.importIntoUserTool == nullptr) return notAvailable();
    return gUserTextImportHooks.importIntoUserTool(path, kind, target, option);
  }
  if (gUserTextImportHooks.askNewUserToolName == nullptr) return notAvailable();
  gPendingUserTextImport = TPendingUserTextImport{path, kind, option, static_cast<int64_t>(size), 0, 0};
  if (gUserTextImportHooks.askNewUserToolName(path, kind, option, static_cast<int64_t>(size), stem)) return true;
  gPendingUserTextImport = TPendingUserTextImport{};
  return false;
}
