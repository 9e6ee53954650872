#include "framework/target/file_dialogs.h"

#include <algorithm>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/target_application.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/platform_services.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"

namespace {

TFileDialogHost* gFileDialogHost = nullptr;

constexpr char16_t kAllTypesFilter[] =
    u"All Quorvandel Types|*.atext;*.atool;*.zazorovo;*.amytool;*.apref;*.quorva;*.amap;*.adata;"
    u"*.qvn1;*.qvn2;*.qvn3;*.qvn4;*.qvn7;*.aroots;*.agloss;*.abiblio;*.syntax;*.diagram;*.ainter;"
    u"*.hlt;*.astack;*.apaper;*.atutor;*.awmap|Quorvandel Files (*.quorva)|*.quorva|"
    u"Old Quorvandel Files (*.qvn3)|*.qvn3|Quorvandel Texts (*.atext)|*.atext|"
    u"Quorvandel Tools (*.atool)|*.atool|Old Quorvandel Modules (*.qvn2)|*.qvn2|"
    u"User Notes (*.qvn4)|*.qvn4";

constexpr int32_t kMaxFileTypes = 16;
constexpr int16_t kWorkspaceKind = 128;

std::u16string DialogFolderOfPath(const std::u16string& path) {
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

std::u16string LastComponent(const std::u16string& path) {
  std::u16string p = path;
  while (p.size() > 1 && p.back() == u'/') p.pop_back();
  const size_t slash = p.rfind(u'/');
  return slash == std::u16string::npos ? p : p.substr(slash + 1);
}

std::u16string WithoutExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::u16string DialogTitle(int16_t list, int16_t index, const std::u16string& insert) {
  std::u16string title;
  GetListStringWithParams(kStringsControls, list, index, insert, std::u16string(), title);
  return title;
}

// The owner: the front document's window, or the current frame window when
// there is none or it is a workspace.
TNativeWindow* DialogOwner() {
  if (TApplication* app = TheApplication()) {
    TWindow* front = app->fWindows.GetFrontWindow();
    if (front != nullptr && front->GetKind() != kWorkspaceKind) {
      return front->GetNativeWindow();
    }
  }
  return gCurrentFrameWindow;
}

void ShowFloating(bool show) {
  if (TApplication* app = TheApplication()) app->ShowFloatingWindows(show, false);
}

bool RunHost(const TFileDialogRequest& request, std::vector<std::u16string>& chosen,
             bool& bundle) {
  chosen.clear();
  bundle = false;
  if (gFileDialogHost == nullptr) return false;
  return gFileDialogHost->Run(request, chosen, bundle) && !chosen.empty();
}

std::u16string DocumentsFolder() { return UStrFromNativePath(GetDocumentsFolderPath()); }

}  // namespace

TDefaultOpenFolderProc gDefaultOpenFolderHook = nullptr;

std::u16string& LastOpenDialogFolder() {
  static std::u16string folder;
  return folder;
}

std::u16string& LastSaveDialogFolder() {
  static std::u16string folder = UStrFromNativePath(GetQuorvandelFilesFolderPath());
  return folder;
}

void SetFileDialogHost(TFileDialogHost* host) { gFileDialogHost = host; }
TFileDialogHost* GetFileDialogHost() { return gFileDialogHost; }

// ---- Filters ---------------------------------------------------------------------------

std::u16string GetOpenDialogFilterText(int32_t mode) {
  std::u16string filter;
  switch (mode) {
    case 1:
    case 2: filter = std::u16string(kAllTypesFilter) + u";|All Files (*.*)|*.*"; break;
    case 3: filter = u"Text files only (*.TXT)|*.TXT"; break;
    case 4: filter = u"Text files only (*.TXT)|*.TXT|TLG DIR (*.DIR)|*.DIR"; break;
    case 5: filter = u"HTML files only (*.HTML)|*.HTML|HTM files only (*.HTM)|*.HTM"; break;
    case 6: filter = u"Highlight files only (*.hlt)|*.hlt"; break;
    case 7: filter = std::u16string(u"All files (*.*)|*.*;|") + kAllTypesFilter; break;
    case 8:
      filter = u"JPG files only (*.JPG)|*.JPG|JPEG files only (*.JPEG)|*.JPEG|All files (*.*)|*.*";
      break;
    case 10: filter = u"PDF files only (*.PDF)|*.pdf|All files (*.*)|*.*"; break;
    default: return std::u16string();
  }
  return filter + u"||";
}

std::u16string GetSaveDialogFilterText(int16_t kind, const std::u16string& proposedName,
                                       std::u16string& defaultExtension) {
  std::u16string filter;
  switch (kind) {
    case 1: {
      const std::u16string name = LastComponent(proposedName);
      const size_t dot = name.rfind(u'.');
      const std::u16string pattern =
          u"*" + (dot == std::u16string::npos ? std::u16string() : name.substr(dot));
      filter = u"Text file (" + pattern + u")|" + pattern;
      defaultExtension = pattern;
      break;
    }
    case 2:
      filter = u"Jpeg File (*.jpg)|*.jpg";
      defaultExtension = u"*.jpg";
      break;
    case 3:
      filter = u"Png File (*.png)|*.png";
      defaultExtension = u"*.png";
      break;
    case 13:
      filter = u"Quorvandel Workspace (*.quorva)|*.quorva";
      defaultExtension = u"*.quorva";
      break;
    default: defaultExtension.clear(); break;
  }
  return filter + u"|All files (*.*)|*.*||";
}

std::vector<TDialogFilter> ParseDialogFilter(const std::u16string& text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t bar = text.find(u'|', start);
    const size_t end = bar == std::u16string::npos ? text.size() : bar;
    parts.push_back(text.substr(start, end - start));
    if (bar == std::u16string::npos) break;
    start = bar + 1;
  }
  std::vector<TDialogFilter> filters;
  // The text ends with "||": an empty description ends the list.
  for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
    TDialogFilter filter;
    filter.fDescription = parts[i];
    const std::u16string& patterns = parts[i + 1];
    size_t from = 0;
    while (from <= patterns.size()) {
      const size_t semi = patterns.find(u';', from);
      const size_t end = semi == std::u16string::npos ? patterns.size() : semi;
      if (end > from) filter.fPatterns.push_back(patterns.substr(from, end - from));
      if (semi == std::u16string::npos) break;
      from = semi + 1;
    }
    if (!filter.fPatterns.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

bool PathNamesModuleBundle(const std::u16string& path) {
  return path.find(u".atext") != std::u16string::npos ||
         path.find(u".atool") != std::u16string::npos;
}

// ---- Bundle rule ------------------------------------------------------------------------

void TOpenDialogHookState::Init() {
  fLastFolder.clear();
  fBundleSelected = false;
  fOpenOnNextSelection = false;
}

bool TOpenDialogHookState::FolderChanged(const std::u16string& folderPath) {
  if (folderPath == fLastFolder) return false;
  fLastFolder = folderPath;
  if (!PathNamesModuleBundle(folderPath)) return false;
  fOpenOnNextSelection = true;
  return true;
}

bool TOpenDialogHookState::SelectionChanged(const std::u16string& path, bool isFolder,
                                            bool& setName, std::u16string& nameField) {
  setName = false;
  nameField.clear();
  if (!isFolder) {
    fBundleSelected = false;
    return false;
  }
  bool acceptNow = false;
  if (PathNamesModuleBundle(path)) {
    fBundleSelected = true;
    nameField = LastComponent(path);
    acceptNow = fOpenOnNextSelection;
  } else {
    fBundleSelected = false;
  }
  setName = true;
  fOpenOnNextSelection = false;
  return acceptNow;
}

// ---- Routines ------------------------------------------------------------------------------

bool AddChosenFile(const std::u16string& path, TObjectArray& files, bool allTypes, bool bundle) {
  (void)allTypes;
  int16_t err = kFileNoErr;
  TFile* file = nullptr;
  if (bundle) {
    file = new TFile();
    ITFileParentURL(file, path, DialogFolderOfPath(path), err, true);
  } else if (!GetFileFromFullPathOK(path, err, file)) {
    if (err == kFileNoErr) err = kFileNotFoundErr;
  }
  if (err != kFileNoErr) {
    DisposeTFile(file);
    return false;
  }
  file->fFlags |= kTFileFlagReadOnly;
  files.Add(file);
  return true;
}

bool AskForOpenFiles(int16_t maxFiles, int32_t mode, const TLongIntArray* types,
                     int16_t titleList, int16_t titleIndex, const std::u16string& titleInsert,
                     TObjectArray& files) {
  (void)types;
  if (TTargetApplication* app = TheTargetApplication()) app->fOpenDialogMode = mode;
  SetCursorByID(kWaitCursor);

  TFileDialogRequest request;
  request.fKind = kFileDialogOpen;
  request.fTitle = DialogTitle(titleList, titleIndex, titleInsert);
  request.fFilters = ParseDialogFilter(GetOpenDialogFilterText(mode));
  request.fMultiple = maxFiles > 1;
  request.fOwner = DialogOwner();
  request.fInitialFolder = LastOpenDialogFolder();
  if (request.fInitialFolder.empty()) {
    const int which = mode == 1 || mode == 7 ? 1 : 2;
    if (gDefaultOpenFolderHook != nullptr) request.fInitialFolder = gDefaultOpenFolderHook(which);
    if (request.fInitialFolder.empty()) request.fInitialFolder = DocumentsFolder();
  }

  std::vector<std::u16string> chosen;
  bool bundle = false;
  if (!RunHost(request, chosen, bundle)) return false;
  LastOpenDialogFolder() = DialogFolderOfPath(chosen.front());
  const bool allTypes = mode == 1 || mode == 2 || mode == 7;
  bool result = false;
  int32_t taken = 0;
  for (const std::u16string& path : chosen) {
    if (taken >= std::max<int16_t>(maxFiles, 1)) break;
    result = AddChosenFile(path, files, allTypes, bundle);
    if (!result) break;
    ++taken;
  }
  return result;
}

bool ChooseFolder(int16_t titleList, int16_t titleIndex, TFile*& folder,
                  const std::string& titleInsertMac) {
  folder = nullptr;
  SetCursorByID(kWaitCursor);
  TFileDialogRequest request;
  request.fKind = kFileDialogFolder;
  request.fTitle = DialogTitle(titleList, titleIndex, MacRomanToUStr(titleInsertMac));
  request.fInitialFolder = DocumentsFolder();
  request.fOwner = gCurrentFrameWindow;
  if (request.fOwner == nullptr) {
    if (TApplication* app = TheApplication()) {
      if (TWindow* front = app->fWindows.GetFrontWindow()) request.fOwner = front->GetNativeWindow();
    }
  }
  std::vector<std::u16string> chosen;
  bool bundle = false;
  if (!RunHost(request, chosen, bundle)) return false;
  std::u16string path = chosen.front();
  if (path.empty() || path.back() != u'/') path += u'/';
  int16_t err = kFileNoErr;
  if (!GetFileFromFullPathOK(path, err, folder) || err != kFileNoErr) {
    DisposeTFile(folder);
    return false;
  }
  return true;
}

bool AskForSaveFile(bool hasWindow, TWindow* window, const std::string& titleInsertMac,
                    const std::string& proposedNameMac, int16_t kind, int16_t titleList,
                    int16_t titleIndex, bool& newFile, TFile*& file) {
  file = nullptr;
  newFile = false;
  TFileDialogRequest request;
  request.fKind = kFileDialogSave;
  request.fTitle = DialogTitle(titleList, titleIndex, MacRomanToUStr(titleInsertMac));
  request.fProposedName = MacRomanToUStr(proposedNameMac);
  request.fFilters =
      ParseDialogFilter(GetSaveDialogFilterText(kind, request.fProposedName, request.fDefaultExtension));
  request.fInitialFolder = LastSaveDialogFolder();
  request.fOwner = hasWindow && window != nullptr ? window->GetNativeWindow() : DialogOwner();

  std::vector<std::u16string> chosen;
  bool bundle = false;
  if (!RunHost(request, chosen, bundle)) return false;
  const std::u16string& path = chosen.front();
  int16_t err = kFileNoErr;
  // A file that does not exist yet is what a save usually names.
  if (!GetFileFromFullPathOK(path, err, file) || (err != kFileNoErr && err != kFileNotFoundErr)) {
    DisposeTFile(file);
    return false;
  }
  LastSaveDialogFolder() = DialogFolderOfPath(path);
  return true;
}

TSaveFileInfoMgr::TSaveFileInfoMgr(TWindow* window) : fWindow(window), fHasWindow(window != nullptr) {}

bool TSaveFileInfoMgr::AskForFile(const std::string& titleInsertMac,
                                  const std::string& proposedNameMac, int16_t titleList,
                                  int16_t titleIndex, int16_t kind, bool openIt, TFile*& file) {
  if (!fHasWindow) ShowFloating(false);
  const bool chosen = AskForSaveFile(fHasWindow, fWindow, titleInsertMac, proposedNameMac, kind,
                                     titleList, titleIndex, fNewFile, file);
  if (!fHasWindow) ShowFloating(true);
  if (!chosen) return false;
  if (!openIt) return true;
  uint32_t type = 0;
  GetFileTypeFromName(NativePath(file->fName), type);
  TFile* opened = nullptr;
  const bool ok = GetNewFileFromRefFileOK(file->fName, type, file, kOpenCreate, opened);
  if (!ok) return false;
  if (opened != file) {
    DisposeTFile(file);
    file = opened;
  }
  return true;
}

TGetFileInfoMgr::TGetFileInfoMgr(int16_t maxFiles)
    : fFiles(std::make_unique<TObjectArray>()),
      fTypes(std::make_unique<TLongIntArray>()),
      fMaxFiles(maxFiles) {}

TGetFileInfoMgr::~TGetFileInfoMgr() { fFiles->FreeAll(); }

void TGetFileInfoMgr::AddFileType(int32_t type) {
  if (fTypes->Count() < kMaxFileTypes) fTypes->AddItem(type);
}

bool TGetFileInfoMgr::AskForFilesW(int32_t mode, int16_t titleIndex, int16_t titleList,
                                   const std::u16string& titleInsert) {
  ShowFloating(false);
  const bool ok =
      AskForOpenFiles(fMaxFiles, mode, fTypes.get(), titleList, titleIndex, titleInsert, *fFiles);
  ShowFloating(true);
  return ok;
}

bool TGetFileInfoMgr::AskForFiles(int32_t mode, int16_t titleIndex, int16_t titleList,
                                  const std::string& titleInsertMac) {
  return AskForFilesW(mode, titleIndex, titleList, MacRomanToUStr(titleInsertMac));
}

int32_t TGetFileInfoMgr::GetFileCount() const { return fFiles->Count(); }

bool TGetFileInfoMgr::GetFile(int32_t index, TFile*& file) const {
  file = nullptr;
  if (index < 1 || index > fFiles->Count()) return false;
  int16_t err = kFileNoErr;
  return DuplicateTFileOK(static_cast<const TFile*>(fFiles->Get(index)), err, file);
}

bool AskForNamedFile(std::u16string& name, const std::u16string& prompt, int32_t type1,
                     int32_t type2, int32_t mode, int16_t titleIndex, int16_t titleList,
                     TFile*& file) {
  (void)titleList;
  file = nullptr;
  const std::u16string wanted = WithoutExtension(name);
  while (true) {
    TGetFileInfoMgr manager(1);
    manager.AddFileType(type1);
    if (type2 != 0) manager.AddFileType(type2);
    if (!manager.AskForFilesW(mode, titleIndex, kNamedFileTitleList, prompt)) return false;
    TFile* chosen = nullptr;
    if (!manager.GetFile(1, chosen)) return false;
    // A folder object's name is its whole path.
    const std::u16string chosenName = WithoutExtension(LastComponent(chosen->fName));
    if (mode == 6 || chosenName == wanted) {
      name = chosenName;
      if (chosen->fIsFolder && PathNamesModuleBundle(LastComponent(chosen->fName))) {
        // The bundle's own file of the bundle's name.
        TFile* inner = nullptr;
        int16_t err = kFileNoErr;
        const bool made =
            GetFileFromFullPathOK(chosen->fFolderPath + u"/" + LastComponent(chosen->fName), err, inner) &&
            err == kFileNoErr;
        DisposeTFile(chosen);
        if (!made) {
          DisposeTFile(inner);
          return false;
        }
        chosen = inner;
      }
      bool error = false;
      OpenFileWithOptions(chosen, kOpenReadOnly, error);
      if (error) {
        DisposeTFile(chosen);
        return false;
      }
      file = chosen;
      return true;
    }
    DisposeTFile(chosen);
    ListAlert(kAlertPlain, kWrongNamedFileAlertList, kWrongNamedFileAlertIndex, 0, 1, 0, 0, name,
              std::u16string());
  }
}

bool AskForNamedFileMac(std::string& name, const std::string& prompt, int32_t type1,
                        int32_t type2, int32_t mode, int16_t titleIndex, int16_t titleList,
                        TFile*& file) {
  std::u16string uname = MacRomanToUStr(name);
  const bool ok = AskForNamedFile(uname, MacRomanToUStr(prompt), type1, type2, mode, titleIndex,
                                  titleList, file);
  if (ok) name = UStrToMacRoman(uname);
  return ok;
}
