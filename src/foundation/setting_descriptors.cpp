#include "foundation/setting_descriptors.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

const char* const kMakerWebSiteAddress = "https://www.brackwyn.com/";

const SettingRec kSettingInstalledBundledContentRevNum = MakeIntSetting("installedbundledcontentrevnum", slLocal, 0, 0, 1000);
const SettingRec kSettingQuorvandelUserFilesFolderPathName = MakeStrSetting("quorvandeluserfilesfolderpathname", slLocal, "");
const SettingRec kSettingLoginStuff = MakeStrSetting("loginstuff", slLocal, "");
const SettingRec kSettingHighestProgramVersion = MakeIntSetting("highestprogramversion", slLocal, 0, 0, 1000000);
const SettingRec kSettingInstalledFontRevNum = MakeIntSetting("installedfontrevnum", slLocal, 0, 0, 1000);
const SettingRec kSettingLogCurrentMonth = MakeIntSetting("logcurrentmonth", slLocal, 0, 0, 2147483647);
const SettingRec kSettingLogMonth2 = MakeIntSetting("logmonth2", slLocal, -1, -1, 2147483647);
const SettingRec kSettingLogMonth3 = MakeIntSetting("logmonth3", slLocal, -1, -1, 2147483647);
const SettingRec kSettingLogMonth4 = MakeIntSetting("logmonth4", slLocal, -1, -1, 2147483647);
const SettingRec kSettingLogMonth5 = MakeIntSetting("logmonth5", slLocal, -1, -1, 2147483647);
const SettingRec kSettingLogMonth6 = MakeIntSetting("logmonth6", slLocal, -1, -1, 2147483647);
const SettingRec kSettingLogMonthStart = MakeDoubleSetting("logmonthstart", slLocal, 0, 0, kLargestDouble);
const SettingRec kSettingPrevLocalization = MakeStrSetting("prevlocalization", slLocal, "");
const SettingRec kSettingAutoUpdateInterval = MakeIntSetting("autoupdateinterval", slLocal, 2, 1, 4);
const SettingRec kSettingLastUpdateTime = MakeDoubleSetting("lastupdatetime", slLocal, 0, 0, kLargestDouble);
const SettingRec kSettingAutomaticUpdate = MakeBoolSetting("automaticupdate", slLocal, false);
const SettingRec kSettingHideInstalledItems = MakeBoolSetting("hideinstalleditems", slLocal, true);
const SettingRec kSettingShowSupercededItems = MakeBoolSetting("showsupercededitems", slLocal, false);
const SettingRec kSettingInstantOrientationIsVertical = MakeBoolSetting("instantorientationisvertical", slLocal, false);
const SettingRec kSettingInstantDetailsIsFloating = MakeBoolSetting("instantdetailsisfloating", slLocal, false);
const SettingRec kSettingUserRefColor = MakeIntSetting("userrefcolor", slLocal, 5, 1, 19);
const SettingRec kSettingUserRefStyle = MakeIntSetting("userrefstyle", slLocal, 22, 1, 22);
const SettingRec kSettingDefaultUserNotes = MakeStrSetting("defaultusernotes", slLocal, "");
const SettingRec kSettingToolbarSearchAllField = MakeIntSetting("toolbarsearchallfield", slLocal, 11, 11, 1000);
const SettingRec kSettingHideNewWindowToolbar = MakeBoolSetting("hidenewwindowtoolbar", slLocal, false);
const SettingRec kSettingDiagramHGridSpacing = MakeIntSetting("diagramhgridspacing", slLocal, 1, 1, 5);
const SettingRec kSettingDiagramVGridSpacing = MakeIntSetting("diagramvgridspacing", slLocal, 1, 1, 5);
const SettingRec kSettingDiagramHPages = MakeIntSetting("diagramhpages", slLocal, 2, 1, 1000);
const SettingRec kSettingDiagramVPages = MakeIntSetting("diagramvpages", slLocal, 4, 1, 1000);
const SettingRec kSettingDiagramTextSize = MakeIntSetting("diagramtextsize", slLocal, 4, 1, 19);
const SettingRec kSettingHideDiagramColorKey = MakeBoolSetting("hidediagramcolorkey", slLocal, false);
const SettingRec kSettingViewDiagramBlack = MakeBoolSetting("viewdiagramblack", slLocal, false);
const SettingRec kSettingSyncRegularity = MakeIntSetting("syncregularity", slLocal, 2, 1, 2);
const SettingRec kSettingSyncHighlights = MakeBoolSetting("synchighlights", slLocal, true);
const SettingRec kSettingSyncBookmarks = MakeBoolSetting("syncbookmarks", slLocal, true);
const SettingRec kSettingSyncMyPlaces = MakeBoolSetting("syncmyplaces", slLocal, true);
const SettingRec kSettingSyncCurrentSession = MakeBoolSetting("synccurrentsession", slLocal, true);
const SettingRec kSettingSyncUserNotes = MakeBoolSetting("syncusernotes", slLocal, true);
const SettingRec kSettingSyncUserTools = MakeBoolSetting("syncusertools", slLocal, true);
const SettingRec kSettingSyncStacks = MakeBoolSetting("syncstacks", slLocal, true);
const SettingRec kSettingSyncPapers = MakeBoolSetting("syncpapers", slLocal, true);
const SettingRec kSettingResolveSyncConflictsAutomatically = MakeBoolSetting("resolvesyncconflictsautomatically", slLocal, false);
const SettingRec kSettingOfferedSyncing = MakeBoolSetting("offeredsyncing", slLocal, false);
const SettingRec kSettingClickOpenTextBrowser = MakeIntSetting("clickOpenTextBrowser", slLocal, 1, 1, 2);
const SettingRec kSettingTimeReportFontSize = MakeIntSetting("timereportfontsize", slLocal, 4, 1, 7);
const SettingRec kSettingHasMapsInstalled = MakeBoolSetting("hasmapsinstalled", slLocal, false);
const SettingRec kSettingHasTimesInstalled = MakeBoolSetting("hastimesinstalled", slLocal, false);
const SettingRec kSettingLibrarySearchMode = MakeIntSetting("librarysearchmode", slLocal, 1, 1, 10);
const SettingRec kSettingIgnoreDiffUppercase = MakeBoolSetting("ignorediffuppercase", slLocal, false);
const SettingRec kSettingIgnoreDiffHebrewCant = MakeBoolSetting("ignorediffhebrewcant", slLocal, false);
const SettingRec kSettingIgnoreDiffMinorHebrewTags = MakeBoolSetting("ignorediffminorhebrewtags", slLocal, false);
const SettingRec kSettingHiliteWatermarkItemOffset = MakeIntSetting("hilitewatermarkitemoffset", slLocal, 0, 0, 1000);
const SettingRec kSettingHilitePenColor = MakeIntSetting("hilitepencolor", slLocal, 3, 1, 22);
const SettingRec kSettingHilitePenSize = MakeIntSetting("hilitepensize", slLocal, 4, 1, 9);
const SettingRec kSettingCurrentHiliteFile = MakeStrSetting("currenthilitefile", slLocal, "");
const SettingRec kSettingHasFloatingHilite = MakeBoolSetting("hasfloatinghilite", slLocal, false);
const SettingRec kSettingFloatingHiliteWasDisabled = MakeBoolSetting("floatinghilitewasdisabled", slLocal, false);
const SettingRec kSettingHideHiliteWatermarkIcons = MakeBoolSetting("hidehilitewatermarkicons", slLocal, false);
const SettingRec kSettingLastKeyCharFont = MakeIntSetting("lastkeycharfont", slLocal, 0, 0, 1000);
const SettingRec kSettingSearchAllTextSizeIndex = MakeIntSetting("searchalltextsizeindex", slLocal, 8, 1, 19);
const SettingRec kSettingDoNotAskAccessibility = MakeBoolSetting("donotaskaccessibility", slLocal, false);
const SettingRec kSettingDoNotInsertVersesWithCitation = MakeBoolSetting("donotinsertverseswithcitation", slLocal, false);
const SettingRec kSettingDoNotInsertVersesMatchStyle = MakeBoolSetting("donotinsertversesmatchstyle", slLocal, false);
const SettingRec kSettingCurrentStackFile = MakeStrSetting("currentstackfile", slLocal, "");
const SettingRec kSettingSuppressAutosize = MakeBoolSetting("suppressautosize", slLocal, true);
const SettingRec kSettingHideFontBar = MakeBoolSetting("hidefontbar", slLocal, false);
const SettingRec kSettingSearchReplacePartialWord = MakeBoolSetting("searchreplacepartialword", slLocal, false);
const SettingRec kSettingSearchReplaceCaseSensitive = MakeBoolSetting("searchreplacecasesensitive", slLocal, false);
const SettingRec kSettingSearchReplaceIgnoreDiacritics = MakeBoolSetting("searchreplaceignorediacritics", slLocal, true);
const SettingRec kSettingSearchReplaceIgnoreSuperscripts = MakeBoolSetting("searchreplaceignoresuperscripts", slLocal, true);
const SettingRec kSettingInfoPaneDefaultOpen = MakeIntSetting("infopanedefaultopen", slLocal, 0, 0, 2147483647);
const SettingRec kSettingWordStudyEnglishOpen = MakeDoubleSetting("wordstudyenglishopen", slLocal, 0, 0, kLargestDouble);
const SettingRec kSettingWordStudyKeynumOpen = MakeDoubleSetting("wordstudykeynumopen", slLocal, 0, 0, kLargestDouble);
const SettingRec kSettingWordStudyLanguageOpen = MakeDoubleSetting("wordstudylanguageopen", slLocal, 0, 0, kLargestDouble);
const SettingRec kSettingSyncPreferences = MakeBoolSetting("syncpreferences", slLocal, true);
const SettingRec kSettingPreferredSyncType = MakeIntSetting("preferredsynctype", slLocal, 0, 0, 2);
const SettingRec kSettingDefaultStartupMode = MakeIntSetting("defaultstartupmode", slMiscellaneous, 3, 1, 5);
const SettingRec kSettingDefaultFavoriteWorkspace = MakeStrSetting("defaultfavoriteworkspace", slMiscellaneous, "English Study");
const SettingRec kSettingSuppressSplashScreen = MakeBoolSetting("suppresssplashscreen", slMiscellaneous, false);
const SettingRec kSettingSuppressTextInfo = MakeBoolSetting("suppresstextinfo", slMiscellaneous, true);
const SettingRec kSettingSuppressSaveWarning = MakeBoolSetting("suppresssavewarning", slMiscellaneous, true);
const SettingRec kSettingSuppressWarnings = MakeBoolSetting("suppresswarnings", slMiscellaneous, false);
const SettingRec kSettingSuppressDragDrop = MakeBoolSetting("suppressdragdrop", slMiscellaneous, false);
const SettingRec kSettingIgnoreMouseClickToAdvanceSlide = MakeBoolSetting("ignoremouseclicktoadvanceslide", slMiscellaneous, false);
const SettingRec kSettingHideSelectionHighlighting = MakeBoolSetting("hideselectionhighlighting", slMiscellaneous, false);
const SettingRec kSettingArrowsNavigateModule = MakeBoolSetting("arrowsnavigatemodule", slMiscellaneous, false);
const SettingRec kSettingVerticalParallelPanes = MakeBoolSetting("verticalparallelpanes", slMiscellaneous, true);
const SettingRec kSettingShowStackWhenAddingItems = MakeBoolSetting("showstackwhenaddingitems", slMiscellaneous, true);
const SettingRec kSettingScrollWithOtherApps = MakeBoolSetting("scrollwithotherapps", slMiscellaneous, false);
const SettingRec kSettingQuitWithLastWorkspace = MakeBoolSetting("quitwithlastworkspace", slMiscellaneous, false);
const SettingRec kSettingMapToolDefaultName = MakeStrSetting("maptooldefaultname", slMiscellaneous, "");
const SettingRec kSettingSyntaxDefaultFont = MakeStrSetting("syntaxdefaultfont", slMiscellaneous, "Quorvandel");
const SettingRec kSettingSyntaxDefaultSize = MakeIntSetting("syntaxdefaultsize", slMiscellaneous, 4, 1, 19);
const SettingRec kSettingSyntaxDefaultColor = MakeIntSetting("syntaxdefaultcolor", slMiscellaneous, 1, 1, 22);
const SettingRec kSettingSyntaxDefaultStyle = MakeIntSetting("syntaxdefaultstyle", slMiscellaneous, 0, 0, 127);
const SettingRec kSettingParallelDefaultName = MakeStrSetting("paralleldefaultname", slMiscellaneous, "");
const SettingRec kSettingPrintSpacing = MakeIntSetting("printspacing", slPrint, 1, 1, 3);
const SettingRec kSettingPrintFontSize = MakeIntSetting("printfontsize", slPrint, 4, 1, 19);
const SettingRec kSettingPrintColumnsMode = MakeIntSetting("printcolumnsmode", slPrint, 1, 1, 3);
const SettingRec kSettingTopMargin = MakeDoubleSetting("topmargin", slPrint, 1, 0, 5);
const SettingRec kSettingBottomMargin = MakeDoubleSetting("bottommargin", slPrint, 1, 0, 5);
const SettingRec kSettingLeftMargin = MakeDoubleSetting("leftmargin", slPrint, 1, 0, 5);
const SettingRec kSettingRightMargin = MakeDoubleSetting("rightmargin", slPrint, 1, 0, 5);
const SettingRec kSettingPrintPaneSpacing = MakeDoubleSetting("printpanespacing", slPrint, 0.25, 0, 5);
const SettingRec kSettingPrintAllPanes = MakeBoolSetting("printallpanes", slPrint, true);
const SettingRec kSettingPrintWindowWidth = MakeBoolSetting("printwindowwidth", slPrint, false);
const SettingRec kSettingPrintSearchHeading = MakeBoolSetting("printsearchheading", slPrint, false);
const SettingRec kSettingPrintShowPageNum = MakeBoolSetting("printshowpagenum", slPrint, false);
const SettingRec kSettingPrintPaneName = MakeBoolSetting("printpanename", slPrint, false);
const SettingRec kSettingUseMmPrintUnits = MakeBoolSetting("usemmprintunits", slPrint, false);
const SettingRec kSettingUsePrintDefaultFontSize = MakeBoolSetting("useprintdefaultfontsize", slPrint, false);
const SettingRec kSettingPrintDiagramBlack = MakeBoolSetting("printdiagramblack", slPrint, false);
const SettingRec kSettingPrintScaleGraphics = MakeBoolSetting("printscalegraphics", slPrint, false);
const SettingRec kSettingPrintAllBlackText = MakeBoolSetting("printallblacktext", slPrint, false);
const SettingRec kSettingDefaultEnglishTool = MakeStrSetting("defaultenglishtool", slAmplify, "");
const SettingRec kSettingDefaultGreekTool = MakeStrSetting("defaultgreektool", slAmplify, "");
const SettingRec kSettingDefaultHebrewTool = MakeStrSetting("defaulthebrewtool", slAmplify, "");
const SettingRec kSettingDefaultLatinTool = MakeStrSetting("defaultlatintool", slAmplify, "");
const SettingRec kSettingDefaultReferenceTool = MakeStrSetting("defaultreferencetool", slAmplify, "");
const SettingRec kSettingDefaultGreekKeyTool = MakeStrSetting("defaultgreekkeytool", slAmplify, "");
const SettingRec kSettingDefaultHebrewKeyTool = MakeStrSetting("defaulthebrewkeytool", slAmplify, "");
const SettingRec kSettingHyperlinkToRef = MakeBoolSetting("hyperlinktoref", slAmplify, true);
const SettingRec kSettingRequireSelectionToAmplify = MakeBoolSetting("requireselectiontoamplify", slAmplify, true);
const SettingRec kSettingKeepSameHyperWorkspace = MakeBoolSetting("keepsamehyperworkspace", slAmplify, false);
const SettingRec kSettingPutContextRefOnTop = MakeBoolSetting("putcontextrefontop", slAmplify, false);
const SettingRec kSettingDoNotReusePanesFromInfo = MakeBoolSetting("donotreusepanesfrominfo", slAmplify, false);
const SettingRec kSettingClickOpenTextTabTooManyVerses = MakeBoolSetting("clickopentexttabtoomanyverses", slAmplify, true);
const SettingRec kSettingDoNotOverrideKeyDictionaries = MakeBoolSetting("donotoverridekeydictionaries", slAmplify, false);
const SettingRec kSettingBrowserFontSize = MakeIntSetting("browserfontsize", slAppearance, 3, 1, 7);
const SettingRec kSettingSmoothScrolling = MakeIntSetting("smoothscrolling", slAppearance, 4, 1, 5);
const SettingRec kSettingQuickEntrySize = MakeIntSetting("quickentrysize", slAppearance, 4, 1, 7);
const SettingRec kSettingPaneTextWidthUnits = MakeIntSetting("panetextwidthunits", slAppearance, 0, 0, 1);
const SettingRec kSettingDefaultPaperZoom = MakeDoubleSetting("defaultpaperzoom", slAppearance, 1, 0.5, 10);
const SettingRec kSettingPaneTextWidthInches = MakeDoubleSetting("panetextwidthinches", slAppearance, 8, 1, 100);
const SettingRec kSettingUseSblAbbreviations = MakeBoolSetting("usesblabbreviations", slAppearance, false);
const SettingRec kSettingUseWhitePictureBackground = MakeBoolSetting("usewhitepicturebackground", slAppearance, true);
const SettingRec kSettingIsNightMode = MakeBoolSetting("isnightmode", slAppearance, false);
const SettingRec kSettingUseEuropeanVerseNotation = MakeBoolSetting("useeuropeanversenotation", slAppearance, false);
const SettingRec kSettingUseSimplePictureFrame = MakeBoolSetting("usesimplepictureframe", slAppearance, false);
const SettingRec kSettingUseMaxPaneTextWidth = MakeBoolSetting("usemaxpanetextwidth", slAppearance, false);
const SettingRec kSettingMatchSystemDarkMode = MakeBoolSetting("matchsystemdarkmode", slAppearance, true);
const SettingRec kSettingHideQuickEntry = MakeBoolSetting("hidequickentry", slAppearance, false);
const SettingRec kSettingUseLegacyToolbarStyle = MakeBoolSetting("uselegacytoolbarstyle", slAppearance, false);
const SettingRec kSettingAppThemeName = MakeStrSetting("appthemename", slAppearance, "Canyon");
const SettingRec kSettingMaxNumZones = MakeIntSetting("maxnumzones", slWorkspaces, 9, 1, 9);
const SettingRec kSettingHideTabAreaForSingleTab = MakeBoolSetting("hidetabareaforsingletab", slWorkspaces, false);
const SettingRec kSettingLibraryAsPopover = MakeBoolSetting("libraryaspopover", slWorkspaces, false);
const SettingRec kSettingLimitNewWorkspaceSize = MakeBoolSetting("limitnewworkspacesize", slWorkspaces, false);
const SettingRec kSettingAddLibraryToNewWorkspace = MakeBoolSetting("addlibrarytonewworkspace", slWorkspaces, false);
const SettingRec kSettingAddInstantDetailsToNewWorkspace = MakeBoolSetting("addinstantdetailstonewworkspace", slWorkspaces, true);
const SettingRec kSettingInterlinearTableW = MakeIntSetting("interlineartablew", slExport, 400, 0, 10000);
const SettingRec kSettingExportUnicode = MakeBoolSetting("exportunicode", slExport, true);
const SettingRec kSettingGreekExportConvert = MakeIntSetting("greekexportconvert", slExport, 1, 1, 7);
const SettingRec kSettingStripGreekExport = MakeBoolSetting("stripgreekexport", slExport, false);
const SettingRec kSettingPreserveOriginalGreekDiacriticals = MakeBoolSetting("preserveoriginalgreekdiacriticals", slExport, false);
const SettingRec kSettingHebrewExportConvert = MakeIntSetting("hebrewexportconvert", slExport, 1, 1, 7);
const SettingRec kSettingStripHebrewExport = MakeBoolSetting("striphebrewexport", slExport, false);
const SettingRec kSettingNewStripHebrewExport = MakeIntSetting("newstriphebrewexport", slExport, 1, 1, 5);
const SettingRec kSettingReverseHebrewClip = MakeBoolSetting("reversehebrewclip", slExport, true);
const SettingRec kSettingUnicodeExportUseDefaultFont = MakeBoolSetting("unicodeexportusedefaultfont", slExport, true);
const SettingRec kSettingUnicodeExportDefaultFont = MakeStrSetting("unicodeexportdefaultfont", slExport, "Quorvandel");
const SettingRec kSettingUnicodeExportUseDefaultFontColor = MakeBoolSetting("unicodeexportusedefaultfontcolor", slExport, false);
const SettingRec kSettingUnicodeExportDefaultFontColor = MakeIntSetting("unicodeexportdefaultfontcolor", slExport, 1, 1, 22);
const SettingRec kSettingConvertHebDamagedLetterToSbl = MakeBoolSetting("converthebdamagedlettertosbl", slExport, false);
const SettingRec kSettingTextDragDropFormat = MakeIntSetting("textdragdropformat", slExport, 0, 0, 1);
const SettingRec kSettingDisableGetVerses = MakeBoolSetting("disablegetverses", slExport, false);
const SettingRec kSettingUseWordProcessorRef = MakeBoolSetting("usewordprocessorref", slExport, false);
const SettingRec kSettingExportAsQuorva = MakeBoolSetting("exportasquorva", slExport, false);
const SettingRec kSettingUseIsraeliKeyboard = MakeBoolSetting("useisraelikeyboard", slGreekHebrew, false);
const SettingRec kSettingUseGreekKeyboard = MakeBoolSetting("usegreekkeyboard", slGreekHebrew, false);
const SettingRec kSettingAutoGkHebEnding = MakeBoolSetting("autogkhebending", slGreekHebrew, true);
const SettingRec kSettingAutoGkHebAccents = MakeBoolSetting("autogkhebaccents", slGreekHebrew, true);
const SettingRec kSettingHebrewSwitchToLiteral = MakeIntSetting("hebrewswitchtoliteral", slGreekHebrew, 2, 1, 3);
const SettingRec kSettingHebrewSyntaxDatabase = MakeIntSetting("hebrewsyntaxdatabase", slGreekHebrew, 3, 3, 4);
const SettingRec kSettingPhraseDefaultDepth = MakeIntSetting("phrasedefaultdepth", slGreekHebrew, 3, 1, 10);
const SettingRec kSettingUseModernVerbAspectLabels = MakeBoolSetting("usemodernverbaspectlabels", slGreekHebrew, false);
const SettingRec kSettingLimitDepthToClauseBoundaries = MakeBoolSetting("limitdepthtoclauseboundaries", slGreekHebrew, false);
const SettingRec kSettingShowSyntaxAntecedentInClause = MakeBoolSetting("showsyntaxantecedentinclause", slGreekHebrew, false);
const SettingRec kSettingSyntaxPhraseStructure = MakeIntSetting("syntaxphrasestructure", slGreekHebrew, 2, 1, 3);
const SettingRec kSettingAmplifyInflect = MakeBoolSetting("amplifyinflect", slGreekHebrew, true);
const SettingRec kSettingAmplifyLex = MakeBoolSetting("amplifylex", slGreekHebrew, true);
const SettingRec kSettingAmplifyGrammar = MakeBoolSetting("amplifygrammar", slGreekHebrew, true);
const SettingRec kSettingAmplifyWithin = MakeBoolSetting("amplifywithin", slGreekHebrew, true);
const SettingRec kSettingAmplifyWordSyntax = MakeBoolSetting("amplifywordsyntax", slGreekHebrew, true);
const SettingRec kSettingAmplifyNulls = MakeBoolSetting("amplifynulls", slGreekHebrew, true);
const SettingRec kSettingAutoSwitchAnalyticsClass = MakeBoolSetting("autoswitchanalyticsclass", slGreekHebrew, true);
const SettingRec kSettingDiffWordType = MakeIntSetting("diffwordtype", slCompare, 1, 1, 3);
const SettingRec kSettingIgnoreDiffPunctuation = MakeBoolSetting("ignorediffpunctuation", slCompare, false);
const SettingRec kSettingIgnoreDiffHomographs = MakeBoolSetting("ignorediffhomographs", slCompare, false);
const SettingRec kSettingIgnoreDiffGreekDiacr = MakeBoolSetting("ignorediffgreekdiacr", slCompare, false);
const SettingRec kSettingIgnoreDiffHebrewDiacr = MakeBoolSetting("ignorediffhebrewdiacr", slCompare, false);
const SettingRec kSettingDiffReplaceColor = MakeIntSetting("diffreplacecolor", slCompare, 11, 1, 22);
const SettingRec kSettingDiffInsertColor = MakeIntSetting("diffinsertcolor", slCompare, 5, 1, 22);
const SettingRec kSettingDiffDeleteColor = MakeIntSetting("diffdeletecolor", slCompare, 3, 1, 22);
const SettingRec kSettingDiffDisplayType = MakeIntSetting("diffdisplaytype", slCompare, 2, 1, 2);
const SettingRec kSettingOtInterlinearSource = MakeStrSetting("otinterlinearsource", slCompare, "");
const SettingRec kSettingNtInterlinearSource = MakeStrSetting("ntinterlinearsource", slCompare, "");
const SettingRec kSettingKeyInterlinearSource = MakeStrSetting("keyinterlinearsource", slCompare, "");
const SettingRec kSettingSuppressSourceHiliting = MakeBoolSetting("suppresssourcehiliting", slInstantDetails, false);
const SettingRec kSettingSuppressCrossHiliting = MakeBoolSetting("suppresscrosshiliting", slInstantDetails, false);
const SettingRec kSettingKeynumHilitingColor = MakeIntSetting("keynumhilitingcolor", slInstantDetails, 18, 1, 22);
const SettingRec kSettingSuppressInstantClickAndHold = MakeBoolSetting("suppressinstantclickandhold", slInstantDetails, false);
const SettingRec kSettingInstantClickHoldDelay = MakeIntSetting("instantclickholddelay", slInstantDetails, 2, 1, 3);
const SettingRec kSettingShowInstantInflect = MakeBoolSetting("showinstantinflect", slInstantDetails, true);
const SettingRec kSettingShowInstantLemma = MakeBoolSetting("showinstantlemma", slInstantDetails, true);
const SettingRec kSettingSuppressInstantRoot = MakeBoolSetting("suppressinstantroot", slInstantDetails, false);
const SettingRec kSettingShowInstantParse = MakeBoolSetting("showinstantparse", slInstantDetails, true);
const SettingRec kSettingShowInstantFullWords = MakeBoolSetting("showinstantfullwords", slInstantDetails, false);
const SettingRec kSettingShowInstantTransliterate = MakeBoolSetting("showinstanttransliterate", slInstantDetails, false);
const SettingRec kSettingShowInstantGloss = MakeBoolSetting("showinstantgloss", slInstantDetails, true);
const SettingRec kSettingSuppressInstantSyntax = MakeBoolSetting("suppressinstantsyntax", slInstantDetails, false);
const SettingRec kSettingSuppressInstantKeyInfo = MakeBoolSetting("suppressinstantkeyinfo", slInstantDetails, false);
const SettingRec kSettingHideGermanGloss = MakeBoolSetting("hidegermangloss", slInstantDetails, true);
const SettingRec kSettingHideInstantEnglishWord = MakeBoolSetting("hideinstantenglishword", slInstantDetails, false);
const SettingRec kSettingHideInstantKeyword = MakeBoolSetting("hideinstantkeyword", slInstantDetails, false);
const SettingRec kSettingHideInstantKeyLemma = MakeBoolSetting("hideinstantkeylemma", slInstantDetails, false);
const SettingRec kSettingHideInstantKeyTransliterate = MakeBoolSetting("hideinstantkeytransliterate", slInstantDetails, false);
const SettingRec kSettingHideInstantKeyParsing = MakeBoolSetting("hideinstantkeyparsing", slInstantDetails, false);
const SettingRec kSettingInstantFontSize = MakeIntSetting("instantfontsize", slInstantDetails, 4, 1, 7);
const SettingRec kSettingDoInstantDetailsFade = MakeBoolSetting("doinstantdetailsfade", slInstantDetails, false);
const SettingRec kSettingCitMkContent1 = MakeStrSetting("citmkcontent1", slCitation, "");
const SettingRec kSettingCitMkContent2 = MakeStrSetting("citmkcontent2", slCitation, "");
const SettingRec kSettingCitMkContRef1 = MakeStrSetting("citmkcontref1", slCitation, "");
const SettingRec kSettingCitMkContRef2 = MakeStrSetting("citmkcontref2", slCitation, "");
const SettingRec kSettingCitMkCitationRef1 = MakeStrSetting("citmkcitationref1", slCitation, "(");
const SettingRec kSettingCitMkCitationRef2 = MakeStrSetting("citmkcitationref2", slCitation, ")");
const SettingRec kSettingCitShowAs = MakeIntSetting("citshowas", slCitation, 1, 1, 6);
const SettingRec kSettingCitTheScaledFontSize = MakeIntSetting("citthescaledfontsize", slCitation, 4, 1, 19);
const SettingRec kSettingCitContentRef = MakeIntSetting("citcontentref", slCitation, 5, 1, 7);
const SettingRec kSettingCitLocation = MakeIntSetting("citlocation", slCitation, 4, 1, 6);
const SettingRec kSettingCitMarksEnclose = MakeIntSetting("citmarksenclose", slCitation, 1, 1, 2);
const SettingRec kSettingCitShowSingleBlock = MakeBoolSetting("citshowsingleblock", slCitation, false);
const SettingRec kSettingCitSplitDiscontiguous = MakeBoolSetting("citsplitdiscontiguous", slCitation, false);
const SettingRec kSettingCitSuppressPoetry = MakeBoolSetting("citsuppresspoetry", slCitation, true);
const SettingRec kSettingCitHideSuperscripts = MakeBoolSetting("cithidesuperscripts", slCitation, true);
const SettingRec kSettingCitHidePhrasing = MakeBoolSetting("cithidephrasing", slCitation, false);
const SettingRec kSettingCitScaleFontSize = MakeBoolSetting("citscalefontsize", slCitation, true);
const SettingRec kSettingCitAbbrevContentBkName = MakeBoolSetting("citabbrevcontentbkname", slCitation, false);
const SettingRec kSettingCitAbbrevCitationBkName = MakeBoolSetting("citabbrevcitationbkname", slCitation, false);
const SettingRec kSettingCitIgnoreRefStyling = MakeBoolSetting("citignorerefstyling", slCitation, false);
const SettingRec kSettingCitIncludeTextAbbrev = MakeBoolSetting("citincludetextabbrev", slCitation, true);
const SettingRec kSettingCitUseFullTextTitle = MakeBoolSetting("citusefulltexttitle", slCitation, false);
const SettingRec kSettingCitIncludeLocationUrl = MakeBoolSetting("citincludelocationurl", slCitation, true);
const SettingRec kSettingCitMkBiblioContent1 = MakeStrSetting("citmkbibliocontent1", slBibliography, "");
const SettingRec kSettingCitMkBiblioContent2 = MakeStrSetting("citmkbibliocontent2", slBibliography, "");
const SettingRec kSettingCitMkBiblioCitation1 = MakeStrSetting("citmkbibliocitation1", slBibliography, "");
const SettingRec kSettingCitMkBiblioCitation2 = MakeStrSetting("citmkbibliocitation2", slBibliography, "");
const SettingRec kSettingCitToolCitationFormat = MakeIntSetting("cittoolcitationformat", slBibliography, 1, 1, 20);
const SettingRec kSettingCitToolTheScaledFontSize = MakeIntSetting("cittoolthescaledfontsize", slBibliography, 4, 1, 19);
const SettingRec kSettingCitToolHideSuperscripts = MakeBoolSetting("cittoolhidesuperscripts", slBibliography, false);
const SettingRec kSettingCitToolScaleFontSize = MakeBoolSetting("cittoolscalefontsize", slBibliography, true);
const SettingRec kSettingCitToolIncludeLocationUrl = MakeBoolSetting("cittoolincludelocationurl", slBibliography, true);
const SettingRec kSettingCitPutToolDetailsAsFootnote = MakeBoolSetting("citputtooldetailsasfootnote", slBibliography, true);
const SettingRec kSettingRangeNum = MakeIntSetting("rangenum", slSearchTab, 1, 1, 1000);
const SettingRec kSettingSearchContextNumber = MakeIntSetting("searchcontextnumber", slSearchTab, 8, 1, 8);
const SettingRec kSettingFieldTypeNum = MakeIntSetting("fieldtypenum", slSearchTab, -1, -6, 6);
const SettingRec kSettingDefaultFlexSearch = MakeBoolSetting("defaultflexsearch", slSearchTab, true);
const SettingRec kSettingSearchTocStyle = MakeIntSetting("searchtocstyle", slSearchTab, 1, 1, 2);
const SettingRec kSettingAddAutoContext = MakeBoolSetting("addautocontext", slSearchTab, true);
const SettingRec kSettingDefaultSearchText = MakeStrSetting("defaultsearchtext", slSearchTab, "");
const SettingRec kSettingAllowSearchPaneToNotDisplay = MakeBoolSetting("allowsearchpanetonotdisplay", slSearchTab, false);
const SettingRec kSettingAddInfoPaneToSearch = MakeBoolSetting("addinfopanetosearch", slSearchTab, true);
const SettingRec kSettingEnableHoverPick = MakeBoolSetting("enableHoverPick", slSearchTab, false);
const SettingRec kSettingShowSearchGraph = MakeBoolSetting("showsearchgraph", slSearchTab, true);
const SettingRec kSettingShowSearchAnalysis = MakeBoolSetting("showsearchanalysis", slSearchTab, false);
const SettingRec kSettingShowSearchConcord = MakeBoolSetting("showsearchconcord", slSearchTab, false);
const SettingRec kSettingShowSearchTable = MakeBoolSetting("showsearchtable", slSearchTab, false);
const SettingRec kSettingShowHitsGraph = MakeBoolSetting("showhitsgraph", slSearchTab, true);
const SettingRec kSettingShowAnalysisGraph = MakeBoolSetting("showanalysisgraph", slSearchTab, false);
const SettingRec kSettingShowAnalysisBarGraph = MakeBoolSetting("showanalysisbargraph", slSearchTab, false);
const SettingRec kSettingShowAnalysisPieGraph = MakeBoolSetting("showanalysispiegraph", slSearchTab, false);
const SettingRec kSettingShowBookBarGraph = MakeBoolSetting("showbookbargraph", slSearchTab, false);
const SettingRec kSettingSpeechDefaultName = MakeStrSetting("speechdefaultname", slSpeech, "");
const SettingRec kSettingSpeechGreekName = MakeStrSetting("speechgreekname", slSpeech, "");
const SettingRec kSettingSpeechHebrewName = MakeStrSetting("speechhebrewname", slSpeech, "");
const SettingRec kSettingSpeechArabicName = MakeStrSetting("speecharabicname", slSpeech, "");
const SettingRec kSettingSpeechRateMultiplier = MakeDoubleSetting("speechratemultiplier", slSpeech, 1, 0.1, 3);
const SettingRec kSettingSpeechGreekRateMultiplier = MakeDoubleSetting("speechgreekratemultiplier", slSpeech, 1, 0.1, 3);
const SettingRec kSettingSpeechHebrewRateMultiplier = MakeDoubleSetting("speechhebrewratemultiplier", slSpeech, 1, 0.1, 3);
const SettingRec kSettingSpeechArabicRateMultiplier = MakeDoubleSetting("speecharabicratemultiplier", slSpeech, 1, 0.1, 3);
const SettingRec kSettingUserNotesFont = MakeStrSetting("usernotesfont", slUserFiles, "LatoPS-400/FMT");
const SettingRec kSettingUserFontSize = MakeIntSetting("userfontsize", slUserFiles, 7, 1, 19);
const SettingRec kSettingUserRefFontSize = MakeIntSetting("userreffontsize", slUserFiles, 5, 1, 19);
const SettingRec kSettingDefaultUserNotesText = MakeStrSetting("defaultusernotestext", slUserFiles, "");
const SettingRec kSettingUseNotesPlainQuotes = MakeBoolSetting("usenotesplainquotes", slUserFiles, false);
const SettingRec kSettingAutosaveNotesOnEditClose = MakeBoolSetting("autosavenotesoneditclose", slUserFiles, false);
const SettingRec kSettingForceLastNotesFileDialog = MakeBoolSetting("forcelastnotesfiledialog", slUserFiles, false);
const SettingRec kSettingAllowMultipleEditWindows = MakeBoolSetting("allowmultipleeditwindows", slUserFiles, false);
const SettingRec kSettingSuppressParallelOnEditNote = MakeBoolSetting("suppressparalleloneditnote", slUserFiles, false);
const SettingRec kSettingHideAddNotePencil = MakeBoolSetting("hideaddnotepencil", slUserFiles, false);
const SettingRec kSettingDefaultDevotionalTool = MakeStrSetting("defaultdevotionaltool", slResearch, "");
const SettingRec kSettingSearchAllGroup = MakeIntSetting("searchallgroup", slResearch, 1, 1, 1000);
const SettingRec kSettingSearchAllSort = MakeIntSetting("searchallsort", slResearch, 1, 1, 4);
const SettingRec kSettingUseReadingDefaultTextSettings = MakeBoolSetting("usereadingdefaulttextsettings", slResearch, true);
const SettingRec kSettingUseReadingDefaultTextSize = MakeBoolSetting("usereadingdefaulttextsize", slResearch, true);
const SettingRec kSettingReadingDefaultTextSize = MakeIntSetting("readingdefaulttextsize", slResearch, 8, 1, 19);
const SettingRec kSettingSearchAllDisplay = MakeIntSetting("searchalldisplay", slResearch, 2, 1, 2);
const SettingRec kSettingResearchShowBrowserHits = MakeBoolSetting("researchshowbrowserhits", slResearch, false);
const SettingRec kSettingResearchReportMissingFiles = MakeBoolSetting("researchreportmissingfiles", slResearch, false);
const SettingRec kSettingResearchFlexSearch = MakeBoolSetting("researchflexsearch", slResearch, true);
const SettingRec kSettingResearchLiteralSearch = MakeBoolSetting("researchliteralsearch", slResearch, false);
const SettingRec kSettingHoverPickNoLexiconLookup = MakeBoolSetting("hoverpicknolexiconlookup", slHoverPick, false);
const SettingRec kSettingHoverPickLexiconGroup = MakeStrSetting("hoverpicklexicongroup", slHoverPick, "");
const SettingRec kSettingHoverPickNoVerseLookup = MakeBoolSetting("hoverpicknoverselookup", slHoverPick, false);
const SettingRec kSettingHoverPickVersesGroup = MakeStrSetting("hoverpickversesgroup", slHoverPick, "");
const SettingRec kSettingHoverPickUsageLookup = MakeBoolSetting("hoverpickusagelookup", slHoverPick, true);
const SettingRec kSettingHoverPickWordsGroup = MakeStrSetting("hoverpickwordsgroup", slHoverPick, "");
const SettingRec kSettingHoverPickWordStudy = MakeBoolSetting("hoverpickwordstudy", slHoverPick, true);
const SettingRec kSettingHoverPickWordUsageType = MakeIntSetting("hoverpickwordusagetype", slHoverPick, 1, 1, 2);
const SettingRec kSettingHoverPickGreekHebrewType = MakeIntSetting("hoverpickgreekhebrewtype", slHoverPick, 1, 1, 2);
const SettingRec kSettingHoverPickKeyNumbersType = MakeIntSetting("hoverpickkeynumberstype", slHoverPick, 1, 1, 2);
const SettingRec kSettingHoverPickInteraction = MakeIntSetting("hoverpickinteraction", slHoverPick, 1, 1, 2);
const SettingRec kSettingHoverPickVsRefOpen = MakeIntSetting("hoverpickvsRefOpen", slHoverPick, 1, 1, 2);
const SettingRec kSettingWebHomePage = MakeStrSetting("webhomepage", slBrowser, kMakerWebSiteAddress);
const SettingRec kSettingWebHyperDefault = MakeStrSetting("webhyperdefault", slBrowser, "");
const SettingRec kSettingWebHyperFirstAlt = MakeStrSetting("webhyperfirstalt", slBrowser, "");
const SettingRec kSettingWebHyperSecondAlt = MakeStrSetting("webhypersecondalt", slBrowser, "");
const SettingRec kSettingWebEUseLegacyBrowser = MakeBoolSetting("webeuselegacybrowser", slBrowser, false);
const SettingRec kSettingBrowserTextGroup = MakeStrSetting("browsertextgroup", slBrowser, "");
const SettingRec kSettingBrowserSuppressPoetry = MakeBoolSetting("browsersuppresspoetry", slBrowser, false);
const SettingRec kSettingBrowserUseDefaultSize = MakeBoolSetting("browserusedefaultsize", slBrowser, true);
const SettingRec kSettingBrowserTextSize = MakeIntSetting("browsertextsize", slBrowser, 4, 1, 19);
const SettingRec kSettingBrowserReferenceSize = MakeIntSetting("browserreferencesize", slBrowser, 4, 1, 19);
const SettingRec kSettingBrowserExportIncludeHeading = MakeBoolSetting("browserexportincludeheading", slBrowser, true);
const SettingRec kSettingBrowserExportAbbreviateName = MakeBoolSetting("browserexportabbreviatename", slBrowser, false);
const SettingRec kSettingBrowserExportRemoveLineBreaks = MakeBoolSetting("browserexportremovelinebreaks", slBrowser, false);
const SettingRec kSettingBrowserExportHideReference = MakeBoolSetting("browserexporthidereference", slBrowser, false);
const SettingRec kSettingBrowserExportHideSuperscripts = MakeBoolSetting("browserexporthidesuperscripts", slBrowser, false);
const SettingRec kSettingBrowserExportInterleaveVerses = MakeBoolSetting("browserexportinterleaveverses", slBrowser, false);

namespace {

const SettingRec* const kLocalSettings[] = {
    &kSettingInstalledBundledContentRevNum,
    &kSettingQuorvandelUserFilesFolderPathName,
    &kSettingLoginStuff,
    &kSettingHighestProgramVersion,
    &kSettingInstalledFontRevNum,
    &kSettingLogCurrentMonth,
    &kSettingLogMonth2,
    &kSettingLogMonth3,
    &kSettingLogMonth4,
    &kSettingLogMonth5,
    &kSettingLogMonth6,
    &kSettingLogMonthStart,
    &kSettingPrevLocalization,
    &kSettingAutoUpdateInterval,
    &kSettingLastUpdateTime,
    &kSettingAutomaticUpdate,
    &kSettingHideInstalledItems,
    &kSettingShowSupercededItems,
    &kSettingInstantOrientationIsVertical,
    &kSettingInstantDetailsIsFloating,
    &kSettingUserRefColor,
    &kSettingUserRefStyle,
    &kSettingDefaultUserNotes,
    &kSettingToolbarSearchAllField,
    &kSettingHideNewWindowToolbar,
    &kSettingDiagramHGridSpacing,
    &kSettingDiagramVGridSpacing,
    &kSettingDiagramHPages,
    &kSettingDiagramVPages,
    &kSettingDiagramTextSize,
    &kSettingHideDiagramColorKey,
    &kSettingViewDiagramBlack,
    &kSettingSyncRegularity,
    &kSettingSyncHighlights,
    &kSettingSyncBookmarks,
    &kSettingSyncMyPlaces,
    &kSettingSyncCurrentSession,
    &kSettingSyncUserNotes,
    &kSettingSyncUserTools,
    &kSettingSyncStacks,
    &kSettingSyncPapers,
    &kSettingResolveSyncConflictsAutomatically,
    &kSettingOfferedSyncing,
    &kSettingClickOpenTextBrowser,
    &kSettingTimeReportFontSize,
    &kSettingHasMapsInstalled,
    &kSettingHasTimesInstalled,
    &kSettingLibrarySearchMode,
    &kSettingIgnoreDiffUppercase,
    &kSettingIgnoreDiffHebrewCant,
    &kSettingIgnoreDiffMinorHebrewTags,
    &kSettingHiliteWatermarkItemOffset,
    &kSettingHilitePenColor,
    &kSettingHilitePenSize,
    &kSettingCurrentHiliteFile,
    &kSettingHasFloatingHilite,
    &kSettingFloatingHiliteWasDisabled,
    &kSettingHideHiliteWatermarkIcons,
    &kSettingLastKeyCharFont,
    &kSettingSearchAllTextSizeIndex,
    &kSettingDoNotAskAccessibility,
    &kSettingDoNotInsertVersesWithCitation,
    &kSettingDoNotInsertVersesMatchStyle,
    &kSettingCurrentStackFile,
    &kSettingSuppressAutosize,
    &kSettingHideFontBar,
    &kSettingSearchReplacePartialWord,
    &kSettingSearchReplaceCaseSensitive,
    &kSettingSearchReplaceIgnoreDiacritics,
    &kSettingSearchReplaceIgnoreSuperscripts,
    &kSettingInfoPaneDefaultOpen,
    &kSettingWordStudyEnglishOpen,
    &kSettingWordStudyKeynumOpen,
    &kSettingWordStudyLanguageOpen,
};
const SettingRec* const kMiscellaneousSettings[] = {
    &kSettingDefaultStartupMode,
    &kSettingDefaultFavoriteWorkspace,
    &kSettingSuppressSplashScreen,
    &kSettingSuppressTextInfo,
    &kSettingSuppressSaveWarning,
    &kSettingSuppressWarnings,
    &kSettingSuppressDragDrop,
    &kSettingIgnoreMouseClickToAdvanceSlide,
    &kSettingHideSelectionHighlighting,
    &kSettingArrowsNavigateModule,
    &kSettingVerticalParallelPanes,
    &kSettingShowStackWhenAddingItems,
    &kSettingScrollWithOtherApps,
    &kSettingQuitWithLastWorkspace,
    &kSettingMapToolDefaultName,
    &kSettingSyntaxDefaultFont,
    &kSettingSyntaxDefaultSize,
    &kSettingSyntaxDefaultColor,
    &kSettingSyntaxDefaultStyle,
    &kSettingParallelDefaultName,
};
const SettingRec* const kPrintSettings[] = {
    &kSettingPrintSpacing,
    &kSettingPrintFontSize,
    &kSettingPrintColumnsMode,
    &kSettingTopMargin,
    &kSettingBottomMargin,
    &kSettingLeftMargin,
    &kSettingRightMargin,
    &kSettingPrintPaneSpacing,
    &kSettingPrintAllPanes,
    &kSettingPrintWindowWidth,
    &kSettingPrintSearchHeading,
    &kSettingPrintShowPageNum,
    &kSettingPrintPaneName,
    &kSettingUseMmPrintUnits,
    &kSettingUsePrintDefaultFontSize,
    &kSettingPrintDiagramBlack,
    &kSettingPrintScaleGraphics,
    &kSettingPrintAllBlackText,
};
const SettingRec* const kAmplifySettings[] = {
    &kSettingDefaultEnglishTool,
    &kSettingDefaultGreekTool,
    &kSettingDefaultHebrewTool,
    &kSettingDefaultLatinTool,
    &kSettingDefaultReferenceTool,
    &kSettingDefaultGreekKeyTool,
    &kSettingDefaultHebrewKeyTool,
    &kSettingHyperlinkToRef,
    &kSettingRequireSelectionToAmplify,
    &kSettingKeepSameHyperWorkspace,
    &kSettingPutContextRefOnTop,
    &kSettingDoNotReusePanesFromInfo,
    &kSettingClickOpenTextTabTooManyVerses,
};
const SettingRec* const kAppearanceSettings[] = {
    &kSettingBrowserFontSize,
    &kSettingSmoothScrolling,
    &kSettingQuickEntrySize,
    &kSettingPaneTextWidthUnits,
    &kSettingDefaultPaperZoom,
    &kSettingPaneTextWidthInches,
    &kSettingUseSblAbbreviations,
    &kSettingUseWhitePictureBackground,
    &kSettingIsNightMode,
    &kSettingUseEuropeanVerseNotation,
    &kSettingUseSimplePictureFrame,
    &kSettingUseMaxPaneTextWidth,
    &kSettingMatchSystemDarkMode,
    &kSettingHideQuickEntry,
    &kSettingUseLegacyToolbarStyle,
};
const SettingRec* const kWorkspacesSettings[] = {
    &kSettingMaxNumZones,
    &kSettingHideTabAreaForSingleTab,
    &kSettingLibraryAsPopover,
    &kSettingLimitNewWorkspaceSize,
    &kSettingAddLibraryToNewWorkspace,
    &kSettingAddInstantDetailsToNewWorkspace,
};
const SettingRec* const kExportSettings[] = {
    &kSettingInterlinearTableW,
    &kSettingExportUnicode,
    &kSettingGreekExportConvert,
    &kSettingStripGreekExport,
    &kSettingPreserveOriginalGreekDiacriticals,
    &kSettingHebrewExportConvert,
    &kSettingStripHebrewExport,
    &kSettingNewStripHebrewExport,
    &kSettingReverseHebrewClip,
    &kSettingUnicodeExportUseDefaultFont,
    &kSettingUnicodeExportDefaultFont,
    &kSettingUnicodeExportUseDefaultFontColor,
    &kSettingUnicodeExportDefaultFontColor,
    &kSettingConvertHebDamagedLetterToSbl,
    &kSettingTextDragDropFormat,
    &kSettingDisableGetVerses,
    &kSettingUseWordProcessorRef,
    &kSettingExportAsQuorva,
};
const SettingRec* const kGreekHebrewSettings[] = {
    &kSettingUseIsraeliKeyboard,
    &kSettingUseGreekKeyboard,
    &kSettingAutoGkHebEnding,
    &kSettingAutoGkHebAccents,
    &kSettingHebrewSwitchToLiteral,
    &kSettingHebrewSyntaxDatabase,
    &kSettingPhraseDefaultDepth,
    &kSettingUseModernVerbAspectLabels,
    &kSettingLimitDepthToClauseBoundaries,
    &kSettingShowSyntaxAntecedentInClause,
    &kSettingSyntaxPhraseStructure,
    &kSettingAmplifyInflect,
    &kSettingAmplifyLex,
    &kSettingAmplifyGrammar,
    &kSettingAmplifyWithin,
    &kSettingAmplifyWordSyntax,
    &kSettingAmplifyNulls,
    &kSettingAutoSwitchAnalyticsClass,
};
const SettingRec* const kCompareSettings[] = {
    &kSettingDiffWordType,
    &kSettingIgnoreDiffPunctuation,
    &kSettingIgnoreDiffHomographs,
    &kSettingIgnoreDiffGreekDiacr,
    &kSettingIgnoreDiffHebrewDiacr,
    &kSettingDiffReplaceColor,
    &kSettingDiffInsertColor,
    &kSettingDiffDeleteColor,
    &kSettingDiffDisplayType,
    &kSettingOtInterlinearSource,
    &kSettingNtInterlinearSource,
    &kSettingKeyInterlinearSource,
};
const SettingRec* const kInstantDetailsSettings[] = {
    &kSettingSuppressSourceHiliting,
    &kSettingSuppressCrossHiliting,
    &kSettingKeynumHilitingColor,
    &kSettingSuppressInstantClickAndHold,
    &kSettingInstantClickHoldDelay,
    &kSettingShowInstantInflect,
    &kSettingShowInstantLemma,
    &kSettingSuppressInstantRoot,
    &kSettingShowInstantParse,
    &kSettingShowInstantFullWords,
    &kSettingShowInstantTransliterate,
    &kSettingShowInstantGloss,
    &kSettingSuppressInstantSyntax,
    &kSettingSuppressInstantKeyInfo,
    &kSettingHideGermanGloss,
    &kSettingHideInstantEnglishWord,
    &kSettingHideInstantKeyword,
    &kSettingHideInstantKeyLemma,
    &kSettingHideInstantKeyTransliterate,
    &kSettingHideInstantKeyParsing,
    &kSettingInstantFontSize,
    &kSettingDoInstantDetailsFade,
};
const SettingRec* const kCitationSettings[] = {
    &kSettingCitMkContent1,
    &kSettingCitMkContent2,
    &kSettingCitMkContRef1,
    &kSettingCitMkContRef2,
    &kSettingCitMkCitationRef1,
    &kSettingCitMkCitationRef2,
    &kSettingCitShowAs,
    &kSettingCitTheScaledFontSize,
    &kSettingCitContentRef,
    &kSettingCitLocation,
    &kSettingCitMarksEnclose,
    &kSettingCitShowSingleBlock,
    &kSettingCitSplitDiscontiguous,
    &kSettingCitSuppressPoetry,
    &kSettingCitHideSuperscripts,
    &kSettingCitHidePhrasing,
    &kSettingCitScaleFontSize,
    &kSettingCitAbbrevContentBkName,
    &kSettingCitAbbrevCitationBkName,
    &kSettingCitIgnoreRefStyling,
    &kSettingCitIncludeTextAbbrev,
    &kSettingCitUseFullTextTitle,
    &kSettingCitIncludeLocationUrl,
};
const SettingRec* const kBibliographySettings[] = {
    &kSettingCitMkBiblioContent1,
    &kSettingCitMkBiblioContent2,
    &kSettingCitMkBiblioCitation1,
    &kSettingCitMkBiblioCitation2,
    &kSettingCitToolCitationFormat,
    &kSettingCitToolTheScaledFontSize,
    &kSettingCitToolHideSuperscripts,
    &kSettingCitToolScaleFontSize,
    &kSettingCitToolIncludeLocationUrl,
    &kSettingCitPutToolDetailsAsFootnote,
};
const SettingRec* const kSearchTabSettings[] = {
    &kSettingRangeNum,
    &kSettingSearchContextNumber,
    &kSettingFieldTypeNum,
    &kSettingDefaultFlexSearch,
    &kSettingSearchTocStyle,
    &kSettingAddAutoContext,
    &kSettingDefaultSearchText,
    &kSettingAllowSearchPaneToNotDisplay,
    &kSettingAddInfoPaneToSearch,
    &kSettingEnableHoverPick,
    &kSettingShowSearchGraph,
    &kSettingShowSearchAnalysis,
    &kSettingShowSearchConcord,
    &kSettingShowSearchTable,
    &kSettingShowHitsGraph,
    &kSettingShowAnalysisGraph,
    &kSettingShowAnalysisBarGraph,
    &kSettingShowAnalysisPieGraph,
    &kSettingShowBookBarGraph,
};
const SettingRec* const kSpeechSettings[] = {
    &kSettingSpeechDefaultName,
    &kSettingSpeechGreekName,
    &kSettingSpeechHebrewName,
    &kSettingSpeechArabicName,
    &kSettingSpeechRateMultiplier,
    &kSettingSpeechGreekRateMultiplier,
    &kSettingSpeechHebrewRateMultiplier,
    &kSettingSpeechArabicRateMultiplier,
};
const SettingRec* const kUserFilesSettings[] = {
    &kSettingUserNotesFont,
    &kSettingUserFontSize,
    &kSettingUserRefFontSize,
    &kSettingDefaultUserNotesText,
    &kSettingUseNotesPlainQuotes,
    &kSettingAutosaveNotesOnEditClose,
    &kSettingForceLastNotesFileDialog,
    &kSettingAllowMultipleEditWindows,
    &kSettingSuppressParallelOnEditNote,
    &kSettingHideAddNotePencil,
};
const SettingRec* const kResearchSettings[] = {
    &kSettingDefaultDevotionalTool,
    &kSettingSearchAllGroup,
    &kSettingSearchAllSort,
    &kSettingUseReadingDefaultTextSettings,
    &kSettingUseReadingDefaultTextSize,
    &kSettingReadingDefaultTextSize,
    &kSettingSearchAllDisplay,
    &kSettingResearchShowBrowserHits,
    &kSettingResearchReportMissingFiles,
    &kSettingResearchFlexSearch,
    &kSettingResearchLiteralSearch,
};
const SettingRec* const kHoverPickSettings[] = {
    &kSettingHoverPickNoLexiconLookup,
    &kSettingHoverPickLexiconGroup,
    &kSettingHoverPickNoVerseLookup,
    &kSettingHoverPickVersesGroup,
    &kSettingHoverPickUsageLookup,
    &kSettingHoverPickWordsGroup,
    &kSettingHoverPickWordStudy,
    &kSettingHoverPickWordUsageType,
    &kSettingHoverPickGreekHebrewType,
    &kSettingHoverPickKeyNumbersType,
    &kSettingHoverPickInteraction,
    &kSettingHoverPickVsRefOpen,
};
const SettingRec* const kBrowserSettings[] = {
    &kSettingWebHomePage,
    &kSettingWebHyperDefault,
    &kSettingWebHyperFirstAlt,
    &kSettingWebHyperSecondAlt,
    &kSettingWebEUseLegacyBrowser,
    &kSettingBrowserTextGroup,
    &kSettingBrowserSuppressPoetry,
    &kSettingBrowserUseDefaultSize,
    &kSettingBrowserTextSize,
    &kSettingBrowserReferenceSize,
    &kSettingBrowserExportIncludeHeading,
    &kSettingBrowserExportAbbreviateName,
    &kSettingBrowserExportRemoveLineBreaks,
    &kSettingBrowserExportHideReference,
    &kSettingBrowserExportHideSuperscripts,
    &kSettingBrowserExportInterleaveVerses,
};

const SettingRec* const kNotImportedSettings[] = {
    &kSettingSyncPreferences,
    &kSettingPreferredSyncType,
    &kSettingDoNotOverrideKeyDictionaries,
    &kSettingAppThemeName,
};

struct LocationTable {
  const SettingRec* const* fFirst;
  size_t fCount;
};

template <size_t N>
constexpr LocationTable TableOf(const SettingRec* const (&a)[N]) {
  return LocationTable{a, N};
}

const std::array<LocationTable, kSettingsLocationCount> kTables = {{
    {nullptr, 0},
    TableOf(kLocalSettings),
    TableOf(kMiscellaneousSettings),
    TableOf(kPrintSettings),
    TableOf(kAmplifySettings),
    TableOf(kAppearanceSettings),
    TableOf(kWorkspacesSettings),
    TableOf(kExportSettings),
    TableOf(kGreekHebrewSettings),
    TableOf(kCompareSettings),
    TableOf(kInstantDetailsSettings),
    TableOf(kCitationSettings),
    TableOf(kBibliographySettings),
    TableOf(kSearchTabSettings),
    TableOf(kSpeechSettings),
    TableOf(kUserFilesSettings),
    TableOf(kResearchSettings),
    TableOf(kHoverPickSettings),
    TableOf(kBrowserSettings),
}};

const std::vector<const SettingRec*>& AllRecs() {
  static const std::vector<const SettingRec*> all = [] {
    std::vector<const SettingRec*> v;
    for (const LocationTable& t : kTables) v.insert(v.end(), t.fFirst, t.fFirst + t.fCount);
    for (const SettingRec* r : kNotImportedSettings) v.push_back(r);
    return v;
  }();
  return all;
}

}  // namespace

std::span<const SettingRec* const> ArrayOfSettings(ESettingsLocation loc) {
  if (loc < 0 || loc >= kSettingsLocationCount || kTables[loc].fFirst == nullptr) return {};
  return {kTables[loc].fFirst, kTables[loc].fCount};
}

std::span<const SettingRec* const> AllSettingRecs() {
  const std::vector<const SettingRec*>& all = AllRecs();
  return {all.data(), all.size()};
}

const SettingRec* FindSettingRec(std::string_view key) {
  static const std::unordered_map<std::string_view, const SettingRec*> byKey = [] {
    std::unordered_map<std::string_view, const SettingRec*> m;
    for (const SettingRec* r : AllRecs()) m.emplace(r->fKey, r);
    return m;
  }();
  auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}
