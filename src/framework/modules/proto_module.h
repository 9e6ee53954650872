#pragma once
// The base of every content module: its name, the file it was read from, why it
// could not be read, and the thread it was made on. Modules are cacheable
// objects; each has exactly one owner at a time (a module cache, a worker's
// thread manager, or the code that made it) and is freed once, by that owner.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"

class TFile;

enum EModuleErrorType : int32_t {
  emNoErr = 0,
  emUnknownErr = 1,
  emFileError = 2,
};

// The enumeration name ("emFileError"); the number for values without one.
std::string ModuleErrorName(EModuleErrorType kind);

class TProtoModule : public TCachedObj {
 public:
  TProtoModule();
  // Takes the file over.
  explicit TProtoModule(TFile* file);
  ~TProtoModule() override;
  // A module that could not be read: named, carrying the error, and logged.
  static TProtoModule* CreateWithError(const std::string& name, EModuleErrorType kind);

  virtual bool IsToolModule() const { return false; }
  virtual bool IsParallelModule() const { return false; }
  virtual bool IsUserModule() const { return false; }

  // The file; logs (once per module in a row) when reached from a thread other
  // than the creating one, but never refuses.
  TFile* GetFromFile() const;
  // Takes the file over (freeing a different one held before) and names the
  // module after it, without extension.
  void SetFromFile(TFile* file);
  void SetModuleName(const std::string& name);
  const std::string& GetModuleName() const { return fModuleName; }
  bool HasLoadError() const { return fLoadError != emNoErr; }

  std::u16string ToUString(const std::u16string& prefix) const override;
  std::string ClassName() const override { return "TProtoModule"; }

  uint8_t fCreationThread = 0;
  std::string fCreationThreadName;
  EModuleErrorType fLoadError = emNoErr;
  std::string fModuleName;
  TFile* fFromFile = nullptr;
  std::vector<uintptr_t> fCreationStack;
};

// True while the module is alive (made and not yet freed).
bool IsLiveModule(const TProtoModule* module);
// The owner's release of a module: nil does nothing; a module a cache holds is
// left to the cache; freeing a module that is no longer alive is a programming
// error (logged and raised as std::logic_error), never silently ignored. Clears
// the variable.
void ReleaseModule(TProtoModule*& module);

// Works on behalf of one module and reaches the module's file through it.
class TProtoModuleDependant : public TObj {
 public:
  // Raises std::invalid_argument for a nil module.
  explicit TProtoModuleDependant(TProtoModule* module);

  // Nil raises std::invalid_argument ("<class> requires a valid TProtoModule
  // reference") and keeps the module held before.
  void SetModule(TProtoModule* module);
  // Logs when there is none.
  TProtoModule* GetModule() const;
  virtual TFile* GetModuleFile() const;

  TProtoModule* fModule = nullptr;

 protected:
  // A dependant filled in memory, with no module behind it.
  TProtoModuleDependant() = default;
};
