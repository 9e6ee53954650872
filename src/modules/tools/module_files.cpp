#include "modules/tools/module_files.h"

#include "foundation/string_arrays.h"
#include "framework/services/module_titles.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "settings/records/library_lists.h"

namespace {

TModuleFilePlacesProc gPlacesProc = nullptr;
TLocateModuleProc gLocateProc = nullptr;

struct TKindFiles {
  const char16_t* extension;
  int16_t group;
  int16_t secondGroup;
};

bool KindFiles(int16_t kind, TKindFiles& files) {
  switch (kind) {
    case 1: files = {u"atext", 12, 31}; return true;
    case 2:
    case 3: files = {u"atool", 12, 31}; return true;
    case 4: files = {u"", 16, 17}; return true;
    case 5: files = {u"", 15, 30}; return true;
    default: return false;
  }
}

std::u16string FolderPath(const TFile* folder) {
  std::u16string path = folder->fFolderPath;
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

// Opens the stored path against the base folder. Paths from the settings must
// stay inside that folder.
bool OpenStoredPath(const TFile* base, const std::u16string& stored, TFile*& file, int16_t& code) {
  file = nullptr;
  code = kFileNotFoundErr;
  if (base == nullptr) return false;
  const std::u16string native = StoredToNativePath(stored);
  if (!IsContainedRelativePath(native) || !IsSafeRelativePath(native)) return false;
  const std::u16string full = FolderPath(base) + u"/" + native;
  if (!PathIsFile(full)) return false;
  file = new TFile();
  InitTFile(file, full);
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) {
    DisposeTFile(file);
    return false;
  }
  code = kFileNoErr;
  return true;
}

// The file's path from the root folder's own name on, in the stored form.
bool PathAgainstRoot(const TFile* root, const TFile* file, std::u16string& path) {
  path.clear();
  if (root == nullptr || file == nullptr) return false;
  std::u16string full;
  if (!GetTFilePath(file, full)) return false;
  const std::u16string rootPath = FolderPath(root);
  const size_t slash = rootPath.rfind(u'/');
  if (slash == std::u16string::npos) return false;
  const std::u16string parent = rootPath.substr(0, slash + 1);
  if (full.compare(0, rootPath.size() + 1, rootPath + u"/") != 0) return false;
  path = full.substr(parent.size());
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return true;
}

void StorePath(const TModuleFilePlaces& places, const TFile* file, int32_t index, bool& error,
               std::u16string* stored = nullptr) {
  std::u16string path;
  if (places.library == nullptr || !PathAgainstRoot(places.root, file, path)) {
    error = true;
    return;
  }
  SetLibraryEntryPath(*places.library, path, index, error, true);
  if (stored != nullptr && !error) *stored = path;
}

// The stored path with a known module extension cut, or unchanged.
std::u16string CutModuleExtension(const std::u16string& path) {
  const size_t dot = path.rfind(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return path;
  std::u16string extension;
  GetKnownFileExtension(path, extension);
  if (extension.empty() || !IsModuleUFileName(path)) return path;
  return path.substr(0, dot);
}

std::u16string LastComponent(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

std::u16string ParentComponent(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  if (sep == std::u16string::npos) return std::u16string();
  return LastComponent(path.substr(0, sep));
}

}  // namespace

void SetModuleFilePlacesProc(TModuleFilePlacesProc proc) { gPlacesProc = proc; }
void SetLocateModuleProc(TLocateModuleProc proc) { gLocateProc = proc; }

void StoreModuleFilePath(int16_t kind, const TFile* file, int32_t index, std::u16string& stored, bool& error) {
  stored.clear();
  if (error) return;
  TModuleFilePlaces places;
  if (gPlacesProc == nullptr || !gPlacesProc(kind, places)) {
    error = true;
    return;
  }
  StorePath(places, file, index, error, &stored);
}

bool LibraryPathOfModuleFile(int16_t kind, const TFile* file, std::u16string& stored) {
  stored.clear();
  TModuleFilePlaces places;
  if (gPlacesProc == nullptr || !gPlacesProc(kind, places)) return false;
  return PathAgainstRoot(places.root, file, stored);
}

std::u16string LibraryRootFolderPath(int16_t kind) {
  TModuleFilePlaces places;
  if (gPlacesProc == nullptr || !gPlacesProc(kind, places) || places.root == nullptr) return std::u16string();
  return FolderPath(places.root);
}

std::u16string StoredToNativePath(const std::u16string& path) {
  std::u16string native = path;
  for (char16_t& c : native) {
    if (c == u'\\') c = u'/';
  }
  return native;
}

void GetModuleFolderPath(int16_t kind, const std::string& name, int32_t& index, bool& notFound,
                         std::u16string& path) {
  index = 0;
  notFound = false;
  path.clear();
  TModuleFilePlaces places;
  if (kind < 1 || kind > 5 || gPlacesProc == nullptr || !gPlacesProc(kind, places) ||
      places.names == nullptr) {
    notFound = true;
    return;
  }
  FindModuleIndex(places.names, name, true, index);
  if (index == 0) {
    notFound = true;
    return;
  }
  bool error = places.library == nullptr;
  if (!error) GetLibraryEntryPath(*places.library, index, error, path);
  if (error || path.empty()) {
    path.clear();
    notFound = true;
  }
}

bool LocateModuleFileOK(int16_t kind, const std::u16string& name, const std::u16string& path,
                        bool& error, TFile*& file, bool noDialog, int32_t index) {
  error = false;
  file = nullptr;
  TKindFiles files{};
  TModuleFilePlaces places;
  if (!KindFiles(kind, files) || gPlacesProc == nullptr || !gPlacesProc(kind, places)) {
    error = true;
    return false;
  }
  int16_t code = kFileNoErr;
  bool opened = OpenStoredPath(places.base, path, file, code);
  if (!opened && kind <= 3) {
    // The module may have moved into a bundle folder of its own name.
    const std::u16string cut = CutModuleExtension(path);
    if (!IsModuleUFileName(ParentComponent(cut))) {
      const std::u16string bundled = cut + u"." + files.extension + u"\\" + LastComponent(cut);
      opened = OpenStoredPath(places.base, bundled, file, code);
      if (opened) StorePath(places, file, index, error);
    }
  }
  if (!opened || error) {
    DisposeTFile(file);
    code = kFileNoErr;
    if (noDialog || gLocateProc == nullptr) {
      error = true;
      return false;
    }
    TLocateModuleRequest request;
    request.requiredName = name;
    request.fileGroup = files.group;
    request.secondGroup = files.secondGroup;
    TFile* picked = nullptr;
    if (!gLocateProc(request, picked) || picked == nullptr) {
      DisposeTFile(picked);
      error = true;
      return false;
    }
    error = false;
    bool openErr = false;
    if (!IsTFileOpen(picked)) OpenTFileReadOnly(picked, openErr);
    if (openErr) {
      DisposeTFile(picked);
      error = true;
      return false;
    }
    StorePath(places, picked, index, error);
    file = picked;
    if (error) DisposeTFile(file);
  }
  return !error;
}
