#include "settings/lists/external_websites.h"

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"

namespace {

TDictionaryPtr MakeWebsite(const std::u16string& name, const std::u16string& link, bool enabled) {
  TDictionaryPtr dict = NewDictionaryPtr();
  SetDictionaryBoolean(dict.get(), kWebsiteEnabledKey, enabled);
  SetDictionaryUnicodeString(dict.get(), kWebsiteNameKey, name);
  SetDictionaryUnicodeString(dict.get(), kWebsiteLinkKey, link);
  return dict;
}

bool NameAndLink(const TDictionary* dict, std::u16string& name, std::u16string& link) {
  return dict != nullptr && GetDictionaryUnicodeStringOK(dict, kWebsiteNameKey, name) &&
         GetDictionaryUnicodeStringOK(dict, kWebsiteLinkKey, link);
}

}  // namespace

TExternalWebsitesSettingsFile::TExternalWebsitesSettingsFile(const TFile* folder)
    : TOwnFolderSettingsFile(kExternalWebsitesFileIndex, folder) {
  if (!NeedsFirstFill()) return;
  TDictionaryList sites;
  for (int16_t i = 1; i < INT16_MAX; ++i) {
    bool found = false;
    std::string name;
    GetListStringUTF8(kWebsiteNamesList, i, found, name);
    if (!found) break;
    std::u16string link;
    GetListString(kWebsiteLinksList, i, link);
    sites.push_back(MakeWebsite(AnsiToUStr(name), link, i <= kEnabledBuiltInWebsites));
  }
  SetCountedObjArray(kWebsitesInfoDictKey, std::move(sites), true);
}

TDictionaryList LoadExternalWebsites(TExternalWebsitesSettingsFile& file) {
  bool error = false;
  return file.GetObjArray(kWebsitesInfoDictKey, error);
}

bool IsExternalWebsiteListed(const TDictionaryList& websites, const std::u16string& name, const std::u16string& link) {
  for (const TDictionaryPtr& site : websites) {
    std::u16string siteName, siteLink;
    if (!NameAndLink(site.get(), siteName, siteLink)) continue;
    if (EqualUStrLoose(siteName, name) && EqualUStrLoose(siteLink, link)) return true;
  }
  return false;
}

bool IsWebLink(const std::u16string& link) {
  auto startsLoose = [&](const std::u16string& prefix) {
    if (link.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char16_t c = link[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return startsLoose(u"http://") || startsLoose(u"https://");
}

int32_t ImportExternalWebsites(const std::string& path, TDictionaryList& websites,
                               TExternalWebsitesSettingsFile& file) {
  TDictionaryList read;
  TObjectArray* imported = nullptr;
  if (ReadSettingsJSON(path, read) && read.size() == 1) {
    GetDictionaryDictArrayOK(read.front().get(), kWebsitesInfoDictKey, imported);
  }
  int32_t added = 0;
  for (int32_t i = 1; imported != nullptr && i <= imported->Count(); ++i) {
    const auto* site = dynamic_cast<const TDictionary*>(imported->Get(i));
    std::u16string name, link;
    if (!NameAndLink(site, name, link) || IsExternalWebsiteListed(websites, name, link)) continue;
    // A shared file may carry any kind of link; only web pages are opened.
    if (!IsWebLink(link)) {
      WriteDebugLogU(u"External website not imported, not a web link: " + link);
      continue;
    }
    websites.push_back(CopyDictionaryPtr(site));
    ++added;
  }
  if (added == 0) {
    ShowListAlertCore(1, kWebsiteAlertList, kWebsitesNoneAdded, 0, u"", u"");
  } else if (added == 1) {
    ShowListAlertCore(1, kWebsiteAlertList, kWebsitesOneAdded, 0, u"", u"");
  } else {
    const std::string count = std::to_string(added);
    ShowListAlertCore(1, kWebsiteAlertList, kWebsitesSomeAdded, 0, std::u16string(count.begin(), count.end()), u"");
  }
  if (added > 0) {
    TDictionaryList copy;
    for (const TDictionaryPtr& site : websites) copy.push_back(CopyDictionaryPtr(site.get()));
    file.SetCountedObjArray(kWebsitesInfoDictKey, std::move(copy), true);
  }
  return added;
}
