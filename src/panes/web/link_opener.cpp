#include "panes/web/link_opener.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "controls/web_page_access.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "panes/tagparse/program_links_dispatch.h"
#include "panes/web/web_doc.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/services/program_services.h"
#include "platform/windows/cursors.h"

TLinkOpenerHooks gLinkOpenerHooks;

namespace {

constexpr int16_t kOutsideQuestionList = 151;
constexpr int16_t kOutsideQuestion = 74;

TOutsideBrowser* gOutsideBrowser = nullptr;

bool ProgramStarted() {
  if (gLinkOpenerHooks.started != nullptr) return gLinkOpenerHooks.started();
  TApplication* app = TheApplication();
  return app != nullptr && app->BeginProgramFinished();
}

void HandToOutsideBrowser(const std::u16string& address) {
  if (gOutsideBrowser != nullptr) {
    gOutsideBrowser->Open(address);
  } else {
    OpenURLInPreferredBrowser(address);
  }
}

bool ConfirmOutside(const std::u16string& address) {
  if (gLinkOpenerHooks.confirmOutside != nullptr) return gLinkOpenerHooks.confirmOutside(address);
  return ConfirmW(kOutsideQuestionList, kOutsideQuestion, address);
}


// A relative name as a module's link would hold it: no scheme, no drive, not
// absolute.
bool HasScheme(const std::u16string& text) {
  const size_t colon = text.find(u':');
  if (colon == std::u16string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char16_t c = text[i];
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                    (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
    if (!ok) return false;
  }
  return true;
}

bool IsModuleRelativeName(const std::u16string& text) {
  return !text.empty() && !HasScheme(text) && !IsFileOrDriveURL(text) && text[0] != u'/' && text[0] != u'\\';
}

}  // namespace

void SetOutsideBrowser(TOutsideBrowser* browser) { gOutsideBrowser = browser; }
TOutsideBrowser* GetOutsideBrowser() { return gOutsideBrowser; }

bool IsHttpText(const std::string& text) { return text.size() >= 4 && EqualStrLoose(text.substr(0, 4), "http"); }

bool IsHttpURL(const std::u16string& text) { return text.size() >= 4 && EqualUStrLoose(text.substr(0, 4), u"http"); }

bool IsFileOrDriveURL(const std::u16string& text) {
  if (text.size() >= 4 && EqualUStrLoose(text.substr(0, 4), u"file")) return true;
  return text.find(u":\\") == 1;
}

bool UseOutsideBrowser(const std::u16string& address) {
  if (!ProgramStarted()) return true;
  if (IsShiftKeyDown() && IsControlKeyDown()) return true;
  if (IsProgramLink(UStrToAnsi(address))) return true;
  return !IsHttpURL(address);
}

bool GetModuleFolderPath(const TProtoModule* module, std::string& folder) {
  folder.clear();
  const TFile* file = module != nullptr ? module->fFromFile : nullptr;
  if (file == nullptr) return false;
  std::u16string path;
  if (!GetTFilePath(file, path) || path.empty()) return false;
  std::filesystem::path p(NativePath(path));
  if (!file->fIsFolder) p = p.parent_path();
  folder = p.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return !folder.empty();
}

EModuleLinkResult ResolveModuleLink(const std::u16string& link, const TProtoModule* module, std::string& path) {
  path.clear();
  if (!IsModuleRelativeName(link)) return kModuleLinkRefused;
  std::string folder;
  if (!GetModuleFolderPath(module, folder)) return kModuleLinkRefused;
  std::string name = UStrToAnsi(link);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const std::filesystem::path relative(name);
  for (const auto& part : relative) {
    if (part == "..") return kModuleLinkRefused;
  }
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return kModuleLinkRefused;
  const std::filesystem::path full = std::filesystem::weakly_canonical(base / relative, ec);
  if (ec) return kModuleLinkRefused;
  // A link inside the folder may not lead out of it through a symbolic link.
  const auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (baseEnd != base.end() || fullAt == full.end()) return kModuleLinkRefused;
  if (!std::filesystem::is_regular_file(full, ec)) return kModuleLinkMissing;
  path = full.string();
  return kModuleLinkFound;
}

void OpenLinkURL(const std::u16string& address, TProtoModule* module, bool browserMode) {
  const bool control = IsControlKeyDown();
  const std::string utf8 = UStrToAnsi(address);
  if (IsProgramLink(utf8)) {
    if (gLinkOpenerHooks.programLink != nullptr) {
      gLinkOpenerHooks.programLink(utf8);
    } else {
      ProcessProgramLink(utf8);
    }
    return;
  }
  if (UseOutsideBrowser(address)) {
    // Web and mail addresses go out; a name inside the module opens here;
    // anything else (files, drives, other schemes) can start programs and
    // goes out only when the user agrees.
    if (IsOpenableURL(address) || module == nullptr || !IsModuleRelativeName(address)) {
      OpenInOutsideBrowser(address);
      return;
    }
    std::string path;
    if (ResolveModuleLink(address, module, path) != kModuleLinkFound) {
      WriteDebugLog("OpenLinkURL found no file in the module's folder for " + utf8);
      return;
    }
  }
  const bool matched =
      !control && LoadIntoRecyclingWindows(gLinkOpenerHooks.allDocuments, gLinkOpenerHooks.bringForward,
                                           [&](TDocument* doc) {
                                             auto* web = dynamic_cast<TWebDoc*>(doc);
                                             if (web == nullptr || !web->IsRecycling() ||
                                                 web->IsBrowserMode() != browserMode)
                                               return false;
                                             web->LoadURL(address, module, false);
                                             return true;
                                           });
  if (matched) return;
  TWebDoc* made = gLinkOpenerHooks.createWebDoc != nullptr
                      ? gLinkOpenerHooks.createWebDoc(address, browserMode, module)
                      : TWebDoc::Create(address, browserMode, module);
  if (made != nullptr && control) made->SetRecycling(false);
}

bool OpenInOutsideBrowser(const std::u16string& address) {
  if (IsOpenableURL(address)) {
    HandToOutsideBrowser(address);
    return true;
  }
  if (address.empty() || !ConfirmOutside(address)) return false;
  if (gOutsideBrowser == nullptr) {
    WriteDebugLog("No system handler to open " + UStrToAnsi(address));
    return false;
  }
  gOutsideBrowser->Open(address);
  return true;
}

void CollectOpenDocuments(TDocumentList& list, void (*allDocuments)(TDocumentList& list)) {
  if (allDocuments != nullptr) {
    allDocuments(list);
    return;
  }
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  if (all == nullptr) return;
  for (int32_t i = 1; i <= all->Count(); ++i) list.Add(all->GetDoc(i));
  delete all;
}

bool LoadIntoRecyclingWindows(void (*allDocuments)(TDocumentList& list), void (*bringForward)(TDocument* document),
                              const std::function<bool(TDocument* document)>& load) {
  TDocumentList list;
  CollectOpenDocuments(list, allDocuments);
  bool loaded = false;
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TDocument* doc = list.GetDoc(i);
    if (!load(doc)) continue;
    if (!loaded) {
      if (bringForward != nullptr) {
        bringForward(doc);
      } else {
        doc->SelectInWindow();
      }
    }
    loaded = true;
  }
  return loaded;
}

void ReloadWebBrowserWindows() {
  TDocumentList list;
  CollectOpenDocuments(list, gLinkOpenerHooks.allDocuments);
  for (int32_t i = 1; i <= list.Count(); ++i) {
    auto* web = dynamic_cast<TWebDoc*>(list.GetDoc(i));
    if (web == nullptr || !web->IsBrowserMode()) continue;
    if (TWebPageAccess* page = web->PageView()) page->Reload();
  }
}
