#pragma once
// The link opener's surroundings for tests: held keys, the started flag, an
// outside browser and a question that record what reaches them, a document
// list the test fills, and web windows whose page is a fake web view.

#include <memory>
#include <string>
#include <vector>

#include "../../platform/files/file_test_temp.h"
#include "framework/documents/document.h"
#include "framework/modules/proto_module.h"
#include "panes/web/link_opener.h"
#include "panes/web/web_doc.h"
#include "support/fake_web_view.h"
#include "support/held_keys.h"

class TFakeWebDoc : public TWebDoc {
 public:
  explicit TFakeWebDoc(bool browserMode) : TWebDoc(browserMode) {}
  TWebPageAccess* PageView() override { return &fPage; }
  TFakeWebView fPage;
};

class TRecordingOutsideBrowser : public TOutsideBrowser {
 public:
  void Open(const std::u16string& address) override { fOpened.push_back(address); }
  std::vector<std::u16string> fOpened;
};

struct TLinkWorld {
  TLinkWorld() {
    gWorld = this;
    SetInputSystem(&fKeys);
    SetOutsideBrowser(&fOutside);
    gLinkOpenerHooks.programLink = [](const std::string& link) { gWorld->fProgramLinks.push_back(link); };
    gLinkOpenerHooks.confirmOutside = [](const std::u16string& address) {
      gWorld->fAsked.push_back(address);
      return gWorld->fAgree;
    };
    gLinkOpenerHooks.started = [] { return gWorld->fStarted; };
    gLinkOpenerHooks.allDocuments = [](TDocumentList& list) {
      for (const auto& doc : gWorld->fDocs) list.Add(doc.get());
    };
    gLinkOpenerHooks.bringForward = [](TDocument* doc) { gWorld->fForward.push_back(doc); };
    gLinkOpenerHooks.createWebDoc = [](const std::u16string& address, bool browserMode, TProtoModule* module) -> TWebDoc* {
      auto* doc = new TFakeWebDoc(browserMode);
      doc->LoadURL(address, module, false);
      gWorld->fDocs.emplace_back(doc);
      gWorld->fMade.push_back(doc);
      return doc;
    };
  }
  ~TLinkWorld() {
    gLinkOpenerHooks = TLinkOpenerHooks{};
    SetOutsideBrowser(nullptr);
    SetInputSystem(nullptr);
    gWorld = nullptr;
  }
  TFakeWebDoc* AddWindow(bool browserMode, bool recycling = true) {
    auto* doc = new TFakeWebDoc(browserMode);
    doc->SetRecycling(recycling);
    fDocs.emplace_back(doc);
    return doc;
  }
  // A tool module whose file lies in its own folder of the temporary folder.
  TProtoModule* MakeModule() {
    fDir.Write("tool/pages/intro.html", "<p>intro</p>");
    fDir.Write("tool/pages/a b#1.html", "<p>odd name</p>");
    fDir.Write("tool/clip.mp3", "ID3");
    fDir.Write("secret.html", "<p>secret</p>");
    fDir.Write("tool/Tool.qvt", "module");
    auto* file = new TFile();
    file->fFolderPath = fDir.UPath("tool/");
    file->fName = u"Tool.qvt";
    file->fBaseFolderPath = file->fFolderPath;
    fModule = std::make_unique<TProtoModule>(file);
    fModule->SetModuleName("Tool");
    return fModule.get();
  }
  std::string ToolPath(const std::string& rel) { return fDir.Path("tool/" + rel); }

  static inline TLinkWorld* gWorld = nullptr;
  THeldKeys fKeys;
  TRecordingOutsideBrowser fOutside;
  TTempDir fDir;
  std::unique_ptr<TProtoModule> fModule;
  std::vector<std::unique_ptr<TDocument>> fDocs;
  std::vector<TFakeWebDoc*> fMade;
  std::vector<std::string> fProgramLinks;
  std::vector<std::u16string> fAsked;
  std::vector<TDocument*> fForward;
  bool fStarted = true;
  bool fAgree = false;
};
