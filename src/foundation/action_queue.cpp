#include "foundation/action_queue.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/threads.h"

// ---- Action kind names ----------------------------------------------------------------

namespace {

struct TKindName {
  EActionType fKind;
  const char* fName;
};

const TKindName kKindNames[] = {
    {knNoAction, "knNoAction"},
    {knUserCancel, "knUserCancel"},
    {knStart, "knStart"},
    {knCreateProgressBar, "knCreateProgressBar"},
    {knUpdateProgressPrompt, "knUpdateProgressPrompt"},
    {knUpdateProgress, "knUpdateProgress"},
    {knCloseProgress, "knCloseProgress"},
    {knProgressCancelled, "knProgressCancelled"},
    {knFinishedDownloading, "knFinishedDownloading"},
    {knPrepareForInstall, "knPrepareForInstall"},
    {knCleanUpAfterInstall, "knCleanUpAfterInstall"},
    {knUpdateAfterStringChange, "knUpdateAfterStringChange"},
    {knUpdate, "knUpdate"},
    {knFree, "knFree"},
    {knClose, "knClose"},
    {knClearData, "knClearData"},
    {knLayoutView, "knLayoutView"},
    {knGetVersion, "knGetVersion"},
    {knUpdateList, "knUpdateList"},
    {knShowError, "knShowError"},
    {knShowAutoUpdates, "knShowAutoUpdates"},
    {knLoadTimeline, "knLoadTimeline"},
    {knLoadAtlas, "knLoadAtlas"},
    {knAddMapBackground, "knAddMapBackground"},
    {knAddNotesFile, "knAddNotesFile"},
    {knCheckAutoUpdates, "knCheckAutoUpdates"},
    {knAddWorkspaceFileToFavorites, "knAddWorkspaceFileToFavorites"},
    {knSmartConstruct, "knSmartConstruct"},
    {knFixPopupMenu, "knFixPopupMenu"},
    {knOpenAmplifyTimeline, "knOpenAmplifyTimeline"},
    {knOpenAmplifyModule, "knOpenAmplifyModule"},
    {knToggleInfoPane, "knToggleInfoPane"},
    {knQuorvaSyncUpdateLinkState, "knQuorvaSyncUpdateLinkState"},
    {knQuorvaSyncShowAutosyncUI, "knQuorvaSyncShowAutosyncUI"},
    {knCheckForUserContentPathNameUpdate, "knCheckForUserContentPathNameUpdate"},
    {knOpenEditUserNotes, "knOpenEditUserNotes"},
    {knProcessURL, "knProcessURL"},
    {knUpdateMyPlacesForDocs, "knUpdateMyPlacesForDocs"},
    {knContinueStartup, "knContinueStartup"},
    {knContinueTerminate, "knContinueTerminate"},
    {knHypertextParallelWindow, "knHypertextParallelWindow"},
    {knHypertextVersesWindow, "knHypertextVersesWindow"},
    {knNewUserNotesFile, "knNewUserNotesFile"},
    {knRemoveUserTool, "knRemoveUserTool"},
    {knDoActionAfterPIDAdd, "knDoActionAfterPIDAdd"},
    {knUpdateVerseRef, "knUpdateVerseRef"},
    {knQuorvaSyncMASContainerMigration, "knQuorvaSyncMASContainerMigration"},
    {knOpenURLInWebTab, "knOpenURLInWebTab"},
    {knOpenDailyReading, "knOpenDailyReading"},
    {knShowModuleNotFoundAlert, "knShowModuleNotFoundAlert"},
    {knDoInstallDialog, "knDoInstallDialog"},
    {knOpenPreferencesToDITL, "knOpenPreferencesToDITL"},
    {knRunTutorial, "knRunTutorial"},
    {knCheckTutorialAction, "knCheckTutorialAction"},
    {knRelaunchApp, "knRelaunchApp"},
    {knModalAlertDuringTutorial, "knModalAlertDuringTutorial"},
    {knImportUserTool, "knImportUserTool"},
    {knDoActionAfterIntertextDialog, "knDoActionAfterIntertextDialog"},
    {knIntertextDialogCancelled, "knIntertextDialogCancelled"},
    {knMoveModulesToFolderPath, "knMoveModulesToFolderPath"},
    {knAddFolderOrDividerInFolderPath, "knAddFolderOrDividerInFolderPath"},
    {knToolbarSyncButton, "knToolbarSyncButton"},
    {knFixButtonHighlight, "knFixButtonHighlight"},
    {knAddActiveDocumentsToList, "knAddActiveDocumentsToList"},
    {knScrollToAbsRef, "knScrollToAbsRef"},
    {knMaximizeWindow, "knMaximizeWindow"},
    {knDoSearchWithInfo, "knDoSearchWithInfo"},
    {knDoDocumentOkButton, "knDoDocumentOkButton"},
    {knConvertUserTool, "knConvertUserTool"},
    {knSetKeyboardLanguage, "knSetKeyboardLanguage"},
    {knNightModeNotify, "knNightModeNotify"},
    {knCreateJsonRep, "knCreateJsonRep"},
    {knGetParaNumForVerseFootnote, "knGetParaNumForVerseFootnote"},
    {knShowMore, "knShowMore"},
    {knShowLess, "knShowLess"},
    {knShowNone, "knShowNone"},
    {knShowToggle, "knShowToggle"},
    {knIsAtlasInstalled, "knIsAtlasInstalled"},
    {knAtlasFilesInstalled, "knAtlasFilesInstalled"},
    {knIsTimelineInstalled, "knIsTimelineInstalled"},
    {knGetTextFromVersion, "knGetTextFromVersion"},
    {knIsVersionEnglish, "knIsVersionEnglish"},
    {knSimpleUnicodeToText, "knSimpleUnicodeToText"},
    {knInstantDetailsOpen, "knInstantDetailsOpen"},
    {knHasAmplifySelection, "knHasAmplifySelection"},
    {knGetExternalLinkModule, "knGetExternalLinkModule"},
    {knQuorvaSyncStart, "knQuorvaSyncStart"},
    {knQuorvaSyncUpdateStatus, "knQuorvaSyncUpdateStatus"},
    {knQuorvaSyncCanceled, "knQuorvaSyncCanceled"},
    {knQuorvaSyncComplete, "knQuorvaSyncComplete"},
    {knQuorvaSyncGetInstalledUserContent, "knQuorvaSyncGetInstalledUserContent"},
    {knQuorvaSyncInstallUserContent, "knQuorvaSyncInstallUserContent"},
    {knQuorvaSyncDeleteUserContent, "knQuorvaSyncDeleteUserContent"},
    {knQuorvaSyncMergeUserContent, "knQuorvaSyncMergeUserContent"},
    {knQuorvaSyncHasPendingTasks, "knQuorvaSyncHasPendingTasks"},
    {knQuorvaSyncReloadContent, "knQuorvaSyncReloadContent"},
    {knGetControlCellData, "knGetControlCellData"},
    {knGetNewBlinkView, "knGetNewBlinkView"},
    {knRefListToString, "knRefListToString"},
    {knAtlasHasItemInString, "knAtlasHasItemInString"},
    {knTimelineHasItemInString, "knTimelineHasItemInString"},
    {knCloseToolBrowser, "knCloseToolBrowser"},
    {knGetModuleBookCoverIcon, "knGetModuleBookCoverIcon"},
    {knGetGenericBibliography, "knGetGenericBibliography"},
    {knCreateHiddenSearchDoc, "knCreateHiddenSearchDoc"},
    {knTimelineGetItemsWithReference, "knTimelineGetItemsWithReference"},
    {knGetStdRefFromVsNum, "knGetStdRefFromVsNum"},
    {knOpenSearchDocWithDatabase, "knOpenSearchDocWithDatabase"},
    {kWebViewPageLoaded, "kWebViewPageLoaded"},
    {kWebViewNewPageLoad, "kWebViewNewPageLoad"},
    {kWebViewLoadURL, "kWebViewLoadURL"},
    {kWebViewTagScripture, "kWebViewTagScripture"},
    {kWebViewSetVerseUnderMouse, "kWebViewSetVerseUnderMouse"},
    {kWebViewClickVerseUnderMouse, "kWebViewClickVerseUnderMouse"},
    {kWebViewClearVerseUnderMouse, "kWebViewClearVerseUnderMouse"},
    {kWebViewFixContextMenu, "kWebViewFixContextMenu"},
    {kWebViewPreventNavigation, "kWebViewPreventNavigation"},
    {kWebViewGetWebControl, "kWebViewGetWebControl"},
    {kWebViewOpenNewBrowsingWindow, "kWebViewOpenNewBrowsingWindow"},
    {kWiFiSyncOpenStreamsWithCurrentResolveAction, "kWiFiSyncOpenStreamsWithCurrentResolveAction"},
    {kWiFiSyncCloseStreamsWithCurrentResolveAction, "kWiFiSyncCloseStreamsWithCurrentResolveAction"},
    {kWiFiSyncStreamsEndEncounteredAction, "kWiFiSyncStreamsEndEncounteredAction"},
    {kWiFiSyncHadStreamsErrorWithCurrentResolveAction, "kWiFiSyncHadStreamsErrorWithCurrentResolveAction"},
    {kWiFiSyncConnectedToDeviceAction, "kWiFiSyncConnectedToDeviceAction"},
    {kWiFiSyncConnectedToDeviceShowIDWarningsAction, "kWiFiSyncConnectedToDeviceShowIDWarningsAction"},
    {kWiFiSyncSetEraseAndSyncModeAction, "kWiFiSyncSetEraseAndSyncModeAction"},
    {kWiFiSyncSetOnlySyncUserContentModeAction, "kWiFiSyncSetOnlySyncUserContentModeAction"},
    {kWiFiSyncDisconnectCurrentDeviceAction, "kWiFiSyncDisconnectCurrentDeviceAction"},
    {kWiFiSyncDeviceLibraryContentsSentAction, "kWiFiSyncDeviceLibraryContentsSentAction"},
    {kWiFiSyncDeviceLibraryContentsSendErrorAction, "kWiFiSyncDeviceLibraryContentsSendErrorAction"},
    {kWiFiSyncStartDiffAllUserContentAction, "kWiFiSyncStartDiffAllUserContentAction"},
    {kWiFiSyncContinueDiffUserContentAction, "kWiFiSyncContinueDiffUserContentAction"},
    {kWiFiSyncDiffUserContentErrorAction, "kWiFiSyncDiffUserContentErrorAction"},
    {kWiFiSyncDesktopDataEncodingErrorAction, "kWiFiSyncDesktopDataEncodingErrorAction"},
    {kWiFiSyncStartUserContentFileDiffAction, "kWiFiSyncStartUserContentFileDiffAction"},
    {kWiFiSyncDoUserContentFileDiffMergeAction, "kWiFiSyncDoUserContentFileDiffMergeAction"},
    {kWiFiSyncContinueUserContentFileDiffMergeAction, "kWiFiSyncContinueUserContentFileDiffMergeAction"},
    {kWiFiSyncDoUserNotesVerseSyncAction, "kWiFiSyncDoUserNotesVerseSyncAction"},
    {kWiFiSyncInstallUserContentFileAction, "kWiFiSyncInstallUserContentFileAction"},
    {kWiFiSyncAddMergedUserContentAction, "kWiFiSyncAddMergedUserContentAction"},
    {kWiFiSynctUserContentFileDiffMergeOKAction, "kWiFiSynctUserContentFileDiffMergeOKAction"},
    {kWiFiSynctUserContentFileDiffMergeCancelAction, "kWiFiSynctUserContentFileDiffMergeCancelAction"},
    {kWiFiSyncUserContentFileErrorAction, "kWiFiSyncUserContentFileErrorAction"},
    {kWiFiSyncSendSyncModuleInfoAction, "kWiFiSyncSendSyncModuleInfoAction"},
    {kWiFiSyncSendSyncModuleInfoErrorAction, "kWiFiSyncSendSyncModuleInfoErrorAction"},
    {kWiFiSyncSyncModuleInfoSentAction, "kWiFiSyncSyncModuleInfoSentAction"},
    {kWiFiSyncStartSendingDesktopModuleAction, "kWiFiSyncStartSendingDesktopModuleAction"},
    {kWiFiSyncContinueSendingDesktopModuleAction, "kWiFiSyncContinueSendingDesktopModuleAction"},
    {kWiFiSyncContinueSendingDesktopModuleErrorAction, "kWiFiSyncContinueSendingDesktopModuleErrorAction"},
    {kWiFiSyncMoveInstalledDeviceFoldersAction, "kWiFiSyncMoveInstalledDeviceFoldersAction"},
    {kWiFiSyncDeviceInstallingModulesAction, "kWiFiSyncDeviceInstallingModulesAction"},
    {kWiFiSyncCompletedSuccessfullyAction, "kWiFiSyncCompletedSuccessfullyAction"},
    {kWiFiSyncErrorAction, "kWiFiSyncErrorAction"},
    {kWiFiSyncBrowserServiceChangeAction, "kWiFiSyncBrowserServiceChangeAction"},
    {kWiFiSyncBrowserResolveSelectedItemAction, "kWiFiSyncBrowserResolveSelectedItemAction"},
    {kWiFiSyncBrowserDidResolveServiceAction, "kWiFiSyncBrowserDidResolveServiceAction"},
    {kWiFiSyncBrowserDidNotResolveServiceAction, "kWiFiSyncBrowserDidNotResolveServiceAction"},
    {kUpdateAfterFocusChange, "kUpdateAfterFocusChange"},
};

}  // namespace

std::string ActionTypeName(EActionType kind) {
  for (const TKindName& k : kKindNames) {
    if (k.fKind == kind) return k.fName;
  }
  return std::to_string(static_cast<int32_t>(kind));
}

// ---- Records that name objects --------------------------------------------------------
//
// Every object a record names is counted in its fQueueRefs and indexed to the
// records that name it. When such an object is destroyed, ~TObj calls
// TActionRec::ObjectDestroyed, which takes it out of those records: a call on
// it (or with it as argument) becomes dead and the queues drop it before they
// next count or run, a target is removed from the list (also from the list
// being invoked right now).

namespace {

// Guards the registry and the object fields of every record. Never held while
// invoked code runs.
std::mutex& RecLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}

// Object -> the records naming it, once per occurrence.
std::unordered_map<TObj*, std::vector<TActionRec*>>& Index() {
  static auto* index = new std::unordered_map<TObj*, std::vector<TActionRec*>>();
  return *index;
}

// Bumped whenever a call became dead; each queue drops dead calls once it sees
// a new value, so destroying many objects costs one walk, not one per object.
std::atomic<uint64_t> gDeadGeneration{0};

struct THookInstall {
  THookInstall() { gObjDestroyedHook.store(&TActionRec::ObjectDestroyed); }
} gHookInstall;

std::vector<TObj*> ArgObjects(const TActionArgs& args) {
  std::vector<TObj*> objs;
  for (const TActionArg& a : args) {
    if (const auto* p = std::get_if<TObj*>(&a); p != nullptr && *p != nullptr) objs.push_back(*p);
  }
  return objs;
}

}  // namespace

TActionRec::TActionRec() = default;

TActionRec::~TActionRec() {
  std::lock_guard<std::mutex> guard(RecLock());
  if (fMethod.fObject != nullptr) Unname(fMethod.fObject);
  if (fMethodWithObject.fObject != nullptr) Unname(fMethodWithObject.fObject);
  if (fArgument != nullptr) Unname(fArgument);
  for (TObj* t : fTargets) Unname(t);
  for (TObj* a : ArgObjects(fArgs)) Unname(a);
}

void TActionRec::Name(TObj* obj) {
  if (obj == nullptr || obj == gObjectTrue) return;
  obj->fQueueRefs.fetch_add(1);
  Index()[obj].push_back(this);
}

void TActionRec::Unname(TObj* obj) {
  if (obj == nullptr || obj == gObjectTrue) return;
  obj->fQueueRefs.fetch_sub(1);
  auto it = Index().find(obj);
  if (it == Index().end()) return;
  std::vector<TActionRec*>& recs = it->second;
  auto at = std::find(recs.begin(), recs.end(), this);
  if (at != recs.end()) recs.erase(at);
  if (recs.empty()) Index().erase(it);
}

TActionRec* TActionRec::CreateMethod(TMethod method) {
  auto* rec = new TActionRec();
  std::lock_guard<std::mutex> guard(RecLock());
  rec->fInvType = kInvokeMethod;
  rec->fMethod = method;
  rec->Name(method.fObject);
  return rec;
}

TActionRec* TActionRec::CreateMethodWithObject(TMethodWithObject method, TObj* object) {
  auto* rec = new TActionRec();
  std::lock_guard<std::mutex> guard(RecLock());
  rec->fInvType = kInvokeMethodWithObject;
  rec->fMethodWithObject = method;
  rec->fArgument = object;
  rec->Name(method.fObject);
  rec->Name(object);
  return rec;
}

TActionRec* TActionRec::CreateAction(EActionType kind, std::initializer_list<TObj*> targets) {
  return CreateAction(kind, std::vector<TObj*>(targets));
}

TActionRec* TActionRec::CreateAction(EActionType kind, const std::vector<TObj*>& targets) {
  return CreateActionWithArgs(kind, targets, TActionArgs{});
}

TActionRec* TActionRec::CreateActionWithArgs(EActionType kind, const std::vector<TObj*>& targets,
                                             const TActionArgs& args) {
  auto* rec = new TActionRec();
  std::lock_guard<std::mutex> guard(RecLock());
  rec->fInvType = kInvokeAction;
  rec->fKind = kind;
  for (TObj* t : targets) {
    if (t == nullptr) continue;
    rec->fTargets.push_back(t);
    rec->Name(t);
  }
  rec->fHasArgs = !args.empty();
  rec->fArgs = args;
  for (TObj* a : ArgObjects(rec->fArgs)) rec->Name(a);
  return rec;
}

void TActionRec::AddTarget(TObj* object) {
  if (object == nullptr) return;
  std::lock_guard<std::mutex> guard(RecLock());
  if (fInvType != kInvokeAction) return;
  fTargets.push_back(object);
  Name(object);
}

void TActionRec::RemoveTargets(const std::vector<TObj*>& objects) {
  std::lock_guard<std::mutex> guard(RecLock());
  if (fInvType != kInvokeAction || fTargets.empty()) return;
  for (TObj* obj : objects) {
    for (size_t i = fTargets.size(); i-- > 0;) {
      if (fTargets[i] != obj) continue;
      fTargets.erase(fTargets.begin() + static_cast<ptrdiff_t>(i));
      if (static_cast<ptrdiff_t>(i) <= fCursor) --fCursor;
      Unname(obj);
    }
  }
}

std::vector<TObj*> TActionRec::Targets() const {
  std::lock_guard<std::mutex> guard(RecLock());
  return fTargets;
}

bool TActionRec::IsLive() const {
  std::lock_guard<std::mutex> guard(RecLock());
  return !fDead;
}

void TActionRec::DetachLocked(TObj* obj) {
  if (fInvType == kInvokeMethod || fInvType == kInvokeMethodWithObject) {
    if (fMethod.fObject == obj || fMethodWithObject.fObject == obj || fArgument == obj) {
      fDead = true;
      for (TObj** p : {&fMethod.fObject, &fMethodWithObject.fObject, &fArgument}) {
        if (*p != nullptr) Unname(*p);
        *p = nullptr;
      }
    }
    return;
  }
  for (size_t i = fTargets.size(); i-- > 0;) {
    if (fTargets[i] != obj) continue;
    fTargets.erase(fTargets.begin() + static_cast<ptrdiff_t>(i));
    if (static_cast<ptrdiff_t>(i) <= fCursor) --fCursor;
    Unname(obj);
  }
  // An argument that is gone cannot be delivered: the whole action is dropped.
  bool inArgs = false;
  for (TActionArg& a : fArgs) {
    if (auto* p = std::get_if<TObj*>(&a); p != nullptr && *p == obj) {
      *p = nullptr;
      Unname(obj);
      inArgs = true;
    }
  }
  if (inArgs) fDead = true;
}

void TActionRec::ObjectDestroyed(TObj* obj) {
  std::lock_guard<std::mutex> guard(RecLock());
  auto it = Index().find(obj);
  if (it == Index().end()) return;
  std::vector<TActionRec*> recs = it->second;
  std::sort(recs.begin(), recs.end());
  recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
  bool anyDead = false;
  for (TActionRec* rec : recs) {
    const bool wasDead = rec->fDead;
    rec->DetachLocked(obj);
    anyDead = anyDead || (rec->fDead && !wasDead);
  }
  if (anyDead) gDeadGeneration.fetch_add(1);
}

void TActionRec::Invoke() {
  try {
    if (fInvType == kInvokeMethod) {
      TMethod m;
      {
        std::lock_guard<std::mutex> guard(RecLock());
        if (fDead) return;
        m = fMethod;
      }
      if (m.fObject != nullptr && m.fCode != nullptr) (m.fObject->*m.fCode)();
    } else if (fInvType == kInvokeMethodWithObject) {
      TMethodWithObject m;
      TObj* arg = nullptr;
      {
        std::lock_guard<std::mutex> guard(RecLock());
        if (fDead) return;
        m = fMethodWithObject;
        arg = fArgument;
      }
      if (m.fObject != nullptr && m.fCode != nullptr) (m.fObject->*m.fCode)(arg);
    } else if (fInvType == kInvokeAction) {
      TActionArgs args;
      {
        std::lock_guard<std::mutex> guard(RecLock());
        if (fDead) return;
        if (fHasArgs) args = fArgs;
      }
      struct TCursorReset {
        TActionRec* fRec;
        ~TCursorReset() {
          std::lock_guard<std::mutex> guard(RecLock());
          fRec->fCursor = -1;
        }
      } reset{this};
      for (ptrdiff_t i = 0;; ++i) {
        TObj* target = nullptr;
        {
          std::lock_guard<std::mutex> guard(RecLock());
          // A removal before the cursor moved it back; continue after it.
          if (i <= fCursor) i = fCursor + 1;
          if (fDead || i >= static_cast<ptrdiff_t>(fTargets.size())) break;
          fCursor = i;
          target = fTargets[static_cast<size_t>(i)];
        }
        // The target may free itself here (knFree); it then leaves the list.
        target->HandleActionResponse(static_cast<EActionType>(fKind), args);
        {
          std::lock_guard<std::mutex> guard(RecLock());
          i = fCursor;
        }
      }
    }
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("Exception during CallInvokeRec: ") + e.what());
  } catch (...) {
    WriteDebugLog("Exception during CallInvokeRec: unknown exception");
  }
}

void InvokeActionRec(TActionRec* rec) {
  if (rec != nullptr) rec->Invoke();
}

std::u16string TActionRec::ToUString(const std::u16string& prefix) const {
  auto widen = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  std::u16string s = TObj::ToUString(prefix);
  const std::u16string line = u"\r" + prefix + u"\t";
  std::lock_guard<std::mutex> guard(RecLock());
  if (fInvType == kInvokeAction) {
    s += line + u"actn=" + widen(ActionTypeName(static_cast<EActionType>(fKind)));
    s += line + u"trgs=" + u"TObjArray count=" + widen(std::to_string(fTargets.size()));
    for (TObj* t : fTargets) s += line + ObjectToUString(t, u"\t");
    s += line + u"args=";
    s += fHasArgs ? u"TDataArray count=" + widen(std::to_string(fArgs.size())) : u"NIL";
  } else {
    s += line + u"invokeInfo.invType=" + widen(std::to_string(fInvType)) + line;
  }
  s += line + u"TActionRec.Create called from:" + line +
       widen(FormatCallStack(fCreationStack, "\r\n"));
  return s;
}

// ---- The queue ------------------------------------------------------------------------------

TActionQueue* gActionQueue = nullptr;
TActionRec* gNightModeAction = nullptr;

TActionQueue::TActionQueue(int) {}

TActionQueue::~TActionQueue() {
  std::deque<TActionRec*> records;
  {
    std::lock_guard<std::mutex> guard(fLock);
    records.swap(fRecords);
  }
  for (TActionRec* rec : records) delete rec;
}

void TActionQueue::DropDeadCalls() {
  const uint64_t generation = gDeadGeneration.load();
  std::vector<TActionRec*> dead;
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (generation == fSeenDeadGeneration) return;
    fSeenDeadGeneration = generation;
    for (auto it = fRecords.begin(); it != fRecords.end();) {
      if (!(*it)->IsLive()) {
        dead.push_back(*it);
        it = fRecords.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (TActionRec* rec : dead) delete rec;
}

void TActionQueue::Enqueue(TActionRec* rec) {
  if (rec == nullptr) return;
  std::lock_guard<std::mutex> guard(fLock);
  fRecords.push_back(rec);
}

void TActionQueue::QueueMethod(TMethod method, bool force) {
  DropDeadCalls();
  std::lock_guard<std::mutex> guard(fLock);
  if (!force && !fRecords.empty()) {
    const TActionRec* last = fRecords.back();
    if (last->fInvType == kInvokeMethod && last->fMethod.fCode == method.fCode && last->IsLive()) {
      return;
    }
  }
  fRecords.push_back(TActionRec::CreateMethod(method));
}

void TActionQueue::QueueMethodWithObject(TMethodWithObject method, TObj* object) {
  Enqueue(TActionRec::CreateMethodWithObject(method, object));
}

void TActionQueue::QueueAction(EActionType kind, const std::vector<TObj*>& targets) {
  Enqueue(TActionRec::CreateAction(kind, targets));
}

void TActionQueue::QueueActionWithArgs(EActionType kind, const std::vector<TObj*>& targets,
                                       const TActionArgs& args) {
  Enqueue(TActionRec::CreateActionWithArgs(kind, targets, args));
}

bool TActionQueue::IsBusy() {
  if (fBusy) {
    WriteDebugLog("Attempt to do action before the prior action completed.\r\n" +
                  GetCallStackText(5, 0, "\r\n"));
  }
  return fBusy;
}

void TActionQueue::ForgetTargets(const std::vector<TObj*>& objects) {
  if (objects.empty()) return;
  // Held throughout so appending threads cannot move the records under the walk.
  std::lock_guard<std::mutex> guard(fLock);
  for (TActionRec* rec : fRecords) rec->RemoveTargets(objects);
}

void TActionQueue::RunNext() {
  // Queued work runs on the main thread only.
  if (!IsMainThread()) return;
  DropDeadCalls();
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (fRecords.empty()) return;
  }
  if (IsBusy()) return;
  fBusy = true;
  TActionRec* rec = nullptr;
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (!fRecords.empty()) {
      rec = fRecords.front();
      fRecords.pop_front();
    }
  }
  if (rec != nullptr) {
    if (rec->InvocationType() == kInvokeAction && rec->Kind() == knFree) {
      ForgetTargets(rec->Targets());
    }
    rec->Invoke();
    delete rec;
  }
  fBusy = false;
}

void TActionQueue::RunQueued(int n) {
  if (!IsMainThread() || IsBusy()) return;
  for (int i = 0; i < n && Count() > 0; ++i) RunNext();
}

int TActionQueue::Count() {
  DropDeadCalls();
  std::lock_guard<std::mutex> guard(fLock);
  return static_cast<int>(fRecords.size());
}

// ---- Globals -----------------------------------------------------------------------------

namespace {

struct TQueueGlobals {
  TQueueGlobals() {
    gActionQueue = new TActionQueue(8);
    gNightModeAction = TActionRec::CreateAction(knNightModeNotify, std::vector<TObj*>{});
  }
  ~TQueueGlobals() {
    FreeAndNil(gNightModeAction);
    FreeAndNil(gActionQueue);
  }
} gQueueGlobals;

}  // namespace
