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

const TNewWindowHooks& H() { return gNewWindowHooks; }

constexpr int16_t kWebDocumentKind = 22;
constexpr int16_t kTextPaneKind = 1;

bool HasTextPanes(TDocument* document) { return document != nullptr && document->HasTextPanes(); }

// The front document is needed and has no text panes: alert 7003/56.
bool RefusedWithoutTextPanes(TDocument* front) {
  if (HasTextPanes(front)) return false;
  ShowAlertMac(7003, 56, "");
  return true;
}

}  // namespace

void ShowSelectionInTextBrowserCommand(TDocument* front) {
  if (HasTextPanes(front) && H().textBrowserAtPane != nullptr) {
    H().textBrowserAtPane(front, GetStrSetting(kSettingBrowserTextGroup));
  } else if (front != nullptr && front->GetDocKind() == kWebDocumentKind && H().textBrowserAtWebPosition != nullptr) {
    H().textBrowserAtWebPosition(front);
  } else {
    ErrorBeep();
  }
}

void ShowSelectionInToolCommand(TDocument* front) {
  const bool textPane = HasTextPanes(front) && H().currentPaneKind != nullptr &&
                        H().currentPaneKind(front) == kTextPaneKind;
  if (textPane && H().showSelectionInTool != nullptr) {
    H().showSelectionInTool(front);
  } else {
    ErrorBeep();
  }
}

TDocument* NewReferenceDocument(const std::string& module) {
  if (H().bibleTextInstalled == nullptr || !H().bibleTextInstalled() || H().newReferenceDocument == nullptr) {
    return nullptr;
  }
  std::string name = module;
  if (name.empty() && H().defaultTextName != nullptr) name = H().defaultTextName();
  return H().newReferenceDocument(name);
}

TDocument* NewWebWindow() {
  if (H().newWebDocument == nullptr) return nullptr;
  TDocument* web = H().newWebDocument(GetUStrSetting(kSettingWebHomePage));
  if (web != nullptr) web->SetRecycling(false);
  return web;
}

void NewConstructWindow(TDocument* source, int16_t kind) {
  if (kind < 1 || kind > 3 || H().newConstructWindow == nullptr) return;
  H().newConstructWindow(source, kind);
}

void OpenParsingWindow(TDocument* front) {
  if (front == nullptr || !front->IsProtoPaneDoc()) {
    ShowAlertMac(7003, 56, "");
    return;
  }
  if (H().openParsingWindow != nullptr) H().openParsingWindow(front);
}

void NewDiagram(TDocument* front, bool forFront) {
  if (forFront && RefusedWithoutTextPanes(front)) return;
  if (H().newDiagram != nullptr) H().newDiagram(forFront ? front : nullptr);
}

void NewSyntaxChart(TDocument* front, bool forFront) {
  if (forFront && RefusedWithoutTextPanes(front)) return;
  if (H().newSyntaxChart != nullptr) H().newSyntaxChart(forFront ? front : nullptr);
}

bool OpenCommandSearch(const std::string& module, const std::u16string& command) {
  if (H().textModuleInstalled == nullptr || !H().textModuleInstalled(module) || H().openCommandSearch == nullptr) {
    return false;
  }
  std::u16string word;
  GetListString(2806, 9, word);
  std::u16string translated;
  LocalizeString(word, 1, translated);
  return H().openCommandSearch(module, u"[" + translated + u" " + command + u"]");
}

void OpenWebHomePageCommand() { NewWebWindow(); }

void NewReferenceDocumentCommand() { NewReferenceDocument(std::string()); }

void SearchAllForTextCommand() { SearchAllForText(std::u16string()); }

void OpenWordStudyCommand() { OpenWordStudy(std::string(), std::u16string(), nullptr, nullptr); }
