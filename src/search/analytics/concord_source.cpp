#include "search/analytics/concord_source.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/tagparse/key_numbers.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/long_text_doc.h"
#include "search/analytics/statistics_tally.h"
#include "search/search_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/pane_display_rec.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kConcordListLimit = 32767;
// The names of the parts of speech.
constexpr int16_t kGreekPartsOfSpeech = 5000;
constexpr int16_t kHebrewPartsOfSpeech = 6000;

// The module takes relative references (a verse's number less 32767); the
// concordance counts verses from 1.
int32_t RelativeRef(int32_t verse) { return static_cast<int32_t>(verse - kRefBase); }

// The verses of a lemma or form found by reading every verse's codes: the
// index keeps no list for the commonest words.
void ScanVersesOfKey(TVersion& text, int32_t part, int32_t key, std::vector<int32_t>& verses) {
  if (text.fTextList == nullptr) return;
  TWordList* list = text.WordListOfKind(part);
  const int32_t listSize = list != nullptr ? list->GetCount() : 0;
  for (int32_t verse = 1; verse <= text.fTextList->fVerseCount; ++verse) {
    bool err = false;
    int32_t count = 0;
    TLongIntArray codes;
    text.fTextList->ReadEntryWords(RelativeRef(verse), true, err, count, codes, part);
    if (err) return;
    for (int32_t n = 1; n <= count; ++n) {
      bool isEnd = false, isSpecial = false;
      if (text.ClassifyWordCode(listSize, codes.Get(n), isEnd, isSpecial) == key && !isEnd && !isSpecial) {
        verses.push_back(verse);
        break;
      }
    }
  }
}

}  // namespace

int32_t TSearchConcordSource::SequenceCount() { return fInfo != nullptr ? fInfo->TermCount() : 0; }

int32_t TSearchConcordSource::WordCount(int32_t sequence) {
  TWdSequenceInfo* info = fInfo != nullptr ? fInfo->GetInfo(sequence) : nullptr;
  return info != nullptr ? static_cast<int32_t>(info->fStatistics.size()) : 0;
}

void TSearchConcordSource::FoundWords(int32_t sequence, int32_t word, bool byLemma, std::vector<TConcordHit>& hits) {
  hits.clear();
  TWdSequenceInfo* info = fInfo != nullptr ? fInfo->GetInfo(sequence) : nullptr;
  if (info == nullptr || word < 1 || word > static_cast<int32_t>(info->fStatistics.size())) return;
  const TStatWords* words = info->fStatistics[static_cast<size_t>(word - 1)].get();
  if (words == nullptr || words->fWords == nullptr) return;
  const ESortType sort = byLemma ? kLexicalSort : kLiteralSort;
  for (int32_t n = 1; n <= words->GetWordCount(); ++n) {
    TWdHitStatInfo record;
    ClearWdStatGroupRefs(record);
    words->fWords->GetInfo(n, record.wdStat);
    hits.push_back({GetEntryKey(sort, record), std::max(1, record.wdStat.numHits), record.wdStat.Tag});
    FreeWdStatGroupArrays(record);
  }
}

bool TSearchConcordSource::ReadDisplayEntry(TDisplayList& list, int64_t ref, TConcordVerse& out) {
  bool err = false;
  TCharArray buffer;
  int32_t length = 0;
  list.ReadEntryText(ref, buffer, err, length);
  if (err || length < 0) return false;
  out.chars = buffer.GetStr(0, length);
  THelpStyleArray styles;
  int32_t runCount = 0;
  list.ReadEntryStyles(styles, ref, err, false, runCount);
  if (err) return false;
  for (int32_t n = 1; n <= styles.GetCount(); ++n) {
    THelpStyleRec style;
    styles.GetRecord(n, style);
    out.runs.push_back({style.startChar, static_cast<int16_t>(style.fontCode), style.superScript != 0,
                        style.useSmallCaps});
  }
  return true;
}

TModuleConcordSource::TModuleConcordSource(TVersion& text, TStatInfo* info, TSearchDoc* tab)
    : TSearchConcordSource(info), fText(text), fFollowsSearchTab(tab != nullptr) {
  if (tab == nullptr) return;
  auto ranges = std::make_unique<TVsGroupArray>();
  bool failed = false;
  tab->ReadSearchRange(true, false, failed, *ranges);
  if (!failed && ranges->GetRangeCount() > 0) fRanges = std::move(ranges);
}

TModuleConcordSource::~TModuleConcordSource() = default;

int32_t TModuleConcordSource::VerseCount() const {
  return fText.fTextList != nullptr ? fText.fTextList->fVerseCount : 0;
}

bool TModuleConcordSource::ReadVerse(int32_t verse, TConcordVerse& out) {
  out = TConcordVerse();
  if (fText.fDisplayList == nullptr || fText.fTextList == nullptr || verse < 1 || verse > VerseCount()) return false;
  const int32_t ref = RelativeRef(verse);
  if (!ReadDisplayEntry(*fText.fDisplayList, ref, out)) return false;
  const int32_t length = static_cast<int32_t>(out.chars.size());
  bool err = false;

  const int32_t part = PartOfType(fType);
  TLongIntArray codes;
  int32_t count = 0;
  fText.fTextList->ReadEntryWords(ref, true, err, count, codes, part);
  if (err) return false;
  TWordList* list = fText.WordListOfKind(part);
  const int32_t listSize = list != nullptr ? list->GetCount() : 0;
  for (int32_t n = 1; n <= count; ++n) {
    bool isEnd = false, isSpecial = false;
    const int32_t key = fText.ClassifyWordCode(listSize, codes.Get(n), isEnd, isSpecial);
    out.keys.push_back(isEnd ? kConcordEndMarker : isSpecial ? kConcordSpecialWord : key);
  }
  if (fReadKeyTags && fText.fKeyNumbers) ReadKeyTags(ref, count, out, err);
  if (err) return false;

  TIntArray* positions = nullptr;
  int32_t positionCount = 0;
  fText.fDisplayList->ReadEntryBytes(positions, fText.fDisplayList->EntryOf(ref), err, positionCount);
  std::unique_ptr<TIntArray> own(positions);
  if (err || positions == nullptr) return false;
  // Word ends are kept inside the verse text; tagged texts of these
  // languages store them one further.
  const bool lowered = fText.fTagged && (fText.fLang == 2 || fText.fLang == 3 || fText.fLang >= 6);
  for (int32_t n = 1; n <= positions->Count(); ++n) {
    int32_t end = positions->Get(n) - (lowered ? 1 : 0);
    out.wordEnds.push_back(std::clamp<int32_t>(end, 0, length));
  }
  if (fText.fVsTable != nullptr) {
    int32_t book = 0;
    fText.fVsTable->GetBookOfVerse(static_cast<int16_t>(ref), book);
    out.book = book;
  }
  return true;
}

void TModuleConcordSource::ReadKeyTags(int32_t ref, int32_t words, TConcordVerse& out, bool& err) {
  TLongIntArray tagCodes;
  int32_t tagCount = 0;
  fText.fTextList->ReadEntryWords(ref, true, err, tagCount, tagCodes, 1);
  if (err) return;
  TLongIntArray secondCodes;
  int32_t secondCount = 0;
  if (fText.fLexicalForms != nullptr) fText.fTextList->ReadEntryWords(ref, true, err, secondCount, secondCodes, 2);
  if (err) return;
  out.keyTags.reserve(static_cast<size_t>(words));
  for (int32_t n = 1; n <= words; ++n) {
    // Codes past the tag stream read as 0: no tag.
    int32_t position = n;
    bool continued = false;
    int32_t code = 0;
    std::string tag;
    if (n <= tagCount) ReadWordKeyNumbers(position, fText, tagCodes, true, continued, tag, code);
    out.keyTags.push_back(std::move(tag));
    out.secondCodes.push_back(n <= secondCount ? secondCodes.Get(n) : 0);
  }
}

bool TModuleConcordSource::InBrackets(int32_t start, int32_t end, const std::string& chars) {
  // The search's bracket test takes word ends as stored: tagged Greek and
  // Hebrew texts keep them one further than ReadVerse gives them.
  const bool lowered = fText.fTagged && (fText.fLang == 2 || fText.fLang == 3);
  const int32_t shift = lowered ? 1 : 0;
  return WordInBrackets(start + shift, end + shift, chars, &fText, static_cast<int32_t>(chars.size()));
}

void TModuleConcordSource::WordHits(int32_t sequence, int32_t word, int16_t type, std::vector<TConcordHit>& hits) {
  fType = type;
  FoundWords(sequence, word, type == kConcordLemmas, hits);
}

std::string TModuleConcordSource::EntryText(int16_t type, int32_t key) {
  TWordList* list = fText.WordListOfKind(PartOfType(type));
  std::string text;
  if (list == nullptr || key < 1 || key > list->GetCount()) return text;
  list->GetWord(key, false, false, text);
  return text;
}

std::string TModuleConcordSource::NormalisedText(const std::string& text) {
  std::string normal = text;
  if (fText.fLang == 1) {
    NormalizeMacText(normal, false);
  } else if (TWordList* list = fText.WordListOfKind(PartOfType(fType))) {
    list->NormalizeWord(normal, false, false);
  }
  return normal;
}

void TModuleConcordSource::VersesOfKey(int16_t type, int32_t key, std::vector<int32_t>& verses) {
  verses.clear();
  const int32_t part = PartOfType(type);
  TIndexList* index = fText.fIndexLists[static_cast<size_t>(part)].get();
  if (index != nullptr) {
    TRefList refs(&fText);
    if (index->ReadWordRefs(key, refs, true) && !refs.fTooCommon) {
      for (int32_t n = 1; n <= refs.GetCount(); ++n) {
        const int64_t verse = refs.RefAt(n) + kRefBase;
        if (verse >= 1 && verse <= VerseCount()) verses.push_back(static_cast<int32_t>(verse));
      }
      std::sort(verses.begin(), verses.end());
      verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
      return;
    }
  }
  ScanVersesOfKey(fText, part, key, verses);
}

bool TModuleConcordSource::HasSearchRanges() { return fRanges != nullptr; }

bool TModuleConcordSource::InSearchRanges(int32_t verse) {
  return fRanges == nullptr ||
         (verse >= 1 && verse <= kConcordListLimit && fRanges->ContainsVerse(static_cast<int16_t>(RelativeRef(verse))));
}

std::string TModuleConcordSource::VerseLabel(int32_t verse) {
  TPaneDisplayRec fallback;
  const TPaneDisplayRec& display = fText.fVerseDisplay ? *fText.fVerseDisplay : fallback;
  int32_t width = 0;
  std::string label;
  if (verse >= 1 && verse <= kConcordListLimit)
    fText.MakeVerseLabel(static_cast<int16_t>(RelativeRef(verse)), true, true, display, width, label);
  return label;
}

std::string TModuleConcordSource::ReferenceList(const std::vector<int32_t>& verses) {
  std::vector<std::string> labels;
  labels.reserve(verses.size());
  for (int32_t verse : verses) labels.push_back(VerseLabel(verse));
  return CompactReferenceList(labels);
}

std::string TModuleConcordSource::TagText(int32_t tag) {
  TWordList* list = fText.WordListOfKind(1);
  std::string text;
  if (list == nullptr || tag < 1 || tag > list->GetCount()) return text;
  list->GetWord(tag, false, false, text);
  return text;
}

std::string TModuleConcordSource::PartOfSpeechName(bool hebrew, int16_t partOfSpeech) {
  // Case-mapped in the list's MacRoman form, as the module's words are.
  std::string name;
  GetListStringMac(hebrew ? kHebrewPartsOfSpeech : kGreekPartsOfSpeech, partOfSpeech, name);
  if (name.empty()) return {};
  NormalizeMacText(name, true);
  return MacRomanToUTF8(name);
}

std::string TModuleConcordSource::Gloss(const std::string& lemma) {
  // Glosses belong to the lemmas of a search tab's text.
  if (!fFollowsSearchTab) return {};
  return UStrToAnsi(TextWordGloss(&fText, lemma));
}
