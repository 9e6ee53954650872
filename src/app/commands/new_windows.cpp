#include "app/commands/new_windows.h"

#include "app/commands/amplify_runs.h"
#include "app/commands/menu_command.h"
#include "app/commands/selection_search.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

TNewWindowHooks gNewWindowHooks;

namespace {

const TNewWindowHooks& NewWindowHooks() { return gNewWindowHooks; }

constexpr int16_t kWebDocumentKind = 22;
constexpr int16_t kFrontTextPaneKind = 1;

bool HasTextPanes(TDocument* document) { return document != nullptr && document->HasTextPanes(); }

// The front document is needed and has no text panes: alert 7003/56.
bool RefusedWithoutTextPanes(TDocument* front) {
  if (HasTextPanes(front)) return false;
  ShowAlertMac(7003, 56, "");
  return true;
}

}  // namespace

void ShowSelectionInTextBrowserCommand(TDocument* front) {
  if (HasTextPanes(front) && NewWindowHooks().textBrowserAtPane != nullptr) {
    NewWindowHooks().textBrowserAtPane(front, GetStrSetting(kSettingBrowserTextGroup));
  } else if (front != nullptr && front->GetDocKind() == kWebDocumentKind &&
             NewWindowHooks().textBrowserAtWebPosition != nullptr) {
    NewWindowHooks().textBrowserAtWebPosition(front);
  } else {
    ErrorBeep();
  }
}

void ShowSelectionInToolCommand(TDocument* front) {
  const bool textPane = HasTextPanes(front) && NewWindowHooks().currentPaneKind != nullptr &&
                        NewWindowHooks().currentPaneKind(front) == kFrontTextPaneKind;
  if (textPane && NewWindowHooks().showSelectionInTool != nullptr) {
    NewWindowHooks().showSelectionInTool(front);
  } else {
    ErrorBeep();
  }
}

TDocument* NewReferenceDocument(const std::string& module) {
  if (NewWindowHooks().bibleTextInstalled == nullptr || !NewWindowHooks().bibleTextInstalled() ||
      NewWindowHooks().newReferenceDocument == nullptr) {
    return nullptr;
  }
  std::string name = module;
  if (name.empty() && NewWindowHooks().defaultTextName != nullptr) name = NewWindowHooks().defaultTextName();
  return NewWindowHooks().newReferenceDocument(name);
}

TDocument* NewWebWindow() {
  if (NewWindowHooks().newWebDocument == nullptr) return nullptr;
  TDocument* web = NewWindowHooks().newWebDocument(GetUStrSetting(kSettingWebHomePage));
  if (web != nullptr) web->SetRecycling(false);
  return web;
}

void NewConstructWindow(TDocument* source, int16_t kind) {
  if (kind < 1 || kind > 3 || NewWindowHooks().newConstructWindow == nullptr) return;
  NewWindowHooks().newConstructWindow(source, kind);
}

void OpenParsingWindow(TDocument* front) {
  if (front == nullptr || !front->IsProtoPaneDoc()) {
    ShowAlertMac(7003, 56, "");
    return;
  }
  if (NewWindowHooks().openParsingWindow != nullptr) NewWindowHooks().openParsingWindow(front);
}

void NewDiagram(TDocument* front, bool forFront) {
  if (forFront && RefusedWithoutTextPanes(front)) return;
  if (NewWindowHooks().newDiagram != nullptr) NewWindowHooks().newDiagram(forFront ? front : nullptr);
}

void NewSyntaxChart(TDocument* front, bool forFront) {
  if (forFront && RefusedWithoutTextPanes(front)) return;
  if (NewWindowHooks().newSyntaxChart != nullptr) NewWindowHooks().newSyntaxChart(forFront ? front : nullptr);
}

bool OpenCommandSearch(const std::string& module, const std::u16string& command) {
  if (NewWindowHooks().textModuleInstalled == nullptr || !NewWindowHooks().textModuleInstalled(module) ||
      NewWindowHooks().openCommandSearch == nullptr) {
    return false;
  }
  std::u16string word;
  GetListString(2806, 9, word);
  std::u16string translated;
  LocalizeString(word, 1, translated);
  return NewWindowHooks().openCommandSearch(module, u"[" + translated + u" " + command + u"]");
}

void OpenWebHomePageCommand() { NewWebWindow(); }

void NewReferenceDocumentCommand() { NewReferenceDocument(std::string()); }

void SearchAllForTextCommand() { SearchAllForText(std::u16string()); }

void OpenWordStudyCommand() { OpenWordStudy(std::string(), std::u16string(), nullptr, nullptr); }
