#include "panes/menu/look_up_services.h"

#include "app/menus/web_sites.h"
#include "app/wiring/program_settings_lists.h"
#include "framework/services/alert_routing.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kLookUpAlertList = 7003;
constexpr int16_t kNothingToSearchIndex = 15;

void TrimOuterBlanks(std::u16string& text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0; };
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && blank(text[end - 1])) --end;
  text = text.substr(start, end - start);
}

bool WebSearchTextOf(TDocument* document, std::u16string& text) {
  int16_t language = 1;
  if (LookUpSelectedText(document, text, language)) return true;
  ShowAlertMac(kLookUpAlertList, kNothingToSearchIndex, "");
  return false;
}

// A copy of the sites the start-up step read, so that a reload of the
// settings while a menu is open leaves the caller's list whole.
bool ProgramWebSites(TDictionaryList& sites) {
  sites.clear();
  for (const TDictionaryPtr& site : ProgramSettingsLists().websites)
    if (site) sites.push_back(CopyDictionaryPtr(site.get()));
  return true;
}

// The first word of the current text pane's selection, with the pane's
// module: what a word study of the selection starts from.
bool SelectedPaneWord(TDocument* document, std::u16string& word, std::string& module) {
  word.clear();
  module.clear();
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  if (pane == nullptr || pane->GetPaneKind() != kTextPane || pane->fModule == nullptr) return false;
  TUserTextGrp* paneText = pane->GetPaneText();
  if (paneText == nullptr) return false;
  std::u16string selected;
  paneText->GetSelectedText(selected);
  TrimOuterBlanks(selected);
  const size_t end = selected.find_first_of(u" \t\r\n\u00A0");
  word = selected.substr(0, end);
  if (word.empty()) return false;
  module = pane->fModule->GetModuleName();
  return true;
}

}  // namespace

bool LookUpSelectedText(TDocument* document, std::u16string& text, int16_t& language) {
  text.clear();
  language = 1;
  if (auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document)) {
    TProtoPane* pane = paneDoc->GetCurrentPane();
    TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
    // The pane's text comes back as Unicode whatever the module's encoding.
    if (paneText != nullptr) paneText->GetSelectedText(text);
    TrimOuterBlanks(text);
    if (!text.empty()) {
      if (pane->fModule != nullptr) language = pane->fModule->fLang;
      return true;
    }
  }
  auto* userDoc = dynamic_cast<TUserDocument*>(document);
  TUserText* own = userDoc != nullptr ? userDoc->GetMainUserText() : nullptr;
  if (own != nullptr) own->GetSelectedText(text);
  TrimOuterBlanks(text);
  return !text.empty();
}

void InstallLookUpServices() {
  gLookUpHooks.externalWebSites = &ProgramWebSites;
  gLookUpHooks.webSearchText = &WebSearchTextOf;
  gLookUpHooks.selectedText = &LookUpSelectedText;
  gLookUpHooks.selectedWord = &SelectedPaneWord;
}

void RemoveLookUpServices() {
  gLookUpHooks.externalWebSites = nullptr;
  gLookUpHooks.webSearchText = nullptr;
  gLookUpHooks.selectedText = nullptr;
  gLookUpHooks.selectedWord = nullptr;
}
