#include "app/messages/sync_content.h"

#include "app/messages/sync_messages.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/tools/note_services.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"

TSyncContentHooks gSyncContentHooks;

namespace {

constexpr int16_t kSyncFileNameList = 10451;
constexpr int16_t kBookmarkSettingsName = 42;
constexpr int16_t kConflictDialogMode = 3;

TFile* FileOf(TDictionary* params, const std::u16string& key) {
  TObj* object = nullptr;
  if (!GetDictionaryObjectOK(params, key, object)) return nullptr;
  return dynamic_cast<TFile*>(object);
}

std::u16string NameWithoutExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

void ShowAutosyncDialog(TDictionary* params) {
  int32_t syncType = 0;
  if (params != nullptr) GetDictionaryLongIntOK(params, u"sync.quorva.syncType LONGINT", syncType);
  if (gSyncHooks.makeDialog != nullptr) gSyncHooks.makeDialog(1, syncType);
}

void InstallUserContent(TDictionary* params) {
  int32_t type = 0;
  TFile* file = params != nullptr ? FileOf(params, u"generic.file TFile") : nullptr;
  if (file == nullptr || !GetDictionaryLongIntOK(params, u"usercontent.type LONGINT", type)) return;
  if (type != 10 && type != 11) return;
  std::u16string folder;
  const bool installed = gSyncContentHooks.findInstalled != nullptr &&
                         gSyncContentHooks.findInstalled(type, NameWithoutExtension(file->fName), folder);
  if (installed) {
    WriteDebugLogU(u"Could not add  " + file->fName + u"  already exists at " + folder);
    return;
  }
  if (type == 10) {
    WriteDebugLogU(u"Adding new notes file: " + file->fName);
    if (gSyncContentHooks.addNotesFile != nullptr) gSyncContentHooks.addNotesFile(file);
  } else {
    WriteDebugLogU(u"Adding new user tools file: " + file->fName);
    if (gSyncContentHooks.openUserToolFile != nullptr) gSyncContentHooks.openUserToolFile(file);
  }
}

void MergeNotes(TFile* first, TFile* second, double prior, TDictionary*& answer) {
  const std::u16string name = NameWithoutExtension(second->fName);
  WriteDebugLogU(u"Merging user notes file: " + name);
  if (gSyncContentHooks.makeNotesMerge == nullptr) return;
  TNotesMergeRun* run = gSyncContentHooks.makeNotesMerge(first, second, prior);
  if (run == nullptr) return;
  if (GetBoolSetting(kSettingResolveSyncConflictsAutomatically) || IsSampleNotesNameU(name)) {
    MergeNotesAutomatically(*run);
    delete run;
    return;
  }
  bool conflict = false;
  bool error = false;
  run->Step(false, conflict, error);
  if (!conflict || error || gSyncContentHooks.askConflict == nullptr) {
    delete run;
    return;
  }
  WriteDebugLog("User Notes conflict!  Loading interface.");
  if (gSyncDialog == nullptr && gSyncHooks.makeDialog != nullptr) gSyncDialog = gSyncHooks.makeDialog(kConflictDialogMode, 0);
  gSyncContentHooks.askConflict(gSyncDialog, run, prior);
  if (gSyncDialog != nullptr && gSyncHooks.setDialogMode != nullptr) gSyncHooks.setDialogMode(gSyncDialog, kConflictDialogMode);
  answer = new TDictionary();
  SetDictionaryBoolean(answer, u"sync.quorva.pauseForMerge BOOLEAN", true);
}

void MergeUserContent(TDictionary* params, TDictionary*& answer) {
  if (params == nullptr) return;
  TFile* first = FileOf(params, u"generic.file TFile");
  TFile* second = FileOf(params, u"generic.secondFile TFile");
  double prior = 0;
  int32_t type = 0;
  if (first == nullptr || second == nullptr || !GetDictionaryDoubleOK(params, u"sync.quorva.contentSyncTime DOUBLE", prior) ||
      !GetDictionaryLongIntOK(params, u"usercontent.type LONGINT", type)) {
    return;
  }
  const std::u16string name = NameWithoutExtension(second->fName);
  const auto merge = [&](const char16_t* what) {
    WriteDebugLogU(std::u16string(what) + name);
    if (gSyncContentHooks.mergeFiles != nullptr) gSyncContentHooks.mergeFiles(type, first, second, prior);
  };
  switch (type) {
    case 10: MergeNotes(first, second, prior, answer); break;
    case 14: merge(u"Merging Highlight changes: "); break;
    case 20: merge(u"Merging Stack changes: "); break;
    case 21: merge(u"Merging Paper changes: "); break;
    case 7: {
      WriteDebugLogU(u"Merging Settings changes: " + name);
      std::u16string bookmarks;
      GetListString(kSyncFileNameList, kBookmarkSettingsName, bookmarks);
      if (!bookmarks.empty() && name == bookmarks && gSyncContentHooks.mergeFiles != nullptr) {
        gSyncContentHooks.mergeFiles(type, first, second, prior);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

bool MergeNotesAutomatically(TNotesMergeRun& run) {
  bool keepTo = false;
  for (;;) {
    bool conflict = false;
    bool error = false;
    run.Step(keepTo, conflict, error);
    if (error) return false;
    if (!conflict) return true;
    WriteDebugLog("User Notes conflict!  Resolving automatically.");
    double toTime = 0;
    double fromTime = 0;
    run.ConflictTimes(toTime, fromTime);
    keepTo = toTime > fromTime;
  }
}

TActionResult HandleSyncContentMessage(EActionType kind, TDictionary* params, TDictionary*& answer, bool& handled) {
  handled = true;
  switch (kind) {
    case knQuorvaSyncUpdateLinkState:
      if (gSyncContentHooks.refreshSyncLinkState != nullptr) gSyncContentHooks.refreshSyncLinkState();
      break;
    case knQuorvaSyncShowAutosyncUI: ShowAutosyncDialog(params); break;
    case knQuorvaSyncInstallUserContent: InstallUserContent(params); break;
    case knQuorvaSyncMergeUserContent: MergeUserContent(params, answer); break;
    default: handled = false; break;
  }
  return 0;
}
