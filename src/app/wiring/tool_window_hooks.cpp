#include "app/wiring/tool_window_hooks.h"

#include <memory>
#include <string>
#include <vector>

#include "app/commands/amplify_runs.h"
#include "app/commands/pane_zoom.h"
#include "app/menus/document_menus.h"
#include "app/menus/web_sites.h"
#include "app/sessions/user_text_merge.h"
#include "documents/entry/entry_doc.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/documents/window.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_version.h"
#include "modules/usertools/user_version.h"
#include "modules/tools/tool_fields.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_chars.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/user_module_doc.h"

namespace {

// Tools are opened by name as their windows open them.
constexpr int32_t kToolOpenFlags = 3;

THelpsVersion* ToolByName(const std::string& name, bool userTool) {
  if (name.empty()) return nullptr;
  if (userTool) return GetUserToolModule(name, kToolOpenFlags);
  return GetToolModule(name, kToolOpenFlags);
}

THelpsMainDoc* AsToolWindow(TDocument* document) { return dynamic_cast<THelpsMainDoc*>(document); }

// The second buffer of a look-up text, in the entry's encoding.
std::string SecondText(const TTextChars& text, bool utf8) {
  std::string bytes;
  if (text.fChars2 != nullptr)
    for (int32_t i = 0; i < text.fLength2 && i < text.fChars2->GetSize(); ++i)
      bytes += static_cast<char>(text.fChars2->GetByte(i));
  return utf8 ? MacRomanToUTF8(bytes) : bytes;
}

// A tool window as the amplify commands see it. The document may go away
// between two requests, so each request looks its windows up afresh.
class TToolWindowRequest : public TAmplifyToolWindow {
 public:
  explicit TToolWindowRequest(THelpsMainDoc* doc) : fDoc(doc) {}
  TDocument* Document() override { return fDoc; }
  bool Recycling() const override { return fDoc != nullptr && fDoc->IsRecycling(); }
  int16_t Kind() const override { return fDoc != nullptr ? fDoc->GetDocKind() : 0; }
  std::string Tool() const override {
    return fDoc != nullptr && fDoc->fTool != nullptr ? fDoc->fTool->GetModuleName() : std::string();
  }
  int32_t Field() const override { return fDoc != nullptr ? fDoc->fField : 0; }
  TWindow* Window() const override { return fDoc != nullptr ? fDoc->GetWindow() : nullptr; }
  void SetChanged(bool changed) override {
    if (fDoc != nullptr) fDoc->fContentChanged = changed;
  }
  // The text runs in the window as a request: an unchanged entry that holds
  // it already only scrolls, and the second text is tried only when the
  // first finds nothing. The run clears the mark the caller set unless it
  // reports that it found nothing.
  bool LookUp(TTextChars* text, TTextChars* second) override {
    if (fDoc == nullptr) return false;
    fDoc->fContentChanged = false;
    if (text == nullptr) return false;
    const bool utf8 = fDoc->fEntryText != nullptr && fDoc->fEntryText->fText && fDoc->fEntryText->fText->fUTF8;
    auto entryText = [utf8](TTextChars* chars) {
      const std::string typed = chars != nullptr ? chars->GetText() : std::string();
      return utf8 ? MacRomanToUTF8(typed) : typed;
    };
    WriteDebugLog("Tool window looks up \"" + MacRomanToUTF8(text->GetText()) + "\" in " + Tool());
    if (auto* search = dynamic_cast<THelpsSearchDoc*>(fDoc)) {
      // The buffer's second text is the alternative; a second buffer is one
      // extra condition in the field it names.
      THelpsSearchRequest request;
      request.fText = entryText(text);
      request.fAlternative = SecondText(*text, utf8);
      request.fField = text->fFieldNumber > 0 ? static_cast<int16_t>(text->fFieldNumber) : fDoc->fField;
      THelpsSearchRequest extra;
      const bool withExtra = second != nullptr && second->fLength > 0;
      if (withExtra) {
        extra.fText = entryText(second);
        extra.fExtraField = static_cast<int16_t>(second->fFieldNumber);
      }
      search->ApplyRequest(&request, withExtra ? &extra : nullptr, false, fDoc->fScope);
      return fDoc->fContentChanged;
    }
    fDoc->SetEntryBytes(entryText(text), false);
    fDoc->UpdateEntryLanguage(true);
    bool ran = false;
    fDoc->DoOKButton(false, false, ran);
    return fDoc->fContentChanged;
  }
  bool Changed() const override { return fDoc != nullptr && fDoc->fContentChanged; }
  bool OnScreen() const override { return fDoc != nullptr && fDoc->IsShown(); }
  void BringToFront() override {
    if (fDoc != nullptr) fDoc->SelectInWindow();
  }
  void LinkTo(TDocument* source) override {
    if (fDoc != nullptr && source != nullptr) fDoc->LinkTo(source);
  }
  void Present(bool stagger) override {
    if (fDoc == nullptr) return;
    if (stagger && fDoc->CanStaggerWindow()) fDoc->StaggerWindow();
    fDoc->ShowWindow();
    fDoc->SelectInWindow();
    fDoc->FocusItem(kEntryFieldItem, 1);
  }
  void Remove() override {
    if (fDoc == nullptr) return;
    THelpsMainDoc* doc = fDoc;
    fDoc = nullptr;
    doc->RemoveFromWindow();
  }

 private:
  THelpsMainDoc* fDoc;
};

// The requests handed out last; a caller uses them until its next request.
std::vector<std::unique_ptr<TToolWindowRequest>>& Requests() {
  static std::vector<std::unique_ptr<TToolWindowRequest>> requests;
  return requests;
}

TToolWindowRequest* NewRequest(THelpsMainDoc* doc) {
  Requests().push_back(std::make_unique<TToolWindowRequest>(doc));
  return Requests().back().get();
}

void OpenToolWindows(std::vector<TAmplifyToolWindow*>& out) {
  Requests().clear();
  out.clear();
  for (TEntryDoc* doc : OpenEntryDocs()) {
    THelpsMainDoc* tool = AsToolWindow(doc);
    if (tool == nullptr || tool->GetWindow() == nullptr) continue;
    const int16_t kind = tool->GetDocKind();
    if (kind == kEntryTool || kind == kEntryUserModule) out.push_back(NewRequest(tool));
  }
}

TAmplifyToolWindow* NewToolWindow(const std::string& name, bool userTool, int32_t field, TTextChars* text,
                                  TTextChars* second, bool recycling) {
  THelpsSearchDoc* doc = nullptr;
  if (userTool) {
    // A user tool has a window of its own, opened at the user's bookmark.
    bool error = false;
    doc = NewUserToolWindow(name, error);
  } else {
    THelpsVersion* tool = ToolByName(name, false);
    if (tool == nullptr) {
      WriteDebugLog("Tool window: no tool named " + name);
      return nullptr;
    }
    doc = THelpsSearchDoc::Open(tool, nullptr, kEntryTool, false);
  }
  if (doc == nullptr) return nullptr;
  if (field > 0) doc->SetSearchField(static_cast<int16_t>(field), true);
  if (recycling) doc->SetRecycling(true);
  TToolWindowRequest* request = NewRequest(doc);
  request->SetChanged(false);
  if (text != nullptr) request->LookUp(text, second);
  return request;
}

int16_t ToolHeaderLanguage(const std::string& name) {
  const THelpsVersion* tool = ToolByName(name, false);
  return tool != nullptr ? tool->fLang : 0;
}

bool ToolFieldIsScripture(const std::string& name, int32_t field) {
  const THelpsVersion* tool = ToolByName(name, false);
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->GetNumFields()) return false;
  const THelpWdListInfo* info = tool->fFields->GetInfo(field);
  return info != nullptr && info->wdGroupIsScripture;
}

// The highest-numbered field that holds Scripture; 0 when none does.
int32_t LastScriptureField(const std::string& name) {
  const THelpsVersion* tool = ToolByName(name, false);
  if (tool == nullptr || !tool->fFields) return 0;
  for (int32_t field = tool->GetNumFields(); field >= 1; --field) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(field);
    if (info != nullptr && info->wdGroupIsScripture) return field;
  }
  return 0;
}

// The installed modules of a library kind (1 texts, 2 tools) in library
// order with their types; folders and dividers count as hidden, so that the
// positions stay those of the library.
bool InstalledModulesOfKind(int32_t kind, std::vector<TToolLookUpEntry>& out) {
  out.clear();
  const TSortedStringArray* names = GetModuleNameList(kind);
  if (names == nullptr) return false;
  const TVInfoArray* types = GetVersionInfoList(kind);
  const TFolderArray* library = GetLibraryFolderList(kind);
  for (int32_t n = 1; n <= names->Count(); ++n) {
    TToolLookUpEntry entry;
    entry.name = names->Get(n);
    const TVersionTypeRec* info = types != nullptr ? types->GetInfo(n) : nullptr;
    const TFolderRec* place = library != nullptr ? library->GetFolderRec(n) : nullptr;
    entry.type = info != nullptr ? info->fVLang : 0;
    entry.hidden = info == nullptr || entry.name.empty() || (place != nullptr && !place->IsModule());
    out.push_back(std::move(entry));
  }
  return true;
}

bool InstalledTools(std::vector<TToolLookUpEntry>& tools) { return InstalledModulesOfKind(2, tools); }
bool InstalledTexts(std::vector<TToolLookUpEntry>& texts) { return InstalledModulesOfKind(1, texts); }

// A selection looked up in one tool: its tool search window (a recycling
// one, else a new one) runs the text in the window's own field.
bool LookUpTextInTool(const std::string& name, const std::u16string& text, int16_t) {
  if (name.empty() || text.empty()) return false;
  TTextChars buffer(false, false);
  SetBufferText(buffer, text);
  bool ok = true;
  LookUpInTool(nullptr, name, ok, false, 0, &buffer);
  return ok;
}

// The Search menu asks a tool window about its searched field; every other
// document goes to the facts installed before.
void (*gOtherDocumentFacts)(TDocument*, TDocumentMenuFacts&) = nullptr;

void ToolWindowMenuFacts(TDocument* document, TDocumentMenuFacts& facts) {
  THelpsMainDoc* tool = AsToolWindow(document);
  if (tool == nullptr) {
    if (gOtherDocumentFacts != nullptr) gOtherDocumentFacts(document, facts);
    return;
  }
  facts.fieldInRange = tool->fField >= 1 && tool->fField <= tool->GetNumFields();
  facts.scripture = tool->IsScriptureField(tool->fField);
  facts.language = tool->FieldLanguage(tool->fField);
}

// A tool window's side panel is its contents browser.
bool ContentsBrowserOn(TDocument* document) {
  THelpsMainDoc* tool = AsToolWindow(document);
  return tool != nullptr && tool->fShowBrowser;
}

void SetContentsBrowser(TDocument* document, bool on) {
  THelpsMainDoc* tool = AsToolWindow(document);
  if (tool != nullptr && tool->fShowBrowser != on) tool->ToggleContentsBrowser(on);
}

// Tool search windows made elsewhere (restored sessions, copies) are made by
// the hook installed before this one; a user tool's window is always a
// user-tool window.
THelpsSearchDoc* (*gOtherToolSearchDocs)(TQuorvaModel*, int16_t, THelpsVersion*, bool, bool, bool, bool, int16_t,
                                         const THelpsSearchRequest*, const THelpsSearchRequest*) = nullptr;

THelpsSearchDoc* NewToolOrUserToolDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4,
                                      bool mode1, bool restoring, int16_t field, const THelpsSearchRequest* second,
                                      const THelpsSearchRequest* request) {
  if (kind == kEntryUserModule && request == nullptr && second == nullptr)
    return new TUserModuleDoc(owner, tool, restoring);
  if (gOtherToolSearchDocs != nullptr)
    return gOtherToolSearchDocs(owner, kind, tool, hidden, mode4, mode1, restoring, field, second, request);
  return new THelpsSearchDoc(owner, kind, tool, hidden, mode4, mode1, restoring, field, second, request);
}

// The merged user tool opens in its window.
void OpenMergedUserTool(const std::string& name) {
  bool error = false;
  OpenUserToolByName(name, error);
}

bool gToolWindowHooksInstalled = false;

}  // namespace

void InstallToolWindowHooks() {
  if (gToolWindowHooksInstalled) return;
  gToolWindowHooksInstalled = true;
  gAmplifyWindowHooks.toolWindows = &OpenToolWindows;
  gAmplifyWindowHooks.newToolWindow = &NewToolWindow;
  gAmplifyWindowHooks.toolHeaderLanguage = &ToolHeaderLanguage;
  gAmplifyWindowHooks.isScriptureField = &ToolFieldIsScripture;
  gAmplifyWindowHooks.lastScriptureField = &LastScriptureField;
  gLookUpHooks.installedTools = &InstalledTools;
  gLookUpHooks.installedTexts = &InstalledTexts;
  gLookUpHooks.lookUpInTool = &LookUpTextInTool;
  gOtherDocumentFacts = gDocumentMenuFactsProc;
  gDocumentMenuFactsProc = &ToolWindowMenuFacts;
  gPaneZoomHooks.sidePanelOn = &ContentsBrowserOn;
  gPaneZoomHooks.setSidePanel = &SetContentsBrowser;
  gUserTextMergeHooks.openUserTool = &OpenMergedUserTool;
  gOtherToolSearchDocs = gNewToolSearchDocHook;
  gNewToolSearchDocHook = &NewToolOrUserToolDoc;
}

void RemoveToolWindowHooks() {
  if (!gToolWindowHooksInstalled) return;
  gToolWindowHooksInstalled = false;
  gAmplifyWindowHooks.toolWindows = nullptr;
  gAmplifyWindowHooks.newToolWindow = nullptr;
  gAmplifyWindowHooks.toolHeaderLanguage = nullptr;
  gAmplifyWindowHooks.isScriptureField = nullptr;
  gAmplifyWindowHooks.lastScriptureField = nullptr;
  gLookUpHooks.installedTools = nullptr;
  gLookUpHooks.installedTexts = nullptr;
  gLookUpHooks.lookUpInTool = nullptr;
  if (gDocumentMenuFactsProc == &ToolWindowMenuFacts) gDocumentMenuFactsProc = gOtherDocumentFacts;
  gOtherDocumentFacts = nullptr;
  gPaneZoomHooks.sidePanelOn = nullptr;
  gPaneZoomHooks.setSidePanel = nullptr;
  if (gUserTextMergeHooks.openUserTool == &OpenMergedUserTool) gUserTextMergeHooks.openUserTool = nullptr;
  if (gNewToolSearchDocHook == &NewToolOrUserToolDoc) gNewToolSearchDocHook = gOtherToolSearchDocs;
  gOtherToolSearchDocs = nullptr;
  Requests().clear();
}
