#pragma once
// A module that needs no file (a text or a tool by a flag), a pane text that
// records the command characters it receives, and a pane that records the
// styles it is asked to highlight with.

#include <string>
#include <vector>

#include "modules/text/proto_version.h"
#include "panes/core/pane_test_support.h"
#include "text/user/text_group.h"

namespace panetest {

class TStubVersion : public TProtoVersion {
 public:
  TStubVersion(const std::string& name, bool tool, int16_t corpus = 0) : TProtoVersion(nullptr), fTool(tool) {
    SetModuleName(name);
    fCorpus = corpus;
  }
  bool IsToolModule() const override { return fTool; }
  bool fTool = false;
};

class TCommandText : public TUserTextGrp {
 public:
  void HandleCommandChar(uint8_t ch) override { fCommands.push_back(static_cast<char>(ch)); }
  std::string fCommands;
};

class THilitePane : public TTestPane {
 public:
  THilitePane(TProtoPaneDoc* doc, int32_t kind) : TTestPane(doc, kind) {}
  bool HiliteSelection(int16_t style) override {
    fStyles.push_back(style);
    return fApplies;
  }
  std::vector<int16_t> fStyles;
  bool fApplies = true;
};

}  // namespace panetest
