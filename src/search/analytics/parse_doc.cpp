#include "search/analytics/parse_doc.h"

#include <algorithm>

#include "documents/workspace/workspace.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "modules/entry/module_entry.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"
#include "modules/text/words/word_forms.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "modules/text/words/syntax_word_info.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/tagparse/syntax_labels.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/parse_report.h"
#include "search/tab/search_doc.h"
#include "windows/search/hit_list.h"
#include "settings/records/analysis_display_rec.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"
#include "text/user/text_chars.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

constexpr int16_t kParseTitleIndex = 9;
constexpr int16_t kParseMenuList = 9525;
constexpr int16_t kParseAlertList = 7003;
constexpr int16_t kCannotParseAlert = 3;
constexpr int16_t kSyntaxLabelList = 400;
constexpr int16_t kNoSyntaxLabel = 168;
constexpr int32_t kParseSettingsMenu = 140;
constexpr int32_t kParseTextModuleKind = 1;
// A selection parses at most this many verses.
constexpr int32_t kMostVerses = 200;
constexpr int32_t kVerseBias = 0x7fff;
constexpr int16_t kSmallestParseStep = 1;
constexpr int16_t kLargestParseStep = 7;

void CopyParseSettings(const TParseDisplayRec& from, std::unique_ptr<TParseDisplayRec>& to) {
  to.reset(static_cast<TParseDisplayRec*>(from.Clone()));
}

// The words of a text module as the report reads them.
class TVersionParseSource : public TParseSource {
 public:
  explicit TVersionParseSource(TVersion& text) : fText(text) {}
  // The array frees its word objects only when cleared.
  ~TVersionParseSource() override { fSyntax.Clear(); }

  bool ReadVerse(int16_t verse, TParseVerseWords& words) override {
    words = TParseVerseWords{};
    // Stored verses are the text's relative references.
    const int32_t index = verse;
    if (fText.fTextList == nullptr) return false;
    bool err = false;
    auto read = [&](int32_t part, std::vector<int32_t>& into) {
      TLongIntArray codes;
      int32_t count = 0;
      fText.fTextList->ReadEntryWords(index, true, err, count, codes, part);
      if (err) return;
      for (int32_t n = 1; n <= std::min(count, codes.Count()); ++n) into.push_back(codes.Get(n));
    };
    read(0, words.wordCodes);
    if (err) return false;
    fSyntax.Clear();
    fHasSyntax = false;
    if (fText.HasSyntaxModules()) {
      // A verse outside the syntax modules has no labels; that is no failure.
      bool ok = false;
      int32_t count = 1;
      LoadSyntaxWords(fText, fText.fLang == 3 ? 1 : 0, verse, ok, true, fSyntax, count);
      fHasSyntax = ok && fSyntax.Count() > 0;
    }
    fLastCodes.Clear();
    for (int32_t code : words.wordCodes) fLastCodes.Add(code);
    if (fText.WordListOfKind(1) != nullptr) read(1, words.tagCodes);
    if (!err && fText.WordListOfKind(2) != nullptr) read(2, words.lemmaCodes);
    if (err) return false;
    if (fText.fDisplayList != nullptr) {
      TIntArray* positions = nullptr;
      int32_t count = 0;
      fText.fDisplayList->ReadEntryBytes(positions, fText.fDisplayList->EntryOf(index), err, count);
      std::unique_ptr<TIntArray> owned(positions);
      if (!err && owned != nullptr)
        for (int32_t n = 1; n <= owned->Count(); ++n) words.displayEntry.push_back(owned->Get(n));
    }
    return !err;
  }

  std::string VerseLabel(int16_t verse) override {
    std::string text;
    fText.GetVerseRefText(verse, text);
    return MacRomanToUTF8(text) + ":";
  }

  int32_t VerseFirstPosition(int16_t verse) override {
    bool err = false;
    int32_t count = 0;
    const TLongIntArray* table =
        fText.fTextList != nullptr ? fText.fTextList->GetTable(true, err, count) : nullptr;
    const int32_t index = int32_t{verse} + kVerseBias;
    if (err || table == nullptr || index < 1 || index > table->Count()) return 0;
    return table->Get(index);
  }

  bool IsEndCode(int32_t code) const override { return fText.IsEndWordCode(code); }
  bool IsSpecialCode(int32_t code) const override { return fText.IsSpecialWordCode(code); }

  std::string WordText(const TParseVerseWords& words, int32_t position) override {
    return Text(words.wordCodes, 0, 1, position);
  }
  std::string LemmaText(const TParseVerseWords& words, int32_t position) override {
    return Text(words.lemmaCodes, 2, 1, position);
  }
  std::string TagText(const TParseVerseWords& words, int32_t position, int16_t tagDisplay) override {
    return Text(words.tagCodes, 1, tagDisplay, position);
  }
  int16_t PartOfSpeech(const TParseVerseWords& words, int32_t position, bool multiPart) override {
    const std::string raw = Text(words.tagCodes, 1, 3, position);
    if (raw.empty()) return 0;
    const auto letter = static_cast<uint8_t>(raw.front());
    return multiPart ? HebrewPartOfSpeech(letter) : GreekPartOfSpeech(letter);
  }
  std::string Gloss(const TParseVerseWords& words, int32_t position) override {
    if (fText.fGloss == nullptr) return std::string();
    // The gloss module is keyed by the lexical form as the text stores it.
    const std::string lemma = Raw(words.lemmaCodes, 2, 1, position);
    if (lemma.empty()) return std::string();
    std::u16string gloss;
    const bool alternate = fText.fCorpus == 6 || fText.fCorpus == 7;
    GetGloss(fText.fGloss.get(), lemma, "", false, alternate, false, false, &fText, fText.fLang, gloss);
    return UStrToAnsi(gloss);
  }
  std::string Transliteration(const TParseVerseWords& words, int32_t position, int32_t part) override {
    std::string word = Raw(part == 2 ? words.lemmaCodes : words.wordCodes, part, 1, position);
    if (word.empty()) return word;
    if (fText.IsUnicode() || fText.fUnicodeWordData) {
      // The transliteration rules read the text's legacy letters.
      int16_t script = fText.fLang;
      std::string legacy;
      UnicodeToLegacyText(word, script, legacy);
      word = legacy;
    }
    TransliterateWord(word, fText.fLang, false, false);
    std::string converted;
    LegacyTextToUnicode(word, kScriptTranslit, converted);
    return converted;
  }

  std::string SyntaxLabel(int32_t position) override {
    if (!fHasSyntax || position < 1 || position > fSyntax.Count()) return std::string();
    std::string label;
    GetWordSyntaxText(position, GetSyntaxDatabaseKind(&fText, fText.GetModuleName(), fText.fLang == 2), fSyntax,
                      label, false, true);
    return MacRomanToUTF8(label);
  }

  int32_t LexiconCount() override { return fText.fTagWords != nullptr ? fText.fTagWords->GetCount() : 0; }
  bool IsSeparatorCode(int32_t code) const override { return fText.IsBlankWordCode(code); }

  TKeyEntry KeyEntry(const TParseVerseWords& words, int32_t position) override {
    TKeyEntry entry;
    if (fText.fTagWords == nullptr || position < 1 || position > static_cast<int32_t>(words.tagCodes.size()))
      return entry;
    const int32_t count = fText.fTagWords->GetCount();
    const int32_t number = fText.WordNumberFromCode(count, words.tagCodes[static_cast<size_t>(position - 1)]);
    if (number < 1 || number > count) return entry;
    fText.fTagWords->GetUnicodeWord(number, entry.key);
    TWordList* keys = fText.fKeyLists[0].get();
    TWordList* greek = fText.fKeyLists[1].get();
    TWordList* hebrew = fText.fKeyLists[2].get();
    int32_t index = 0;
    if (entry.key.empty() || keys == nullptr || greek == nullptr || !keys->FindWord(entry.key, index)) return entry;
    // The key list holds every Greek key, then every Hebrew one.
    entry.hebrew = entry.key.front() == 'H';
    TWordList* lemmas = entry.hebrew ? hebrew : greek;
    const int32_t at = entry.hebrew ? index - greek->GetCount() : index;
    if (lemmas == nullptr || at < 1 || at > lemmas->GetCount()) return entry;
    entry.named = true;
    lemmas->GetUnicodeWord(at, entry.lemma);
    std::string raw, latin;
    lemmas->GetDisplayWord(at, raw);
    TransliterateLemma(raw, latin, entry.hebrew);
    LegacyTextToUnicode(latin, kScriptTranslit, entry.translit);
    return entry;
  }

 private:
  // The word-list entry as the text stores it.
  std::string Raw(const std::vector<int32_t>& codes, int32_t kind, int32_t style, int32_t position) {
    std::string text;
    if (position < 1 || position > static_cast<int32_t>(codes.size())) return text;
    TLongIntArray one;
    for (int32_t code : codes) one.Add(code);
    const int16_t lang = fText.fLang;
    const bool hebrewTags = lang == 3 || lang == 6 || lang == 7 || lang == 8;
    fText.GetWordText(one, kind, style, position, hebrewTags, text);
    return text;
  }

  std::string Text(const std::vector<int32_t>& codes, int32_t kind, int32_t style, int32_t position) {
    const std::string text = Raw(codes, kind, style, position);
    if (text.empty()) return text;
    if (fText.IsUnicode() || fText.fUnicodeWordData) return text;
    // Tags are Latin; words and lexical forms are in the text's own script.
    if (kind == 1 || fText.fLang == 1) return MacRomanToUTF8(text);
    std::string converted;
    LegacyTextToUnicode(text, fText.fLang, converted);
    return converted;
  }

  TVersion& fText;
  TLongIntArray fLastCodes;
  TSyntaxArray fSyntax;
  bool fHasSyntax = false;
};

// The report's paragraph is collected here and handed to the window's fill
// record when it is complete, so a word taken back never reaches it.
class TParseFillSink : public TParseReportSink {
 public:
  TParseFillSink(TParseLinkDoc& doc, AnalysisFillRec& fill, bool keyed) : fDoc(doc), fFill(fill), fKeyed(keyed) {}
  void Append(const std::string& text, EParseStyle style) override {
    if (!text.empty()) fPieces.emplace_back(text, style);
    fLength += static_cast<int32_t>(text.size());
  }
  int32_t Length() const override { return fLength; }
  void CutTo(int32_t length) override {
    while (!fPieces.empty() && fLength > length) {
      auto& last = fPieces.back();
      const int32_t over = fLength - length;
      if (over >= static_cast<int32_t>(last.first.size())) {
        fLength -= static_cast<int32_t>(last.first.size());
        fPieces.pop_back();
      } else {
        last.first.resize(last.first.size() - static_cast<size_t>(over));
        fLength = length;
      }
    }
  }
  bool Flush() override {
    for (const auto& [text, style] : fPieces) fFill.Append(text, StyleOf(style));
    fPieces.clear();
    fLength = 0;
    bool stop = false;
    FlushAnalysisFillRec(&fDoc, fFill, true, stop);
    return !stop;
  }

 private:
  TStyleInfo* StyleOf(EParseStyle style) const {
    switch (style) {
      case EParseStyle::kWord: return fFill.fScriptBold.get();
      case EParseStyle::kLemma: return fKeyed ? fFill.fSecondGreek.get() : fFill.fScript.get();
      case EParseStyle::kHebrewLemma: return fFill.fHebrew.get();
      case EParseStyle::kLabel: return fFill.fBold.get();
      case EParseStyle::kTag: return fFill.fBold.get();
      case EParseStyle::kGloss: return fFill.fBold.get();
      case EParseStyle::kTranslit: return fFill.fGreek.get();
      case EParseStyle::kPlain: return nullptr;
    }
    return nullptr;
  }
  TParseLinkDoc& fDoc;
  AnalysisFillRec& fFill;
  bool fKeyed = false;
  std::vector<std::pair<std::string, EParseStyle>> fPieces;
  int32_t fLength = 0;
};

// The word position before the first word of the verse (absolute index);
// false past the text.
bool VerseStartPosition(TVersion& text, int32_t index, int64_t& start) {
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* table = text.fTextList != nullptr ? text.fTextList->GetTable(true, err, count) : nullptr;
  if (err || table == nullptr || index < 1 || index > count || index > table->Count()) return false;
  start = table->Get(index);
  return true;
}

// The hits of the pane's search in the selected verses, when the pane
// belongs to a search tab that searched this very text.
std::vector<int32_t> SelectionHits(TDocument* paneDocument, TVersion& text, const std::vector<int16_t>& verses) {
  auto* tab = dynamic_cast<TSearchDoc*>(paneDocument);
  if (tab == nullptr || verses.empty() || tab->MainText() != &text || tab->fHitList == nullptr) return {};
  const THitList& list = *tab->fHitList;
  int64_t first = 0, next = 0;
  if (!VerseStartPosition(text, int32_t{verses.front()} + kVerseBias, first)) return {};
  // Up to the first word of the verse after the last; all that remain when
  // there is none.
  if (!VerseStartPosition(text, int32_t{verses.back()} + kVerseBias + 1, next)) next = -1;
  return HitsInSpan(list.fCount, [&list](int32_t n) { return list.PositionAt(n); }, first + 1,
                    next < 0 ? 0 : next + 1);
}

// A selection offset in the pane's element of a unit counts the pieces the
// pane puts before and inside the verse (its label, numbers); the verse's
// own text starts after them.
int32_t OffsetInVerse(TProtoPane& pane, int32_t unit, int32_t offset) {
  TUserTextGrp* text = pane.GetPaneText();
  if (text == nullptr) return offset;
  for (int32_t n = 1; n <= text->RowCount(); ++n) {
    TMultiText* row = text->Row(n);
    if (row != nullptr && unit >= row->fFirstVerse && unit < row->fFirstVerse + std::max(row->fVerseCount, 1))
      return std::max(0, offset - CountInsertedBefore(offset, unit, *row));
  }
  return offset;
}

// The pane's selected verses and the selection's first and last word.
bool PaneSelection(TProtoPaneDoc& document, TVersion& text, std::vector<int16_t>& verses, int16_t& firstWord,
                   int16_t& lastWord) {
  TProtoPane* pane = document.GetCurrentPane();
  if (pane == nullptr) return false;
  auto* list = dynamic_cast<TProtoRefList*>(document.GetRefList());
  if (list == nullptr || text.fDisplayList == nullptr) return false;
  int32_t firstElement = 0, lastElement = 0, firstOffset = 0, lastOffset = 0;
  pane->GetSelectionRange(firstElement, lastElement, firstOffset, lastOffset);
  if (firstElement < 1 || lastElement < firstElement) return false;
  firstOffset = OffsetInVerse(*pane, firstElement, firstOffset);
  lastOffset = OffsetInVerse(*pane, lastElement, lastOffset);
  lastElement = std::min(lastElement, firstElement + kMostVerses - 1);
  if (!list->fEntireModule) lastElement = std::min(lastElement, list->GetCount());
  verses.clear();
  for (int32_t element = firstElement; element <= lastElement; ++element)
    verses.push_back(static_cast<int16_t>(list->RefAt(element)));
  if (verses.empty()) return false;
  bool err = false;
  text.fDisplayList->FindWordAtPosition(list->RefAt(firstElement), firstOffset, firstWord, err, true, nullptr);
  const int32_t endOffset = lastOffset > 0 ? lastOffset - 1 : 0;
  if (!err) text.fDisplayList->FindWordAtPosition(list->RefAt(lastElement), endOffset, lastWord, err, false, nullptr);
  if (err) return false;
  firstWord = std::max<int16_t>(firstWord, 1);
  if (verses.size() == 1) lastWord = std::max(lastWord, firstWord);
  return lastWord >= 1;
}

TVersion* ParseableText(TDocument* front) {
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(front);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  auto* text = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  if (text == nullptr || !(text->fTagged || text->fKeyNumbers)) {
    ShowAlertMac(kParseAlertList, kCannotParseAlert, "");
    return nullptr;
  }
  return text;
}

}  // namespace

TParseLinkDoc::TParseLinkDoc(TQuorvaModel* owner)
    : TLongTextDoc(owner, kParseLinkSubKind, nullptr, 0), fParseSettings(std::make_unique<TParseDisplayRec>(0)) {
  fTitleIndex = kParseTitleIndex;
  fNameUpdates = false;
  fAutoNamed = true;
}

TParseLinkDoc::~TParseLinkDoc() = default;

void TParseLinkDoc::Discard() {
  if (TWindow* window = GetWindow()) {
    window->CloseDocument(this, false, true);
    return;
  }
  delete this;
}

void TParseLinkDoc::TakeModule(TProtoVersion* module) {
  fParseVersion = module;
  fTaggedText = module != nullptr && module->fTagged;
  if (module == nullptr) return;
  fTextLanguage = module->fLang;
  if (auto* text = dynamic_cast<TVersion*>(module); text != nullptr && text->fParseDisplay != nullptr)
    CopyParseSettings(*text->fParseDisplay, fParseSettings);
}

TParseLinkDoc* TParseLinkDoc::OpenFromSelection(TDocument* front) {
  TVersion* text = ParseableText(front);
  if (text == nullptr) return nullptr;
  TWorkspace* workspace = TargetWorkspace(nullptr);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TParseLinkDoc(workspace->GetRootModel());
  doc->TakeModule(text);
  doc->fFromSearch = front->GetDocKind() == 1;
  doc->fRecyclingOn = true;
  if (!doc->OpenInWindow(true, workspace)) {
    delete doc;
    return nullptr;
  }
  doc->RetitleFromList();
  if (!doc->AnalysePane(front)) {
    // A selection that cannot be parsed leaves no window behind.
    doc->Discard();
    return nullptr;
  }
  doc->ShowWindow();
  WriteDebugLog("Parsing window opened: " + std::to_string(doc->fVerses.size()) + " verses, " +
                std::to_string(doc->ParagraphCount()) + " paragraphs");
  return doc;
}

bool TParseLinkDoc::AnalysePane(TDocument* paneDocument) {
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(paneDocument);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  auto* text = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  if (text == nullptr) return false;
  if (text->fLang != fTextLanguage && text->fParseDisplay != nullptr)
    CopyParseSettings(*text->fParseDisplay, fParseSettings);
  TProtoVersion* previous = fParseVersion;
  fParseVersion = text;
  fTextLanguage = text->fLang;
  fTaggedText = text->fTagged;
  std::vector<int16_t> verses;
  int16_t firstWord = 0, lastWord = 0;
  if (!PaneSelection(*paneDoc, *text, verses, firstWord, lastWord)) {
    fParseVersion = previous;
    return false;
  }
  fVerses = std::move(verses);
  fFirstWord = firstWord;
  fLastWord = lastWord;
  fHitWords = SelectionHits(paneDocument, *text, fVerses);
  fFromSearch = paneDocument->GetDocKind() == 1;
  // A window the user named keeps its name when it parses another selection.
  if (NameFollowsSelection()) RetitleFromList();
  return BuildParseReport();
}

void TParseLinkDoc::GetTitleParts(TDocument* source, int16_t& titleIndex, std::u16string& suffix) {
  (void)source;
  titleIndex = fTitleIndex;
  suffix.clear();
  if (fParseVersion != nullptr) suffix = u": " + AnsiToUStr(fParseVersion->GetModuleName());
}

void TParseLinkDoc::ApplyColumns(const std::vector<int16_t>& widths) {
  if (widths.empty()) return;
  fColumnWidths = widths;
  if (fLongText == nullptr) return;
  TColumnWidths columns;
  columns.count = static_cast<int16_t>(std::min<size_t>(widths.size(), kMaxRowColumns));
  for (int16_t n = 0; n < columns.count; ++n) columns.entries[static_cast<size_t>(n)] = widths[static_cast<size_t>(n)];
  fLongText->fColumns = columns;
  fLongText->fColumnCount = columns.count;
}

bool TParseLinkDoc::BuildParseReport() {
  auto* text = dynamic_cast<TVersion*>(fParseVersion);
  if (text == nullptr) return false;
  // Key-numbered texts are parsed by their key numbers.
  const bool syntax = KeyNumbered();
  ApplyColumns(ParseColumnWidths(*fParseSettings, syntax, fTaggedText && !text->IsUnicode(), fTextLanguage));
  BeginReport();
  AnalysisFillRec fill;
  InitAnalysisFillRec(this, fParseSettings->size, fParseFontName, fill, nullptr, nullptr, false, false);
  fParseTextSize = fill.fTextSize;
  // Transliterations in the transliteration font at the Greek size; the
  // parse report never uses the fill's Greek slot otherwise.
  fill.fGreek = std::make_unique<TStyleInfo>("Olvanis", false, 0, fill.fBold->fColor,
                                             ScriptReportSize(fParseSettings->size, 2), kScriptTranslit);
  if (syntax) {
    fill.fSecondGreek = std::make_unique<TStyleInfo>("Corvessa", false, 0, fill.fBold->fColor,
                                                     ScriptReportSize(fParseSettings->size, 2), 2);
    fill.fHebrew = std::make_unique<TStyleInfo>("Tamberin", true, 0, fill.fBold->fColor,
                                                ScriptReportSize(fParseSettings->size, 3), 3);
  }
  TParseReportInput input;
  input.settings = fParseSettings.get();
  input.language = fTextLanguage;
  input.syntax = syntax;
  input.tagged = fTaggedText;
  input.firstWord = fFirstWord;
  input.lastWord = fLastWord;
  input.verses = &fVerses;
  input.hits = &fHitWords;
  input.glosses = !syntax && !fParseSettings->nogloss && text->fGloss != nullptr;
  std::u16string label;
  GetListString(kSyntaxLabelList, kNoSyntaxLabel, label);
  input.noSyntaxLabel = UStrToAnsi(label);
  TVersionParseSource source(*text);
  TParseFillSink sink(*this, fill, syntax);
  const bool done = WriteParseReport(input, source, sink);
  FreeAnalysisFillRec(fill);
  EndReport();
  WriteDebugLog("Parsing report built: " + std::to_string(ParagraphCount()) + " paragraphs" +
                (done ? "" : ", stopped"));
  if (ParagraphCount() >= 2) {
    TCharArray line;
    bool err = false;
    int32_t length = 0;
    fDisplayList->ReadEntryText(2, line, err, length);
    if (!err) WriteDebugLog("Parsing report first word:" + line.GetStr(0, length));
  }
  return done;
}

void TParseLinkDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item != kLinkActionItem) {
    TLongTextDoc::FillItemMenu(item, menu);
    return;
  }
  DeleteAllMenuItems(menu);
  const TParseDisplayRec& s = *fParseSettings;
  auto* text = dynamic_cast<TVersion*>(fParseVersion);
  const bool hasSyntax = text != nullptr && text->HasSyntaxModules();
  struct Entry {
    int16_t text;
    bool checked, enabled, indented;
  };
  std::vector<Entry> entries;
  if (KeyNumbered()) {
    entries = {
        {44, false, false, false},
        {45, s.parseall, true, true},
        {46, s.parsehits, true, true},
        {47, !s.parseall && !s.parsehits, true, true},
        {0, false, false, false},
        {30, false, false, false},
        {33, !s.notags, true, true},
        {34, s.showtranslit, true, true},
        {35, !s.nolemma, true, true},
    };
  } else {
    entries = {
        {44, false, false, false},
        {45, s.parseall, true, true},
        {46, s.parsehits, true, true},
        {0, false, false, false},
        {30, false, false, false},
        {36, !s.nolemma, true, true},
        {37, !s.suppressroot, !s.nolemma, true},
        {38, !s.notags, true, true},
        {39, !s.nogloss, text != nullptr && text->fGloss != nullptr, true},
        {40, !s.suppresssyntax, hasSyntax, true},
        {34, s.showtranslit, fTextLanguage != 1, true},
    };
  }
  entries.push_back({0, false, false, false});
  entries.push_back({49, false, true, false});
  int16_t position = 0;
  for (const Entry& entry : entries) {
    ++position;
    if (entry.text == 0) {
      AppendSeparator(menu);
      continue;
    }
    AppendListMenuItem(menu, kParseMenuList, entry.text);
    if (entry.indented) IndentMenuItem(menu, position);
    if (!entry.enabled) DisableMenuItemByNum(menu, position);
    if (entry.checked) SetMenuItemChecked(menu, position, true);
  }
  SetItemMark(menu, 1, 'T');
}

void TParseLinkDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kLinkActionItem) {
    const int32_t value = GetItemValue(GetView(), item);
    SetItemValue(GetView(), item, 0);
    ChooseAction(value);
    return;
  }
  TLongTextDoc::DoItemHit(item, event);
}

void TParseLinkDoc::ChooseAction(int32_t position) {
  if (fParseVersion == nullptr) return;
  TParseDisplayRec& s = *fParseSettings;
  if (KeyNumbered()) {
    switch (position) {
      case 2: s.parseall = true, s.parsehits = false; break;
      case 3: s.parseall = false, s.parsehits = true; break;
      case 4: s.parseall = false, s.parsehits = false; break;
      case 7: s.notags = !s.notags; break;
      case 8: s.showtranslit = !s.showtranslit; break;
      case 9: s.nolemma = !s.nolemma; break;
      case 11:
        if (TApplication* app = TheApplication()) app->DoMenuCommand(kParseSettingsMenu, 0);
        return;
      default: return;
    }
    BuildParseReport();
    return;
  }
  switch (position) {
    case 2: s.parseall = true, s.parsehits = false; break;
    case 3: s.parseall = false, s.parsehits = true; break;
    case 6: s.nolemma = !s.nolemma; break;
    case 7: s.suppressroot = !s.suppressroot; break;
    case 8: s.notags = !s.notags; break;
    case 9: s.nogloss = !s.nogloss; break;
    case 10: s.suppresssyntax = !s.suppresssyntax; break;
    case 11: s.showtranslit = !s.showtranslit; break;
    case 13:
      if (TApplication* app = TheApplication()) app->DoMenuCommand(kParseSettingsMenu, 0);
      return;
    default: return;
  }
  // A duplicate or a restored window recomputes from the verses it keeps.
  BuildParseReport();
}

TParseLinkDoc* TParseLinkDoc::DuplicateWindow() {
  TParseDocRec rec;
  TParseWindowBody body;
  MakeRecord(rec, body);
  rec.fRecycling = false;
  rec.fScrollValue = 0;
  TParseLinkDoc* copy = OpenFromRecord(rec, body, nullptr);
  if (copy == nullptr) return nullptr;
  copy->SetName(GetName());
  WriteDebugLog("Parsing window duplicated: " + std::to_string(copy->ParagraphCount()) + " paragraphs");
  return copy;
}

void TParseLinkDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  const int16_t step = fParseSettings->size;
  if ((smaller && step <= kSmallestParseStep) || (!smaller && step >= kLargestParseStep)) {
    ErrorBeep();
    return;
  }
  fParseSettings->size = static_cast<int16_t>(step + (smaller ? -1 : 1));
  fSizeStep = fParseSettings->size;
  RescaleReportSizes(fParseSettings->size, this, smaller);
}

void TParseLinkDoc::SetRecycling(bool on) {
  fRecyclingOn = on;
  // The header's recycle button shows the state.
  if (TQuorvaView* view = GetView(); view != nullptr && HasItem(view, kLinkRecycleItem))
    SetItemValue(view, kLinkRecycleItem, on ? 1 : 0);
}

bool TParseLinkDoc::NameFollowsSelection() const { return fAutoNamed && !fNameFixed; }

bool TParseLinkDoc::KeyNumbered() const {
  auto* text = dynamic_cast<TVersion*>(fParseVersion);
  return text != nullptr && text->fKeyNumbers;
}

bool TParseLinkDoc::AcceptsLanguage(int16_t language) {
  if (fParseVersion == nullptr) return true;
  if (language == 2 || language == 3 || language == 6 || language == 7 || language == 8)
    return language == fParseVersion->fLang;
  // The second Greek script goes by the text's second language.
  if (language == 10) {
    auto* text = dynamic_cast<TVersion*>(fParseVersion);
    return text != nullptr && text->fEffectiveLanguage == 10;
  }
  return true;
}

void TParseLinkDoc::MakeRecord(TParseDocRec& rec, TParseWindowBody& body) {
  GetWindowScreenRect(rec.fWindowRect);
  rec.fName = UStrToMacRoman(GetName());
  rec.fModuleName = fParseVersion != nullptr ? fParseVersion->GetModuleName() : std::string();
  rec.fTitleIndex = fTitleIndex;
  rec.fSubKind = kParseLinkSubKind;
  rec.fTextSize = fParseTextSize;
  rec.fLanguage = fTextLanguage;
  rec.fFirstWord = fFirstWord;
  rec.fLastWord = fLastWord;
  // The stored form keeps 16-bit lines.
  const int32_t lines = fLongText != nullptr ? fLongText->GetLineCount() : 0;
  const int32_t top = fLongText != nullptr ? fLongText->GetTopLine() : 0;
  rec.fScrollMax = static_cast<int16_t>(std::clamp(lines, 0, 32767));
  rec.fScrollValue = static_cast<int16_t>(std::clamp(top, 0, int32_t{rec.fScrollMax}));
  CopyParseSettings(*fParseSettings, rec.fParseSettings);
  rec.fFromSearch = fFromSearch;
  rec.fRecycling = fRecyclingOn;
  rec.fNameFollowsSearch = NameFollowsSelection();
  rec.fNameFixed = !NameFollowsSelection();
  rec.fSaveVersion = kParseSaveVersion;
  body = TParseWindowBody{};
  body.verses = fVerses;
  body.hits = fHitWords;
  body.columnWidths = fColumnWidths;
  rec.fHasTabTable = !fColumnWidths.empty();
  bool flags = false;
  if (fDisplayList != nullptr) TakeReportFromDisplayList(*fDisplayList, body, flags);
  rec.fParagraphFlags = flags;
  rec.fVerseCount = static_cast<int32_t>(body.verses.size());
  rec.fHitCount = static_cast<int32_t>(body.hits.size());
  rec.fParagraphCount = static_cast<int32_t>(body.textStarts.size());
  rec.fCharCount = static_cast<int32_t>(body.chars.size());
  rec.fStyleCount = static_cast<int32_t>(body.runs.size()) / 7;
}

void TParseLinkDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  TParseDocRec rec;
  TParseWindowBody body;
  MakeRecord(rec, body);
  TByteBuffer buffer;
  int32_t pos = 0;
  const bool swap = GetTFileSwap(file);
  WriteParseWindowRecord(buffer, pos, swap, rec, body);
  WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
  WriteDebugLog("Parsing window saved at line " + std::to_string(rec.fScrollValue));
}

TParseLinkDoc* TParseLinkDoc::OpenFromRecord(const TParseDocRec& rec, const TParseWindowBody& body,
                                             TWorkspace* into) {
  auto* text = dynamic_cast<TVersion*>(GetModuleType(kParseTextModuleKind, rec.fModuleName, kOpenMayLocate, false));
  if (text == nullptr) {
    // A window whose text is gone is dropped, not shown empty.
    WriteDebugLog("Parsing window dropped: no text " + rec.fModuleName);
    return nullptr;
  }
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TParseLinkDoc(workspace->GetRootModel());
  doc->fParseVersion = text;
  doc->fTaggedText = text->fTagged;
  doc->fTextLanguage = rec.fLanguage;
  doc->fTitleIndex = rec.fTitleIndex;
  doc->fParseTextSize = rec.fTextSize;
  doc->fFirstWord = rec.fFirstWord;
  doc->fLastWord = rec.fLastWord;
  doc->fVerses = body.verses;
  doc->fHitWords = body.hits;
  CopyParseSettings(*rec.fParseSettings, doc->fParseSettings);
  doc->fSizeStep = doc->fParseSettings->size;
  doc->fFromSearch = rec.fFromSearch;
  doc->fRecyclingOn = rec.fRecycling;
  doc->fNameFixed = rec.fNameFixed || !rec.fNameFollowsSearch;
  doc->fAutoNamed = !doc->fNameFixed;
  if (!doc->OpenInWindow(true, workspace)) {
    delete doc;
    return nullptr;
  }
  if (!rec.fName.empty()) doc->SetName(MacRomanToUStr(rec.fName));
  doc->ApplyColumns(body.columnWidths);
  doc->BeginReport();
  const bool placed = doc->fDisplayList != nullptr &&
                      PutReportIntoDisplayList(body, rec.fParagraphFlags, *doc->fDisplayList);
  doc->EndReport();
  if (!placed) {
    WriteDebugLog("Parsing window report damaged");
    doc->Discard();
    return nullptr;
  }
  doc->ShowWindow();
  // Back at the line it showed when it was saved (a duplicate starts at the top).
  if (rec.fScrollValue > 1) {
    doc->ScrollToPosition(rec.fScrollValue, true, false, false, true);
    WriteDebugLog("Parsing window scrolled to line " + std::to_string(rec.fScrollValue));
  }
  WriteDebugLog("Parsing window restored: " + std::to_string(doc->ParagraphCount()) + " paragraphs");
  return doc;
}
