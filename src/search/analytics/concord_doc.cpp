#include "search/analytics/concord_doc.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/workspace/workspace.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/concord_report.h"
#include "search/analytics/concord_source.h"
#include "search/analytics/concord_tool_source.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/stat_doc.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "windows/tools/helps_search_doc.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kConcordSmallestStep = 1;
constexpr int16_t kConcordLargestStep = 7;
// The analysis settings command the popup's last entry sends.
constexpr int32_t kConcordSettingsMenu = 140;
constexpr int32_t kConcordSettingsItem = 1;
// Search kinds from this one on list verses or references, not words.
constexpr int32_t kFirstNonWordSearch = 8;

// The report goes into the window's display list through its fill record.
class TConcordFillWriter : public TConcordReportWriter {
 public:
  TConcordFillWriter(TConcordDoc& doc, AnalysisFillRec& fill) : fDoc(doc), fFill(fill) {}
  void Append(const std::string& text, EConcordStyle style) override {
    TStyleInfo* styleInfo = nullptr;
    switch (style) {
      case EConcordStyle::kBold: styleInfo = fFill.fBold.get(); break;
      case EConcordStyle::kScriptBold: styleInfo = fFill.fScriptBold.get(); break;
      case EConcordStyle::kScript: styleInfo = fFill.fScript.get(); break;
      case EConcordStyle::kHit:
      case EConcordStyle::kScriptHit: styleInfo = fFill.fHitStyle.get(); break;
      case EConcordStyle::kSmallCaps:
      case EConcordStyle::kSmallCapsBold: styleInfo = fFill.fSmallCaps.get(); break;
      case EConcordStyle::kItalic: styleInfo = fFill.fItalic.get(); break;
      case EConcordStyle::kSmall: styleInfo = fFill.fSmall.get(); break;
      case EConcordStyle::kPlain: break;
    }
    fFill.Append(text, styleInfo);
  }
  bool Flush() override {
    bool stop = false;
    FlushAnalysisFillRec(&fDoc, fFill, false, stop);
    return !stop && !fCancelled;
  }
  void MarkUnicodeParagraph() override {
    const int32_t paragraph = fDoc.ParagraphCount() + 1;
    if (fDoc.fUnicodeParagraphs.empty() || fDoc.fUnicodeParagraphs.back() < paragraph)
      fDoc.fUnicodeParagraphs.push_back(paragraph);
  }
  bool MemoryOK(int32_t kilobytes) override { return AnalysisMemoryOK(kilobytes); }
  bool Progress(int32_t done, int32_t total) override {
    if (!fDoc.BuildProgressOK(done, total)) fCancelled = true;
    return !fCancelled;
  }

 private:
  TConcordDoc& fDoc;
  AnalysisFillRec& fFill;
  bool fCancelled = false;
};

// Without a window to measure with, characters count as six units.
class TCharCountMeasure : public TConcordMeasure {
 public:
  int32_t Width(const std::string& bytes) override { return static_cast<int32_t>(bytes.size()) * 6; }
};

std::string ConcordEntryOf(TDocument* search) {
  // A search tab or a tool search window: both keep their entry.
  auto* entry = dynamic_cast<TEntryDoc*>(search);
  return entry != nullptr ? entry->EntryBytes() : std::string();
}

}  // namespace

void CopyConcordSettings(const TConcordDisplayRec& from, TConcordDisplayRec& to) {
  to.textsize = from.textsize;
  to.numcontext = from.numcontext;
  to.numversethreshold = from.numversethreshold;
  to.numrefthreshold = from.numrefthreshold;
  to.contextlength = from.contextlength;
  to.fontname = from.fontname;
  to.showpartspeech = from.showpartspeech;
  to.lemmaonright = from.lemmaonright;
  to.concordrangeonly = from.concordrangeonly;
  to.ignorebrackets = from.ignorebrackets;
  to.suppressnameupdate = from.suppressnameupdate;
  to.onlyfirstletter = from.onlyfirstletter;
  to.hidehitword = from.hidehitword;
  to.combineallforms = from.combineallforms;
  to.showcombinedforms = from.showcombinedforms;
}

TConcordDoc::TConcordDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TConcordDisplayRec* settings,
                         bool fromRecord)
    : TLongTextDoc(owner, kConcordSubKind, statInfo, kConcordTextOption),
      fConcordSettings(std::make_unique<TConcordDisplayRec>()) {
  if (fromRecord && settings != nullptr) {
    CopyConcordSettings(*settings, *fConcordSettings);
    fNameUpdates = !fConcordSettings->suppressnameupdate;
  } else if (fSearchVersion != nullptr && fSearchVersion->fConcordDisplay != nullptr) {
    CopyConcordSettings(*fSearchVersion->fConcordDisplay, *fConcordSettings);
  }
  fSizeStep = fConcordSettings->textsize;
  std::u16string overflow;
  GetListString(kConcordActionTexts, kConcordOverflowIndex, overflow);
  fOverflowLine = "\t" + UStrToAnsi(overflow) + "\r";
}

TConcordDoc::~TConcordDoc() = default;

TConcordDoc* TConcordDoc::Open(TStatInfo* statInfo, const TConcordDisplayRec* settings, bool fromRecord,
                               TWorkspace* into) {
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TConcordDoc(workspace->GetRootModel(), statInfo, settings, fromRecord);
  if (!doc->OpenInWindow(fromRecord, workspace)) {
    delete doc;
    return nullptr;
  }
  return doc;
}

void TConcordDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item != kLinkActionItem) {
    TLongTextDoc::FillItemMenu(item, menu);
    return;
  }
  DeleteAllMenuItems(menu);
  AppendListMenuItem(menu, kConcordActionTexts, 41);
  DisableMenuItemByNum(menu, 1);
  AppendListMenuItem(menu, kConcordActionTexts, 42);
  IndentMenuItem(menu, 2);
  SetMenuItemChecked(menu, 2, !fConcordSettings->concordrangeonly);
  AppendListMenuItem(menu, kConcordActionTexts, 43);
  IndentMenuItem(menu, 3);
  SetMenuItemChecked(menu, 3, fConcordSettings->concordrangeonly);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kConcordActionTexts, 1);
  SetItemMark(menu, 5, 'T');
}

void TConcordDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != kLinkActionItem) {
    TLongTextDoc::DoItemHit(item, event);
    return;
  }
  const int32_t value = GetItemValue(GetView(), item);
  SetItemValue(GetView(), item, 0);
  ChooseAction(value);
}

void TConcordDoc::ChooseAction(int32_t position) {
  constexpr int32_t kLast = 5;
  if (position == 2) fConcordSettings->concordrangeonly = false;
  if (position == 3) fConcordSettings->concordrangeonly = true;
  if (position >= 1 && position < kLast) {
    BuildReport(false);
  } else if (position == kLast) {
    if (TApplication* app = TheApplication()) app->DoMenuCommand(kConcordSettingsMenu, kConcordSettingsItem);
  }
}

TConcordDoc* TConcordDoc::DuplicateWindow() {
  const bool unlinked = DuplicatingWholeWindow();
  TConcordDoc* copy = Open(unlinked ? nullptr : fStatInfo, fConcordSettings.get(), true);
  if (copy == nullptr) return nullptr;
  ShowAnalysisCopy(*this, *copy);
  if (!unlinked) {
    copy->BuildReport(false);
    return copy;
  }
  // A copy without its search keeps the report as it stands.
  copy->BeginReport();
  CopyReportParagraphs(*this, *copy);
  copy->fUnicodeParagraphs = fUnicodeParagraphs;
  copy->fConcordType = fConcordType;
  copy->EndReport();
  return copy;
}

void TConcordDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  const int16_t step = fConcordSettings->textsize;
  if ((smaller && step <= kConcordSmallestStep) || (!smaller && step >= kConcordLargestStep)) {
    ErrorBeep();
    return;
  }
  fConcordSettings->textsize = static_cast<int16_t>(step + (smaller ? -1 : 1));
  fSizeStep = fConcordSettings->textsize;
  RescaleReportSizes(fConcordSettings->textsize, this, smaller);
}

void TConcordDoc::WriteAnalysisState(TFile* file, bool& error) {
  TConcordDisplayRec copy;
  CopyConcordSettings(*fConcordSettings, copy);
  copy.suppressnameupdate = !fNameUpdates;
  WriteTFileObject(file, &copy, -1, true, error);
}

void TConcordDoc::UpdateTitle() {
  if (fSearchDoc != nullptr) {
    if (auto* module = dynamic_cast<TProtoVersion*>(fSearchDoc->GetVersion())) {
      fSearchVersion = module;
      fTextLanguage = module->fLang;
      fTaggedText = module->fTagged;
    }
  }
  TLongTextDoc::UpdateTitle();
}

bool TConcordDoc::IsUnicodeParagraph(int32_t paragraph) {
  if (fSearchVersion != nullptr && fSearchVersion->IsUnicode()) return true;
  return std::binary_search(fUnicodeParagraphs.begin(), fUnicodeParagraphs.end(), paragraph);
}

void TConcordDoc::BuildReport(bool fromChange) {
  (void)fromChange;
  fUnicodeParagraphs.clear();
  if (fSearchDoc != nullptr)
    if (auto* module = dynamic_cast<TProtoVersion*>(fSearchDoc->GetVersion())) {
      fSearchVersion = module;
      fTextLanguage = module->fLang;
      fTaggedText = module->fTagged;
    }
  auto* toolSearch = dynamic_cast<THelpsSearchDoc*>(fSearchDoc);
  // A tool's report is in the language of its searched field, not of the
  // tool's first one.
  if (toolSearch != nullptr && dynamic_cast<THelpsVersion*>(fSearchVersion) != nullptr)
    fTextLanguage = toolSearch->FieldLanguage(toolSearch->fField);
  BeginReport();
  fToolArticles.clear();
  const bool unicode = fSearchVersion != nullptr && fSearchVersion->IsUnicode();
  AnalysisFillRec fill;
  InitAnalysisFillRec(this, fConcordSettings->textsize, fConcordSettings->fontname, fill, nullptr, nullptr, unicode,
                      true);
  TConcordReportResult result;
  TConcordReportText facts;
  facts.context.utf8 = unicode;
  facts.overflowLine = fOverflowLine;
  auto* tab = dynamic_cast<TSearchDoc*>(fSearchDoc);
  if (auto* text = dynamic_cast<TVersion*>(fSearchVersion); text != nullptr && fStatInfo != nullptr) {
    facts.context.language = text->fLang;
    facts.context.corpus = text->fCorpus;
    facts.tagged = text->fTagged;
    facts.displayText = text->fDisplayList != nullptr;
    facts.context.speechPrefixes = fConcordSettings->showpartspeech && text->fKeyNumbers;
    facts.context.manuscript = IsConcordManuscriptText(text->fModuleName, false, text->fTagged, text->fCorpus);
    facts.writesNothing = tab != nullptr && tab->fSearchType >= kFirstNonWordSearch;
    TModuleConcordSource source(*text, fStatInfo, tab);
    source.fReadKeyTags = facts.context.speechPrefixes;
    WriteConcordance(source, facts, fill, result);
  } else if (auto* tool = dynamic_cast<THelpsVersion*>(fSearchVersion);
             tool != nullptr && toolSearch != nullptr && fStatInfo != nullptr) {
    facts.context.language = fTextLanguage;
    facts.context.tool = true;
    TToolConcordSource source(*tool, toolSearch->GetFieldInfo(toolSearch->fField), fStatInfo,
                              toolSearch->fRanges.get());
    WriteConcordance(source, facts, fill, result);
    fToolArticles = source.TitledArticles();
  }
  FreeAnalysisFillRec(fill);
  EndReport();
  AfterFieldTyping();
  WriteDebugLog("Concordance built: " + std::to_string(result.entries) + " entries, " +
                std::to_string(ParagraphCount()) + " paragraphs for \"" + ConcordEntryOf(fSearchDoc) + "\"" +
                (result.stopped ? ", stopped" : ""));
  const std::string first = FirstVerseLine();
  if (!first.empty()) WriteDebugLog("Concordance first line: " + first);
}

std::string TConcordDoc::FirstVerseLine() const {
  // Verse lines start with a tab; the heading before them does not.
  constexpr int32_t kLookedAt = 20;
  if (fDisplayList == nullptr) return {};
  for (int32_t n = 1; n <= std::min(ParagraphCount(), kLookedAt); ++n) {
    TCharArray buffer;
    bool err = false;
    int32_t length = 0;
    fDisplayList->ReadEntryText(n, buffer, err, length);
    if (err || length < 2) continue;
    std::string line = buffer.GetStr(0, length);
    if (line[0] != '\t') continue;
    return line.substr(0, line.find('\r'));
  }
  return {};
}

void TConcordDoc::WriteConcordance(TConcordSource& source, TConcordReportText& facts, AnalysisFillRec& fill,
                                   TConcordReportResult& result) {
  facts.context.contextLength = ConcordContextStep(fConcordSettings->contextlength, fConcordSettings->numcontext);
  fConcordSettings->contextlength = facts.context.contextLength;
  facts.context.onlyFirstLetter = fConcordSettings->onlyfirstletter;
  facts.context.hideHitWord = fConcordSettings->hidehitword;
  TConcordFillWriter writer(*this, fill);
  // Widths as the report draws them; counted characters without a window.
  TCharCountMeasure counted;
  std::unique_ptr<TRenderConcordMeasure> rendered;
  if (TRender* render = GetRender())
    rendered = std::make_unique<TRenderConcordMeasure>(*render, fill.fFontName, fill.fTextSize, facts.context.utf8);
  TConcordMeasure& measure = rendered != nullptr ? static_cast<TConcordMeasure&>(*rendered) : counted;
  BuildConcordReport(source, measure, *fConcordSettings, facts, writer, result);
  fConcordType = result.type;
}

bool TConcordDoc::IsToolConcordance() const { return dynamic_cast<THelpsVersion*>(fSearchVersion) != nullptr; }

int32_t TConcordDoc::ToolArticleOfTitle(const std::string& title) const {
  const auto found = fToolArticles.find(title);
  return found != fToolArticles.end() ? found->second : 0;
}

bool TConcordDoc::ShowToolArticle(const std::string& title) {
  const int32_t article = ToolArticleOfTitle(title);
  auto* window = dynamic_cast<THelpsSearchDoc*>(fSearchDoc);
  if (article < 1 || window == nullptr) return false;
  if (window->GetWindow() != nullptr) window->GetWindow()->SelectDocument(window, true, true);
  // A negative unit names the article: the window moves to its first unit.
  window->ScrollPaneToUnit(nullptr, 0, -article);
  WriteDebugLog("Concordance article shown: " + title + " (article " + std::to_string(article) +
                "), the window at unit " + std::to_string(window->GetCurrentVerse()));
  return true;
}
