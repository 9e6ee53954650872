#include "search/analytics/stat_doc_report.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/utf8_chars.h"
#include "modules/text/word_list.h"
#include "modules/text/words/word_forms.h"
#include "platform/text/search_operators.h"
#include "text/conversion/legacy_convert.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/text/string_lists.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/statistics_tally.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "windows/search/word_stats.h"
#include "windows/tools/helps_search_doc.h"

namespace {

constexpr int16_t kReportTexts = 550;
constexpr int16_t kSearchKindNames = 551;
constexpr int16_t kReportWords = 400;
constexpr int16_t kCountModeNames = 9487;
constexpr int16_t kFurtherKeyTexts = 300;
constexpr int16_t kKeyPlaceholders = 10420;
constexpr int16_t kHebrewEntryTexts = 9650;
constexpr int32_t kSearchKindWithoutAnalyses = 8;
constexpr const char* kWordSeparator = "\r      ---------------\r\r";
constexpr int16_t kRelationAfter = 175;
constexpr int16_t kRelationBefore = 176;
constexpr int16_t kFlexibleSearchText = 177;
constexpr int16_t kOperatorListNot = 3;
constexpr const char* kEmDash = "\xE2\x80\x94";

std::string ListText(int16_t list, int16_t index) {
  bool found = false;
  std::string text;
  GetListStringUTF8(list, index, found, text);
  return text;
}

// Legacy entry and list bytes become UTF-8; UTF-8 stays.
std::string AsUTF8(const std::string& bytes) {
  return ValidUTF8PrefixLength(bytes) == static_cast<int32_t>(bytes.size()) ? bytes : MacRomanToUTF8(bytes);
}

std::string TrimBlanks(const std::string& s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// The text of a further key as the form lines show it: "G0025" as "G25".
std::string ShortKeyText(const std::string& key) {
  if (key.size() < 2 || (key[0] != 'G' && key[0] != 'H')) return key;
  size_t i = 1;
  while (i + 1 < key.size() && key[i] == '0') ++i;
  return key.substr(0, 1) + key.substr(i);
}

std::string KeyPart(const std::string& text) { return text.substr(0, text.find('\t')); }

// The "<NOT>" command as the entry writes it: it joins, it does not part.
std::string NotCommandText() {
  if (gOperatorNames != nullptr && gOperatorNames->GetCount() >= kOperatorListNot)
    return gOperatorNames->Get(kOperatorListNot);
  const std::string name = ListText(kOperatorNamesList, kOperatorListNot);
  return name.empty() ? std::string() : "<" + name + ">";
}

// Writes one report; the state machine of the table walk lives here.
class TReportBuild {
 public:
  TReportBuild(const TStatReportInput& in, TStatisticsTally& tally, TStatReportWriter& w, TStatReportState& st)
      : fIn(in), fTally(tally), fOut(w), fState(st), fSettings(*in.settings) {}

  void Run();

 private:
  bool Flush();
  void Header();
  void Sequence(int32_t index, TWdSequenceInfo& sequence, int32_t sequenceCount);
  void SequenceHeader(int32_t index, const TWdSequenceInfo& sequence);
  void Word(const TSortTypeArray& elements, const TStatWords& words, bool last);
  void Table(const TSortTypeArray& elements, const TStatWords& words);
  void GroupLine(int32_t level, ESortType type, int32_t entry, int32_t total, const TStatWords& words,
                 bool deepest, int32_t levels);
  std::string CountText(int32_t n, int32_t entry);
  void ElementText(ESortType type, int32_t key, const TWdHitStatInfo& record, const TStatWords& words,
                   std::string& text, EReportStyle& style, TElementText* element = nullptr);
  std::string LemmaWithRoot(int32_t key, const std::string& lemma) const;
  void AppendKeyLemma(const TElementText& element, const std::string& keyText);
  std::string FurtherKeys(const TWdHitStatInfo& record, bool& otherKeys);

  bool IsTool() const { return fIn.tab == nullptr; }
  bool KeyNumbered() const { return fIn.moduleRec != nullptr && fIn.moduleRec->fKeyNumbers; }

  const TStatReportInput& fIn;
  TStatisticsTally& fTally;
  TStatReportWriter& fOut;
  TStatReportState& fState;
  const TStatisticsDisplayRec& fSettings;
  bool fPendingSeparator = false;
  bool fPendingText = false;
  std::vector<std::string> fPrevious;  // last line text per level
};

bool TReportBuild::Flush() {
  const bool separator = fPendingSeparator;
  fPendingSeparator = false;
  fPendingText = false;
  if (!fOut.Flush()) {
    fState.stopped = true;
    return false;
  }
  if (separator) {
    for (int32_t& slot : fState.sectionStarts) {
      if (slot != 0) continue;
      slot = fOut.ParagraphCount();
      break;
    }
  }
  return true;
}

void TReportBuild::Run() {
  fState = TStatReportState{};
  Header();
  if (fState.stopped) return;
  if (fIn.tab != nullptr && fIn.tab->fFieldType >= kSearchKindWithoutAnalyses) return;
  if (fIn.info == nullptr) return;
  const int32_t count = fIn.info->TermCount();
  for (int32_t n = 1; n <= count && !fState.stopped; ++n) {
    TWdSequenceInfo* sequence = fIn.info->GetInfo(n);
    if (sequence == nullptr || sequence->fHitCount <= 0) continue;
    Sequence(n, *sequence, count);
  }
}

void TReportBuild::Header() {
  const int32_t hits = fIn.info != nullptr ? fIn.info->TotalHitCount() : 0;
  if (fIn.tab != nullptr) {
    const int16_t kind = std::max<int16_t>(fIn.tab->fFieldType, 1);
    fOut.Append(ListText(kReportTexts, 1) + ListText(kSearchKindNames, kind) + " = " + NumToStr(hits) + "\r",
                EReportStyle::kPlain);
    if (IsMainThread()) {
      const int32_t verses = fIn.tab->fResultList != nullptr ? fIn.tab->fResultList->GetCount() : 0;
      fOut.Append(ListText(kReportTexts, 2) + NumToStr(verses) + ") \r\r", EReportStyle::kPlain);
    }
  } else {
    fOut.Append(ListText(kReportTexts, 9) + NumToStr(hits) + "\r\r", EReportStyle::kPlain);
  }
  Flush();
}

void TReportBuild::SequenceHeader(int32_t index, const TWdSequenceInfo& sequence) {
  if (fIn.tab == nullptr) return;
  const std::string entry = fIn.tab->EntryBytes();
  const int16_t language = fIn.module != nullptr ? fIn.module->fLang : 1;
  const bool tagged = fIn.module != nullptr && fIn.module->fTagged;
  if (fIn.tab->fSearchType == kSearchFlex && ((language == 1 && !tagged) || (language == 3 && tagged))) {
    if (language == 3) {
      fOut.Append(AsUTF8(entry), EReportStyle::kScript);
      fOut.Append(" " + ListText(kHebrewEntryTexts, 3), EReportStyle::kPlain);
    } else {
      fOut.Append(AsUTF8(FlexSequenceText(entry, index, NotCommandText())), EReportStyle::kBold);
      fOut.Append(" [" + ListText(kReportWords, kFlexibleSearchText) + "]", EReportStyle::kPlain);
    }
    return;
  }
  if (!fIn.fromChange && fIn.tab->IsEntryModified()) return;
  const size_t start = std::clamp<size_t>(static_cast<size_t>(std::max<int16_t>(sequence.fStartChar, 0)), 0,
                                          entry.size());
  const size_t end = std::clamp<size_t>(static_cast<size_t>(std::max<int16_t>(sequence.fEndChar, 0)), start,
                                        entry.size());
  fOut.Append(AsUTF8(entry.substr(start, end - start)), EReportStyle::kBold);
  // A construct's sequences run one way or the other.
  if (sequence.fConstructOrder == 1)
    fOut.Append(" " + ListText(kReportWords, kRelationAfter) + " " + kEmDash + ">", EReportStyle::kPlain);
  else if (sequence.fConstructOrder == 2)
    fOut.Append(std::string(" <") + kEmDash + " " + ListText(kReportWords, kRelationBefore), EReportStyle::kPlain);
}

void TReportBuild::Sequence(int32_t index, TWdSequenceInfo& sequence, int32_t sequenceCount) {
  (void)sequenceCount;
  SequenceHeader(index, sequence);
  std::string totals = " (" + NumToStr(sequence.fHitCount) + " " + ListText(kReportWords, 34);
  const int16_t mode = fSettings.countmode;
  if (mode >= kCountPerThousand && mode <= kCountRelativeTimesHits) totals += ", " + ListText(kCountModeNames, mode);
  fOut.Append(totals + ")\r\r", EReportStyle::kPlain);
  if (!Flush()) return;
  const int32_t words = static_cast<int32_t>(sequence.fStatistics.size());
  for (int32_t w = 1; w <= words && !fState.stopped; ++w) {
    const TStatWords* stat = sequence.fStatistics[static_cast<size_t>(w - 1)].get();
    const TSortTypeArray* elements = fSettings.GetOrder(w);
    if (w > fSettings.numelements || stat == nullptr || elements == nullptr || elements->Count() == 0) continue;
    Word(*elements, *stat, w == words);
  }
  if (fState.stopped) return;
  fOut.Append("\r\r", EReportStyle::kPlain);
  if (fState.markerUsed) {
    if (!Flush()) return;
    fOut.Append("\r\r" + ListText(kReportTexts, 6) + "\r", EReportStyle::kPlain);
  }
  Flush();
}

void TReportBuild::Word(const TSortTypeArray& elements, const TStatWords& words, bool last) {
  fTally.fLevelTypes.Assign(elements);
  FillTallySettings(fTally.fSettings, fIn.module, fSettings, fIn.hebrewTags, fIn.scope.ratio, fIn.toolField);
  fTally.TallyWordHits(words);
  if (fTally.GetCount() > 1) {
    fOut.Append(ListText(kReportTexts, 7) + NumToStr(fTally.GetCount()) + ":\r", EReportStyle::kPlain);
    if (IsMainThread()) fOut.Append(ListText(kReportTexts, 12) + "\r\r", EReportStyle::kPlain);
  }
  Table(elements, words);
  if (fState.stopped) return;
  if (!last) {
    fOut.Append(kWordSeparator, EReportStyle::kPlain);
    fPendingSeparator = true;
  }
}

void TReportBuild::Table(const TSortTypeArray& elements, const TStatWords& words) {
  const int32_t n = fTally.GetCount();
  if (n == 0) return;
  const int32_t levels = IsTool() ? 1 : std::min<int32_t>(elements.Count(), kTallyMaxLevels);
  std::vector<int32_t> nextStart(static_cast<size_t>(levels) + 1, 1);
  fPrevious.assign(static_cast<size_t>(levels) + 1, std::string());
  const int32_t interval = StatFlushInterval(n);
  const bool blankLines = (fSettings.flags & 1) != 0 && !IsTool();
  int32_t walked = 0;
  int32_t entry = 1;
  while (entry <= n && !fState.stopped) {
    for (int32_t j = 1; j <= levels; ++j) {
      if (nextStart[static_cast<size_t>(j)] != entry) continue;
      const int32_t last = j == 1 ? n : nextStart[static_cast<size_t>(j - 1)] - 1;
      TSortTypeArray one;
      one.Add(elements.Get(j));
      int32_t total = 0;
      int32_t next = entry + 1;
      SumKeyGroup(fTally, one, total, next, last, entry, j > 1, false);
      nextStart[static_cast<size_t>(j)] = std::max(next, entry + 1);
      if (blankLines && !(entry == 1 && j == 1)) {
        for (int32_t k = 0; k < std::min(levels - j, 3); ++k) fOut.Append("\r", EReportStyle::kPlain);
      }
      // A new group above resets what the levels below compare with.
      for (int32_t k = j + 1; k <= levels; ++k) fPrevious[static_cast<size_t>(k)].clear();
      GroupLine(j, elements.Get(j), entry, total, words, j == levels, levels);
      fPendingText = true;
    }
    entry = nextStart[static_cast<size_t>(levels)];
    fOut.Tick();
    if (++walked % interval == 0 && !Flush()) return;
  }
  if (fPendingText || fPendingSeparator) Flush();
}

std::string TReportBuild::CountText(int32_t n, int32_t entry) {
  const int16_t mode = fSettings.countmode;
  if (mode >= kCountNone) return "\r";
  bool marker = false;
  std::string number = StatCountNumber(mode, n, fTally.GetModuleCount(entry), fIn.scope, marker);
  if (marker) {
    number += "*";
    fState.markerUsed = true;
  }
  return " = " + number + "\r";
}

std::string TReportBuild::FurtherKeys(const TWdHitStatInfo& record, bool& otherKeys) {
  otherKeys = false;
  std::string joined;
  const int32_t count = std::clamp(record.wdStat.numVariants, 0, 12);
  const std::string placeholder = ListText(kKeyPlaceholders, 2);
  for (int32_t k = 0; k < count; ++k) {
    TElementText key;
    GetElementText(fIn.moduleRec, record.wdStat.variantWds[static_cast<size_t>(k)], kKeyNumberSort, key,
                   fIn.hebrewTags, &record, fSettings.tagdisplay);
    const std::string text = KeyPart(key.fText);
    if (text.empty()) continue;
    if (text[0] == 'G' || text[0] == 'H') {
      if (!joined.empty()) joined += ", ";
      joined += ShortKeyText(text);
    } else if (text != placeholder) {
      otherKeys = true;
    }
  }
  return joined;
}

void TReportBuild::ElementText(ESortType type, int32_t key, const TWdHitStatInfo& record, const TStatWords& words,
                               std::string& text, EReportStyle& style, TElementText* info) {
  if (IsIntertextLexType(type) || IsIntertextWordType(type)) {
    bool plain = true;
    bool missing = false;
    std::string raw;
    GetIntertextLabelText(record, &words, type, plain, missing, text, raw);
    style = plain ? EReportStyle::kPlain : EReportStyle::kScript;
    return;
  }
  TElementText element;
  GetElementText(fIn.moduleRec, key, type, element, fIn.hebrewTags, &record, fSettings.tagdisplay);
  text = element.fUnicode ? element.fText : AsUTF8(element.fText);
  const bool scriptText = type == kLexicalSort || type == kLiteralSort || type == kAlignedLexSort ||
                          type == kAlignedInflectSort;
  style = scriptText && !element.fPlain && !element.fMissing && !element.fPlaceholder ? EReportStyle::kScript
                                                                                        : EReportStyle::kPlain;
  if (info != nullptr) *info = element;
}

// The lemma as its line shows it: the root follows after a tab when the
// shared roots know one.
std::string TReportBuild::LemmaWithRoot(int32_t key, const std::string& lemma) const {
  const AnalysisModuleRec* rec = fIn.moduleRec;
  if (rec == nullptr || rec->fLexicon == nullptr || key < 1 || key > rec->fLexicon->GetCount()) return lemma;
  std::string stored;
  rec->fLexicon->ReadWord(key, stored);
  const std::string bare = stored;
  // Hebrew runs right to left: the root goes after the lemma all the same.
  AppendRoot(rec->fLanguage, stored, true, true);
  if (stored.size() <= bare.size() || stored.compare(0, bare.size(), bare) != 0) return lemma;
  const std::string root = stored.substr(bare.size());
  if (rec->fLexicon->fIsUnicode) return lemma + root;
  std::string converted;
  LegacyTextToUnicode(root, rec->fLexicon->GetLanguage(), converted);
  return lemma + converted;
}

// A key number the key tables know is followed by its Greek or Hebrew
// lemma (the Hebrew lemmas are numbered after the Greek keys).
void TReportBuild::AppendKeyLemma(const TElementText& element, const std::string& keyText) {
  const AnalysisModuleRec* rec = fIn.moduleRec;
  if (rec == nullptr || !element.fKeyFound || element.fKeyEntry < 1 || keyText.empty()) return;
  const bool hebrew = keyText[0] == 'H';
  TProtoWordList* list = hebrew ? rec->fHebrewKeyLemmas : rec->fGreekKeyLemmas;
  const int32_t greekKeys = rec->fGreekKeyLemmas != nullptr ? rec->fGreekKeyLemmas->GetCount() : 0;
  const int32_t entry = hebrew ? element.fKeyEntry - greekKeys : element.fKeyEntry;
  if (list == nullptr || entry < 1 || entry > list->GetCount()) return;
  std::string lemma;
  list->GetUnicodeWord(entry, lemma);
  if (lemma.empty()) return;
  fOut.Append("\t", EReportStyle::kPlain);
  fOut.Append(lemma, hebrew ? EReportStyle::kHebrew : EReportStyle::kGreek);
}

void TReportBuild::GroupLine(int32_t level, ESortType type, int32_t entry, int32_t total, const TStatWords& words,
                             bool deepest, int32_t levels) {
  (void)levels;
  const TWdHitStatInfo& record = fTally.GetEntry(entry);
  const std::string indent = std::string(2 + 3 * static_cast<size_t>(level - 1), '\t');
  const int32_t key = IsTool() ? record.wdStat.Word : GetEntryKey(type, record);
  std::string text;
  EReportStyle style = EReportStyle::kPlain;
  TElementText element;
  ElementText(IsTool() ? kLiteralSort : type, key, record, words, text, style, &element);
  const bool lemmaLine = !IsTool() && type == kLexicalSort && fIn.tab != nullptr;
  const std::string lemma = text;
  if (lemmaLine && !fSettings.suppressroot && !element.fMissing && !element.fPlaceholder)
    text = LemmaWithRoot(key, text);
  std::string& previous = fPrevious[static_cast<size_t>(level)];
  const bool same = !previous.empty() && previous == text;
  previous = text;

  // A lemma group of an entry that carries a second lemma shows both.
  const bool secondLemma = !KeyNumbered() && type == kLexicalSort && entry != 1 && record.wdStat.Lex2 >= 1 &&
                           record.wdStat.Lex2 != record.wdStat.Lex;
  if (secondLemma) {
    std::string second;
    EReportStyle secondStyle = EReportStyle::kPlain;
    ElementText(kLexicalSort, record.wdStat.Lex2, record, words, second, secondStyle);
    fOut.Append(indent, EReportStyle::kPlain);
    fOut.Append(second, secondStyle);
    fOut.Append(ListText(kReportWords, 48) + "\r", EReportStyle::kPlain);
    if (!same) {
      fOut.Append(indent, EReportStyle::kPlain);
      fOut.Append(text, style);
      fOut.Append(ListText(kReportWords, 48) + CountText(total, entry), EReportStyle::kPlain);
    }
    return;
  }
  if (!same) {
    fOut.Append(indent, EReportStyle::kPlain);
    fOut.Append(text, style);
    if (lemmaLine && (fSettings.flags & 2) == 0 && fIn.appendGloss != nullptr)
      fIn.appendGloss(fIn.glossContext, lemma, fOut);
    if (!IsTool() && type == kKeyNumberSort && KeyNumbered()) AppendKeyLemma(element, KeyPart(text));
  }
  std::string count = CountText(total, entry);
  // Forms of key-numbered words that carry further keys name them.
  const bool furtherKeys = KeyNumbered() && deepest && level > 1 && type == kLiteralSort &&
                           record.wdStat.numVariants > 0;
  if (furtherKeys) {
    bool otherKeys = false;
    const std::string keys = FurtherKeys(record, otherKeys);
    if (!count.empty() && count.back() == '\r') count.pop_back();
    std::string also = ListText(kFurtherKeyTexts, 140);
    const size_t at = also.find("^0");
    if (at != std::string::npos) also.replace(at, 2, keys);
    count += "\t" + also;
    if (otherKeys) count += "\t" + ListText(kFurtherKeyTexts, 141);
    count += "\r";
  }
  fOut.Append(count, EReportStyle::kPlain);
}

}  // namespace

int32_t StatFlushInterval(int32_t entries) { return std::max(1, std::min(100, entries / 200 + 1)); }

void BuildStatReport(const TStatReportInput& input, TStatisticsTally& tally, TStatReportWriter& writer,
                     TStatReportState& state) {
  TReportBuild(input, tally, writer, state).Run();
}

std::string FlexSequenceText(const std::string& entry, int32_t index, const std::string& notCommand) {
  std::string text = entry;
  int32_t dropped = 0;
  while (dropped < index - 1) {
    const size_t open = text.find('<');
    if (open == std::string::npos) break;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    const std::string part = text.substr(open, close - open + 1);
    text = text.substr(close + 1);
    // "<NOT>" keeps the words on both sides in one sequence, and parts in a
    // row make one boundary.
    if (!notCommand.empty() && EqualStrLoose(part, notCommand)) continue;
    const std::string rest = TrimBlanks(text);
    if (rest.empty() || rest[0] != '<') ++dropped;
  }
  text = TrimBlanks(text);
  const size_t next = text.find('<');
  if (next != std::string::npos) text = text.substr(0, next);
  return TrimBlanks(text);
}

TStatScope SearchTabScope(TSearchDoc& tab, int16_t countMode) {
  auto* text = dynamic_cast<TVersion*>(tab.MainText());
  if (text == nullptr || text->fTextList == nullptr) return StatScopeFor(countMode, 0, false, 0);
  const int64_t words = text->fTextList->fWordCount;
  TVsGroupArray ranges;
  bool failed = false;
  tab.ReadSearchRange(true, false, failed, ranges);
  if (failed || ranges.GetRangeCount() == 0) return StatScopeFor(countMode, words, false, 0);
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = text->fTextList->GetTable(true, err, count);
  if (err || starts == nullptr) return StatScopeFor(countMode, words, false, 0);
  return StatScopeFor(countMode, words, true, RangeScopeWords(*starts, count, words, ranges));
}

TStatScope ToolSearchScope(TDocument* toolSearch, int16_t countMode) {
  auto* window = dynamic_cast<THelpsSearchDoc*>(toolSearch);
  THelpWdListInfo* field = window != nullptr ? window->GetFieldInfo(window->fField) : nullptr;
  THelpsIndexList* index = field != nullptr ? field->wdGroupIndex : nullptr;
  if (index == nullptr) return StatScopeFor(countMode, 0, false, 0);
  const int64_t words = index->fPositionCount;
  if (window->fRanges == nullptr || !window->fRanges->HasRanges()) return StatScopeFor(countMode, words, false, 0);
  if (countMode < kCountPerThousand || countMode > kCountRelativeTimesHits) return TStatScope{};
  bool err = false;
  const TLongIntArray* positions = index->GetAllPositions(err);
  if (err || positions == nullptr) return StatScopeFor(countMode, words, false, 0);
  THelpsRefList refs(index->fTool);
  const int64_t perArticle = std::max(1, refs.Multiplier());
  int64_t inRanges = 0;
  for (int32_t i = 1; i <= positions->Count(); ++i) {
    int32_t range = 0;
    if (window->fRanges->FindRange(static_cast<int32_t>(positions->Get(i) / perArticle), range)) ++inRanges;
  }
  return StatScopeFor(countMode, words, true, inRanges);
}
