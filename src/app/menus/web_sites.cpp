#include "app/menus/web_sites.h"

#include "app/commands/menu_command.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dictionary.h"
#include "platform/services/program_links.h"
#include "settings/lists/external_websites.h"

TLookUpHooks gLookUpHooks;

bool ExternalWebSiteLink(const TDictionaryList& sites, int16_t n, std::u16string& link) {
  int16_t counted = 0;
  for (const TDictionaryPtr& site : sites) {
    if (!site) continue;
    bool enabled = true;
    if (!GetDictionaryBooleanOK(site.get(), kWebsiteEnabledKey, enabled)) enabled = true;
    std::u16string name;
    if (!enabled || !GetDictionaryUnicodeStringOK(site.get(), kWebsiteNameKey, name) || name.empty()) continue;
    if (++counted < n) continue;
    return GetDictionaryUnicodeStringOK(site.get(), kWebsiteLinkKey, link) && !link.empty();
  }
  return false;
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
