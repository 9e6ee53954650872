#include "settings/appearance/appearance_settings_file.h"

#include <array>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/installed_fonts.h"
#include "settings/appearance/theme_presets.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/pane_display_rec.h"


namespace {

#define INFO_KEY(name) u"com.brackwyn.settings.appearance.infopane.display." name
#define GRAPH_KEY(name) u"com.brackwyn.settings.appearance.research.defaultanalytics." name

constexpr char16_t kInfoSizeKey[] = INFO_KEY("size");
constexpr char16_t kInfoBookCoversKey[] = INFO_KEY("showBookCovers");
constexpr char16_t kInfoCrossRefKey[] = INFO_KEY("crossRefTool");
constexpr char16_t kPlotColorKey[] = GRAPH_KEY("plotColor");

const TKeyedField<TPaneDisplayRec> kInfoPaneFields[] = {
    {INFO_KEY("font"), &TPaneDisplayRec::font},
    {INFO_KEY("defaultHyper"), &TPaneDisplayRec::defaulthypername},
    {INFO_KEY("secondDefaultHyper"), &TPaneDisplayRec::seconddefaulthypername},
    {INFO_KEY("fontSize"), &TPaneDisplayRec::size},
    {INFO_KEY("hyperStyle"), &TPaneDisplayRec::hyperstyle},
};

// One colour of the info pane: its custom key, the legacy code key that may
// override it, and where it lives in the record.
struct InfoColor {
  const char16_t* key;
  const char16_t* legacyKey;  // nil: none
  bool isPane;                // the legacy key holds a background tint
  RGBColor TColorSet::*color;
  bool night;
};
const InfoColor kInfoColors[] = {
    {INFO_KEY("customTextColor"), INFO_KEY("textColor"), false, &TColorSet::text, false},
    {INFO_KEY("customHyperColor"), INFO_KEY("hyperColor"), false, &TColorSet::hyper, false},
    {INFO_KEY("customPaneColor"), INFO_KEY("paneColor"), true, &TColorSet::pane, false},
    {INFO_KEY("nightTextColor"), nullptr, false, &TColorSet::text, true},
    {INFO_KEY("nightHyperColor"), nullptr, false, &TColorSet::hyper, true},
    {INFO_KEY("nightPaneColor"), nullptr, false, &TColorSet::pane, true},
};

// Named and by reference: a member pointer applied to a conditional
// expression can end up on a copy.
TColorSet& ColorsOf(TPaneDisplayRec& pane, bool night) { return night ? pane.nightColors : pane.dayColors; }
const TColorSet& ColorsOf(const TPaneDisplayRec& pane, bool night) {
  return night ? pane.nightColors : pane.dayColors;
}

// Legacy codes that stand for no colour: text colour code 21, and for the pane
// tint code 10 as well (what ColorToTintCode answers when no tint fits).
constexpr int32_t kThemeNoColorCode = 21;
constexpr int32_t kThemeNoTintCode = 10;

const TKeyedField<TGraphicsDisplayRec> kGraphFields[] = {
    {GRAPH_KEY("nWdsDensity"), &TGraphicsDisplayRec::nwdsdensity},
    {GRAPH_KEY("axisFontSize"), &TGraphicsDisplayRec::axissize},
    {GRAPH_KEY("titleFontSize"), &TGraphicsDisplayRec::titlesize},
    {GRAPH_KEY("fontName"), &TGraphicsDisplayRec::fontname},
    {GRAPH_KEY("type"), &TGraphicsDisplayRec::thetype},
    {GRAPH_KEY("style"), &TGraphicsDisplayRec::thestyle},
    {GRAPH_KEY("superimpose"), &TGraphicsDisplayRec::thesuperimpose},
    {GRAPH_KEY("class"), &TGraphicsDisplayRec::theclass},
    {GRAPH_KEY("showTotalPlot"), &TGraphicsDisplayRec::showtotalplot},
    {GRAPH_KEY("hasSuperimposedPlots"), &TGraphicsDisplayRec::hassuperimposedplots},
    {GRAPH_KEY("useBlackBackground"), &TGraphicsDisplayRec::useblackbkgd},
    {GRAPH_KEY("showGrid"), &TGraphicsDisplayRec::showgrid},
    {GRAPH_KEY("sumPlotColor"), &TGraphicsDisplayRec::sumplotcolor},
    {GRAPH_KEY("zoomNumber"), &TGraphicsDisplayRec::zoomnumber},
    {GRAPH_KEY("normalizeHits"), &TGraphicsDisplayRec::normalizehits},
    {GRAPH_KEY("offsetH"), &TGraphicsDisplayRec::offseth},
    {GRAPH_KEY("chartLabelPos"), &TGraphicsDisplayRec::chartlabelpos},
    {GRAPH_KEY("hasBeenModified"), &TGraphicsDisplayRec::hasbeenmodified},
    {GRAPH_KEY("suppressWNameUpdate"), &TGraphicsDisplayRec::suppressnameupdate},
    {GRAPH_KEY("useSameColor"), &TGraphicsDisplayRec::usesamecolor},
    {GRAPH_KEY("sortByCount"), &TGraphicsDisplayRec::sortbycount},
    {GRAPH_KEY("chapterDetail"), &TGraphicsDisplayRec::showchapterdetails},
    {GRAPH_KEY("showPercentage"), &TGraphicsDisplayRec::showpercentage},
};

// Script fonts: key and preference list; the first installed family wins,
// the first entry when none is.
struct ScriptFonts {
  const char16_t* key;
  std::vector<const char*> preferences;
};
const std::array<ScriptFonts, 5>& ScriptFontTable() {
  static const std::array<ScriptFonts, 5> table = {{
      {u"com.brackwyn.settings.appearance.unicode.greek.font",
       {"QuorvandelPS-400/FMT", "SBLGreekPS-400/FMT", "CardoPS-400/FMT", "GentiumPlusPS-400/FMT",
        "SBLBibLitPS-400/FMT"}},
      {u"com.brackwyn.settings.appearance.unicode.Hebrew.font",
       {"QuorvandelPS-400/FMT", "SBLHebrewPS-400/FMT", "CardoPS-400/FMT", "EzraSILPS-400/FMT",
        "SBLBibLitPS-400/FMT"}},
      {u"com.brackwyn.settings.appearance.unicode.Syriac.font",
       {"QuorvandelPS-400/FMT", "EstrangeloTaladaPS-400/FMT"}},
      {u"com.brackwyn.settings.appearance.unicode.Arabic.font", {"QuorvandelPS-400/FMT"}},
      {u"com.brackwyn.settings.appearance.unicode.Uncial.font",
       {"QuorvandelPS-400/FMT", "NewAthenaUnicodePS-400/FMT"}},
  }};
  return table;
}

std::string FirstInstalledFont(const std::vector<const char*>& preferences) {
  for (const char* spec : preferences) {
    if (IsFontInstalled(spec)) return spec;
  }
  return preferences.front();
}

// The constructor reports no error; this catches the base's for the first content.
bool& OpenErrorFlag() {
  thread_local bool flag = false;
  return flag;
}

std::string AppearanceFilePath() {
  return GetUserPreferencesFolderPath() + SettingsFileNameForIndex(kAppearanceNameIndex, kPrefFileExtension);
}

}  // namespace

// ---- Info pane -------------------------------------------------------------------

void ReadInfoPaneDisplay(const TDictionary* dict, TPaneDisplayRec& pane, int16_t& size, bool& showBookCovers,
                         std::string& crossRefTool) {
  size = 5;
  showBookCovers = true;
  crossRefTool.clear();
  ReadInt16Key(dict, kInfoSizeKey, size);
  ReadBooleanKey(dict, kInfoBookCoversKey, showBookCovers);
  ReadMacStringKey(dict, kInfoCrossRefKey, crossRefTool);
  ReadKeyedFields<TPaneDisplayRec>(pane, kInfoPaneFields, dict);
  for (const InfoColor& entry : kInfoColors) {
    RGBColor& color = ColorsOf(pane, entry.night).*entry.color;
    ReadColorKey(dict, entry.key, color);
    if (entry.legacyKey == nullptr) continue;
    int32_t code = 0;
    if (!GetDictionaryLongIntOK(dict, entry.legacyKey, code) || code == kThemeNoColorCode) continue;
    if (entry.isPane) {
      if (code != kThemeNoTintCode) GetBkgrTintRGB(code, color);
    } else {
      GetColorCodeRGB(code, color);
    }
  }
}

void WriteInfoPaneDisplay(const TPaneDisplayRec& pane, int16_t size, const std::string& crossRefTool,
                          TDictionary* dict, bool showBookCovers) {
  if (dict == nullptr) return;
  PutKeyedFields<TPaneDisplayRec>(pane, kInfoPaneFields, dict);
  for (const InfoColor& entry : kInfoColors) {
    SetDictionaryColor(dict, entry.key, ColorsOf(pane, entry.night).*entry.color);
  }
  SetDictionaryLongIntValue(dict, kInfoSizeKey, size);
  SetDictionaryBooleanValue(dict, kInfoBookCoversKey, showBookCovers);
  PutMacStringKey(dict, kInfoCrossRefKey, crossRefTool);
}

// ---- Research graphs ---------------------------------------------------------------

void ReadResearchGraphDefaults(const TDictionary* dict, TGraphicsDisplayRec& graphics) {
  ReadKeyedFields<TGraphicsDisplayRec>(graphics, kGraphFields, dict);
  std::vector<int32_t> colors;
  if (graphics.plotcolor != nullptr && ReadLongIntArrayKey(dict, kPlotColorKey, colors)) {
    graphics.plotcolor->Clear();
    for (int32_t value : colors) graphics.plotcolor->Add(static_cast<int16_t>(value));
  }
}

void WriteResearchGraphDefaults(const TGraphicsDisplayRec& graphics, TDictionary* dict) {
  if (dict == nullptr) return;
  PutKeyedFields<TGraphicsDisplayRec>(graphics, kGraphFields, dict);
  std::vector<int32_t> colors;
  if (graphics.plotcolor != nullptr) {
    for (int32_t i = 1; i <= graphics.plotcolor->Count(); ++i) colors.push_back(graphics.plotcolor->Get(i));
  }
  PutLongIntArrayKey(dict, kPlotColorKey, colors);
}

// ---- TAppearanceSettingsFile -------------------------------------------------------

TAppearanceSettingsFile::TAppearanceSettingsFile() : TAppearanceSettingsFile(AppearanceFilePath()) {}

TAppearanceSettingsFile::TAppearanceSettingsFile(const std::string& path)
    : TNewSettingsFile(path, (OpenErrorFlag() = false, OpenErrorFlag())) {
  WriteFirstContent(OpenErrorFlag());
}

void TAppearanceSettingsFile::WriteFirstContent(bool error) {
  if (error || !IsNewFile()) return;
  SetLongInt(kSettingsRevNumKey, 0, false, 0);
  // The info pane starts with display preset 1 and the default colours.
  TPaneDisplayRec pane;
  std::string refFont;
  GetPresetFonts(1, pane.font, refFont);
  pane.hyperstyle = 4;
  TDictionaryPtr dict = NewDictionaryPtr();
  PutMacStringKey(dict.get(), INFO_KEY("font"), pane.font);
  SetDictionaryLongIntValue(dict.get(), INFO_KEY("hyperStyle"), pane.hyperstyle);
  for (const InfoColor& entry : kInfoColors) {
    SetDictionaryColor(dict.get(), entry.key, ColorsOf(pane, entry.night).*entry.color);
  }
  PutMacStringKey(dict.get(), kInfoCrossRefKey, kDefaultCrossRefTool);
  SetObj(kInfoPaneDisplayKey, 0, false, std::move(dict));
  Save();
}

void TAppearanceSettingsFile::GetUnicodeScriptFonts(std::string& greek, std::string& hebrew, std::string& syriac,
                                                    std::string& arabic, std::string& uncial) {
  std::string* results[5] = {&greek, &hebrew, &syriac, &arabic, &uncial};
  bool stored = false;
  for (size_t i = 0; i < 5; ++i) {
    const ScriptFonts& script = ScriptFontTable()[i];
    bool missing = false;
    GetString(script.key, 0, *results[i], missing);
    if (missing || results[i]->empty()) {
      *results[i] = FirstInstalledFont(script.preferences);
      SetString(script.key, 0, false, *results[i]);
      stored = true;
    }
  }
  if (stored) Save();
}

void TAppearanceSettingsFile::GetExportScriptFonts(std::string& greek, std::string& hebrew, std::string& syriac,
                                                   std::string& arabic, std::string& uncial) {
  bool missing = false;
  if (HasKey(kUseUnicodeFontsForExportKey) && GetBoolean(kUseUnicodeFontsForExportKey, missing) && !missing) {
    GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
    return;
  }
  std::string font = GetStrSetting(kSettingUnicodeExportDefaultFont);
  greek = hebrew = syriac = arabic = uncial = font;
}
