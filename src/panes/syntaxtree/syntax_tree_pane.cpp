#include "panes/syntaxtree/syntax_tree_pane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "controls/control_factory.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "modules/text/companion_modules.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/display_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/tagparse/tool_services.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "modules/wordmaps/word_text.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/graphic_services.h"
#include "platform/windows/view.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "documents/dialogs/about_box.h"
#include "documents/export/single_verse.h"
#include "controls/control_pictures.h"
#include "platform/images/pictures.h"
#include "modules/entry/module_entry.h"
#include "panes/core/pane_procedures.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "settings/records/syntax_module_headers.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/text/string_lists.h"
#include "settings/texts/syntax_records.h"

TSyntaxDisplayReader gSyntaxDisplayReader = nullptr;
TSyntaxGlossToolOpener gSyntaxGlossToolOpener = nullptr;

namespace {

constexpr int32_t kSyntaxWholeModuleBase = 32767;
constexpr int16_t kSyntaxLinkWords = 10620;
constexpr const char* kSyntaxWebHost = "https://www.quorvandel.com";
constexpr int16_t kHebrewLanguage = 3;
// Verses a build may read past the current one when the book's end is not
// known.
constexpr int32_t kMaxRunVerses = 400;

std::string gFirstHebrewName;
std::string gSecondHebrewName;

// The text and one of its syntax databases as a build reads them.
class TVersionSyntaxSource : public TSyntaxTreeSource {
 public:
  TVersionSyntaxSource(TVersion* text, int32_t syntaxIndex, bool glosses, TProtoVersion* glossTool)
      : fText(text), fSyntaxIndex(syntaxIndex), fGlosses(glosses), fGlossTool(dynamic_cast<THelpsVersion*>(glossTool)) {}

  bool ReadVerseWords(int32_t verse, TSyntaxVerse& into) override {
    if (fText == nullptr || !fText->fTextList) return false;
    bool err = false;
    int32_t count = 0;
    TLongIntArray codes;
    fText->fTextList->ReadEntryWords(verse, true, err, count, codes, 0);
    if (err) return false;
    if (fText->fLang == kHebrewLanguage) {
      if (!ReadHebrewWords(verse, codes, count, into)) return false;
    } else {
      int32_t endCounter = 0;
      for (int32_t j = 1; j <= count; ++j) {
        std::string word;
        bool isEnd = false, isSpecial = false;
        fText->ClassifyWordCode(0, codes.Get(j), isEnd, isSpecial);
        if (endCounter == 2) {
          endCounter = 0;
        } else if (!isEnd && !isSpecial) {
          fText->GetWordText(codes, 0, 0, j, false, word);
        }
        if (isEnd) endCounter = 1;
        else if (endCounter == 1) endCounter = 2;
        into.words.push_back(word);
      }
    }
    if (fGlosses && !ReadToolGlosses(verse, into)) ReadGlosses(verse, into);
    return true;
  }
  bool ReadVerseSyntax(int32_t verse, TSyntaxVerse& into) override {
    TCharArray chars;
    TLongIntArray ends;
    int32_t entry = 0;
    const bool ok = ::ReadVerseSyntax(fText, fSyntaxIndex, verse, entry, chars, ends);
    into.chars = chars.GetStr(0, chars.GetSize());
    for (int32_t n = 1; n <= ends.Count(); ++n) into.wordEnds.push_back(ends.Get(n));
    return ok;
  }
  bool FindSentenceStart(int32_t verse, bool forward, int32_t& steps) override {
    int32_t position = 0;
    return fText != nullptr && fText->FindSyntaxNodeStart(fSyntaxIndex, verse, forward, position, steps);
  }

 private:
  // Hebrew words are cut from the verse's display characters, which keep
  // the marks the word list leaves out.
  bool ReadHebrewWords(int32_t verse, const TLongIntArray& codes, int32_t count, TSyntaxVerse& into) {
    if (!fText->fDisplayList) return false;
    TDisplayList& display = *fText->fDisplayList;
    bool err = false;
    TIntArray* read = nullptr;
    int32_t endCount = 0;
    display.ReadEntryBytes(read, display.EntryOf(verse), err, endCount);
    std::unique_ptr<TIntArray> positions(read);
    TCharArray chars;
    int32_t length = 0;
    if (!err) display.ReadEntryText(verse, chars, err, length);
    if (err) return false;
    const std::string bytes = chars.GetStr(0, std::clamp(length, 0, chars.GetSize()));
    std::vector<int32_t> wordEnds, wordCodes(codes.begin(), codes.end());
    for (int32_t n = 1; positions && n <= std::min(endCount, positions->Count()); ++n) wordEnds.push_back(positions->Get(n));
    TWordTextSource source;
    source.bytes = &bytes;
    source.verseLength = static_cast<int32_t>(bytes.size());
    source.wordEnds = &wordEnds;
    source.wordCodes = &wordCodes;
    source.rules = WordCodeRulesOf(fText);
    source.script = kHebrewLanguage;
    source.utf8 = fText->IsUnicode();
    const size_t lastByte = bytes.find_last_not_of(' ');
    const bool endsInColon = lastByte != std::string::npos && bytes[lastByte] == ':';
    for (int32_t j = 1; j <= count; ++j) {
      std::string word;
      bool trimmed = false;
      ExtractWordText(source, j, word, trimmed);
      into.words.push_back(SyntaxHebrewWordText(word, j == count, endsInColon));
    }
    return true;
  }

  // The gloss tool holds one article per verse, found through its
  // Scripture field, with one entry per word that has text: the part of the
  // entry before its first tab is the word's gloss. False when the tool has
  // no article for the verse.
  bool ReadToolGlosses(int32_t verse, TSyntaxVerse& into) {
    const int32_t article = GlossToolArticle(verse);
    if (article < 1 || !fGlossTool->fArticleStart || !fGlossTool->fDisplayList) return false;
    const int32_t first = fGlossTool->fArticleStart->Get(article);
    const int32_t units = fGlossTool->GetNumUnits();
    into.glosses.assign(into.words.size(), std::u16string());
    int32_t withoutText = 0;
    for (size_t j = 0; j < into.words.size(); ++j) {
      if (into.words[j].empty()) {
        ++withoutText;
        continue;
      }
      const int32_t entry = first + static_cast<int32_t>(j) - withoutText;
      if (entry < 1 || entry > units) break;
      TCharArray chars;
      int32_t length = 0;
      bool err = false;
      fGlossTool->fDisplayList->ReadEntryText(entry - kRelativeEntryBase, chars, err, length);
      if (err) continue;
      std::string text = chars.GetStr(0, std::clamp(length, 0, chars.GetSize()));
      if (const size_t tab = text.find('\t'); tab != std::string::npos) text.resize(tab);
      into.glosses[j] = MacRomanToUStr(text);
    }
    return true;
  }

  // The tool's article of the verse: the first entry its Scripture field
  // lists for the verse's book and verse; 0 when there is none.
  int32_t GlossToolArticle(int32_t verse) {
    if (fGlossTool == nullptr || !fGlossTool->fFields || !fText->fVsTable || fText->fVsTable->fBookCount <= 0) return 0;
    const TVsTable& table = *fText->fVsTable;
    int32_t book = 0;
    table.GetBookOfVerse(static_cast<int16_t>(verse), book);
    if (book < 1 || book > table.fBookCount) return 0;
    int32_t bookVerse = book == 1 ? verse - kVerseBase : verse - table.fBookVerseEnds.Get(book - 1);
    if (fText->fVsMatch) fText->fVsMatch->ToStandardBookVerse(book, bookVerse);
    for (int32_t field = 1; field <= fGlossTool->fFields->Count(); ++field) {
      const THelpWdListInfo* info = fGlossTool->fFields->GetInfo(field);
      auto* list = info != nullptr && info->wdGroupIsScripture ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
      if (list == nullptr) continue;
      bool err = false;
      list->EnsureLoaded(err);
      for (int32_t n = 1; !err && n <= list->GetCount(); ++n) {
        int16_t recordBook = 0, recordVerse = 0;
        if (!list->GetRecord(n, recordBook, recordVerse) || recordBook != book || recordVerse != bookVerse) continue;
        std::vector<int32_t> articles;
        return ToolIndexEntries(fGlossTool, field, n, articles) ? articles.front() : 0;
      }
    }
    return 0;
  }

  // Each word's gloss from the text's gloss module, by its lexical form.
  void ReadGlosses(int32_t verse, TSyntaxVerse& into) {
    if (!fText->fGloss) return;
    bool err = false;
    int32_t count = 0;
    TLongIntArray lemmas;
    fText->fTextList->ReadEntryWords(verse, true, err, count, lemmas, 2);
    if (err) return;
    into.glosses.assign(into.words.size(), std::u16string());
    for (size_t j = 0; j < into.words.size(); ++j) {
      if (into.words[j].empty()) continue;
      std::string lemma;
      fText->GetWordText(lemmas, 2, 0, static_cast<int32_t>(j + 1), false, lemma);
      if (lemma.empty()) continue;
      GetGloss(fText->fGloss.get(), lemma, std::string(), false, false, fText->IsUnicode(), false, fText, fText->fLang,
               into.glosses[j]);
    }
  }

  TVersion* fText;
  int32_t fSyntaxIndex;
  bool fGlosses;
  THelpsVersion* fGlossTool;
};

int16_t ColumnSize(TSyntaxTreePane* pane) {
  int16_t size = 21;
  GetGraphRowHeight(pane, size);
  return std::max<int16_t>(size, 1);
}

int32_t ContentWidth(const TSyntaxTreePane* pane) { return pane->fContentRect.right - pane->fContentRect.left; }
int32_t ContentHeight(const TSyntaxTreePane* pane) { return pane->fContentRect.bottom - pane->fContentRect.top; }

// The last verse a build may read, by the database's book ranges.
int32_t EndVerseOf(TVersion* text, TSyntax* syntax, int32_t current) {
  if (text == nullptr || !text->fVsTable || text->fVsTable->fBookCount <= 0)
    return std::min(current + kMaxRunVerses, 32767);
  const TVsTable& table = *text->fVsTable;
  std::vector<int32_t> bookEnds;
  for (int32_t book = 1; book <= table.fBookCount; ++book) bookEnds.push_back(table.fBookVerseEnds.Get(book));
  std::vector<std::pair<int32_t, int32_t>> ranges;
  for (int32_t n = 1; syntax != nullptr && n <= syntax->fBookEntryCount; ++n)
    ranges.emplace_back(syntax->fBookEntries.GetBaseBook(n), syntax->fBookEntries.GetBookCount(n));
  return SyntaxRunEndVerse(bookEnds, ranges, current);
}

}  // namespace

// ---- names and sizes ----

void SetSyntaxKindNames(const std::string& firstHebrew, const std::string& secondHebrew) {
  gFirstHebrewName = firstHebrew;
  gSecondHebrewName = secondHebrew;
}

int16_t SyntaxKindOfName(const std::string& moduleName) {
  if (!gFirstHebrewName.empty() && moduleName == gFirstHebrewName) return kSyntaxKindFirstHebrew;
  if (!gSecondHebrewName.empty() && moduleName == gSecondHebrewName) return kSyntaxKindSecondHebrew;
  return kSyntaxKindPlain;
}

int32_t SyntaxTextSizeForStep(int32_t defaultSize, int16_t zoomStep) {
  int32_t step = 0;
  GetStepForFontSize(defaultSize, step);
  if (zoomStep >= 1 && zoomStep <= 16) step += zoomStep - 9;
  step = std::clamp(step, 1, 19);
  int32_t size = defaultSize;
  GetFontSizeForStep(step, size);
  return size;
}

float SyntaxScaleForStep(int16_t zoomStep) {
  int32_t size = 21, base = 21;
  GetFontSizeForStep(zoomStep, size);
  GetFontSizeForStep(9, base);
  return base > 0 ? static_cast<float>(size) / static_cast<float>(base) : 1.0f;
}

double SyntaxLevelSpacing(bool horizontal, int16_t kind, int16_t showNodeDetail, int32_t viewWidth,
                          int32_t viewHeight, double scale) {
  if (horizontal) return scale * (std::max(RoundSyntax(viewHeight * 0.06), 14) + 1);
  double k = 0.04;
  int32_t low = 14, high = 42;
  if (kind == kSyntaxKindFirstHebrew) {
    k = 0.07, low = 20, high = 60;
  } else if (showNodeDetail == 1) {
    k = 0.03, low = 20, high = 60;
  } else if (showNodeDetail != 0) {
    low = 30, high = 60;
  }
  return scale * (std::clamp(RoundSyntax(viewWidth * k), low, high) + 1);
}

int32_t SyntaxLevelScrollRange(bool horizontal, int32_t treeHeight, double spacing, int32_t viewWidth,
                               int32_t viewHeight, int32_t widestLabel, int32_t glossMargin, double scale) {
  if (treeHeight <= 0) return 0;
  const double fit = horizontal ? (viewHeight - RoundSyntax(scale * 69)) * 0.95 / treeHeight
                                : static_cast<double>(viewWidth - widestLabel - glossMargin - 2) / treeHeight;
  if (fit >= spacing) return 0;
  return RoundSyntax(treeHeight * (spacing - fit));
}

int16_t SyntaxGlossLineCount(int16_t kind, int32_t glossWidth, int32_t glossFontSize) {
  const int32_t allowed = RoundSyntax(glossFontSize * (kind == kSyntaxKindFirstHebrew ? 12.0 : 5.0));
  if (allowed <= 0 || glossWidth <= allowed) return 1;
  const int32_t lines = RoundSyntax(static_cast<double>(glossWidth) / allowed) + 1;
  return static_cast<int16_t>(std::min(lines, kind == kSyntaxKindFirstHebrew ? 3 : 2));
}

std::string SyntaxLinkText(bool programScheme, const std::string& webHost, const std::string& word6,
                           const std::string& word14, const std::string& database, const std::string& reference) {
  std::string link = programScheme ? "quorva://" : webHost + "/link/";
  link += word6 + "/" + word14 + "?" + database;
  if (!reference.empty()) link += "#" + reference;
  std::replace(link.begin(), link.end(), ' ', '_');
  return link;
}

// ---- the pane ----

TSyntaxTreePane::TSyntaxTreePane(TProtoPaneDoc* doc)
    : TGraphicPane(doc, kSyntaxTreePane), fDisplay(std::make_unique<TSyntaxStyleRec>()) {
  for (size_t n = 0; n < fCurveTable.size(); ++n) {
    const double t = static_cast<double>(n + 1) / 11.0, u = 1.0 - t;
    fCurveTable[n] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
  }
}

TSyntaxTreePane::~TSyntaxTreePane() {
  fDisplay.reset();
  fTree.Clear();
}

TVersion* TSyntaxTreePane::GetText() const { return dynamic_cast<TVersion*>(fModule); }

TSyntax* TSyntaxTreePane::GetSyntaxDatabase() const {
  TVersion* text = GetText();
  return text != nullptr ? text->SyntaxModule(fSyntaxIndex) : nullptr;
}

void TSyntaxTreePane::LoadDisplaySettings(bool load) {
  if (load) return;
  TSyntax* database = GetSyntaxDatabase();
  if (database == nullptr || gSyntaxDisplayReader == nullptr) return;
  gSyntaxDisplayReader(database->GetModuleName(), *fDisplay);
  fZoomStep = fDisplay->graphsize;
}

TControlItemInfo* TSyntaxTreePane::GetItemInfo(int16_t item) {
  if (item == kSyntaxHorizBarItem) return new TScrollControlItemInfo(1025);
  if (item == kSyntaxVertBarItem) return new TScrollControlItemInfo(1026);
  return TGraphicPane::GetItemInfo(item);
}

bool TSyntaxTreePane::UsesModule(const std::string& moduleName) {
  if (TGraphicPane::UsesModule(moduleName)) return true;
  return fGlossTool != nullptr && fGlossTool->GetModuleName() == moduleName;
}

void TSyntaxTreePane::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kPaneModulePopupItem || menu == nullptr) {
    TGraphicPane::FillItemMenu(item, menu);
    return;
  }
  DeleteAllMenuItems(menu);
  for (const std::string& name : ListSyntaxDatabaseFiles()) {
    TTextHeader header;
    if (ReadModuleHeaderByNameOK(name, header)) AppendMenuItemMac(menu, header.description);
  }
}

void TSyntaxTreePane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = GetView();
  if (item == kPaneModulePopupItem) {
    if (view == nullptr) return;
    std::u16string chosen;
    GetItemTextW(view, kPaneModulePopupItem, chosen);
    if (!ChooseSyntaxDatabaseByName(this, UStrToMacRoman(chosen))) {
      std::string shown;
      GetModuleName(shown);
      SetItemTextW(view, kPaneModulePopupItem, MacRomanToUStr(shown));
    }
    ArrangePaneHeaderItems(dynamic_cast<TProtoPaneView*>(view));
    return;
  }
  if (item == kPaneActionItem && view != nullptr && GetItemValue(view, kPaneActionItem) == 11) {
    // The pane's own database, not the text's first one.
    ShowSyntaxDatabaseAbout(this);
    SetItemValue(view, kPaneActionItem, 0);
    return;
  }
  TGraphicPane::DoItemHit(item, event);
}

int32_t TSyntaxTreePane::CurrentUnitHeight() {
  // Without a loaded run the pane never scrolls past its verse.
  if (fTree.fVerseCount <= 0) return std::numeric_limits<int32_t>::max();
  return CountSentenceRows(this) * ColumnSize(this);
}

bool TSyntaxTreePane::LimitScrollAtEnd(int32_t delta) { return LimitSyntaxScrollAtEnd(this, delta); }

void TSyntaxTreePane::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  int32_t verse = 0;
  const bool thumb = event.message == 1;
  if (!TrackSyntaxTree(this, event.reserved1, event.reserved2, thumb, verse)) return;
  if (TQuorvaView* view = GetView()) view->Invalidate();
  if (verse != 0 && fDoc != nullptr) fDoc->ScrollToPosition(verse, false, false, true, false);
}

// ---- procedures ----

void InitSyntaxTreePane(TSyntaxTreePane* pane, int16_t syntaxFile, TProtoVersion* module, bool load,
                        bool secondGroup, double position, double widthShare, double heightShare) {
  if (pane == nullptr) return;
  pane->InitGraphicPane(module, load, secondGroup, position, widthShare, heightShare);
  if (TQuorvaView* view = pane->GetView()) {
    for (int16_t bar : {kSyntaxHorizBarItem, kSyntaxVertBarItem})
      if (FindItemControl(view, bar) == nullptr) CreateItemControl(view, bar);
    ShowItem(view, kSyntaxHorizBarItem, false);
    ShowItem(view, kSyntaxVertBarItem, false);
  }
  if (load) return;
  // The number counts the companion folder's syntax database files in name
  // order; the file's header says which of the text's databases it is.
  const std::vector<std::string> names = ListSyntaxDatabaseFiles();
  TTextHeader header;
  if (syntaxFile > 0 && syntaxFile <= static_cast<int32_t>(names.size()) &&
      ReadModuleHeaderByNameOK(names[static_cast<size_t>(syntaxFile - 1)], header) && header.hebrewDatabase >= 0) {
    pane->fSyntaxIndex = header.hebrewDatabase;
    pane->fSyntaxKind = SyntaxKindOfName(names[static_cast<size_t>(syntaxFile - 1)]);
  }
  OpenSyntaxGlossTool(pane, false);
}

void OpenSyntaxGlossTool(TSyntaxTreePane* pane, bool force) {
  if (pane == nullptr) return;
  pane->fGlossTool = nullptr;
  if (pane->fSyntaxKind != kSyntaxKindSecondHebrew || (!force && !pane->fDisplay->showwdgloss)) return;
  TSyntax* database = pane->GetSyntaxDatabase();
  if (database == nullptr || gSyntaxGlossToolOpener == nullptr) return;
  pane->fGlossTool = gSyntaxGlossToolOpener(database->GetModuleName() + " Glosses");
}

int32_t ColumnsToEdge(TSyntaxTreePane* pane) {
  if (pane == nullptr) return 0;
  // The scroll offset is a full 32-bit value: a long run scrolls past 32767.
  const int64_t offset = std::max<int64_t>(pane->fVertOffset, 500);
  const int64_t extent = IsHorizontalGraphPane(pane) ? ContentWidth(pane) : ContentHeight(pane);
  return static_cast<int32_t>((offset + extent) / ColumnSize(pane) + 1);
}

int32_t FindVerseStartWord(TSyntaxTreePane* pane, int32_t n) {
  if (pane == nullptr) return 0;
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  int32_t seen = 0;
  for (int32_t i = 1; i <= words.Count(); ++i) {
    if (words.Get(i)->fVerse == 0) continue;
    if (seen == n) return i - 1;
    ++seen;
  }
  return words.Count();
}

int32_t GetWordAxisOrigin(TSyntaxTreePane* pane) {
  if (pane == nullptr) return 0;
  if (pane->VersesBefore() <= 0) return -pane->fVertOffset;
  return -(FindVerseStartWord(pane, pane->VersesBefore()) * ColumnSize(pane)) - pane->fVertOffset;
}

float GetGraphScale(TSyntaxTreePane* pane) { return pane != nullptr ? SyntaxScaleForStep(pane->fZoomStep) : 1.0f; }

void MeasureSyntaxTree(TSyntaxTreePane* pane) {
  if (pane == nullptr) return;
  const int16_t column = ColumnSize(pane);
  pane->fFirstColumn = RoundSyntax(static_cast<double>(pane->fVertOffset) / column) + 1;
  pane->fVisibleColumns = static_cast<int16_t>(RoundSyntax(static_cast<double>(ContentHeight(pane)) / column) + 1);
  const bool glosses = pane->fDisplay->showwdgloss && !IsHorizontalGraphPane(pane) &&
                       (pane->fSyntaxKind != kSyntaxKindSecondHebrew || pane->fGlossTool != nullptr);
  const double scale = GetGraphScale(pane);
  int32_t widest = 0;
  const int32_t first = FindVerseStartWord(pane, pane->VersesBefore()) + pane->fFirstColumn;
  TRender* render = pane->fRender;
  if (render != nullptr) {
    std::string font;
    int16_t size = 12;
    bool fallback = false, rtl = false;
    const int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
    GetDefaultLanguageFont(language, font, size, fallback, rtl, true, false);
    const int32_t wordSize = SyntaxTextSizeForStep(size, pane->fZoomStep);
    GetDefaultLanguageFont(1, font, size, fallback, rtl, true, false);
    int32_t glossSize = RoundSyntax(SyntaxTextSizeForStep(size, pane->fZoomStep) * 0.7);
    if (pane->fSyntaxKind == kSyntaxKindFirstHebrew) glossSize = RoundSyntax(glossSize * 0.8);
    for (int32_t i = first; i <= first + pane->fVisibleColumns && i <= pane->fTree.fWordNodes.Count(); ++i) {
      TSyntaxNode* word = pane->fTree.fWordNodes.Get(i);
      if (i < 1) continue;
      render->SetFontSize(static_cast<float>(wordSize));
      const int32_t label = render->TextWidth(MacRomanToUStr(word->fLabel));
      widest = std::max(widest, label);
      if (!glosses || word->fLabel == "-" || word->fLabel == "-':" || word->fGlossLineCount == 0) continue;
      render->SetFontSize(static_cast<float>(glossSize));
      if (word->fGlossLineCount == 1) {
        const int32_t gloss = render->TextWidth(word->fGloss[0]);
        const int16_t lines = SyntaxGlossLineCount(pane->fSyntaxKind, gloss, glossSize);
        word->fGlossLineCount = SplitSyntaxGloss(word->fGloss[0], lines, word->fGloss);
      }
      for (int16_t line = 0; line < word->fGlossLineCount && line < 3; ++line)
        widest = std::max(widest, label + render->TextWidth(word->fGloss[static_cast<size_t>(line)]));
    }
  }
  pane->WidestLabel() = widest;
  pane->fGlossMargin = glosses ? 4 * RoundSyntax(scale) : 0;
}

bool TrackSyntaxTree(TSyntaxTreePane* pane, int32_t levelDelta, int32_t wordDelta, bool absolute, int32_t& verse) {
  verse = 0;
  if (pane == nullptr) return false;
  const int32_t before = pane->fHorizOffset;
  pane->fHorizOffset = std::clamp(pane->fHorizOffset - levelDelta, 0, std::max(pane->fHighExtent, 0));
  bool moved = pane->fHorizOffset != before;
  if (moved && !absolute) {
    if (TQuorvaView* view = pane->GetView())
      SetItemValue(view, IsHorizontalGraphPane(pane) ? kSyntaxVertBarItem : kSyntaxHorizBarItem,
                   pane->fHighExtent - pane->fHorizOffset);
  }
  if (wordDelta != 0) {
    const int32_t offset = pane->fVertOffset;
    const int32_t unit = pane->fCurrentIndex;
    ScrollGraphicPane(pane, wordDelta, 0, verse, absolute);
    // Back into the previous verse lands at offset 0 again: the unit moved.
    moved = moved || offset != pane->fVertOffset || unit != pane->fCurrentIndex || verse != 0;
  }
  return moved;
}

void AdjustSyntaxScrollBars(TSyntaxTreePane* pane) {
  if (pane == nullptr) return;
  const bool horizontal = IsHorizontalGraphPane(pane);
  const double scale = GetGraphScale(pane);
  const double spacing = SyntaxLevelSpacing(horizontal, pane->fSyntaxKind, pane->fDisplay->shownodedetail,
                                            ContentWidth(pane), ContentHeight(pane), scale);
  const int32_t range = SyntaxLevelScrollRange(horizontal, pane->fTreeHeight, spacing, ContentWidth(pane),
                                               ContentHeight(pane), pane->WidestLabel(), pane->fGlossMargin, scale);
  pane->fHighExtent = range;
  pane->fHorizOffset = std::clamp(pane->fHorizOffset, 0, range);
  TQuorvaView* view = pane->GetView();
  if (view == nullptr) return;
  const int16_t serving = horizontal ? kSyntaxVertBarItem : kSyntaxHorizBarItem;
  ShowItem(view, horizontal ? kSyntaxHorizBarItem : kSyntaxVertBarItem, false);
  SetItemMaximum(view, serving, range);
  SetItemValue(view, serving, range - pane->fHorizOffset);
  ShowItem(view, serving, range > 0);
}

void BuildSyntaxTree(TSyntaxTreePane* pane) {
  if (pane == nullptr || pane->GetSyntaxDatabase() == nullptr) return;
  TSyntaxTreeData& tree = pane->fTree;
  bool due = pane->fNeedsLayout || pane->fNeedsRebuild;
  if (!due && tree.fVerseCount > 0)
    due = tree.fWordNodes.Count() - FindVerseStartWord(pane, pane->VersesBefore()) < ColumnsToEdge(pane);
  if (!due) {
    const int32_t first = pane->fFirstColumn;
    const int16_t visible = pane->fVisibleColumns;
    if (!IsHorizontalGraphPane(pane)) {
      const int16_t column = ColumnSize(pane);
      if (RoundSyntax(static_cast<double>(pane->fVertOffset) / column) + 1 != first ||
          RoundSyntax(static_cast<double>(ContentHeight(pane)) / column) + 1 != visible)
        MeasureSyntaxTree(pane);
    }
    return;
  }
  pane->fNeedsLayout = false;
  if (pane->fCurrentIndex <= 0) {
    tree.fHasSyntax = false;
    return;
  }
  const int32_t current = pane->fCurrentIndex - kSyntaxWholeModuleBase;
  TVersion* text = pane->GetText();
  // Glosses only in the vertical layout's measure; the second Hebrew
  // database shows them only with its gloss tool open.
  const bool glosses = pane->fDisplay->showwdgloss &&
                       (pane->fSyntaxKind != kSyntaxKindSecondHebrew || pane->fGlossTool != nullptr);
  TVersionSyntaxSource source(text, pane->fSyntaxIndex, glosses,
                              pane->fSyntaxKind == kSyntaxKindSecondHebrew ? pane->fGlossTool : nullptr);
  tree.fKind = pane->fSyntaxKind;
  tree.fCenteredNodes = pane->fDisplay->usecenterednodes;
  tree.fStraightLines = pane->fDisplay->usestraightlines;
  BuildSyntaxTreeData(tree, source, current, EndVerseOf(text, pane->GetSyntaxDatabase(), current),
                      ColumnsToEdge(pane) + 30);
  pane->VersesBefore() = tree.fVersesBefore;
  pane->LoadedEnd() = tree.fVersesBefore + tree.fVerseCount;
  pane->fTreeHeight = tree.fTreeHeight;
  if (pane->fScrollRequest > 0) {
    pane->fVertOffset = 0;
  } else if (pane->fScrollRequest < 0 && tree.fVerseCount > 0) {
    const int32_t words = FindVerseStartWord(pane, pane->VersesBefore() + 1) - FindVerseStartWord(pane, pane->VersesBefore());
    pane->fVertOffset = std::max(0, words - 1) * ColumnSize(pane);
  }
  pane->fScrollRequest = 0;
  MeasureSyntaxTree(pane);
  AdjustSyntaxScrollBars(pane);
  pane->fNeedsRebuild = false;
}

TSyntaxTreeAxes GetTreeAxes(TSyntaxTreePane* pane, const Rect& viewBounds, bool rightToLeft, bool horizontal) {
  TSyntaxTreeAxes axes;
  if (pane == nullptr) return axes;
  const int16_t column = ColumnSize(pane);
  const int32_t half = RoundSyntax(column / 2.0);
  const double scale = GetGraphScale(pane);
  const int32_t width = viewBounds.right - viewBounds.left;
  const int32_t height = viewBounds.bottom - viewBounds.top;
  const double spacing =
      SyntaxLevelSpacing(horizontal, pane->fSyntaxKind, pane->fDisplay->shownodedetail, width, height, scale);
  if (!horizontal) {
    axes.verticalStep = column;
    axes.horizontalStep = spacing;
    axes.start = viewBounds.top - half;
    return axes;
  }
  axes.verticalStep = spacing;
  axes.horizontalStep = column;
  axes.start = rightToLeft ? viewBounds.right + half : viewBounds.left - half;
  TProtoPaneDoc* doc = pane->GetDoc();
  if (doc != nullptr && doc->fStackedPanes) axes.start -= 135;
  return axes;
}

int32_t SyntaxVerseAtPoint(TSyntaxTreePane* pane, const Rect& viewBounds, bool rightToLeft, Point p) {
  if (pane == nullptr) return 0;
  const bool horizontal = IsHorizontalGraphPane(pane);
  const TSyntaxTreeAxes axes = GetTreeAxes(pane, viewBounds, rightToLeft, horizontal);
  const int32_t origin = GetWordAxisOrigin(pane);
  const double c = ColumnSize(pane);
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  for (int32_t i = words.Count(); i >= 1; --i) {
    const TSyntaxNode* leaf = words.Get(i);
    if (leaf->fVerse == 0) continue;
    bool counts = false;
    if (horizontal && rightToLeft) {
      counts = p.h < axes.start + RoundSyntax(0.4 * c) - origin - RoundSyntax(i * c);
    } else if (horizontal) {
      counts = p.h >= RoundSyntax(viewBounds.left - 0.5 * c) + origin + RoundSyntax(i * c);
    } else {
      counts = p.v >= axes.start + origin + RoundSyntax(i * c - 0.7 * c);
    }
    if (counts) return leaf->fVerse;
  }
  return 0;
}

std::string MakeSyntaxLinkText(TSyntaxTreePane* pane, const std::string& reference) {
  TSyntax* database = pane != nullptr ? pane->GetSyntaxDatabase() : nullptr;
  std::u16string word6, word14;
  GetListString(kSyntaxLinkWords, 6, word6);
  GetListString(kSyntaxLinkWords, 14, word14);
  return SyntaxLinkText(GetBoolSetting(kSettingExportAsQuorva), kSyntaxWebHost, UStrToMacRoman(word6), UStrToMacRoman(word14),
                        database != nullptr ? database->GetModuleName() : std::string(), reference);
}

void MakeSyntaxLink(TSyntaxTreePane* pane, const std::string& reference, TSingleVerse& fragment) {
  const std::string link = MakeSyntaxLinkText(pane, reference);
  fragment.Clear();
  fragment.AppendString(link);
  const auto length = static_cast<int32_t>(link.size());
  fragment.AddHyperlink(0, length - 1, false, link, 0);
  std::string font;
  GetArialFontSpec(font);
  fragment.ApplyStyle(0, length, font, 12, 0, false, false, RGBColor{0, 0, 0}, 0, 0, false, false, false);
}

// ---- the databases of the companion folder ----

namespace {

std::string SyntaxFileSuffix() {
  std::string suffix;
  GetListStringMac(10400, 4, suffix);
  return suffix;
}

// The text's syntax list entry of the database with that module name; -1
// when the text has none of that name.
int32_t SyntaxIndexOfCode(TVersion* text, const std::string& code) {
  if (text == nullptr || !text->fSyntaxModules) return -1;
  for (int32_t n = 0; n < text->fSyntaxModules->Count(); ++n) {
    TSyntax* syntax = text->SyntaxModule(n);
    if (syntax != nullptr && syntax->GetModuleName() == code) return n;
  }
  return -1;
}

}  // namespace

std::vector<std::string> ListSyntaxDatabaseFiles() {
  std::vector<std::string> names;
  if (gSyntaxModulesFolder.empty()) return names;
  const std::string suffix = SyntaxFileSuffix();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(gSyntaxModulesFolder), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::u16string uname = UStrFromNativePath(entry.path().filename().string());
    uint32_t type = 0;
    if (!GetUFileTypeOK(uname, type) || type != 26) continue;
    std::string name = UStrToMacRoman(uname);
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ChooseSyntaxDatabaseByName(TSyntaxTreePane* pane, const std::string& displayName) {
  if (pane == nullptr) return false;
  for (const std::string& name : ListSyntaxDatabaseFiles()) {
    TTextHeader header;
    if (!ReadModuleHeaderByNameOK(name, header) || header.description != displayName || header.hebrewDatabase < 0)
      continue;
    TVersion* text = GetTextModule(header.morphTextName, 0);
    if (text == nullptr) return false;
    SetPaneModule(pane, text);
    pane->fSyntaxIndex = header.hebrewDatabase;
    // The kind follows the database's own name, as when it is chosen by
    // number or restored.
    pane->fSyntaxKind = SyntaxKindOfName(name);
    pane->fNeedsRebuild = true;
    pane->LoadDisplaySettings(false);
    pane->fVertOffset = 0;
    OpenSyntaxGlossTool(pane, false);
    const int32_t unit = pane->fDoc != nullptr ? pane->fDoc->GetCurrentVerse() : 0;
    pane->ScrollToUnit(unit, false, false, false, false);
    return true;
  }
  return false;
}

bool GetSyntaxDatabaseAboutInfo(TSyntaxTreePane* pane, TAboutBoxInfo& info) {
  info = TAboutBoxInfo();
  TSyntax* database = pane != nullptr ? pane->GetSyntaxDatabase() : nullptr;
  if (database == nullptr) return false;
  info.shortName = database->GetModuleName();
  info.longName = database->fDescription.empty() ? database->GetModuleName() : database->fDescription;
  info.infoText = database->fDescription;
  return true;
}

void ShowSyntaxDatabaseAbout(TSyntaxTreePane* pane) {
  TAboutBoxInfo info;
  if (!GetSyntaxDatabaseAboutInfo(pane, info)) return;
  constexpr int16_t kSyntaxAboutIcon = 20024;
  TAboutTextDlg::Open(info, GetControlPicture(kSyntaxAboutIcon, 0), pane->fDoc, nullptr, false);
}

void RestoreSyntaxTreePane(TSyntaxTreePane* pane, int16_t zoomStep, const std::string& databaseCode,
                           const TSyntaxStyleRec* display, int32_t wordOffset) {
  if (pane == nullptr) return;
  pane->fZoomStep = std::clamp<int16_t>(zoomStep, 1, 16);
  const int32_t index = SyntaxIndexOfCode(pane->GetText(), databaseCode);
  if (index >= 0) pane->fSyntaxIndex = static_cast<int16_t>(index);
  pane->fSyntaxKind = SyntaxKindOfName(databaseCode);
  if (display != nullptr) pane->fDisplay->Assign(*display);
  pane->fVertOffset = std::max(0, wordOffset);
  pane->fKeepOffset = true;
  pane->fNeedsRebuild = true;
  if (pane->fSyntaxKind == kSyntaxKindSecondHebrew) OpenSyntaxGlossTool(pane, true);
}

// ---- scrolling by verses ----

int32_t CountSentenceRows(TSyntaxTreePane* pane) {
  if (pane == nullptr) return 0;
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  const int32_t first = FindVerseStartWord(pane, pane->VersesBefore());
  const int32_t next = FindVerseStartWord(pane, pane->VersesBefore() + 1);
  if (first >= words.Count() || next >= words.Count()) return 0;
  return next - first;
}

bool LimitSyntaxScrollAtEnd(TSyntaxTreePane* pane, int32_t delta) {
  if (pane == nullptr || pane->fCurrentIndex < pane->GetUnitCount()) return false;
  const int32_t words = pane->fTree.fWordNodes.Count();
  if (words <= 0) return false;
  // The last verse's last word may come to the top, no further.
  const int32_t lastWord = words - 1 - FindVerseStartWord(pane, pane->VersesBefore());
  const int32_t limit = std::max(0, lastWord) * ColumnSize(pane);
  if (pane->fVertOffset <= limit) return false;
  pane->fVertOffset = std::clamp(pane->fVertOffset - delta, 0, limit);
  return true;
}

int32_t SyntaxRunEndVerse(const std::vector<int32_t>& bookEnds, const std::vector<std::pair<int32_t, int32_t>>& ranges,
                          int32_t current) {
  const auto books = static_cast<int32_t>(bookEnds.size());
  if (books == 0) return current;
  int32_t book = books;
  for (int32_t b = 1; b <= books; ++b)
    if (current <= bookEnds[static_cast<size_t>(b - 1)]) {
      book = b;
      break;
    }
  // A range holds the books after its first one, up to first + count.
  auto lastOfRange = [&](int32_t b) {
    for (const auto& [first, count] : ranges)
      if (first < b && b <= first + count) return std::min(first + count, books);
    return 0;
  };
  auto endOf = [&](int32_t b) { return bookEnds[static_cast<size_t>(std::clamp(b, 1, books) - 1)]; };
  int32_t end = endOf(book);
  if (const int32_t last = lastOfRange(book); last > book) end = endOf(last);
  // Near the end of a book the next one comes in when it is covered too.
  if (book < books && end - current < 20 && lastOfRange(book + 1) != 0) end = std::max(end, endOf(book + 1));
  return end;
}

namespace {

// The break (blank or hyphen) nearest to the place; npos without one.
size_t NearestBreak(const std::u16string& text, size_t place) {
  size_t best = std::u16string::npos;
  for (size_t n = 0; n < text.size(); ++n) {
    if (text[n] != u' ' && text[n] != u'-') continue;
    const size_t distance = n > place ? n - place : place - n;
    const size_t bestDistance = best == std::u16string::npos ? SIZE_MAX : (best > place ? best - place : place - best);
    if (distance < bestDistance) best = n;
  }
  return best;
}

// Cuts the text at its break nearest to the place: a blank is dropped, a
// hyphen stays with the first part.
bool CutAtBreak(const std::u16string& text, size_t place, std::u16string& first, std::u16string& rest) {
  const size_t at = NearestBreak(text, place);
  if (at == std::u16string::npos || at == 0 || at + 1 >= text.size()) return false;
  first = text.substr(0, text[at] == u'-' ? at + 1 : at);
  rest = text.substr(at + 1);
  return true;
}

}  // namespace

int16_t SplitSyntaxGloss(const std::u16string& gloss, int16_t lines, std::array<std::u16string, 3>& out) {
  out = {gloss, std::u16string(), std::u16string()};
  if (lines < 2 || gloss.find(u"--") != std::u16string::npos) return 1;
  std::u16string first, rest;
  if (!CutAtBreak(gloss, gloss.size() / static_cast<size_t>(lines), first, rest)) return 1;
  out[0] = first;
  out[1] = rest;
  if (lines < 3) return 2;
  std::u16string second, third;
  if (!CutAtBreak(rest, rest.size() / 2, second, third)) return 2;
  out[1] = second;
  out[2] = third;
  return 3;
}
