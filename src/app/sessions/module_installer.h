#pragma once
// The installer object the lower layers use to put one finished module file
// into the library: it places the file into the content folder of its kind
// and enters it in the program's module lists, so that it opens by name.

#include <cstdint>
#include <string>

#include "foundation/record.h"

class TDocument;

// Module kinds of InstallFile.
inline constexpr int16_t kInstallKindText = 1;
inline constexpr int16_t kInstallKindTool = 2;

class TModuleInstaller : public TObj {
 public:
  // owner may be nil; the two option flags are kept for the callers that ask
  // for them.
  TModuleInstaller(TDocument* owner, bool firstOption, bool secondOption);

  // Installs the file (UTF-8 path) as a module of the kind: logs "installing "
  // and its name, copies it into the kind's library folder, registers it and
  // removes the file it was given once the library holds it. False (the file
  // stays where it was) when the file is not of that kind or a step failed.
  bool InstallFile(int16_t kind, const std::string& path);
  const std::string& GetProblem() const { return fProblem; }
  TDocument* GetOwner() const { return fOwner; }
  bool GetOption(int n) const { return n >= 1 && n <= 2 && fOptions[n - 1]; }

  std::string ClassName() const override { return "TModuleInstaller"; }

 private:
  TDocument* fOwner;
  bool fOptions[2];
  std::string fProblem;
};
