#pragma once
// The appearance preference file: the info pane's display, the research graph
// defaults and the Unicode script fonts, plus the conversions between their
// dictionaries and the program's records.

#include <cstdint>
#include <string>

#include "settings/files/pref_file.h"

class TDictionary;
class TGraphicsDisplayRec;
class TPaneDisplayRec;

inline constexpr int16_t kAppearanceNameIndex = 44;
inline constexpr char16_t kInfoPaneDisplayKey[] = u"com.brackwyn.settings.appearance.infopane.display";
inline constexpr char16_t kResearchGraphDefaultsKey[] =
    u"com.brackwyn.settings.appearance.research.defaultanalytics";
inline constexpr char16_t kUseUnicodeFontsForExportKey[] = u"com.brackwyn.settings.appearance.unicode.useForExport";
// The module name of the cross-reference tool a new file starts with.
inline constexpr char kDefaultCrossRefTool[] = "TSK";

class TAppearanceSettingsFile : public TNewSettingsFile {
 public:
  // The file of name item 44 in the preferences folder; a new file gets its
  // first content. Errors are not reported.
  TAppearanceSettingsFile();
  explicit TAppearanceSettingsFile(const std::string& path);

  // The five script fonts; a missing one is chosen from its preference list
  // and stored (the file is saved once when any was).
  void GetUnicodeScriptFonts(std::string& greek, std::string& hebrew, std::string& syriac, std::string& arabic,
                             std::string& uncial);
  // The Unicode script fonts when export is set to use them, else the export
  // default font five times.
  void GetExportScriptFonts(std::string& greek, std::string& hebrew, std::string& syriac, std::string& arabic,
                            std::string& uncial);

 private:
  void WriteFirstContent(bool error);
};

// The info pane's display dictionary. Reading sets the three separate values
// (5, true and empty when missing) and every record field whose key is present.
void ReadInfoPaneDisplay(const TDictionary* dict, TPaneDisplayRec& pane, int16_t& size, bool& showBookCovers,
                         std::string& crossRefTool);
void WriteInfoPaneDisplay(const TPaneDisplayRec& pane, int16_t size, const std::string& crossRefTool,
                          TDictionary* dict, bool showBookCovers);

void ReadResearchGraphDefaults(const TDictionary* dict, TGraphicsDisplayRec& graphics);
void WriteResearchGraphDefaults(const TGraphicsDisplayRec& graphics, TDictionary* dict);
