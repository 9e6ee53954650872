#include "app/menus/web_sites.h"

#include "app/commands/menu_command.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"
#include "platform/services/program_links.h"
#include "settings/lists/external_websites.h"

TLookUpHooks gLookUpHooks;

namespace {

// The enabled (a missing flag counts as on), named sites in order.
template <typename Visit>
void ForEachOfferedSite(const TDictionaryList& sites, Visit visit) {
  for (const TDictionaryPtr& site : sites) {
    if (!site) continue;
    bool enabled = true;
    if (!GetDictionaryBooleanOK(site.get(), kWebsiteEnabledKey, enabled)) enabled = true;
    std::u16string name;
    if (!enabled || !GetDictionaryUnicodeStringOK(site.get(), kWebsiteNameKey, name) || name.empty()) continue;
    if (!visit(site.get(), name)) return;
  }
}

}  // namespace

bool ExternalWebSiteLink(const TDictionaryList& sites, int16_t n, std::u16string& link) {
  int16_t counted = 0;
  bool found = false;
  ForEachOfferedSite(sites, [&](const auto* site, const std::u16string&) {
    if (++counted < n) return true;
    found = GetDictionaryUnicodeStringOK(site, kWebsiteLinkKey, link) && !link.empty();
    return false;
  });
  return found;
}

void ExternalWebSiteNames(std::vector<std::u16string>& names) {
  names.clear();
  TDictionaryList sites;
  if (gLookUpHooks.externalWebSites == nullptr || !gLookUpHooks.externalWebSites(sites)) return;
  ForEachOfferedSite(sites, [&](const auto*, const std::u16string& name) {
    names.push_back(name);
    return true;
  });
}

std::u16string WebSearchLink(const std::u16string& link, const std::u16string& text) {
  const size_t at = link.find(u"%@");
  if (at == std::u16string::npos) return link;
  // Encoded first, so that the "+" of a blank is not encoded in turn.
  std::string encoded = URLEncode(UStrToAnsi(text));
  for (size_t p = encoded.find("%20"); p != std::string::npos; p = encoded.find("%20", p + 1)) {
    encoded.replace(p, 3, "+");
  }
  return link.substr(0, at) + AnsiToUStr(encoded) + link.substr(at + 2);
}

std::vector<int32_t> ToolLookUpOrder(const std::vector<TToolLookUpEntry>& tools, const std::string& preferred,
                                     int16_t type) {
  size_t start = 0;
  for (size_t i = 0; !preferred.empty() && i < tools.size(); ++i) {
    if (tools[i].name == preferred) {
      start = i;
      break;
    }
  }
  std::vector<int32_t> order;
  for (size_t i = start; i < tools.size() && static_cast<int32_t>(order.size()) < kMaxToolLookUps; ++i) {
    if (!tools[i].hidden && tools[i].type == type) order.push_back(static_cast<int32_t>(i + 1));
  }
  return order;
}

void SearchExternalWebSite(TDocument* document, int16_t site) {
  if (document == nullptr) {
    ShowAlertMac(7003, 56, "");
    return;
  }
  std::u16string text;
  if (gLookUpHooks.webSearchText == nullptr || !gLookUpHooks.webSearchText(document, text)) return;
  TDictionaryList sites;
  if (gLookUpHooks.externalWebSites == nullptr || !gLookUpHooks.externalWebSites(sites)) return;
  std::u16string link;
  if (!ExternalWebSiteLink(sites, site, link)) return;
  OpenLink(WebSearchLink(link, text));
}

void LookUpInTools(TDocument* document, int16_t mode) {
  std::u16string text;
  int16_t language = 1;
  if (gLookUpHooks.selectedText == nullptr || !gLookUpHooks.selectedText(document, text, language) || text.empty()) {
    return;
  }
  int16_t type = 2;
  const SettingRec* setting = &kSettingDefaultEnglishTool;
  if (language == 2) {
    type = 0;
    setting = &kSettingDefaultGreekTool;
  } else if (language == 3 || language == 8) {
    type = 1;
    setting = &kSettingDefaultHebrewTool;
  } else {
    language = 1;
  }
  if (mode == 2) {
    type = 3;
    setting = &kSettingDefaultReferenceTool;
  }
  std::vector<TToolLookUpEntry> tools;
  if (gLookUpHooks.installedTools == nullptr || !gLookUpHooks.installedTools(tools)) return;
  for (int32_t position : ToolLookUpOrder(tools, GetStrSetting(*setting), type)) {
    if (gLookUpHooks.lookUpInTool != nullptr &&
        gLookUpHooks.lookUpInTool(tools[position - 1].name, text, language)) {
      return;
    }
  }
}

std::string WordStudyTextForType(const std::vector<TToolLookUpEntry>& texts, int16_t type) {
  const int16_t wanted = type == 2 || type == 3 ? type : 1;
  for (const TToolLookUpEntry& text : texts) {
    if (!text.hidden && text.type == wanted) return text.name;
  }
  return std::string();
}

void OpenWordStudyForTextType(int16_t type) {
  std::vector<TToolLookUpEntry> texts;
  if (gLookUpHooks.installedTexts != nullptr) gLookUpHooks.installedTexts(texts);
  if (gLookUpHooks.openWordStudy != nullptr) {
    gLookUpHooks.openWordStudy(nullptr, WordStudyTextForType(texts, type), std::u16string());
  }
}

void OpenWordStudyForSelection(TDocument* document, int16_t) {
  std::u16string word;
  std::string module;
  if (document == nullptr || !document->HasTextPanes() || gLookUpHooks.selectedWord == nullptr ||
      !gLookUpHooks.selectedWord(document, word, module) || word.empty()) {
    return;
  }
  if (gLookUpHooks.openWordStudy != nullptr) gLookUpHooks.openWordStudy(document, module, word);
}

void OpenWordStudyFromMenu(TDocument* document, int16_t type) {
  int16_t language = 0;
  if (document == nullptr || !document->HasTextPanes() || document->GetKeyboardLanguage(language)) {
    OpenWordStudyForTextType(type);
  } else {
    OpenWordStudyForSelection(document, type);
  }
}

void SearchSyntaxOfSelection(TDocument* document, int32_t value) {
  if (document == nullptr) {
    ShowListAlertCore(0, 7003, 56, 0, u"", u"");
    return;
  }
  if (gLookUpHooks.syntaxSearchOfSelection != nullptr) gLookUpHooks.syntaxSearchOfSelection(document, value);
}
