#include "search/construct/gram_app_hooks.h"

#include <filesystem>
#include <system_error>

#include "app/commands/menu_command.h"
#include "app/core/registries.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/string_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "settings/records/syntax_module_headers.h"
#include "modules/tools/loaded_modules.h"
#include "search/construct/gram_session.h"
#include "search/construct/gram_syntax_insert.h"
#include "search/construct/gram_view.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

std::vector<TGramDocHooks::TInstalledText> InstalledConstructTexts() {
  std::vector<TGramDocHooks::TInstalledText> texts;
  TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  TVInfoArray* infos = GetVersionInfoList(kTextModuleKind);
  TFolderArray* library = GetLibraryFolderList(kTextModuleKind);
  if (names == nullptr) return texts;
  const int32_t count = names->Count();
  texts.reserve(static_cast<size_t>(count));
  for (int32_t n = 1; n <= count; ++n) {
    const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(n) : nullptr;
    // Without its version information a text cannot be judged.
    if (info == nullptr) continue;
    const TFolderRec* entry = library != nullptr ? library->GetFolderRec(n) : nullptr;
    TGramDocHooks::TInstalledText text;
    text.name = names->Get(n);
    text.language = info->fVLang;
    text.versionFlags = static_cast<uint32_t>(info->fVFlags);
    text.libraryFlag1 = entry != nullptr && entry->isFolder ? 1 : 0;
    text.libraryFlag2 = entry != nullptr && entry->isDivider ? 1 : 0;
    texts.push_back(std::move(text));
  }
  return texts;
}

int16_t ConstructKindOfLanguage(int32_t language) {
  if (language == kGramGreek) return kGramGreek;
  if (language == kGramHebrew || language == 7) return kGramHebrew;
  return kGramSimple;
}

bool SyntaxDatabasesInstalled() {
  if (gSyntaxModulesFolder.empty()) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(gSyntaxModulesFolder), ec)) {
    uint32_t type = 0;
    if (entry.is_regular_file(ec) && GetUFileTypeOK(UStrFromNativePath(entry.path().filename().string()), type) &&
        type == kSyntaxDatabaseFileType)
      return true;
  }
  return false;
}

namespace {

void BringForward(TGramDoc* doc) {
  if (doc == nullptr || doc->fWindow == nullptr) return;
  doc->fWindow->SelectDocument(doc, true, true);
  doc->fWindow->Select();
}

// A text shown in a visible window with text panes, else a loaded one, that
// serves the window's kind; a simple construct asks for key numbers when
// special.
TObj* SuitableTextInUse(TGramDoc* doc, bool special) {
  if (doc == nullptr) return nullptr;
  const int16_t kind = doc->fGramKind;
  TProtoModule* module = nullptr;
  FindOpenTextForLanguage(GetLoadedModulesList(kLoadedTexts), kind == kGramSimple ? int16_t{1} : kind,
                          kind == kGramSimple && special, module);
  return module;
}

// Word items need a text's word lists: anything but a text refuses them.
bool RefusesWords(TObj* module) { return dynamic_cast<TProtoVersion*>(module) == nullptr; }

}  // namespace

TWorkspace* ConstructWorkspace() {
  TApplication* app = TheApplication();
  if (app == nullptr || !IsMainThread()) return nullptr;
  // A zone the application names for the next document (a tab dragged or
  // duplicated there) decides the workspace.
  TQuorvaHybrid* named = app->fNextTargetZone != nullptr ? app->fNextTargetZone : app->fNextSourceZone;
  if (TZone* zone = AsZone(named); zone != nullptr && zone->GetWorkspace() != nullptr) return zone->GetWorkspace();
  TWorkspace* into = AsWorkspace(app->fWindows.GetFrontWindow());
  return into != nullptr ? into : NewWorkspaceForDocument();
}

void PlaceConstructWindow(TGramDoc* doc, TWorkspace* into) {
  if (doc == nullptr) return;
  // A window made with a view joins the workspace it was made in.
  bool placed = false;
  if (into != nullptr && doc->GetOwner() == into->GetRootModel()) {
    doc->ResetMenuFlags(false);
    placed = into->AddDocument(doc);
    if (placed) doc->fWindow = into;
  }
  if (!placed && doc->fWindow == nullptr) {
    TWindow* window = nullptr;
    TZone* zone = nullptr;
    bool made = false;
    FindWindowForNewDocument(doc, false, window, made, zone);
  }
  ShowConstructView(doc);
  BringForward(doc);
}

TGramDoc* OpenConstructWindow(TDocument* source, int16_t kind) {
  if (kind < kGramSimple || kind > kGramHebrew) return nullptr;
  // The window is made inside the front workspace (or a new one), where it
  // gets its view.
  TWorkspace* into = ConstructWorkspace();
  TGramDoc* doc = nullptr;
  {
    TGramDocOwnerScope owner(into != nullptr ? into->GetRootModel() : nullptr);
    doc = NewGramDoc(kind, source, nullptr, false, false, false);
  }
  if (doc == nullptr) return nullptr;
  PlaceConstructWindow(doc, into);
  WriteDebugLog("Construct window opened, kind " + std::to_string(kind) +
                (doc->GetView() != nullptr ? ", with its view" : ", without a view"));
  return doc;
}

void ShowConstructView(TGramDoc* doc) {
  if (doc == nullptr || doc->GetView() == nullptr) return;
  TQuorvaView* view = doc->GetView();
  view->SetupControls();
  view->ArrangeControls();
  if (gGramDocHooks.viewMade != nullptr) gGramDocHooks.viewMade(doc);
  doc->ShowWindow();
}

void InstallConstructAppHooks() {
  // A construct window's document is shown by the construct view.
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TGramDocView(parent, model, bounds);
  };
  RegisterViewClass(kGramDocKind, view);
  gGramDocHooks.invalidateView = [](TGramDoc* doc) {
    if (TQuorvaView* shown = doc != nullptr ? doc->GetView() : nullptr) shown->Invalidate();
  };
  gGramDocHooks.installedTexts = &InstalledConstructTexts;
  gGramDocHooks.syntaxFilesInstalled = &SyntaxDatabasesInstalled;
  gGramDocHooks.suitableTextInUse = &SuitableTextInUse;
  gGramDocHooks.refusesWords = &RefusesWords;
  gGramDocHooks.moduleName = [](TObj* module) -> std::string {
    const auto* m = dynamic_cast<const TProtoModule*>(module);
    return m != nullptr ? m->GetModuleName() : std::string();
  };
  gGramDocHooks.bringToFront = &BringForward;
  gNewWindowHooks.newConstructWindow = [](TDocument* source, int16_t kind) { OpenConstructWindow(source, kind); };
  gMenuCommandHooks.newConstructWindowOfKind = [](TDocument* document, int16_t kind) {
    NewConstructWindow(document, kind);
  };
  gDocumentMessageHooks.newConstructWindow = [](TDocument* front, int32_t language) {
    NewConstructWindow(front, ConstructKindOfLanguage(language));
  };
  InstallSyntaxElementInsertion();
  // Saved workspaces keep their construct windows.
  InstallConstructSessionRecords();
}
