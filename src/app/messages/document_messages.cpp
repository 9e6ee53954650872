#include "app/messages/document_messages.h"

#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dictionary.h"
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

TDocument* DocumentOrFront(TDictionary* params) {
  bool missing = true;
  auto* document = params != nullptr
                       ? static_cast<TDocument*>(GetDictionaryPointer(params, u"generic.document TDocument", missing))
                       : nullptr;
  return missing || document == nullptr ? FrontDocument() : document;
}

template <class T>
const T* Arg(const TActionArgs& args, size_t n) {
  return n < args.size() ? std::get_if<T>(&args[n]) : nullptr;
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
  const std::u16string* name = args.size() == 1 ? Arg<std::u16string>(args, 0) : nullptr;
  if (name == nullptr) return;
  std::u16string spaced = *name;
  for (char16_t& c : spaced)
    if (c == u'_') c = u' ';
  if (gDocumentMessageHooks.runTutorial != nullptr) gDocumentMessageHooks.runTutorial(spaced);
}

void CheckTutorialAction(const TActionArgs& args) {
  if (args.size() != 7) return;
  const auto* action = Arg<std::string>(args, 0);
  const auto* detail = Arg<std::string>(args, 1);
  const auto* data = Arg<TObj*>(args, 2);
  const auto* extra = Arg<TObj*>(args, 3);
  const auto* model = Arg<void*>(args, 4);
  const auto* value = Arg<int32_t>(args, 5);
  const auto* flag = Arg<bool>(args, 6);
  if (!action || !detail || !data || !extra || !model || !value || !flag) return;
  if (gDocumentMessageHooks.checkTutorialAction != nullptr)
    gDocumentMessageHooks.checkTutorialAction(*action, *detail, *data, *extra, *model, *value, *flag);
}

void ImportUserTool(const TActionArgs& args) {
  if (args.size() != 3) return;
  const auto* a = Arg<int32_t>(args, 0);
  const auto* b = Arg<int32_t>(args, 1);
  const auto* c = Arg<int32_t>(args, 2);
  if (!a || !b || !c || gDocumentMessageHooks.importUserText == nullptr) return;
  gDocumentMessageHooks.importUserText(static_cast<int16_t>(*a), static_cast<int16_t>(*b), static_cast<int16_t>(*c));
}

void OpenURLInWebTab(const TActionArgs& args) {
  const auto* url = Arg<std::string>(args, 0);
  if (url == nullptr || gDocumentMessageHooks.openLinkURL == nullptr) return;
  gDocumentMessageHooks.openLinkURL(AnsiToUStr(*url), args.size() == 1);
}

void MaximizeWindow(const TActionArgs& args) {
  const auto* obj = args.size() == 1 ? Arg<TObj*>(args, 0) : nullptr;
  auto* window = obj != nullptr ? dynamic_cast<TWindow*>(*obj) : nullptr;
  if (window != nullptr) window->Maximize();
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
      if (const auto* url = args.size() == 1 ? Arg<std::string>(args, 0) : nullptr)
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
    default:
      handled = false;
      break;
  }
  return 0;
}
