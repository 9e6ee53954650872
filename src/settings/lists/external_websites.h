#pragma once
// The external websites offered for a selected word or reference: a name, a
// link and an enabled flag each.
#include <cstdint>
#include <string>

#include "settings/lists/own_folder_settings_file.h"

inline constexpr int16_t kExternalWebsitesFileIndex = 55;
inline constexpr char16_t kWebsitesInfoDictKey[] = u"com.brackwyn.settings.externalwebsites.infoDict";
inline constexpr char16_t kWebsiteEnabledKey[] = u"com.brackwyn.settings.externalwebsites.enabled";
inline constexpr char16_t kWebsiteNameKey[] = u"com.brackwyn.settings.externalwebsites.name";
inline constexpr char16_t kWebsiteLinkKey[] = u"com.brackwyn.settings.externalwebsites.link";
// The built-in names and links.
inline constexpr int16_t kWebsiteNamesList = 17550;
inline constexpr int16_t kWebsiteLinksList = 17551;
// The first this many built-in websites start enabled.
inline constexpr int32_t kEnabledBuiltInWebsites = 14;
// Alerts of an import: none added, one added, several added (count as insert).
inline constexpr int16_t kWebsiteAlertList = 400;
inline constexpr int16_t kWebsitesNoneAdded = 244;
inline constexpr int16_t kWebsitesOneAdded = 243;
inline constexpr int16_t kWebsitesSomeAdded = 242;

class TExternalWebsitesSettingsFile : public TOwnFolderSettingsFile {
 public:
  explicit TExternalWebsitesSettingsFile(const TFile* folder = nullptr);
};

// Copies of the file's websites, in order (the program-wide list).
TDictionaryList LoadExternalWebsites(TExternalWebsitesSettingsFile& file);
// An entry of the list with this name and link, ignoring case and diacritics;
// entries without both never match.
bool IsExternalWebsiteListed(const TDictionaryList& websites, const std::u16string& name, const std::u16string& link);
// Only web links are taken from files made elsewhere.
bool IsWebLink(const std::u16string& link);
// Merges the websites of an exported preference file into the list, tells the
// user how many were added and, when any were, stores the list in the file.
// Answers the number added.
int32_t ImportExternalWebsites(const std::string& path, TDictionaryList& websites,
                               TExternalWebsitesSettingsFile& file);
