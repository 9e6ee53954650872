#include "app/sessions/user_text_merge.h"

#include "app/core/proto_prog.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/module_icons.h"
#include "framework/services/alert_routing.h"
#include "modules/entry/module_entry.h"
#include "modules/imports/user_tool_merge.h"
#include "modules/tools/loaded_modules.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/module_choice.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"

TUserTextMergeHooks gUserTextMergeHooks;

namespace {

constexpr int16_t kTextMergeQuestionList = 151;
constexpr int16_t kMergeTextsQuestion = 7;
constexpr int16_t kCloseTextWindowsQuestion = 13;
constexpr int32_t kUserFilesSync = 4;

TDocument* FirstDocumentUsing(const std::vector<TObj*>& modules) {
  TDocumentList* documents = nullptr;
  GetAllDocuments(documents);
  TDocument* found = nullptr;
  for (int32_t i = 1; documents != nullptr && found == nullptr && i <= documents->Count(); ++i) {
    TDocument* d = documents->GetDoc(i);
    for (TObj* module : modules)
      if (d != nullptr && d->UsesModule(module, false)) found = d;
  }
  delete documents;
  return found;
}

std::string UserToolName(int32_t index) {
  const TSortedStringArray* names = GetModuleNameList(kUserToolModuleKind);
  return names != nullptr && index >= 1 && index <= names->Count() ? names->Get(index) : std::string();
}

}  // namespace

bool CloseDocumentsUsingModules(const std::vector<TObj*>& modules, int16_t question, const std::u16string& first,
                                const std::u16string& second) {
  if (FirstDocumentUsing(modules) == nullptr) return true;
  if (AskQuestionW(kTextMergeQuestionList, question, 0, first, second) != 1) return false;
  TApplication* app = TheApplication();
  // Closing one window can close others; the search starts again each time.
  while (TDocument* d = FirstDocumentUsing(modules)) {
    TWindow* window = d->GetWindow();
    if (window == nullptr) break;
    d->ClearWindowChanged();
    window->RemoveDocument(d);
    if (app != nullptr && app->fClosingWindows.Count() > 0) app->fClosingWindows.FreeFirst();
  }
  return true;
}

void TProtoProg::MergeUserTexts(int32_t sourceIndex, int32_t targetIndex, TFile* file) {
  const std::string sourceName = UserToolName(sourceIndex);
  const std::string targetName = UserToolName(targetIndex);
  if (sourceName.empty() || targetName.empty() || sourceName == targetName) return;
  TUserVersion* source = GetUserToolModule(sourceName, 0);
  TUserVersion* target = source != nullptr ? GetUserToolModule(targetName, 0) : nullptr;
  if (source == nullptr || target == nullptr) return;
  const std::u16string sourceU = MacRomanToUStr(sourceName);
  const std::u16string targetU = MacRomanToUStr(targetName);
  if (file == nullptr && AskQuestionW(kTextMergeQuestionList, kMergeTextsQuestion, 0, sourceU, targetU) != 1) return;
  // The merge holds the two texts several times over, not their whole files.
  const int64_t kilobytes = 5 * UserToolMergeTextBytes(target, source) / 1024;
  if (!CheckMemoryOK(this, nullptr, static_cast<int32_t>(std::min<int64_t>(kilobytes, INT32_MAX)))) return;
  if (!CloseDocumentsUsingModules({source, target}, kCloseTextWindowsQuestion, sourceU, targetU)) return;

  bool error = false;
  TFile* oldContents = nullptr;
  MergeUserToolModules(target, source, oldContents, error, nullptr);
  if (error) {
    // The target's file was not replaced; both tools stay as they were.
    DisposeTFile(oldContents);
    WriteDebugLog("MergeUserTexts: the merge of " + sourceName + " into " + targetName + " failed");
    return;
  }
  // The target is read again from its new file before its old one goes.
  if (TLoadedModulesList* loaded = GetLoadedModulesList(kCodeKindUserTool)) loaded->RemoveModule(target);
  if (oldContents != nullptr) {
    DeleteTFileQuietOK(oldContents);
    DisposeTFile(oldContents);
  }
  RemoveUserToolFromLibrary(sourceIndex, source, true);
  if (file != nullptr) DeleteTFileQuietOK(file);
  if (gUserTextMergeHooks.openUserTool != nullptr) gUserTextMergeHooks.openUserTool(targetName);
  MarkSyncNeeded(kUserFilesSync);
}
