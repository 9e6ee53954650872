#include "app/sessions/session_reopen.h"

#include <limits>

#include "app/sessions/session_records.h"
#include "app/core/app_core.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "app/sessions/session_save.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_section.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

TSessionWindowHooks gSessionWindowHooks;
uint32_t (*gSessionReopenTicks)() = &TickCount60;

namespace {

std::u16string FavoriteWorkspacePath(const TUStrArray& paths, int32_t index) {
  std::u16string path = paths.Get(index);
  // Favourites inside the data folder are stored relative to it.
  if (!path.empty() && path.front() != u'/' && !gDataFolderPath.empty()) {
    std::u16string folder = UStrFromNativePath(gDataFolderPath);
    if (folder.back() != u'/') folder += u'/';
    path = folder + path;
  }
  return path;
}

}  // namespace

std::vector<std::u16string> FavoriteWorkspacePaths() {
  std::vector<std::u16string> result;
  const TUStrArray* paths = ProgramSettingsLists().favoritePaths.get();
  if (paths == nullptr) return result;
  for (int32_t i = 1; i <= paths->Count(); ++i) result.push_back(FavoriteWorkspacePath(*paths, i));
  return result;
}

TFile* FavoriteWorkspaceFile(int32_t index) {
  const TUStrArray* paths = ProgramSettingsLists().favoritePaths.get();
  if (index < 1 || paths == nullptr || index > paths->Count()) return nullptr;
  const std::u16string path = FavoriteWorkspacePath(*paths, index);
  if (path.empty()) return nullptr;
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path, err, file)) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

namespace {

constexpr int16_t kWorkspaceAlertList = 7500;
constexpr int16_t kNewerFileAlert = 117;
constexpr int16_t kNewerFileDetail = 118;
// Oldest layout with a record-offset table and 64-bit links.
constexpr int32_t kFirstTabledLayout = 4;
constexpr int32_t kOldTieRecSize = 8;
constexpr int16_t kReopenProgressMessage = 1;
constexpr int16_t kWindowTitleList = 500;
constexpr int16_t kDefaultWindowTitle = 100;

std::u16string StripFileExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool gReopening = false;

struct ReopenScope {
  ReopenScope() : fWas(gReopening) { gReopening = true; }
  ~ReopenScope() {
    gReopening = fWas;
    SetSessionOpenContext(nullptr);
  }
  bool fWas;
};

// Document kinds whose search runs again after a read.
bool RerunsSearch(int16_t kind) {
  return kind == 1 || kind == 6 || kind == 7 || kind == 9 || kind == 15 || kind == 17 || kind == 24;
}

class SessionReader {
 public:
  SessionReader(TFile* file, bool adopt, bool forLibrary, bool showProgress, TSessionReopenResult& result)
      : fFile(file), fAdopt(adopt), fForLibrary(forLibrary), fShowProgress(showProgress), fResult(result) {}
  ~SessionReader() {
    if (fProgress != nullptr) fProgress->CloseDialog(false);
  }

  void Run(bool& error);

 private:
  void Newer() {
    if (!fResult.fNewer) ShowListCautionAlertDetailMac(kWorkspaceAlertList, kNewerFileAlert, kNewerFileDetail, fName);
    fResult.fNewer = true;
  }
  bool Fail(const std::string& problem) {
    if (fResult.fProblem.empty()) fResult.fProblem = problem;
    return false;
  }
  bool ReadGroup(int32_t& pos);
  // lost: a document failed in a layout without a record table, where the
  // error stands and the window is not kept.
  TWorkspace* BuildWorkspace(const TSavedWorkspace& saved, bool& refused, bool& lost);
  bool ReadOwnWindowDocument(int32_t code, int32_t& pos);
  void ReadLinks(int32_t pos);
  void Finish();
  // Shows how far the searches got (the dialog comes up late); false once
  // the user cancelled.
  bool GoesOn(int32_t done);

  TFile* fFile;
  bool fAdopt;
  bool fForLibrary;
  bool fShowProgress;
  TSessionReopenResult& fResult;
  uint32_t fStart = 0;
  TProgressDlg* fProgress = nullptr;
  TByteBuffer fBytes;
  std::string fName;
  int32_t fGroupVersion = 0;
  // The group being read has a table of where its records begin.
  bool fTabled = true;
  // Windows titled after the adopted file so far.
  int32_t fTitleCounter = 0;
  int32_t fLinkVersion = kNewestSessionLayout;
  // Front document of each workspace, and whether its window is the last one.
  std::vector<TDocument*> fFronts;
};

void SessionReader::Run(bool& error) {
  error = false;
  fStart = gSessionReopenTicks();
  fName = UStrToMacRoman(GetTFileName(fFile));
  OpenTFileReadOnly(fFile, error);
  if (error) {
    Fail("the session file cannot be opened");
    return;
  }
  const int64_t size = GetTFileSize(fFile, error);
  // The whole file is read at once; a size past the buffer's reach is damage.
  if (!error && (size < 0 || size > std::numeric_limits<int32_t>::max() / 2)) {
    error = true;
    Fail("the session file is too large");
  }
  if (!error) {
    fBytes.SetSize(static_cast<int32_t>(size));
    if (size > 0) ReadTFileToBuffer(fFile, fBytes, 0, static_cast<int32_t>(size), false, error);
  }
  CloseTFile(fFile, false);
  if (error) {
    Fail("the session file cannot be read");
    return;
  }
  int32_t pos = 0;
  bool ended = false;
  while (!error && !ended && fBytes.GetSize() - pos >= 4) {
    const int32_t code = fBytes.GetInt32(pos, false);
    switch (ClassifySessionRecord(code)) {
      case ESessionRecordKind::kFrame:
        if (code == kSessionWorkspaceStart) {
          if (!ReadGroup(pos)) error = true;
        } else if (code == kSessionZoneEnd) {
          ended = true;  // a zone's end outside a group ends the records
          pos += 4;
        } else {
          error = !Fail("a workspace record stands outside its window");
        }
        break;
      case ESessionRecordKind::kDocument:
        if (!ReadOwnWindowDocument(code, pos)) error = true;
        break;
      case ESessionRecordKind::kShowWindow:
        pos += 4;
        if (code == kSessionLibraryWindow && gSessionWindowHooks.showLibraryWindow) gSessionWindowHooks.showLibraryWindow();
        if (code == kSessionInstantDetails && gSessionWindowHooks.showInstantDetails)
          gSessionWindowHooks.showInstantDetails();
        break;
      case ESessionRecordKind::kNewer:
        Newer();
        error = !Fail("a record of a newer version");
        break;
      case ESessionRecordKind::kEnd:
        pos += 4;
        ReadLinks(pos);
        ended = true;
        break;
    }
  }
  if (!error) Finish();
  if (!fResult.fProblem.empty()) WriteDebugLog("ReopenSessionDocuments: " + fResult.fProblem);
}

bool SessionReader::ReadGroup(int32_t& pos) {
  // The window record's version decides whether this program can read it.
  if (fBytes.GetSize() - pos < 4 + kWorkspaceSaveRecSize) return Fail("a workspace record is cut short");
  TWorkspaceSaveRec peek;
  int32_t at = pos + 4;
  peek.ReadFromBuffer(&fBytes, at, false);
  if (peek.tabWindowVersionNumber > kNewestSessionLayout) {
    Newer();
    return Fail("a workspace of a newer layout");
  }
  fGroupVersion = peek.tabWindowVersionNumber;
  fLinkVersion = fGroupVersion;
  TSavedWorkspace saved;
  std::string problem;
  TSessionOpenRequest skip;
  SetSessionOpenContext(&skip);
  auto step = [](TByteBuffer& b, int32_t& p, bool s) { return gWorkspaceDocumentRecords.read(nullptr, b, p, s); };
  // Older layouts have no table of where the records begin.
  fTabled = fGroupVersion >= kFirstTabledLayout;
  if (!gWorkspaceDocumentRecords.read || !ReadWorkspaceSection(fBytes, pos, false, step, saved, problem, fTabled))
    return Fail(problem.empty() ? "no reader for the session's documents" : problem);
  bool refused = false;
  bool lost = false;
  TWorkspace* workspace = BuildWorkspace(saved, refused, lost);
  if (refused) {
    Newer();
    return Fail("a document of a newer version");
  }
  if (lost) return Fail("a document of a workspace without a table of its records could not be restored");
  if (workspace != nullptr) fResult.fWorkspaces.push_back(workspace);
  fGroupVersion = 0;
  return true;
}

TWorkspace* SessionReader::BuildWorkspace(const TSavedWorkspace& saved, bool& refused, bool& lost) {
  auto* workspace = new TWorkspace();
  std::u16string title = saved.fExtra.fName;
  if (!saved.fWindow.hasExtraWorkspaceInfo || title.empty()) title = MacRomanToUStr(saved.fWindow.theTitle);
  workspace->SetTitle(title, true);
  TSessionOpenRequest request;
  request.fMode = ESessionOpenMode::kIntoWorkspace;
  request.fAdopt = fAdopt;
  request.fFile = fFile;
  request.fGroupVersion = fGroupVersion;
  SetSessionOpenContext(&request);
  int32_t documents = 0;
  auto makeZone = [&](const TSavedLayoutNode& leaf) -> TLayoutZone* {
    if (refused || lost) return nullptr;
    const int32_t kind = leaf.fRec.GetEffectiveLink() != 0 ? leaf.fRec.fZoneKind : kOrdinaryZoneKind;
    TZone* zone = NewZoneFor(workspace, kind, nullptr);
    zone->SetSavedZoneLink(leaf.fRec.GetEffectiveLink());
    AppendSubModel(workspace->GetRootModel(), zone);
    workspace->fForcedZone = zone;
    for (int32_t offset : leaf.fDocumentOffsets) {
      int32_t p = offset;
      const int32_t code = fBytes.GetInt32(offset, false);
      if (gWorkspaceDocumentRecords.read(workspace, fBytes, p, false)) {
        TDocument* made = LastOpenedSessionDocument();
        if (made != nullptr && SessionCodeJoinsReopened(code, fForLibrary)) fResult.fReopened.push_back(made);
        ++documents;
        continue;
      }
      // A document that cannot be restored (its module is gone) is left out;
      // the next record starts where the table says.
      if (TDocument* made = LastOpenedSessionDocument()) workspace->CloseDocument(made, false, false);
      if (LastSessionOpenRefused()) refused = true;
      if (!fTabled) lost = true;
      if (refused || lost) break;
    }
    workspace->fForcedZone = nullptr;
    int32_t front = leaf.fRec.fFrontTab;
    if (zone->GetDocument(front) == nullptr) front = zone->CountDocuments();
    if (TDocument* d = zone->GetDocument(front)) SelectZoneTab(zone, d, false, !gReopening);
    return zone->Layout();
  };
  TZoneManager* root = BuildLayoutFromSaved(*saved.fRoot, makeZone);
  delete workspace->fLayoutRoot;
  workspace->fLayoutRoot = root;
  if (refused || lost || documents == 0) {
    // A window whose every document was lost is not kept.
    workspace->fClosing = true;
    delete workspace;
    return nullptr;
  }
  // Zones that lost all their documents go, unless one is all there is.
  for (int32_t i = GetSubModelCount(workspace->GetRootModel()); i >= 1; --i) {
    TZone* zone = AsZone(GetSubModel(workspace->GetRootModel(), i));
    if (zone != nullptr && zone->CountDocuments() == 0 && CountNormalZones(workspace) > 1)
      CloseZone(workspace, zone, false);
  }
  TZone* active = GetWorkspaceZone(workspace, saved.fWindow.frontIndex);
  if (active == nullptr) active = GetWorkspaceZone(workspace, 1);
  workspace->SetActiveZone(active);
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(active, front)) {
    workspace->SetTarget(front);
    fFronts.push_back(front);
  }
  // The window shows its toolbar as it was saved.
  if (HasWorkspaceToolbar(workspace) && IsWorkspaceToolbarVisible(workspace) == saved.fWindow.hideToolbar)
    ToggleWorkspaceToolbar(workspace, false);
  // A favourite workspace gets its file back (an adopted file replaces it).
  if (saved.fWindow.hasExtraWorkspaceInfo && !fAdopt) {
    if (TFile* own = FavoriteWorkspaceFile(saved.fExtra.fFavoriteIndex)) SetWindowFile(workspace, own);
  }
  if (fAdopt) {
    TFile* copy = nullptr;
    CopyTFileObject(fFile, copy);
    SetWindowFile(workspace, copy);
    // Untitled windows of a saved workspace are named after its file.
    std::u16string plain;
    workspace->GetPlainTitle(plain);
    std::u16string untitled;
    GetListString(kWindowTitleList, kDefaultWindowTitle, untitled);
    const std::u16string named =
        AdoptedWindowTitle(plain, untitled, StripFileExtension(GetTFileName(fFile)), fTitleCounter);
    if (!named.empty()) workspace->SetTitle(named, true);
  } else {
    workspace->fChanged = false;
  }
  // Where it was; a maximized window keeps its normal placement for later.
  const Rect& place = saved.fWindow.isMaximized ? saved.fWindow.theRestoreRect : saved.fWindow.theSizeRect;
  if (place.right > place.left && place.bottom > place.top) workspace->SetScreenFrame(place);
  if (saved.fWindow.isMaximized) workspace->Maximize();
  // The oldest layouts placed windows by another measure.
  if (fGroupVersion < 2) workspace->FitOnScreen();
  workspace->ResizeContent(false);
  workspace->ArrangeControls();
  return workspace;
}

bool SessionReader::ReadOwnWindowDocument(int32_t code, int32_t& pos) {
  const TSessionDocumentOpener* opener = GetSessionDocumentOpener(code);
  if (opener == nullptr) return Fail("no reader for a document of the session");
  TSessionOpenRequest request;
  request.fMode = ESessionOpenMode::kOwnWindow;
  request.fAdopt = fAdopt;
  request.fFile = fFile;
  bool ok = true;
  TDocument* made = nullptr;
  const int32_t start = pos;
  if (!(*opener)(code, fBytes, pos, false, request, ok, made) || pos <= start || pos > fBytes.GetSize())
    return Fail("a document of the session is damaged");
  if (!ok) {
    Newer();
    return Fail("a document of a newer version");
  }
  if (made != nullptr && SessionCodeJoinsReopened(code, fForLibrary)) fResult.fReopened.push_back(made);
  return true;
}

void SessionReader::ReadLinks(int32_t pos) {
  if (gSessionLinkHooks.linkId == nullptr || gSessionLinkHooks.tie == nullptr) return;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  if (all == nullptr) return;
  auto find = [&](int64_t id) -> TDocument* {
    for (int32_t i = 1; i <= all->Count(); ++i) {
      TDocument* d = all->GetDoc(i);
      if (d != nullptr && d->IsEntryDoc() && gSessionLinkHooks.linkId(d) == id) return d;
    }
    return nullptr;
  };
  const bool wide = fLinkVersion >= kFirstTabledLayout;
  const int32_t size = wide ? kTieRecSize : kOldTieRecSize;
  for (; fBytes.GetSize() - pos >= size; pos += size) {
    const int64_t first = wide ? fBytes.GetInt64(pos, false) : fBytes.GetInt32(pos, false);
    const int64_t second = wide ? fBytes.GetInt64(pos + 8, false) : fBytes.GetInt32(pos + 4, false);
    if (first < 0 || second < 0) continue;
    TDocument* entry = find(first);
    TDocument* tied = find(second);
    if (entry != nullptr && tied != nullptr && entry != tied) gSessionLinkHooks.tie(entry, tied);
  }
  delete all;
}

bool SessionReader::GoesOn(int32_t done) {
  if (!fShowProgress) return true;
  const int32_t total = static_cast<int32_t>(fResult.fReopened.size());
  if (fProgress == nullptr) {
    if (gSessionReopenTicks() - fStart <= kSessionProgressDelay) return true;
    fProgress = TProgressDlg::CreateWithList(kProgressStringList, kReopenProgressMessage, std::string(), false,
                                             false, false);
    if (fProgress == nullptr) return true;
    if (TWindow* window = fProgress->GetWindow()) window->SetTitle(GetTFileName(fFile), true);
    fProgress->ShowWindow();
  }
  return fProgress->ShowProgressOK(done, total, false) && !fProgress->fUserCancelled;
}

void SessionReader::Finish() {
  if (fForLibrary) {
    if (gSessionWindowHooks.placeInLibrary != nullptr) gSessionWindowHooks.placeInLibrary(fResult.fReopened);
    return;
  }
  // Analysis zones find their searches again before the searches run, so
  // the new results reach them; zones whose search is gone close.
  if (TApplication* app = TheApplication()) app->CloseOrphanLinkZones();
  int32_t done = 0;
  for (TDocument* document : fResult.fReopened) {
    if (!GoesOn(done++)) break;
    if (!RerunsSearch(document->GetDocKind()) || document->fContentChanged) continue;
    bool ran = false;
    document->DoOKButton(false, false, ran);
  }
  if (fProgress != nullptr) {
    fProgress->CloseDialog(false);
    fProgress = nullptr;
  }
  for (TDocument* front : fFronts)
    if (TWindow* window = front->GetWindow()) window->SelectDocument(front, true, true);
  if (!fFronts.empty())
    if (TWindow* window = fFronts.back()->GetWindow()) window->Select();
}

}  // namespace

void ReopenSessionFile(TFile* file, bool adopt, bool forLibrary, bool& error, TSessionReopenResult& result,
                       bool showProgress) {
  error = false;
  if (file == nullptr || !FileExistsInFileSystem(file)) {
    error = true;
    result.fProblem = "the session file is missing";
    return;
  }
  ReopenScope scope;
  SessionReader(file, adopt, forLibrary, showProgress, result).Run(error);
}

bool IsReopeningSession() { return gReopening; }

std::u16string AdoptedWindowTitle(const std::u16string& title, const std::u16string& untitled,
                                  const std::u16string& fileStem, int32_t& counter) {
  if (untitled.empty() || title.compare(0, untitled.size(), untitled) != 0) return {};
  const bool numbered = title.size() > untitled.size() && title.back() >= u'0' && title.back() <= u'9';
  if (title.size() != untitled.size() && !numbered) return {};
  ++counter;
  if (counter == 1) return fileStem;
  const std::string number = std::to_string(counter);
  return fileStem + u" " + std::u16string(number.begin(), number.end());
}
