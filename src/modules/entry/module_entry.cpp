#include "modules/entry/module_entry.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_usability_hook.h"
#include "framework/modules/obj_cache.h"
#include "framework/modules/proto_module.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/imports/module_usability.h"
#include "modules/notes/user_notes.h"
#include "modules/text/references/error_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "modules/tools/parallel_version.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_references.h"
#include "modules/utilities/module_codes.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"

namespace {

// A file another program holds open for writing.
constexpr int16_t kFileOpenForWritingErr = -49;
constexpr int16_t kGeneralAlertList = 7500;
constexpr int16_t kFileInUseIndex = 3;

// The stand-ins of modules that could not be opened, one per kind and name.
// Worker threads reach it as well as the main thread, hence the lock.
class TErrorModuleCache : public TObjCache {
 public:
  std::mutex fLock;
};

std::mutex gErrorCacheLock;  // guards the pointer itself
TErrorModuleCache* gErrorModules = nullptr;

std::atomic<TSubstituteModuleNameProc> gSubstituteProc{nullptr};
std::atomic<TUserNotesReloadProc> gNotesReloadProc{nullptr};

TErrorModuleCache& ErrorModules() {
  std::lock_guard<std::mutex> guard(gErrorCacheLock);
  if (gErrorModules == nullptr) gErrorModules = new TErrorModuleCache();
  return *gErrorModules;
}

std::string ErrorModuleKey(int16_t kind, const std::string& name) {
  return std::to_string(kind) + "|" + MakeModuleKey(name);
}

bool AcceptedInThreadList(const TProtoModule* module, int16_t kind) {
  switch (kind) {
    case kLoadedTexts: return !module->IsToolModule() && !module->IsUserModule();
    case kLoadedTools: return module->IsToolModule() && !module->IsUserModule();
    case kLoadedUserTools: return module->IsUserModule();
    default: return true;
  }
}

TProtoModule* ThreadModuleHook(int32_t kind, const std::string& name, int32_t flags) {
  return GetModuleType(kind, name, flags, false);
}

// Makes the module of a kind on an open file; nil with err set on failure.
TProtoModule* MakeModule(int16_t kind, TFile* file, int16_t listIndex, bool& err) {
  err = false;
  switch (kind) {
    case kLoadedTexts: return TVersion::Create(file, err, false, listIndex).release();
    case kLoadedTools: return THelpsVersion::Create(file, err, false, listIndex).release();
    case kLoadedParallels: return TParallelVersion::Create(file, err, false, listIndex).release();
    case kLoadedUserTools: return TUserVersion::Create(file, err, false, listIndex).release();
    case kLoadedUserNotes: {
      TProtoUserNotes* notes = nullptr;
      OpenUserNotesFromFile(file, notes, err);
      return notes;
    }
    default:
      DisposeTFile(file);
      err = true;
      return nullptr;
  }
}

}  // namespace

void SetSubstituteModuleNameProc(TSubstituteModuleNameProc proc) { gSubstituteProc.store(proc); }
void SetUserNotesReloadProc(TUserNotesReloadProc proc) { gNotesReloadProc.store(proc); }

bool FindLoadedModule(int16_t kind, const std::string& name, TProtoModule*& module, bool& notFound) {
  module = nullptr;
  TLoadedModulesList* list = GetLoadedModulesList(kind);
  notFound = list == nullptr || !list->FindModule(name, module);
  if (notFound) module = nullptr;
  return !notFound;
}

void FindThreadModule(const TProtoThreadManager* manager, int16_t kind, bool& notFound, TProtoModule*& module,
                      const std::string& name) {
  notFound = true;
  module = nullptr;
  if (manager == nullptr) return;
  const TObjectArray* list = kind == kLoadedUserNotes ? manager->fNotesCache : manager->fModuleCache;
  if (list == nullptr) return;
  for (int32_t n = 1; n <= list->Count(); ++n) {
    auto* candidate = dynamic_cast<TProtoModule*>(list->Get(n));
    if (candidate == nullptr || candidate->GetModuleName() != name) continue;
    if (!AcceptedInThreadList(candidate, kind)) continue;
    module = candidate;
    notFound = false;
    return;
  }
}

bool OpenModuleFromFile(int16_t kind, const std::string& name, TProtoModule*& module, bool failQuietly) {
  module = nullptr;
  if (kind < kLoadedTexts || kind > kLoadedUserNotes) return false;
  int32_t index = 0;
  bool notFound = false;
  std::u16string path;
  GetModuleFolderPath(kind, name, index, notFound, path);
  if (notFound) return false;
  const std::u16string uname = MacRomanToUStr(name);
  bool error = false;
  TFile* file = nullptr;
  SetLastFileError(kFileNoErr);
  LocateModuleFileOK(kind, uname, path, error, file, failQuietly, index);
  if (error) {
    const int16_t code = GetLastFileError();
    // A missing file was the lookup's to handle; other file errors of the
    // user's own modules are told.
    if (kind >= kLoadedUserTools && code != kFileNoErr && code != kFileNotFoundErr && IsMainThread()) {
      if (code == kFileOpenForWritingErr)
        ShowListAlertMac(kGeneralAlertList, kFileInUseIndex, name);
      else
        ShowTFileErrorAlert(code, uname);
    }
    DisposeTFile(file);
    return false;
  }
  bool err = false;
  module = MakeModule(kind, file, static_cast<int16_t>(index), err);
  if (err && module != nullptr) {
    delete module;
    module = nullptr;
  }
  return module != nullptr;
}

TProtoModule* GetErrorModule(int16_t kind, const std::string& name) {
  TErrorModuleCache& cache = ErrorModules();
  const std::string key = ErrorModuleKey(kind, name);
  std::lock_guard<std::mutex> guard(cache.fLock);
  if (auto* held = dynamic_cast<TProtoModule*>(cache.Lookup(key))) return held;
  TProtoModule* module = nullptr;
  switch (kind) {
    case kLoadedTexts: module = new TVersionError(name, emFileError); break;
    case kLoadedTools: module = new THelpsVersionError(name); break;
    case kLoadedParallels: module = new TParallelVersionError(name); break;
    case kLoadedUserTools: module = new TUserVersionError(name); break;
    default: return nullptr;
  }
  // The text stand-in logs itself.
  if (kind != kLoadedTexts)
    WriteDebugLog("Error loading \"" + name + "\". errType = " + ModuleErrorName(emFileError));
  cache.Add(key, module);
  return module;
}

int32_t ErrorModuleCount() {
  TErrorModuleCache& cache = ErrorModules();
  std::lock_guard<std::mutex> guard(cache.fLock);
  return cache.Count();
}

TProtoModule* OpenModule(int16_t kind, const std::string& name, int32_t flags) {
  if (name.empty() || name == "-") return nullptr;
  const bool errorWanted = (flags & kOpenErrorModule) != 0;
  TLoadedModulesList* list = GetLoadedModulesList(kind);
  if (list != nullptr) list->fOpenFlag = false;
  TProtoThreadManager* manager = FindCurrentThreadManager();
  // The loaded lists are the main thread's and carry no lock: a worker
  // without a manager of its own has nowhere to keep a module.
  if (manager == nullptr && !IsMainThread()) {
    WriteDebugLog("OpenModule of \"" + name + "\" refused on a thread without a module list");
    return errorWanted ? GetErrorModule(kind, name) : nullptr;
  }
  TProtoModule* module = nullptr;
  bool notFound = true;
  if (manager != nullptr)
    FindThreadModule(manager, kind, notFound, module, name);
  else
    FindLoadedModule(kind, name, module, notFound);
  if (!notFound) {
    if (kind == kLoadedUserNotes) {
      const TUserNotesReloadProc reload = gNotesReloadProc.load();
      if (reload != nullptr)
        if (auto* notes = dynamic_cast<TProtoUserNotes*>(module)) reload(notes);
    }
    return module;
  }
  if (OpenModuleFromFile(kind, name, module, (flags & kOpenMayLocate) == 0)) {
    bool kept = false;
    if (manager != nullptr) {
      kept = AddToThreadCache(manager, kind, module);
    } else if (list != nullptr) {
      list->AddModule(module);
      kept = true;
    }
    // Nobody to own it: a module that nothing holds is not handed out.
    if (!kept) {
      delete module;
      module = nullptr;
    }
  }
  if (module == nullptr && errorWanted) module = GetErrorModule(kind, name);
  return module;
}

TVersion* GetTextModule(const std::string& name, int32_t flags) {
  return dynamic_cast<TVersion*>(OpenModule(kLoadedTexts, name, flags));
}

THelpsVersion* GetToolModule(const std::string& name, int32_t flags) {
  // User tools are tools too, but they are opened as their own kind.
  auto* tool = dynamic_cast<THelpsVersion*>(OpenModule(kLoadedTools, name, flags));
  return tool;
}

TParallelVersion* GetParallelModule(const std::string& name, int32_t flags) {
  return dynamic_cast<TParallelVersion*>(OpenModule(kLoadedParallels, name, flags));
}

TUserVersion* GetUserToolModule(const std::string& name, int32_t flags) {
  return dynamic_cast<TUserVersion*>(OpenModule(kLoadedUserTools, name, flags));
}

TProtoUserNotes* GetUserNotesModule(const std::string& name, int32_t flags) {
  return dynamic_cast<TProtoUserNotes*>(OpenModule(kLoadedUserNotes, name, flags));
}

TProtoModule* GetModuleType(int32_t kind, const std::string& name, int32_t flags, bool allowSubstitute) {
  if (kind > kLoadedUserTools) return nullptr;
  const auto k = static_cast<int16_t>(kind);
  const int32_t quiet = flags & ~kOpenErrorModule;
  TProtoModule* module = OpenModule(k, name, quiet);
  if (module == nullptr && allowSubstitute && kind >= kLoadedTexts && kind <= kLoadedParallels) {
    const TSubstituteModuleNameProc substitute = gSubstituteProc.load();
    std::string successor;
    if (substitute != nullptr && substitute(k, name, successor) && !successor.empty()) {
      module = OpenModule(k, successor, quiet);
      if (module != nullptr)
        WriteDebugLog("GetModuleType substitute:" + name + " --> " + module->GetModuleName());
    }
  }
  if (module == nullptr && (flags & kOpenErrorModule) != 0) module = OpenModule(k, name, flags);
  return dynamic_cast<TProtoVersion*>(module);
}

bool OpenModuleCopy(int16_t kind, const TProtoModule* module, TProtoModule*& copy) {
  copy = nullptr;
  if (module == nullptr || module->fFromFile == nullptr) return false;
  if (kind < kLoadedTexts || kind > kLoadedUserTools) return false;
  const auto* version = dynamic_cast<const TProtoVersion*>(module);
  const auto listIndex = static_cast<int16_t>(version != nullptr ? version->fListIndex : 0);
  int16_t code = 0;
  TFile* file = nullptr;
  if (!DuplicateTFileOK(module->fFromFile, code, file) || code != 0 || file == nullptr) {
    DisposeTFile(file);
    return false;
  }
  bool err = false;
  OpenFileWithOptions(file, kOpenReadOnly, err);
  if (err) {
    DisposeTFile(file);
    return false;
  }
  copy = MakeModule(kind, file, listIndex, err);
  if (err && copy != nullptr) {
    delete copy;
    copy = nullptr;
  }
  return copy != nullptr;
}

void ModuleEntryStartUp() {
  WriteDebugLog("p215 INITIALIZATION");
  gThreadModuleHook.store(&ThreadModuleHook);
  SetModuleUsabilityHook(&IsErrorVersion);
  // Retired names open their successors; references in imported and web text are found.
  InstallModuleNameSubstitution();
  InstallReferenceFinders();
  ErrorModules();
}

void ModuleEntryShutDown() {
  if (gThreadModuleHook.load() == &ThreadModuleHook) gThreadModuleHook.store(nullptr);
  if (GetModuleUsabilityHook() == &IsErrorVersion) SetModuleUsabilityHook(nullptr);
  SetSubstituteModuleNameProc(nullptr);
  SetReferenceCandidateProc(nullptr);
  SetContinuationProc(nullptr);
  TErrorModuleCache* cache = nullptr;
  {
    std::lock_guard<std::mutex> guard(gErrorCacheLock);
    cache = gErrorModules;
    gErrorModules = nullptr;
  }
  delete cache;
  WriteDebugLog("p215 FINALIZATION");
}
