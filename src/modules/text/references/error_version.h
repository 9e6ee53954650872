#pragma once
// The stand-in for a text that could not be opened: it touches no file and
// answers every text query with one book, one display unit and "ERROR"
// wherever a name is shown, so panes and saved documents naming the text
// keep working.

#include <string>

#include "framework/modules/proto_module.h"
#include "modules/text/version.h"

class TVersionError : public TVersion {
 public:
  TVersionError(const std::string& moduleName, EModuleErrorType kind);
  ~TVersionError() override;

  int32_t GetNumUnits() const override { return 1; }
  std::string ClassName() const override { return "TVersionError"; }
};
