#include "framework/modules/proto_module.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"

namespace {

// The modules alive now. A free of an address that is not here is a second
// free (or a free of something that never was a module) and is refused loudly.
struct TLiveModules {
  std::mutex fLock;
  std::unordered_set<const TProtoModule*> fModules;
};
TLiveModules& LiveModules() {
  static TLiveModules* live = new TLiveModules();  // outlives static modules
  return *live;
}

// The module whose foreign-thread access was reported last, so a run of
// accesses to one module is reported once.
std::mutex gLastReportedLock;
std::string gLastReportedName;

std::string StackText(const std::vector<uintptr_t>& frames) {
  return FormatCallStack(frames, "\r\n");
}

std::string AddressText(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016" PRIXPTR, reinterpret_cast<uintptr_t>(p));
  return buf;
}

}  // namespace

std::string ModuleErrorName(EModuleErrorType kind) {
  switch (kind) {
    case emNoErr:
      return "emNoErr";
    case emUnknownErr:
      return "emUnknownErr";
    case emFileError:
      return "emFileError";
  }
  return std::to_string(static_cast<int32_t>(kind));
}

TProtoModule::TProtoModule() {
  fCreationThread = static_cast<uint8_t>(GetThreadSlot());
  fCreationThreadName = GetThreadName(fCreationThread);
  TLiveModules& live = LiveModules();
  std::lock_guard<std::mutex> guard(live.fLock);
  live.fModules.insert(this);
}

TProtoModule::TProtoModule(TFile* file) : TProtoModule() { SetFromFile(file); }

TProtoModule* TProtoModule::CreateWithError(const std::string& name, EModuleErrorType kind) {
  auto* module = new TProtoModule();
  module->SetModuleName(name);
  module->fLoadError = kind;
  WriteDebugLog("Error loading \"" + name + "\". errType = " + ModuleErrorName(kind));
  return module;
}

TProtoModule::~TProtoModule() {
  {
    TLiveModules& live = LiveModules();
    std::lock_guard<std::mutex> guard(live.fLock);
    live.fModules.erase(this);
  }
  WriteDebugLog(fModuleName + " (TProtoModule " + AddressText(this) + ") destroyed in thread \"" +
                GetThreadName(0) + "\".");
  const int slot = GetThreadSlot();
  if (slot > 1 && slot != fCreationThread) {
    WriteDebugLog("Warning: modules should not be freed in a different thread from where they were "
                  "created, but \"" +
                  fModuleName + "\" was created in thread \"" + fCreationThreadName + "\".");
    WriteDebugLog("Creation backtrace: " + StackText(fCreationStack));
    WriteDebugLog("Destroy backtrace: " + GetCallStackText(8, 0, "\r\n"));
  }
  DisposeTFile(fFromFile);
  // ~TCachedObj then tells the owning cache to drop the entry.
}

TFile* TProtoModule::GetFromFile() const {
  if (fFromFile == nullptr) return nullptr;
  if (GetThreadSlot() != fCreationThread) {
    bool report = false;
    {
      std::lock_guard<std::mutex> guard(gLastReportedLock);
      if (gLastReportedName != fModuleName) {
        gLastReportedName = fModuleName;
        report = true;
      }
    }
    if (report) {
      WriteDebugLog("Module \"" + fModuleName + "\" was created in thread \"" + fCreationThreadName +
                    "\" but is being accessed from thread \"" + GetThreadName(0) + "\".");
      WriteDebugLog("Creation backtrace: " + StackText(fCreationStack));
      WriteDebugLog("Access backtrace: " + GetCallStackText(8, 0, "\r\n"));
    }
  }
  return fFromFile;
}

void TProtoModule::SetFromFile(TFile* file) {
  if (fFromFile != nullptr && fFromFile != file) {
    std::string path;
    GetTFilePathUTF8(fFromFile, path);
    WriteDebugLog("TProtoModule fFromFile was already assigned " + path);
    // The module owns its file: the one it gives up is freed here rather than
    // left without an owner.
    DisposeTFile(fFromFile);
  }
  if (file != nullptr) {
    SetModuleName(UStrToAnsi(GetTFileNameNoExt(file)));
  } else {
    WriteDebugLog("TProtoModule.fFromFile was set to NIL");
  }
  fFromFile = file;
}

void TProtoModule::SetModuleName(const std::string& name) {
  if (name.empty()) WriteDebugLog("TProtoModule.fModuleName was set to an empty string");
  fModuleName = name;
}

std::u16string TProtoModule::ToUString(const std::u16string& prefix) const {
  const std::u16string indent = prefix + u"\t";
  std::u16string s = TObj::ToUString(prefix);
  s += indent + u"fModuleName: " + AnsiToUStr(fModuleName) + u"\r";
  s += indent + u"creation thread: " + AnsiToUStr(fCreationThreadName) + u"\r";
  return s;
}

bool IsLiveModule(const TProtoModule* module) {
  if (module == nullptr) return false;
  TLiveModules& live = LiveModules();
  std::lock_guard<std::mutex> guard(live.fLock);
  return live.fModules.count(module) != 0;
}

void ReleaseModule(TProtoModule*& module) {
  if (module == nullptr) return;
  TProtoModule* gone = module;
  module = nullptr;
  if (!IsLiveModule(gone)) {
    const std::string text = "Module at " + AddressText(gone) + " freed a second time";
    WriteDebugLog(text + "\r\n" + GetCallStackText(8, 0, "\r\n"));
    throw std::logic_error(text);
  }
  gone->FreeIfNotCached();
}

TProtoModuleDependant::TProtoModuleDependant(TProtoModule* module) { SetModule(module); }

void TProtoModuleDependant::SetModule(TProtoModule* module) {
  if (module == nullptr) throw std::invalid_argument(ClassName() + " requires a valid TProtoModule reference");
  fModule = module;
}

TProtoModule* TProtoModuleDependant::GetModule() const {
  if (fModule == nullptr) WriteDebugLog(ClassName() + " does not have a reference to a valid TProtoModule");
  return fModule;
}

TFile* TProtoModuleDependant::GetModuleFile() const {
  TProtoModule* module = GetModule();
  return module != nullptr ? module->GetFromFile() : nullptr;
}
