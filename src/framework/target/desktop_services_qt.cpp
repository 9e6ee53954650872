#include "framework/target/desktop_services_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QMetaObject>

#include <atomic>
#include <filesystem>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/target/focus_sharing.h"
#include "framework/target/interface_language.h"
#include "framework/target/link_scheme.h"
#include "framework/target/registry_values.h"
#include "framework/target/support_files.h"
#include "framework/target/updates.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kOKTitle = 1;
constexpr int16_t kCancelTitle = 2;

std::unique_ptr<QFileSystemWatcher> gFocusWatcher;
std::unique_ptr<TNamedThread> gUpdateThread;
std::atomic<bool> gUpdateRunning{false};

QString ListQText(int16_t list, int16_t index) {
  std::u16string text;
  GetLocalizedListString(kStringsGeneral, list, index, text);
  return QString::fromStdU16String(text);
}

bool AskForFolder(int16_t list, int16_t index, std::string& path) {
  const QString chosen = QFileDialog::getExistingDirectory(nullptr, ListQText(list, index), QDir::homePath());
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  return true;
}

// The renderer's own collection keeps the files; it loads them on a rebuild
// and lets them go when the program ends (UnregisterPrivateFontLoader).
bool AddFont(const std::string& path) {
  AddPrivateFontFile(path);
  return true;
}

void RebuildFonts() {
  int32_t failStep = 0;
  if (RebuildPrivateFontCollection(failStep) != 0) WriteDebugLog("No program font could be loaded");
}

void ShowUpdateOutcome(const TUpdateCheckResult& result) {
  TAlertBoxSpec box;
  box.fCaption = u"Quorvandel";
  switch (result.fStatus) {
    case kUpdateNone: box.fText = u"Quorvandel is up to date."; break;
    case kUpdateReady:
      box.fText = u"Quorvandel " + AnsiToUStr(result.fVersion) +
                  u" has been downloaded and verified:\n" + AnsiToUStr(result.fFilePath) +
                  u"\nInstall it when you are ready.";
      break;
    case kUpdateBadSignature:
      box.fText = u"An update was found but its signature did not verify, so it was not kept.";
      box.fIcon = kAlertIconWarning;
      break;
    default:
      box.fText = u"The update check failed: " + AnsiToUStr(result.fError);
      box.fIcon = kAlertIconWarning;
      break;
  }
  box.fButtons.push_back(TAlertButtonSpec{kAlertOK, u"OK"});
  box.fDefaultButton = kAlertOK;
  HookedMessageBox(0, nullptr, box);
}

}  // namespace

void InstallStandardSupportFilesUI() {
  gSupportFilesUI.fChooseFolder = &AskForFolder;
  gSupportFilesUI.fConfirm = [](int16_t list, int16_t index) {
    return ListAlert(kAlertCaution, list, index, 0, kOKTitle, kCancelTitle, 0, u"", u"") == 1;
  };
  gSupportFilesUI.fAlert = [](int16_t list, int16_t index, const std::string& insert) {
    if (list == 0) ShowFileErrorAlert(0, AnsiToUStr(insert));
    else ShowCautionAlert145(index);
  };
  gSupportFolderUI.chooseFolder = [](std::string& path) { return AskForFolder(400, 150, path); };
  gSupportFolderUI.alert = [](int16_t index, int16_t detail, const std::string& insert) {
    ShowListAlertDetail(kSupportFolderAlertList, index, detail, AnsiToUStr(insert));
  };
}

void StartDesktopServices() {
  RegisterLinkScheme();
  InstallLinkHandOverReceiver();
  InstallStandardSupportFilesUI();
  gPrivateFontHooks.add = &AddFont;
  gPrivateFontHooks.rebuild = &RebuildFonts;
  gUpdateCheckHook = &CheckForApplicationUpdateWithUI;
  int16_t interval = 1;
  bool automatic = false;
  bool unused = false;
  GetUpdateSettings(interval, automatic, unused);
  ConfigureUpdateLibrary(interval, automatic);
  ApplyFontRevision();
  InitFocusSharing();
  StartFocusSharingWatcher();
}

void EndDesktopServices() {
  DeletePendingOldSupportFiles();
  StopFocusSharingWatcher();
  EndFocusSharing();
  if (gUpdateThread != nullptr) gUpdateThread->Join();
  gUpdateThread.reset();
  gSupportFilesUI = TSupportFilesUI{};
  gSupportFolderUI = TSupportFolderUI{};
  RemovePrivateFonts();
  gPrivateFontHooks = TPrivateFontHooks{};
  gUpdateCheckHook = nullptr;
}

void StartFocusSharingWatcher() {
  StopFocusSharingWatcher();
  const std::filesystem::path file(FocusReferenceFilePath());
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    WriteDebugLog("The shared verse focus folder cannot be made: " + ec.message());
    return;
  }
  gFocusWatcher = std::make_unique<QFileSystemWatcher>();
  // Writers replace the file by renaming over it: the folder changes.
  gFocusWatcher->addPath(QString::fromStdString(file.parent_path().string()));
  QObject::connect(gFocusWatcher.get(), &QFileSystemWatcher::directoryChanged,
                   [](const QString&) { ReceiveVerseFocus(1, 0); });
}

void StopFocusSharingWatcher() { gFocusWatcher.reset(); }

void CheckForApplicationUpdateWithUI() {
  if (gUpdateRunning.exchange(true)) return;  // one check at a time
  if (gUpdateThread != nullptr) gUpdateThread->Join();
  const std::string version = UStrToAnsi(GetProductVersionText());
  gUpdateThread = BeginNamedThread(
      [version](void*) -> int32_t {
        const TUpdateCheckResult result = CheckForUpdateNow(version);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [result] {
          gUpdateRunning = false;
          ShowUpdateOutcome(result);
        }, Qt::QueuedConnection);
        return 0;
      },
      nullptr, "UpdateCheck");
}
