#pragma once
// Constant descriptors of the program's settings: key, preferences file, kind,
// default and allowed range. Constant names are "kSetting" followed by the key's
// words, each capitalised ("defaultstartupmode" -> kSettingDefaultStartupMode).

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

// One preferences file each, in file order.
enum ESettingsLocation : int32_t {
  slAppThemes = 0,
  slLocal = 1,
  slMiscellaneous = 2,
  slPrint = 3,
  slAmplify = 4,
  slAppearance = 5,
  slWorkspaces = 6,
  slExport = 7,
  slGreekHebrew = 8,
  slCompare = 9,
  slInstantDetails = 10,
  slCitation = 11,
  slBibliography = 12,
  slSearchTab = 13,
  slSpeech = 14,
  slUserFiles = 15,
  slResearch = 16,
  slHoverPick = 17,
  slBrowser = 18,
};
constexpr int32_t kSettingsLocationCount = 19;

enum ESettingKind : int32_t {
  skBool = 0,
  skInt64 = 1,
  skDouble = 2,
  skString = 3,
};

// A plain constant record: only the fields of its kind are meaningful.
struct SettingRec {
  const char* fKey;
  ESettingsLocation fLocation;
  ESettingKind fKind;
  bool fBoolDefault;
  int64_t fIntDefault;
  int64_t fIntMin;
  int64_t fIntMax;
  double fDoubleDefault;
  double fDoubleMin;
  double fDoubleMax;
  const char* fStrDefault;

  bool IntInRange(int64_t v) const { return v >= fIntMin && v <= fIntMax; }
  // NaN is never in range.
  bool DoubleInRange(double v) const { return v >= fDoubleMin && v <= fDoubleMax; }
};

// The name later code also uses for a descriptor.
using TSettingKey = SettingRec;

constexpr double kLargestDouble = std::numeric_limits<double>::max();

constexpr SettingRec MakeBoolSetting(const char* key, ESettingsLocation loc, bool def) {
  return SettingRec{key, loc, skBool, def, 0, 0, 0, 0.0, 0.0, 0.0, ""};
}
constexpr SettingRec MakeIntSetting(const char* key, ESettingsLocation loc, int64_t def,
                                    int64_t lo, int64_t hi) {
  return SettingRec{key, loc, skInt64, false, def, lo, hi, 0.0, 0.0, 0.0, ""};
}
constexpr SettingRec MakeDoubleSetting(const char* key, ESettingsLocation loc, double def,
                                       double lo, double hi) {
  return SettingRec{key, loc, skDouble, false, 0, 0, 0, def, lo, hi, ""};
}
constexpr SettingRec MakeStrSetting(const char* key, ESettingsLocation loc, const char* def) {
  return SettingRec{key, loc, skString, false, 0, 0, 0, 0.0, 0.0, 0.0, def};
}

// Default of the web home page setting.
extern const char* const kMakerWebSiteAddress;

// The import table of a location, in import order (empty for slAppThemes and for
// values outside the locations). A few descriptors are in no table.
std::span<const SettingRec* const> ArrayOfSettings(ESettingsLocation loc);
// Every descriptor, import tables first; for look-ups by key.
std::span<const SettingRec* const> AllSettingRecs();
// The descriptor with that key (exact match), or nullptr.
const SettingRec* FindSettingRec(std::string_view key);

extern const SettingRec kSettingInstalledBundledContentRevNum;
extern const SettingRec kSettingQuorvandelUserFilesFolderPathName;
extern const SettingRec kSettingLoginStuff;
extern const SettingRec kSettingHighestProgramVersion;
extern const SettingRec kSettingInstalledFontRevNum;
extern const SettingRec kSettingLogCurrentMonth;
extern const SettingRec kSettingLogMonth2;
extern const SettingRec kSettingLogMonth3;
extern const SettingRec kSettingLogMonth4;
extern const SettingRec kSettingLogMonth5;
extern const SettingRec kSettingLogMonth6;
extern const SettingRec kSettingLogMonthStart;
extern const SettingRec kSettingPrevLocalization;
extern const SettingRec kSettingAutoUpdateInterval;
extern const SettingRec kSettingLastUpdateTime;
extern const SettingRec kSettingAutomaticUpdate;
extern const SettingRec kSettingHideInstalledItems;
extern const SettingRec kSettingShowSupercededItems;
extern const SettingRec kSettingInstantOrientationIsVertical;
extern const SettingRec kSettingInstantDetailsIsFloating;
extern const SettingRec kSettingUserRefColor;
extern const SettingRec kSettingUserRefStyle;
extern const SettingRec kSettingDefaultUserNotes;
extern const SettingRec kSettingToolbarSearchAllField;
extern const SettingRec kSettingHideNewWindowToolbar;
extern const SettingRec kSettingDiagramHGridSpacing;
extern const SettingRec kSettingDiagramVGridSpacing;
extern const SettingRec kSettingDiagramHPages;
extern const SettingRec kSettingDiagramVPages;
extern const SettingRec kSettingDiagramTextSize;
extern const SettingRec kSettingHideDiagramColorKey;
extern const SettingRec kSettingViewDiagramBlack;
extern const SettingRec kSettingSyncRegularity;
extern const SettingRec kSettingSyncHighlights;
extern const SettingRec kSettingSyncBookmarks;
extern const SettingRec kSettingSyncMyPlaces;
extern const SettingRec kSettingSyncCurrentSession;
extern const SettingRec kSettingSyncUserNotes;
extern const SettingRec kSettingSyncUserTools;
extern const SettingRec kSettingSyncStacks;
extern const SettingRec kSettingSyncPapers;
extern const SettingRec kSettingResolveSyncConflictsAutomatically;
extern const SettingRec kSettingOfferedSyncing;
extern const SettingRec kSettingClickOpenTextBrowser;
extern const SettingRec kSettingTimeReportFontSize;
extern const SettingRec kSettingHasMapsInstalled;
extern const SettingRec kSettingHasTimesInstalled;
extern const SettingRec kSettingLibrarySearchMode;
extern const SettingRec kSettingIgnoreDiffUppercase;
extern const SettingRec kSettingIgnoreDiffHebrewCant;
extern const SettingRec kSettingIgnoreDiffMinorHebrewTags;
extern const SettingRec kSettingHiliteWatermarkItemOffset;
extern const SettingRec kSettingHilitePenColor;
extern const SettingRec kSettingHilitePenSize;
extern const SettingRec kSettingCurrentHiliteFile;
extern const SettingRec kSettingHasFloatingHilite;
extern const SettingRec kSettingFloatingHiliteWasDisabled;
extern const SettingRec kSettingHideHiliteWatermarkIcons;
extern const SettingRec kSettingLastKeyCharFont;
extern const SettingRec kSettingSearchAllTextSizeIndex;
extern const SettingRec kSettingDoNotAskAccessibility;
extern const SettingRec kSettingDoNotInsertVersesWithCitation;
extern const SettingRec kSettingDoNotInsertVersesMatchStyle;
extern const SettingRec kSettingCurrentStackFile;
extern const SettingRec kSettingSuppressAutosize;
extern const SettingRec kSettingHideFontBar;
extern const SettingRec kSettingSearchReplacePartialWord;
extern const SettingRec kSettingSearchReplaceCaseSensitive;
extern const SettingRec kSettingSearchReplaceIgnoreDiacritics;
extern const SettingRec kSettingSearchReplaceIgnoreSuperscripts;
extern const SettingRec kSettingInfoPaneDefaultOpen;
extern const SettingRec kSettingWordStudyEnglishOpen;
extern const SettingRec kSettingWordStudyKeynumOpen;
extern const SettingRec kSettingWordStudyLanguageOpen;
extern const SettingRec kSettingSyncPreferences;
extern const SettingRec kSettingPreferredSyncType;
extern const SettingRec kSettingDefaultStartupMode;
extern const SettingRec kSettingDefaultFavoriteWorkspace;
extern const SettingRec kSettingSuppressSplashScreen;
extern const SettingRec kSettingSuppressTextInfo;
extern const SettingRec kSettingSuppressSaveWarning;
extern const SettingRec kSettingSuppressWarnings;
extern const SettingRec kSettingSuppressDragDrop;
extern const SettingRec kSettingIgnoreMouseClickToAdvanceSlide;
extern const SettingRec kSettingHideSelectionHighlighting;
extern const SettingRec kSettingArrowsNavigateModule;
extern const SettingRec kSettingVerticalParallelPanes;
extern const SettingRec kSettingShowStackWhenAddingItems;
extern const SettingRec kSettingScrollWithOtherApps;
extern const SettingRec kSettingQuitWithLastWorkspace;
extern const SettingRec kSettingMapToolDefaultName;
extern const SettingRec kSettingSyntaxDefaultFont;
extern const SettingRec kSettingSyntaxDefaultSize;
extern const SettingRec kSettingSyntaxDefaultColor;
extern const SettingRec kSettingSyntaxDefaultStyle;
extern const SettingRec kSettingParallelDefaultName;
extern const SettingRec kSettingPrintSpacing;
extern const SettingRec kSettingPrintFontSize;
extern const SettingRec kSettingPrintColumnsMode;
extern const SettingRec kSettingTopMargin;
extern const SettingRec kSettingBottomMargin;
extern const SettingRec kSettingLeftMargin;
extern const SettingRec kSettingRightMargin;
extern const SettingRec kSettingPrintPaneSpacing;
extern const SettingRec kSettingPrintAllPanes;
extern const SettingRec kSettingPrintWindowWidth;
extern const SettingRec kSettingPrintSearchHeading;
extern const SettingRec kSettingPrintShowPageNum;
extern const SettingRec kSettingPrintPaneName;
extern const SettingRec kSettingUseMmPrintUnits;
extern const SettingRec kSettingUsePrintDefaultFontSize;
extern const SettingRec kSettingPrintDiagramBlack;
extern const SettingRec kSettingPrintScaleGraphics;
extern const SettingRec kSettingPrintAllBlackText;
extern const SettingRec kSettingDefaultEnglishTool;
extern const SettingRec kSettingDefaultGreekTool;
extern const SettingRec kSettingDefaultHebrewTool;
extern const SettingRec kSettingDefaultLatinTool;
extern const SettingRec kSettingDefaultReferenceTool;
extern const SettingRec kSettingDefaultGreekKeyTool;
extern const SettingRec kSettingDefaultHebrewKeyTool;
extern const SettingRec kSettingHyperlinkToRef;
extern const SettingRec kSettingRequireSelectionToAmplify;
extern const SettingRec kSettingKeepSameHyperWorkspace;
extern const SettingRec kSettingPutContextRefOnTop;
extern const SettingRec kSettingDoNotReusePanesFromInfo;
extern const SettingRec kSettingClickOpenTextTabTooManyVerses;
extern const SettingRec kSettingDoNotOverrideKeyDictionaries;
extern const SettingRec kSettingBrowserFontSize;
extern const SettingRec kSettingSmoothScrolling;
extern const SettingRec kSettingQuickEntrySize;
extern const SettingRec kSettingPaneTextWidthUnits;
extern const SettingRec kSettingDefaultPaperZoom;
extern const SettingRec kSettingPaneTextWidthInches;
extern const SettingRec kSettingUseSblAbbreviations;
extern const SettingRec kSettingUseWhitePictureBackground;
extern const SettingRec kSettingIsNightMode;
extern const SettingRec kSettingUseEuropeanVerseNotation;
extern const SettingRec kSettingUseSimplePictureFrame;
extern const SettingRec kSettingUseMaxPaneTextWidth;
extern const SettingRec kSettingMatchSystemDarkMode;
extern const SettingRec kSettingHideQuickEntry;
extern const SettingRec kSettingUseLegacyToolbarStyle;
extern const SettingRec kSettingAppThemeName;
extern const SettingRec kSettingMaxNumZones;
extern const SettingRec kSettingHideTabAreaForSingleTab;
extern const SettingRec kSettingLibraryAsPopover;
extern const SettingRec kSettingLimitNewWorkspaceSize;
extern const SettingRec kSettingAddLibraryToNewWorkspace;
extern const SettingRec kSettingAddInstantDetailsToNewWorkspace;
extern const SettingRec kSettingInterlinearTableW;
extern const SettingRec kSettingExportUnicode;
extern const SettingRec kSettingGreekExportConvert;
extern const SettingRec kSettingStripGreekExport;
extern const SettingRec kSettingPreserveOriginalGreekDiacriticals;
extern const SettingRec kSettingHebrewExportConvert;
extern const SettingRec kSettingStripHebrewExport;
extern const SettingRec kSettingNewStripHebrewExport;
extern const SettingRec kSettingReverseHebrewClip;
extern const SettingRec kSettingUnicodeExportUseDefaultFont;
extern const SettingRec kSettingUnicodeExportDefaultFont;
extern const SettingRec kSettingUnicodeExportUseDefaultFontColor;
extern const SettingRec kSettingUnicodeExportDefaultFontColor;
extern const SettingRec kSettingConvertHebDamagedLetterToSbl;
extern const SettingRec kSettingTextDragDropFormat;
extern const SettingRec kSettingDisableGetVerses;
extern const SettingRec kSettingUseWordProcessorRef;
extern const SettingRec kSettingExportAsQuorva;
extern const SettingRec kSettingUseIsraeliKeyboard;
extern const SettingRec kSettingUseGreekKeyboard;
extern const SettingRec kSettingAutoGkHebEnding;
extern const SettingRec kSettingAutoGkHebAccents;
extern const SettingRec kSettingHebrewSwitchToLiteral;
extern const SettingRec kSettingHebrewSyntaxDatabase;
extern const SettingRec kSettingPhraseDefaultDepth;
extern const SettingRec kSettingUseModernVerbAspectLabels;
extern const SettingRec kSettingLimitDepthToClauseBoundaries;
extern const SettingRec kSettingShowSyntaxAntecedentInClause;
extern const SettingRec kSettingSyntaxPhraseStructure;
extern const SettingRec kSettingAmplifyInflect;
extern const SettingRec kSettingAmplifyLex;
extern const SettingRec kSettingAmplifyGrammar;
extern const SettingRec kSettingAmplifyWithin;
extern const SettingRec kSettingAmplifyWordSyntax;
extern const SettingRec kSettingAmplifyNulls;
extern const SettingRec kSettingAutoSwitchAnalyticsClass;
extern const SettingRec kSettingDiffWordType;
extern const SettingRec kSettingIgnoreDiffPunctuation;
extern const SettingRec kSettingIgnoreDiffHomographs;
extern const SettingRec kSettingIgnoreDiffGreekDiacr;
extern const SettingRec kSettingIgnoreDiffHebrewDiacr;
extern const SettingRec kSettingDiffReplaceColor;
extern const SettingRec kSettingDiffInsertColor;
extern const SettingRec kSettingDiffDeleteColor;
extern const SettingRec kSettingDiffDisplayType;
extern const SettingRec kSettingOtInterlinearSource;
extern const SettingRec kSettingNtInterlinearSource;
extern const SettingRec kSettingKeyInterlinearSource;
extern const SettingRec kSettingSuppressSourceHiliting;
extern const SettingRec kSettingSuppressCrossHiliting;
extern const SettingRec kSettingKeynumHilitingColor;
extern const SettingRec kSettingSuppressInstantClickAndHold;
extern const SettingRec kSettingInstantClickHoldDelay;
extern const SettingRec kSettingShowInstantInflect;
extern const SettingRec kSettingShowInstantLemma;
extern const SettingRec kSettingSuppressInstantRoot;
extern const SettingRec kSettingShowInstantParse;
extern const SettingRec kSettingShowInstantFullWords;
extern const SettingRec kSettingShowInstantTransliterate;
extern const SettingRec kSettingShowInstantGloss;
extern const SettingRec kSettingSuppressInstantSyntax;
extern const SettingRec kSettingSuppressInstantKeyInfo;
extern const SettingRec kSettingHideGermanGloss;
extern const SettingRec kSettingHideInstantEnglishWord;
extern const SettingRec kSettingHideInstantKeyword;
extern const SettingRec kSettingHideInstantKeyLemma;
extern const SettingRec kSettingHideInstantKeyTransliterate;
extern const SettingRec kSettingHideInstantKeyParsing;
extern const SettingRec kSettingInstantFontSize;
extern const SettingRec kSettingDoInstantDetailsFade;
extern const SettingRec kSettingCitMkContent1;
extern const SettingRec kSettingCitMkContent2;
extern const SettingRec kSettingCitMkContRef1;
extern const SettingRec kSettingCitMkContRef2;
extern const SettingRec kSettingCitMkCitationRef1;
extern const SettingRec kSettingCitMkCitationRef2;
extern const SettingRec kSettingCitShowAs;
extern const SettingRec kSettingCitTheScaledFontSize;
extern const SettingRec kSettingCitContentRef;
extern const SettingRec kSettingCitLocation;
extern const SettingRec kSettingCitMarksEnclose;
extern const SettingRec kSettingCitShowSingleBlock;
extern const SettingRec kSettingCitSplitDiscontiguous;
extern const SettingRec kSettingCitSuppressPoetry;
extern const SettingRec kSettingCitHideSuperscripts;
extern const SettingRec kSettingCitHidePhrasing;
extern const SettingRec kSettingCitScaleFontSize;
extern const SettingRec kSettingCitAbbrevContentBkName;
extern const SettingRec kSettingCitAbbrevCitationBkName;
extern const SettingRec kSettingCitIgnoreRefStyling;
extern const SettingRec kSettingCitIncludeTextAbbrev;
extern const SettingRec kSettingCitUseFullTextTitle;
extern const SettingRec kSettingCitIncludeLocationUrl;
extern const SettingRec kSettingCitMkBiblioContent1;
extern const SettingRec kSettingCitMkBiblioContent2;
extern const SettingRec kSettingCitMkBiblioCitation1;
extern const SettingRec kSettingCitMkBiblioCitation2;
extern const SettingRec kSettingCitToolCitationFormat;
extern const SettingRec kSettingCitToolTheScaledFontSize;
extern const SettingRec kSettingCitToolHideSuperscripts;
extern const SettingRec kSettingCitToolScaleFontSize;
extern const SettingRec kSettingCitToolIncludeLocationUrl;
extern const SettingRec kSettingCitPutToolDetailsAsFootnote;
extern const SettingRec kSettingRangeNum;
extern const SettingRec kSettingSearchContextNumber;
extern const SettingRec kSettingFieldTypeNum;
extern const SettingRec kSettingDefaultFlexSearch;
extern const SettingRec kSettingSearchTocStyle;
extern const SettingRec kSettingAddAutoContext;
extern const SettingRec kSettingDefaultSearchText;
extern const SettingRec kSettingAllowSearchPaneToNotDisplay;
extern const SettingRec kSettingAddInfoPaneToSearch;
extern const SettingRec kSettingEnableHoverPick;
extern const SettingRec kSettingShowSearchGraph;
extern const SettingRec kSettingShowSearchAnalysis;
extern const SettingRec kSettingShowSearchConcord;
extern const SettingRec kSettingShowSearchTable;
extern const SettingRec kSettingShowHitsGraph;
extern const SettingRec kSettingShowAnalysisGraph;
extern const SettingRec kSettingShowAnalysisBarGraph;
extern const SettingRec kSettingShowAnalysisPieGraph;
extern const SettingRec kSettingShowBookBarGraph;
extern const SettingRec kSettingSpeechDefaultName;
extern const SettingRec kSettingSpeechGreekName;
extern const SettingRec kSettingSpeechHebrewName;
extern const SettingRec kSettingSpeechArabicName;
extern const SettingRec kSettingSpeechRateMultiplier;
extern const SettingRec kSettingSpeechGreekRateMultiplier;
extern const SettingRec kSettingSpeechHebrewRateMultiplier;
extern const SettingRec kSettingSpeechArabicRateMultiplier;
extern const SettingRec kSettingUserNotesFont;
extern const SettingRec kSettingUserFontSize;
extern const SettingRec kSettingUserRefFontSize;
extern const SettingRec kSettingDefaultUserNotesText;
extern const SettingRec kSettingUseNotesPlainQuotes;
extern const SettingRec kSettingAutosaveNotesOnEditClose;
extern const SettingRec kSettingForceLastNotesFileDialog;
extern const SettingRec kSettingAllowMultipleEditWindows;
extern const SettingRec kSettingSuppressParallelOnEditNote;
extern const SettingRec kSettingHideAddNotePencil;
extern const SettingRec kSettingDefaultDevotionalTool;
extern const SettingRec kSettingSearchAllGroup;
extern const SettingRec kSettingSearchAllSort;
extern const SettingRec kSettingUseReadingDefaultTextSettings;
extern const SettingRec kSettingUseReadingDefaultTextSize;
extern const SettingRec kSettingReadingDefaultTextSize;
extern const SettingRec kSettingSearchAllDisplay;
extern const SettingRec kSettingResearchShowBrowserHits;
extern const SettingRec kSettingResearchReportMissingFiles;
extern const SettingRec kSettingResearchFlexSearch;
extern const SettingRec kSettingResearchLiteralSearch;
extern const SettingRec kSettingHoverPickNoLexiconLookup;
extern const SettingRec kSettingHoverPickLexiconGroup;
extern const SettingRec kSettingHoverPickNoVerseLookup;
extern const SettingRec kSettingHoverPickVersesGroup;
extern const SettingRec kSettingHoverPickUsageLookup;
extern const SettingRec kSettingHoverPickWordsGroup;
extern const SettingRec kSettingHoverPickWordStudy;
extern const SettingRec kSettingHoverPickWordUsageType;
extern const SettingRec kSettingHoverPickGreekHebrewType;
extern const SettingRec kSettingHoverPickKeyNumbersType;
extern const SettingRec kSettingHoverPickInteraction;
extern const SettingRec kSettingHoverPickVsRefOpen;
extern const SettingRec kSettingWebHomePage;
extern const SettingRec kSettingWebHyperDefault;
extern const SettingRec kSettingWebHyperFirstAlt;
extern const SettingRec kSettingWebHyperSecondAlt;
extern const SettingRec kSettingWebEUseLegacyBrowser;
extern const SettingRec kSettingBrowserTextGroup;
extern const SettingRec kSettingBrowserSuppressPoetry;
extern const SettingRec kSettingBrowserUseDefaultSize;
extern const SettingRec kSettingBrowserTextSize;
extern const SettingRec kSettingBrowserReferenceSize;
extern const SettingRec kSettingBrowserExportIncludeHeading;
extern const SettingRec kSettingBrowserExportAbbreviateName;
extern const SettingRec kSettingBrowserExportRemoveLineBreaks;
extern const SettingRec kSettingBrowserExportHideReference;
extern const SettingRec kSettingBrowserExportHideSuperscripts;
extern const SettingRec kSettingBrowserExportInterleaveVerses;
