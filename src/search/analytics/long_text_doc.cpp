#include "search/analytics/long_text_doc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/control_factory.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/export/single_verse.h"
#include "documents/views/text_view.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/services/help_records.h"
#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_display_list.h"
#include "search/tab/stat_info.h"
#include "text/layout/text_object.h"
#include "text/user/text_chars.h"
#include "text/user/user_document.h"
#include "text/user/user_text_utils.h"
#include "windows/text/text_editing.h"

namespace {

constexpr int32_t kTextColorKind = 12;
constexpr int16_t kSearchDocKind = 1;
constexpr int16_t kProgressMessage = 200;
// A build shows its progress dialog after this many ticks, and moves it
// every this many items.
constexpr uint32_t kProgressDelayTicks = 90;
constexpr int32_t kProgressItemStep = 250;

TAnalysisMemoryCheck& MemoryCheck() {
  static TAnalysisMemoryCheck check;
  return check;
}

RGBColor ReportTextColor() {
  RGBColor c;
  GetThemeBkgrColor(kTextColorKind, true, c);
  return c;
}

std::unique_ptr<TStyleInfo> NewStyle(const std::string& font, bool rightToLeft, uint8_t face, const RGBColor& color,
                                     int16_t size, int32_t script) {
  return std::make_unique<TStyleInfo>(font, rightToLeft, face, color, size, script);
}

TProgressDlg* OpenDefaultProgress() {
  return TProgressDlg::CreateWithList(kAnalysisTitleList, kProgressMessage, "", false, false, false);
}

bool ShowDefaultProgress(TProgressDlg* dialog, int32_t done, int32_t total) {
  return dialog == nullptr || dialog->ShowProgressOK(done, total, true);
}

void CloseDefaultProgress(TProgressDlg* dialog) {
  if (dialog != nullptr) dialog->CloseDialog(false);
}

}  // namespace

// ---- memory ----

void SetAnalysisMemoryCheck(TAnalysisMemoryCheck check) { MemoryCheck() = std::move(check); }

bool AnalysisMemoryAvailable(int32_t kilobytes) {
  const int64_t available = GetAvailableMemoryKB();
  if (available < 0 || available >= kilobytes) return true;
  // Short of memory: the application trims its caches and answers again.
  return CheckMemoryOK(TheApplication(), nullptr, kilobytes);
}

bool AnalysisMemoryOK(int32_t kilobytes) {
  const TAnalysisMemoryCheck& check = MemoryCheck();
  return check ? check(kilobytes) : AnalysisMemoryAvailable(kilobytes);
}

// ---- sizes ----

TReportSizes GetReportSizes(int16_t step) {
  int32_t latin = 14, greek = 18, hebrew = 24, arabic = 30;
  if (step < 1 || step > 7) step = 4;
  GetScriptFontSizes(step, latin, greek, hebrew, arabic);
  return TReportSizes{static_cast<int16_t>(latin), static_cast<int16_t>(greek), static_cast<int16_t>(hebrew),
                      static_cast<int16_t>(arabic)};
}

int16_t ScriptReportSize(int16_t step, int16_t script) {
  const TReportSizes sizes = GetReportSizes(step);
  switch (script) {
    case 2:
    case 10: return sizes.greek;
    case 3:
    case 6:
    case 8: return sizes.hebrew;
    case 7: return sizes.arabic;
    default: return sizes.report;
  }
}

// ---- the fill record ----

AnalysisFillRec::AnalysisFillRec() = default;
AnalysisFillRec::~AnalysisFillRec() = default;

int32_t AnalysisFillRec::Position() const { return fChars != nullptr ? fChars->fLength : 0; }

void AnalysisFillRec::Append(const std::string& bytes, TStyleInfo* style) {
  if (fChars == nullptr) return;
  const int32_t start = fChars->fLength;
  if (!fChars->Append(bytes)) return;
  if (style != nullptr) style->AddRange(start, static_cast<int32_t>(bytes.size()));
}

void InitAnalysisFillRec(TLongTextDoc* document, int16_t sizeStep, const std::string& fontName, AnalysisFillRec& fill,
                         TProtoVersion* secondText, TProtoVersion* otherModule, bool flag, bool withHitStyles) {
  TProtoVersion* module = otherModule != nullptr ? otherModule : (document != nullptr ? document->fSearchVersion : nullptr);
  TDocument* search = document != nullptr ? document->fSearchDoc : nullptr;
  const bool toolSearch = search != nullptr && search->GetDocKind() == kToolSearchDocKind;
  int16_t script = 1;
  bool mixedSecondGreek = false;
  if (toolSearch) {
    // The report's language: the searched field's where the window took it.
    const int16_t language = otherModule == nullptr && document != nullptr && document->fTextLanguage > 0
                                 ? document->fTextLanguage
                                 : module != nullptr ? module->fLang : 1;
    script = language == 2 || language == 3 ? language : 1;
  } else if (module != nullptr) {
    script = module->fLang;
    const auto* text = dynamic_cast<const TVersion*>(module);
    mixedSecondGreek = text != nullptr && text->fEffectiveLanguage == 10 && script != 10;
    if (secondText != nullptr && mixedSecondGreek) script = 10;
  }
  const TReportSizes sizes = GetReportSizes(sizeStep);
  fill.fTextSize = sizes.report;
  fill.fScriptSize = ScriptReportSize(sizeStep, script);
  fill.fScriptCode = script;
  fill.fFontName = fontName.empty() ? std::string(kReportFontSpec) : fontName;
  fill.fFlag = flag;
  fill.fScopeWords = fill.fScopeRatio = 0;
  fill.fMarkerUsed = false;
  fill.fVerse = std::make_unique<TSingleVerse>();
  fill.fChars = std::make_unique<TTextChars>(false, false);
  const RGBColor black = ReportTextColor();
  fill.fBold = NewStyle(fill.fFontName, false, 1, black, fill.fTextSize, 1);
  fill.fItalic = NewStyle(fill.fFontName, false, 2, black, fill.fTextSize, 1);
  std::string scriptFont;
  int16_t defaultSize = 12;
  bool scriptRtl = false;
  GetDefaultScriptFont(script, scriptFont, defaultSize, scriptRtl);
  if (withHitStyles) {
    RGBColor hitColor;
    GetColorCodeRGB(6, hitColor);
    const bool plain = script == 1;
    fill.fHitStyle = NewStyle(plain ? fill.fFontName : scriptFont, plain ? false : scriptRtl, 1, hitColor,
                              plain ? fill.fTextSize : fill.fScriptSize, script);
    if (mixedSecondGreek) fill.fSecondGreekHit = NewStyle("Orthane", false, 1, hitColor, fill.fScriptSize, 10);
    fill.fSmallCaps = NewStyle(fill.fFontName, false, 0, black, fill.fTextSize, 1);
    fill.fSmallCaps->fSmallCaps = true;
    fill.fSmall = NewStyle(fill.fFontName, false, 0, black, static_cast<int16_t>(fill.fTextSize / 2), 1);
    fill.fSmall->fSuperscript = 1;
  }
  if (mixedSecondGreek) fill.fSecondGreek = NewStyle("Orthane", false, 0, black, fill.fScriptSize, 10);
  const int16_t subKind = document != nullptr ? document->GetSubKind() : 0;
  const bool manuscript = script == 4 && !toolSearch;
  if (subKind == kDifferenceLinkSubKind) {
    fill.fScript = NewStyle(scriptFont, scriptRtl, 0, black, fill.fScriptSize, script);
    fill.fScriptNotGreek = script != 2;
    fill.fManuscript = manuscript;
    if (secondText != nullptr) {
      std::string otherFont;
      bool otherRtl = false;
      GetDefaultScriptFont(secondText->fLang, otherFont, defaultSize, otherRtl);
      fill.fOtherScript = NewStyle(otherFont, otherRtl, 0, black, ScriptReportSize(sizeStep, secondText->fLang),
                                   secondText->fLang);
    }
    return;
  }
  if (script == 1) return;
  fill.fScriptBold = NewStyle(scriptFont, scriptRtl, 1, black, fill.fScriptSize, script);
  fill.fScript = NewStyle(scriptFont, scriptRtl, 0, black, fill.fScriptSize, script);
  fill.fScriptNotGreek = script != 2;
  const int16_t other = script == 2 ? 3 : 2;
  std::string otherFont;
  bool otherRtl = false;
  GetDefaultScriptFont(other, otherFont, defaultSize, otherRtl);
  fill.fOtherScript = NewStyle(otherFont, otherRtl, 0, black, ScriptReportSize(sizeStep, other), script);
  fill.fManuscript = manuscript;
}

void FlushAnalysisFillRec(TLongTextDoc* document, AnalysisFillRec& fill, bool themeColor, bool& stop) {
  if (document == nullptr || document->fDisplayList == nullptr || fill.fVerse == nullptr || fill.fChars == nullptr)
    return;
  if (!AnalysisMemoryOK(kAnalysisFlushKilobytes)) {
    stop = true;
    return;
  }
  TSingleVerse& verse = *fill.fVerse;
  const std::string chars = fill.fChars->GetText();
  verse.AppendStyledString(chars, fill.fFontName, false, false, 0, fill.fTextSize);
  if (verse.fNumChars > 0)
    verse.ApplyStyle(0, verse.fNumChars, fill.fFontName, fill.fTextSize, 0, false, false, ReportTextColor(), 0, 0,
                     false, false, false);
  if (fill.fSmallCaps) fill.fSmallCaps->ApplyTo(verse, false);
  if (fill.fBold) fill.fBold->ApplyTo(verse, true);
  if (fill.fItalic) fill.fItalic->ApplyTo(verse, true);
  for (TStyleInfo* style : {fill.fHitStyle.get(), fill.fSmall.get(), fill.fSecondGreek.get(), fill.fSecondGreekHit.get(),
                            fill.fScriptBold.get(), fill.fScript.get(), fill.fOtherScript.get(), fill.fGreek.get(),
                            fill.fHebrew.get()})
    if (style != nullptr) style->ApplyTo(verse, false);
  const int32_t next = document->fDisplayList->EntryCount() + 1;
  if (!document->fDisplayList->AddEntry(verse, themeColor, document->IsUnicodeParagraph(next), nullptr)) stop = true;
  verse.Clear();
  fill.fChars->Clear();
  for (TStyleInfo* style : {fill.fBold.get(), fill.fItalic.get(), fill.fHitStyle.get(), fill.fSmall.get(),
                            fill.fSmallCaps.get(), fill.fSecondGreek.get(), fill.fSecondGreekHit.get(),
                            fill.fScriptBold.get(), fill.fScript.get(), fill.fOtherScript.get(), fill.fGreek.get(),
                            fill.fHebrew.get()})
    if (style != nullptr) style->ClearRanges();
}

void FreeAnalysisFillRec(AnalysisFillRec& fill) {
  fill.fVerse.reset();
  fill.fChars.reset();
  for (auto* style : {&fill.fBold, &fill.fItalic, &fill.fHitStyle, &fill.fSmall, &fill.fSmallCaps, &fill.fSecondGreek,
                      &fill.fSecondGreekHit, &fill.fScriptBold, &fill.fScript, &fill.fOtherScript, &fill.fGreek,
                      &fill.fHebrew})
    style->reset();
}

std::u16string TextWordGloss(TVersion* text, const std::string& word) {
  std::u16string gloss;
  if (text == nullptr) return gloss;
  // A tagged text without a gloss of its own takes the program's Greek or
  // Hebrew word gloss.
  TGloss* glossModule = text->fGloss.get();
  if (glossModule == nullptr && text->fTagged) glossModule = SharedWordGloss(text->fLang);
  if (glossModule == nullptr) return gloss;
  const bool alternate = text->fCorpus == 6 || text->fCorpus == 7;
  GetGloss(glossModule, word, "", false, alternate, false, false, text, text->fLang, gloss);
  return gloss;
}

void AppendWordGloss(TLongTextDoc* document, AnalysisFillRec& fill, const std::string& word, bool withTab) {
  if (document == nullptr || document->fSearchDoc == nullptr || document->fSearchDoc->GetDocKind() != kSearchDocKind)
    return;
  const std::u16string gloss = TextWordGloss(dynamic_cast<TVersion*>(document->fSearchVersion), word);
  if (gloss.empty()) return;
  if (withTab) fill.Append("\t");
  // Report paragraphs are legacy text unless the report says otherwise.
  const bool utf8 = document->IsUnicodeParagraph(document->ParagraphCount() + 1);
  fill.Append(utf8 ? UStrToAnsi(gloss) : UStrToMacRoman(gloss), fill.fBold.get());
}

void RescaleReportSizes(int16_t newStep, TLongTextDoc* document, bool smaller) {
  if (document == nullptr || document->fDisplayList == nullptr) return;
  const int16_t oldStep = static_cast<int16_t>(smaller ? newStep + 1 : newStep - 1);
  const double ratio = static_cast<double>(GetReportSizes(newStep).report) / GetReportSizes(oldStep).report;
  THelpStyleArray& styles = *document->fDisplayList->fStyles;
  for (int32_t n = 1; n <= styles.GetCount(); ++n)
    styles.SetField(static_cast<int32_t>(std::lround(styles.GetField(n, 3) * ratio)), n, 3);
  TUserText* text = document->GetMainUserText();
  document->ScrollToPosition(text != nullptr ? text->GetTopLine() : 0, false, false, false, true);
}

// ---- the document ----

TLongTextDoc::TLongTextDoc(TQuorvaModel* owner, int16_t subKind, TStatInfo* statInfo, int16_t textOption)
    : TLinkDoc(owner, subKind, statInfo), fTextOption(textOption), fHitStats(std::make_unique<TWdHitStatInfoArray>()) {
  if (fSearchVersion != nullptr) {
    fTextLanguage = fSearchVersion->fLang;
    fTaggedText = fSearchVersion->fTagged;
  }
  fTitleIndex = subKind == kWordFreqSubKind ? 27 : subKind == kConcordSubKind ? 85 : 16;
  CreateLongText();
}

TLongTextDoc::~TLongTextDoc() {
  EndBuildProgress();
  fOwnedExtra.reset();
  if (fStatInfo != nullptr) {
    Rect r;
    GetWindowScreenRect(r);
    const TStatInfo::EWindowGroup group = GetSubKind() == kWordFreqSubKind ? TStatInfo::kWordFreqGroup
                                          : GetSubKind() == kConcordSubKind ? TStatInfo::kConcordGroup
                                                                            : TStatInfo::kOtherAnalysisGroup;
    fStatInfo->StoreClosedWindowRect(group, r);
  }
  UnlinkFromSearch();
  if (fScrollText == fLongText) fScrollText = nullptr;
  if (fMainText == fLongText) fMainText = nullptr;
  delete fLongText;
  fLongText = nullptr;
  fDisplayList.reset();
  fHitStats.reset();
}

void TLongTextDoc::CreateLongText() {
  fDisplayList = std::make_unique<TLongTextDisplayList>(false, true);
  if (fScrollText == fLongText) fScrollText = nullptr;
  if (fMainText == fLongText) fMainText = nullptr;
  delete fLongText;
  fLongText = new TLongText();
  Rect r;
  GetTextRect(r);
  fLongText->Init(this, GetView(), BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)},
                  kReportFontSpec, 12, ReportTextColor(), false);
  const int16_t sub = GetSubKind();
  const int16_t columns = sub == kParseLinkSubKind || sub == kDifferenceLinkSubKind ? 3 : 1;
  fLongText->InitLongText(this, fDisplayList.get(), false, columns);
  fLongText->fTextOption = fTextOption;
  fMainText = fLongText;
  if (TQuorvaView* view = GetView()) {
    CreateItemControl(view, kLinkTextItem);
    SetScrollText(this, fLongText);
  }
}

TWorkspace* TLongTextDoc::TargetWorkspace(TWorkspace* into) {
  if (into != nullptr) return into;
  TApplication* app = TheApplication();
  TWorkspace* workspace = nullptr;
  if (app != nullptr && app->fNextTargetZone != nullptr)
    if (TZone* zone = AsZone(app->fNextTargetZone)) workspace = zone->GetWorkspace();
  if (workspace == nullptr && app != nullptr) workspace = AsWorkspace(app->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  return workspace;
}

bool TLongTextDoc::OpenInWindow(bool buildLater, TWorkspace* into) {
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr || !workspace->AddDocument(this)) return false;
  RetitleFromList();
  if (TQuorvaView* view = GetView()) {
    view->SetupControls();
    // The text was made before the window: it takes the view now.
    CreateLongText();
    view->ArrangeControls();
  }
  if (!buildLater) {
    ShowWindow();
    BuildReport(false);
  }
  return true;
}

TObj* TLongTextDoc::GetLongText() { return fDisplayList.get(); }

int32_t TLongTextDoc::ParagraphCount() const { return fDisplayList != nullptr ? fDisplayList->EntryCount() : 0; }

TControlItemInfo* TLongTextDoc::GetItemInfo(int16_t item) {
  if (item != kLinkTextItem) return TLinkDoc::GetItemInfo(item);
  auto* info = new TStaticUserTextItemInfo(true);
  info->fName = "longText";
  GetSystemFontName(info->fFontName);
  info->fFontSize = 9;
  info->fColor = ReportTextColor();
  info->fTextOwner = fLongText;
  GetTextRect(info->fPlaceRect);
  info->fSide = kPlaceTop;
  return info;
}

void TLongTextDoc::ResetResults() {
  // The report stays; the window no longer follows the search. It also
  // leaves the search's lists: listed but unlinked, it would still be told
  // of new results, and be left behind in them when it closes.
  UnlinkFromSearch();
  fSearchDoc = nullptr;
}

void TLongTextDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (format == 5) return;
  TLinkDoc::WriteToFile(file, format, error);
}

void TLongTextDoc::DoPageKey(int16_t key, const QuorvaEvent& event) {
  const int32_t top = fLongText != nullptr ? fLongText->GetTopLine() : 0;
  TTextViewController::DoPageKey(key, event);
  const int32_t now = fLongText != nullptr ? fLongText->GetTopLine() : 0;
  if (now != top) ScrollToPosition(now, key == kHomeKey || key == kEndKey, false, false, false);
}

void TLongTextDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool flag, bool update) {
  if (fLongText == nullptr) return;
  // Lines count from 1: the text takes a 0 as the line above its first row,
  // which shows a rebuilt report from the last line of its first paragraph.
  position = std::max(position, 1);
  if (update) {
    fLongText->fVerseCount = ParagraphCount();
    fLongText->SetupScrollBar();
  }
  fLongText->ScrollToLine(position);
  if (update && fScrollText == fLongText && IsFrontDocument())
    if (TQuorvaView* view = GetView()) ShowItem(view, kLinkScrollBarItem, true);
  if (!scroll) return;
  fLongText->SyncScrollBar(position);
  // A second text shown beside the report follows it to the line.
  if (fScrollText != nullptr && fScrollText != fLongText) {
    fScrollText->ScrollToLine(position);
    fScrollText->SyncScrollBar(position);
  }
}

void TLongTextDoc::UpdateTitle() {
  if (fNameUpdates) RetitleFromList();
}

void TLongTextDoc::SearchResultsChanged() {
  UpdateTitle();
  BuildReport(true);
}

void TLongTextDoc::SearchSettingsChanged() { UpdateTitle(); }

void TLongTextDoc::BeginReport() {
  if (fLongText != nullptr) fLongText->SetDisplayList(nullptr);
  if (fDisplayList != nullptr) fDisplayList->Clear();
}

void TLongTextDoc::EndReport() {
  EndBuildProgress();
  if (fLongText == nullptr) return;
  fLongText->SetDisplayList(fDisplayList.get());
  fLongText->SetTopVerse(1);
  ScrollToPosition(1, true, false, false, true);
  RedrawUserText(fLongText);
}

// ---- progress ----

TBuildProgressHooks& BuildProgressHooks() {
  static TBuildProgressHooks hooks{&OpenDefaultProgress, &ShowDefaultProgress, &CloseDefaultProgress, &TickCount60};
  return hooks;
}

bool TLongTextDoc::BuildProgressOK(int32_t done, int32_t total) {
  const TBuildProgressHooks& hooks = BuildProgressHooks();
  const uint32_t now = hooks.ticks != nullptr ? hooks.ticks() : 0;
  if (!fProgressStarted) {
    fProgressStarted = true;
    fProgressStart = now;
  }
  if (fProgressDialog == nullptr) {
    if (now - fProgressStart < kProgressDelayTicks || hooks.open == nullptr) return true;
    fProgressDialog = hooks.open();
    if (fProgressDialog == nullptr) return true;
    return hooks.show == nullptr || hooks.show(fProgressDialog, done, total);
  }
  if (done % kProgressItemStep != 0) return true;
  return hooks.show == nullptr || hooks.show(fProgressDialog, done, total);
}

void TLongTextDoc::EndBuildProgress() {
  if (fProgressDialog != nullptr && BuildProgressHooks().close != nullptr) BuildProgressHooks().close(fProgressDialog);
  fProgressDialog = nullptr;
  fProgressStarted = false;
}
