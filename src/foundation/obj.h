#pragma once
// Root class of every own class, and the action protocol between objects.

#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

enum EActionType : int32_t {
  knNoAction = 0,
  knUserCancel = 1,
  knStart = 2,
  knCreateProgressBar = 3,
  knUpdateProgressPrompt = 4,
  knUpdateProgress = 5,
  knCloseProgress = 6,
  knProgressCancelled = 7,
  knFinishedDownloading = 8,
  knPrepareForInstall = 9,
  knCleanUpAfterInstall = 10,
  knUpdateAfterStringChange = 11,
  knUpdate = 12,
  knFree = 13,
  knClose = 14,
  knClearData = 15,
  knLayoutView = 16,
  knGetVersion = 17,
  knUpdateList = 18,
  knShowError = 19,
  knShowAutoUpdates = 20,
  knLoadTimeline = 21,
  knLoadAtlas = 22,
  knAddMapBackground = 23,
  knAddNotesFile = 24,
  knCheckAutoUpdates = 25,
  knAddWorkspaceFileToFavorites = 26,
  knSmartConstruct = 27,
  knFixPopupMenu = 28,
  knOpenAmplifyTimeline = 29,
  knOpenAmplifyModule = 30,
  knToggleInfoPane = 31,
  knQuorvaSyncUpdateLinkState = 32,
  knQuorvaSyncShowAutosyncUI = 33,
  knCheckForUserContentPathNameUpdate = 34,
  knOpenEditUserNotes = 35,
  knProcessURL = 36,
  knUpdateMyPlacesForDocs = 37,
  knContinueStartup = 38,
  knContinueTerminate = 39,
  knHypertextParallelWindow = 40,
  knHypertextVersesWindow = 41,
  knNewUserNotesFile = 42,
  knRemoveUserTool = 43,
  knDoActionAfterPIDAdd = 44,
  knUpdateVerseRef = 45,
  knQuorvaSyncMASContainerMigration = 53,
  knOpenURLInWebTab = 54,
  knOpenDailyReading = 55,
  knShowModuleNotFoundAlert = 56,
  knDoInstallDialog = 57,
  knOpenPreferencesToDITL = 58,
  knRunTutorial = 59,
  knCheckTutorialAction = 60,
  knRelaunchApp = 61,
  knModalAlertDuringTutorial = 62,
  knImportUserTool = 63,
  knDoActionAfterIntertextDialog = 64,
  knIntertextDialogCancelled = 65,
  knMoveModulesToFolderPath = 66,
  knAddFolderOrDividerInFolderPath = 67,
  knToolbarSyncButton = 68,
  knFixButtonHighlight = 69,
  knAddActiveDocumentsToList = 70,
  knScrollToAbsRef = 71,
  knMaximizeWindow = 72,
  knDoSearchWithInfo = 73,
  knDoDocumentOkButton = 74,
  knConvertUserTool = 75,
  knSetKeyboardLanguage = 76,
  knNightModeNotify = 77,
  knCreateJsonRep = 78,
  knGetParaNumForVerseFootnote = 79,
  knShowMore = 80,
  knShowLess = 81,
  knShowNone = 82,
  knShowToggle = 83,
  knIsAtlasInstalled = 84,
  knAtlasFilesInstalled = 85,
  knIsTimelineInstalled = 86,
  knGetTextFromVersion = 87,
  knIsVersionEnglish = 88,
  knGetUTF16Value = 89,
  knSimpleUnicodeToText = 90,
  knInstantDetailsOpen = 91,
  knHasAmplifySelection = 92,
  knGetExternalLinkModule = 93,
  knQuorvaSyncStart = 94,
  knQuorvaSyncUpdateStatus = 95,
  knQuorvaSyncCanceled = 96,
  knQuorvaSyncComplete = 97,
  knQuorvaSyncGetInstalledUserContent = 98,
  knQuorvaSyncInstallUserContent = 99,
  knQuorvaSyncDeleteUserContent = 100,
  knQuorvaSyncMergeUserContent = 101,
  knQuorvaSyncHasPendingTasks = 102,
  knQuorvaSyncReloadContent = 103,
  knGetControlCellData = 104,
  knGetNewBlinkView = 105,
  knRefListToString = 106,
  knAtlasHasItemInString = 107,
  knTimelineHasItemInString = 108,
  knCloseToolBrowser = 109,
  knGetModuleBookCoverIcon = 110,
  knGetGenericBibliography = 111,
  knCreateHiddenSearchDoc = 114,
  knTimelineGetItemsWithReference = 115,
  knGetStdRefFromVsNum = 116,
  knOpenSearchDocWithDatabase = 117,
  kWebViewPageLoaded = 118,
  kWebViewNewPageLoad = 119,
  kWebViewLoadURL = 120,
  kWebViewTagScripture = 121,
  kWebViewSetVerseUnderMouse = 122,
  kWebViewClickVerseUnderMouse = 123,
  kWebViewClearVerseUnderMouse = 124,
  kWebViewFixContextMenu = 125,
  kWebViewPreventNavigation = 126,
  kWebViewGetWebControl = 127,
  kWebViewOpenNewBrowsingWindow = 128,
  kWiFiSyncOpenStreamsWithCurrentResolveAction = 129,
  kWiFiSyncCloseStreamsWithCurrentResolveAction = 130,
  kWiFiSyncStreamsEndEncounteredAction = 131,
  kWiFiSyncHadStreamsErrorWithCurrentResolveAction = 132,
  kWiFiSyncConnectedToDeviceAction = 133,
  kWiFiSyncConnectedToDeviceShowIDWarningsAction = 134,
  kWiFiSyncSetEraseAndSyncModeAction = 135,
  kWiFiSyncSetOnlySyncUserContentModeAction = 136,
  kWiFiSyncDisconnectCurrentDeviceAction = 137,
  kWiFiSyncDeviceLibraryContentsSentAction = 138,
  kWiFiSyncDeviceLibraryContentsSendErrorAction = 139,
  kWiFiSyncStartDiffAllUserContentAction = 140,
  kWiFiSyncContinueDiffUserContentAction = 141,
  kWiFiSyncDiffUserContentErrorAction = 142,
  kWiFiSyncDesktopDataEncodingErrorAction = 143,
  kWiFiSyncStartUserContentFileDiffAction = 144,
  kWiFiSyncDoUserContentFileDiffMergeAction = 145,
  kWiFiSyncContinueUserContentFileDiffMergeAction = 146,
  kWiFiSyncDoUserNotesVerseSyncAction = 147,
  kWiFiSyncInstallUserContentFileAction = 148,
  kWiFiSyncAddMergedUserContentAction = 149,
  kWiFiSynctUserContentFileDiffMergeOKAction = 150,
  kWiFiSynctUserContentFileDiffMergeCancelAction = 151,
  kWiFiSyncUserContentFileErrorAction = 152,
  kWiFiSyncSendSyncModuleInfoAction = 153,
  kWiFiSyncSendSyncModuleInfoErrorAction = 154,
  kWiFiSyncSyncModuleInfoSentAction = 155,
  kWiFiSyncStartSendingDesktopModuleAction = 156,
  kWiFiSyncContinueSendingDesktopModuleAction = 157,
  kWiFiSyncContinueSendingDesktopModuleErrorAction = 158,
  kWiFiSyncMoveInstalledDeviceFoldersAction = 159,
  kWiFiSyncDeviceInstallingModulesAction = 160,
  kWiFiSyncCompletedSuccessfullyAction = 161,
  kWiFiSyncErrorAction = 162,
  kWiFiSyncBrowserServiceChangeAction = 163,
  kWiFiSyncBrowserResolveSelectedItemAction = 164,
  kWiFiSyncBrowserDidResolveServiceAction = 165,
  kWiFiSyncBrowserDidNotResolveServiceAction = 166,
  kUpdateAfterFocusChange = 1000,
};

class TObj;

// One tagged value of an action's argument list. The receiver only borrows it.
using TActionArg = std::variant<int32_t, bool, char16_t, double, int64_t, std::string,
                                std::u16string, void*, TObj*, const std::type_info*>;
using TActionArgs = std::vector<TActionArg>;
// Pointer-sized answer of an action: 0 means not handled or nothing.
using TActionResult = intptr_t;

class TObj {
 public:
  TObj() = default;
  TObj(const TObj&) = delete;
  TObj& operator=(const TObj&) = delete;
  virtual ~TObj();

  // Releases obj when it is not nil.
  static void Free(TObj* obj) { delete obj; }

  virtual TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args);
  TActionResult HandleActionResponseNoArgs(EActionType kind);
  TActionResult HandleActionResponseWithObject(EActionType kind, TObj* obj);

  virtual std::u16string ToUString(const std::u16string& prefix) const;
  virtual std::u16string ToUStringNoPrefix() const;
  // The class name used by debug descriptions.
  virtual std::string ClassName() const;

  // Counts the queued records that name this object; the action queue keeps it
  // so that a destroyed object drops out of the queue.
  std::atomic<int32_t> fQueueRefs{0};
};

// Releases the object held in ref (the destructor runs while ref still holds it),
// then clears ref.
template <class T>
void FreeAndNil(T*& ref) {
  if (ref != nullptr) {
    delete ref;
    ref = nullptr;
  }
}

// Stands for a true value where an object is expected.
extern TObj* gObjectTrue;

// Called from ~TObj for objects that queued records still name; the action
// queue installs it.
using TObjDestroyedHook = void (*)(TObj* obj);
extern std::atomic<TObjDestroyedHook> gObjDestroyedHook;

// Safe debug description of any object or nil.
std::u16string ObjectToUString(const TObj* obj, const std::u16string& prefix);
