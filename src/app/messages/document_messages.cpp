#include "app/messages/document_messages.h"

#include "app/messages/message_entry.h"
#include "app/sessions/user_text_import.h"

#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/windows/cursors.h"

TDocumentMessageHooks gDocumentMessageHooks;

namespace {

TDocument* FrontDocument() {
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
}

TWindow* FrontWindow() {
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
}

TDocument* GivenDocument(TDictionary* params) {
  return static_cast<TDocument*>(GetParameterObject(params, u"generic.document TDocument"));
}

TDocument* DocumentOrFront(TDictionary* params) {
  TDocument* document = GivenDocument(params);
  return document == nullptr ? FrontDocument() : document;
}

void SmartConstruct(TDictionary* params) {
  TDocument* front = FrontDocument();
  int32_t language = 1;
  if (front != nullptr && front->GetDocKind() == 1 && gDocumentMessageHooks.textLanguage != nullptr) {
    const int16_t code = gDocumentMessageHooks.textLanguage(front);
    if (code == 2 || code == 3 || code == 7) language = code;
  }
  if (params != nullptr) GetDictionaryLongIntOK(params, u"utf.language LONGINT", language);
  if (gDocumentMessageHooks.newConstructWindow != nullptr) gDocumentMessageHooks.newConstructWindow(front, language);
}

void AmplifyTimeline() {
  TDocument* front = FrontDocument();
  if (front != nullptr && gDocumentMessageHooks.canAmplify != nullptr && gDocumentMessageHooks.canAmplify(front)) {
    if (gDocumentMessageHooks.openTimelineEvent != nullptr) gDocumentMessageHooks.openTimelineEvent(front);
  } else if (gDocumentMessageHooks.newTimelineWindow != nullptr) {
    gDocumentMessageHooks.newTimelineWindow();
  }
}

bool gAmplifyWithControl = false;

void AmplifyModule(TDictionary* params) {
  int32_t type = 0;
  std::u16string name;
  if (params == nullptr || !GetDictionaryLongIntOK(params, u"module.type LONGINT", type) ||
      !GetDictionaryUnicodeStringOK(params, u"utf.unicodestring UStr", name))
    return;
  gAmplifyWithControl = IsControlKeyDown();
  if (gDocumentMessageHooks.amplifyToModule != nullptr)
    gDocumentMessageHooks.amplifyToModule(type, UStrToMacRoman(name), name, DocumentOrFront(params));
  gAmplifyWithControl = false;
}

void ToggleInfoPane() {
  TDocument* front = FrontDocument();
  const int16_t kind = front != nullptr ? front->GetDocKind() : 0;
  if (kind != 1 && kind != 5 && kind != 8) {
    ShowAlertMac(kInfoPaneAlertList, kInfoPaneAlertIndex, "");
    return;
  }
  const int32_t info = gDocumentMessageHooks.infoPaneIndex != nullptr ? gDocumentMessageHooks.infoPaneIndex(front) : 0;
  const int32_t panes = gDocumentMessageHooks.paneCount != nullptr ? gDocumentMessageHooks.paneCount(front) : 0;
  // The only pane is never closed: an info pane alone gets a second one.
  if (info > 0 && panes >= 2) {
    if (gDocumentMessageHooks.closePaneLater != nullptr) gDocumentMessageHooks.closePaneLater(front, info);
  } else if (gDocumentMessageHooks.addInfoPane != nullptr) {
    gDocumentMessageHooks.addInfoPane(front);
  }
}

void GoToReference(EActionType kind, TDictionary* params) {
  if (params == nullptr) return;
  TDocument* document = DocumentOrFront(params);
  if (document == nullptr || document->GetDocKind() != 1) return;
  std::string reference;
  if (kind == knUpdateVerseRef && !GetDictionaryStringOK(params, u"url.scrollTo Str", reference)) return;
  if (kind == knScrollToAbsRef) {
    int32_t book = 0;
    int32_t chapter = 0;
    int32_t verse = 0;
    if (!GetDictionaryLongIntOK(params, u"scroll.stdBkNum LONGINT", book) ||
        !GetDictionaryLongIntOK(params, u"scroll.stdChNum LONGINT", chapter) ||
        !GetDictionaryLongIntOK(params, u"scroll.stdVsNum LONGINT", verse) ||
        gDocumentMessageHooks.standardReferenceText == nullptr ||
        !gDocumentMessageHooks.standardReferenceText(document, book, chapter, verse, reference))
      return;
  }
  if (!reference.empty() && gDocumentMessageHooks.goToReference != nullptr)
    gDocumentMessageHooks.goToReference(document, reference);
}

void OpenPreferences(TDictionary* params) {
  TWindow* front = FrontWindow();
  if (front != nullptr && front->fModal) return;
  int32_t ditl = 0;
  if (params != nullptr) GetDictionaryLongIntOK(params, u"preferences.ditlid LONGINT", ditl);
  if (gDocumentMessageHooks.openPreferences != nullptr) gDocumentMessageHooks.openPreferences(ditl);
  SetCursorByID(kArrowCursor);
}

void RunTutorial(const TActionArgs& args) {
  const std::u16string* name = args.size() == 1 ? MessageArg<std::u16string>(args, 0) : nullptr;
  if (name == nullptr) return;
  std::u16string spaced = *name;
  for (char16_t& c : spaced)
    if (c == u'_') c = u' ';
  if (gDocumentMessageHooks.runTutorial != nullptr) gDocumentMessageHooks.runTutorial(spaced);
}

void CheckTutorialAction(const TActionArgs& args) {
  if (args.size() != 7) return;
  const auto* action = MessageArg<std::string>(args, 0);
  const auto* detail = MessageArg<std::string>(args, 1);
  const auto* data = MessageArg<TObj*>(args, 2);
  const auto* extra = MessageArg<TObj*>(args, 3);
  const auto* model = MessageArg<void*>(args, 4);
  const auto* value = MessageArg<int32_t>(args, 5);
  const auto* flag = MessageArg<bool>(args, 6);
  if (!action || !detail || !data || !extra || !model || !value || !flag) return;
  if (gDocumentMessageHooks.checkTutorialAction != nullptr)
    gDocumentMessageHooks.checkTutorialAction(*action, *detail, *data, *extra, *model, *value, *flag);
}

void ImportUserTool(const TActionArgs& args) {
  if (args.size() != 3) return;
  const auto* a = MessageArg<int32_t>(args, 0);
  const auto* b = MessageArg<int32_t>(args, 1);
  const auto* c = MessageArg<int32_t>(args, 2);
  if (!a || !b || !c) return;
  const auto kind = static_cast<int16_t>(*a);
  const auto target = static_cast<int16_t>(*b);
  const auto option = static_cast<int16_t>(*c);
  if (gDocumentMessageHooks.importUserText != nullptr)
    gDocumentMessageHooks.importUserText(kind, target, option);
  else
    ImportUserTextFile(kind, target, option);
}

void OpenURLInWebTab(const TActionArgs& args) {
  const auto* url = MessageArg<std::string>(args, 0);
  if (url == nullptr || gDocumentMessageHooks.openLinkURL == nullptr) return;
  gDocumentMessageHooks.openLinkURL(AnsiToUStr(*url), args.size() == 1);
}

void MaximizeWindow(const TActionArgs& args) {
  const auto* obj = args.size() == 1 ? MessageArg<TObj*>(args, 0) : nullptr;
  auto* window = obj != nullptr ? dynamic_cast<TWindow*>(*obj) : nullptr;
  if (window != nullptr) window->Maximize();
}

void AddNotesFile(TDictionary* params) {
  auto* file = dynamic_cast<TFile*>(GetParameterObject(params, u"generic.file TFile"));
  const TDocumentMessageHooks& h = gDocumentMessageHooks;
  if (file == nullptr || h.notesFileInstalled == nullptr || h.installNotesFile == nullptr) return;
  std::u16string name = GetTFileName(file);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.erase(dot);
  if (h.notesFileInstalled(name)) {
    ShowAlertMac(kModuleInstalledAlertList, kModuleInstalledAlert, UStrToMacRoman(name));
    return;
  }
  if (h.installNotesFile(file))
    if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kSyncUserNotes);
}

void AddWorkspaceToFavorites(TDictionary* params) {
  auto* file = dynamic_cast<TFile*>(GetParameterObject(params, u"generic.file TFile"));
  if (file != nullptr && gDocumentMessageHooks.addWorkspaceToFavorites != nullptr)
    gDocumentMessageHooks.addWorkspaceToFavorites(file);
}

void OpenEditUserNotes(TDictionary* params) {
  TDocument* document = GivenDocument(params);
  if (document == nullptr || gDocumentMessageHooks.openNotesEditor == nullptr) return;
  std::string name;
  GetDictionaryStringOK(params, u"module.name Str", name);
  gDocumentMessageHooks.openNotesEditor(document, name);
}

void HypertextParallelWindow(TDictionary* params) {
  TDocument* document = GivenDocument(params);
  TObj* module = GetParameterObject(params, u"generic.module TProtoVersion");
  TObj* chars = GetParameterObject(params, u"generic.textChars TTextChars");
  if (document == nullptr || module == nullptr || chars == nullptr ||
      gDocumentMessageHooks.hypertextParallelWindow == nullptr)
    return;
  int32_t wordGroup = 3;
  GetDictionaryLongIntOK(params, u"generic.wordGroup LONGINT", wordGroup);
  gDocumentMessageHooks.hypertextParallelWindow(document, module, chars, wordGroup);
}

void HypertextVersesWindow(TDictionary* params) {
  TObj* module = GetParameterObject(params, u"generic.module TProtoVersion");
  TObj* refs = GetParameterObject(params, u"generic.refList TRefList");
  if (module != nullptr && refs != nullptr && gDocumentMessageHooks.showVerses != nullptr)
    gDocumentMessageHooks.showVerses(module, refs);
}

void RemoveUserTool(TDictionary* params) {
  std::string name;
  if (params == nullptr || !GetDictionaryStringOK(params, u"module.name Str", name) ||
      gDocumentMessageHooks.removeUserTool == nullptr)
    return;
  gDocumentMessageHooks.removeUserTool(name);
}

void OpenDailyReading(TDictionary* params) {
  int32_t tool = 0;
  std::string text;
  if (params != nullptr) {
    GetDictionaryLongIntOK(params, u"generic.toolNumber LONGINT", tool);
    GetDictionaryStringOK(params, u"utf.string Str", text);
  }
  if (gDocumentMessageHooks.openDailyReading != nullptr) gDocumentMessageHooks.openDailyReading(tool, text);
}

void MoveModulesToFolder(TDictionary* params) {
  TObj* modules = GetParameterObject(params, u"generic.object TObject");
  int32_t type = 0;
  std::string path;
  if (modules == nullptr || !GetDictionaryLongIntOK(params, u"module.type LONGINT", type) ||
      !GetDictionaryStringOK(params, u"utf.string Str", path) || gDocumentMessageHooks.moveModulesToFolder == nullptr)
    return;
  gDocumentMessageHooks.moveModulesToFolder(modules, type, path);
}

void AddFolderOrDivider(TDictionary* params) {
  int32_t type = 0;
  std::string path;
  std::string item;
  if (params == nullptr || !GetDictionaryLongIntOK(params, u"module.type LONGINT", type) ||
      !GetDictionaryStringOK(params, u"utf.string Str", path) ||
      !GetDictionaryStringOK(params, u"utf.secondString Str", item) ||
      gDocumentMessageHooks.addFolderOrDivider == nullptr)
    return;
  gDocumentMessageHooks.addFolderOrDivider(type, path, item);
}

void ConvertUserTool(const TActionArgs& args) {
  if (args.size() != 2) return;
  const auto* tool = MessageArg<TObj*>(args, 0);
  const auto* number = MessageArg<int32_t>(args, 1);
  const TDocumentMessageHooks& h = gDocumentMessageHooks;
  // The tool must be a user tool's module: its layer knows the class.
  if (tool == nullptr || *tool == nullptr || number == nullptr || h.isUserToolModule == nullptr ||
      !h.isUserToolModule(*tool) || h.convertUserTool == nullptr)
    return;
  h.convertUserTool(*tool, *number);
}

}  // namespace

TActionResult HandleDocumentMessage(EActionType kind, const TActionArgs& args, TDictionary* params, bool& handled) {
  handled = true;
  switch (kind) {
    case knSmartConstruct:
      SmartConstruct(params);
      break;
    case knOpenAmplifyTimeline:
      AmplifyTimeline();
      break;
    case knOpenAmplifyModule:
      AmplifyModule(params);
      break;
    case knToggleInfoPane:
      ToggleInfoPane();
      break;
    case knProcessURL:
      if (const auto* url = args.size() == 1 ? MessageArg<std::string>(args, 0) : nullptr)
        if (gDocumentMessageHooks.processURL != nullptr) gDocumentMessageHooks.processURL(*url);
      break;
    case knUpdateVerseRef:
      GoToReference(kind, params);
      break;
    case knOpenURLInWebTab:
      OpenURLInWebTab(args);
      break;
    case knOpenPreferencesToDITL:
      OpenPreferences(params);
      break;
    case knRunTutorial:
      RunTutorial(args);
      break;
    case knCheckTutorialAction:
      CheckTutorialAction(args);
      break;
    case knImportUserTool:
      ImportUserTool(args);
      break;
    case knMaximizeWindow:
      MaximizeWindow(args);
      break;
    case knAddNotesFile:
      AddNotesFile(params);
      break;
    case knAddWorkspaceFileToFavorites:
      AddWorkspaceToFavorites(params);
      break;
    case knOpenEditUserNotes:
      OpenEditUserNotes(params);
      break;
    case knUpdateMyPlacesForDocs:
      if (gDocumentMessageHooks.updatePlaces != nullptr) gDocumentMessageHooks.updatePlaces();
      break;
    case knHypertextParallelWindow:
      HypertextParallelWindow(params);
      break;
    case knHypertextVersesWindow:
      HypertextVersesWindow(params);
      break;
    case knNewUserNotesFile:
      if (gDocumentMessageHooks.newNotesFile != nullptr) gDocumentMessageHooks.newNotesFile(GivenDocument(params));
      break;
    case knRemoveUserTool:
      RemoveUserTool(params);
      break;
    case knOpenDailyReading:
      OpenDailyReading(params);
      break;
    case knModalAlertDuringTutorial:
      if (gDocumentMessageHooks.tutorialAlertStep != nullptr) gDocumentMessageHooks.tutorialAlertStep();
      break;
    case knMoveModulesToFolderPath:
      MoveModulesToFolder(params);
      break;
    case knAddFolderOrDividerInFolderPath:
      AddFolderOrDivider(params);
      break;
    case knScrollToAbsRef:
      GoToReference(kind, params);
      break;
    case knConvertUserTool:
      ConvertUserTool(args);
      break;
    default:
      handled = false;
      break;
  }
  return 0;
}
