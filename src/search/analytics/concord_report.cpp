#include "search/analytics/concord_report.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "foundation/text_convert.h"
#include "modules/text/words/tag_text.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr const char* kConcordWordSeparator = "\r      ---------------\r\r";

// English "Lord" (or "Lord's") entries have their small-capital occurrences
// (the divine name) listed under a heading of their own.
bool IsLordText(const std::string& text) { return text == "Lord" || text == std::string("Lord\xD5s"); }

TConcordContextText WithBracketSetting(TConcordContextText context, const TConcordDisplayRec& settings) {
  context.ignoreBrackets = settings.ignorebrackets;
  return context;
}

class TConcordBuild {
 public:
  TConcordBuild(TConcordSource& source, TConcordMeasure& measure, const TConcordDisplayRec& settings,
                const TConcordReportText& text, TConcordReportWriter& out)
      : fSource(source),
        fSettings(settings),
        fText(text),
        fOut(out),
        fContext(source, measure, WithBracketSetting(text.context, settings)) {}

  void Run(TConcordReportResult& result);

 private:
  bool Word(int32_t sequence, int32_t word);
  bool Entry(const TConcordEntry& entry, int32_t entryCount);
  // The heading's text as written, and its style.
  void Heading(const TConcordEntry& entry, bool smallCaps);
  bool Verses(const TConcordEntry& entry, int32_t n, std::vector<int32_t> verses, int16_t pass, int32_t entryCount,
              std::vector<int32_t>* second, const TConcordEntry* headingAfterCount);
  void ReferenceColumn(int32_t verse);
  std::string PartOfSpeechLabel(const TConcordEntry& entry);
  void LimitToRanges(std::vector<int32_t>& verses);

  EConcordStyle BoldStyle() const {
    return fText.context.language == 1 ? EConcordStyle::kBold : EConcordStyle::kScriptBold;
  }

  TConcordSource& fSource;
  const TConcordDisplayRec& fSettings;
  const TConcordReportText& fText;
  TConcordReportWriter& fOut;
  TConcordContext fContext;
  int16_t fType = kConcordForms;
  bool fStopped = false;
  int32_t fEntries = 0;
};

void TConcordBuild::Run(TConcordReportResult& result) {
  result = TConcordReportResult();
  if (fText.writesNothing) return;
  fType = fText.tagged ? kConcordLemmas : kConcordForms;
  result.type = fType;
  bool first = true;
  for (int32_t s = 1; s <= fSource.SequenceCount() && !fStopped; ++s) {
    first = true;
    for (int32_t w = 1; w <= fSource.WordCount(s) && !fStopped; ++w) {
      if (!first) {
        fOut.Append(kConcordWordSeparator, EConcordStyle::kPlain);
        if (!fOut.Flush()) fStopped = true;
      }
      first = false;
      if (!fStopped && !Word(s, w)) fStopped = true;
    }
  }
  result.entries = fEntries;
  result.stopped = fStopped;
}

bool TConcordBuild::Word(int32_t sequence, int32_t word) {
  std::vector<TConcordHit> hits;
  fSource.WordHits(sequence, word, fType, hits);
  const std::vector<TConcordEntry> entries = MakeConcordEntries(fSource, fType, hits, fSettings.combineallforms);
  const auto count = static_cast<int32_t>(entries.size());
  const int32_t every = std::max(1, std::min(10, count / 20 + 1));
  for (int32_t i = 1; i <= count; ++i) {
    if (!Entry(entries[static_cast<size_t>(i - 1)], count)) return false;
    ++fEntries;
    if (i % every == 0 && !fOut.Progress(i, count)) return false;
  }
  return true;
}

void TConcordBuild::Heading(const TConcordEntry& entry, bool smallCaps) {
  std::string heading = entry.text;
  if (fSettings.combineallforms) {
    if (fSettings.showcombinedforms)
      for (const std::string& form : entry.forms) heading += " " + form;
    else
      heading = entry.normalised;
  }
  const std::string partOfSpeech = PartOfSpeechLabel(entry);
  // Lemma texts are written as the module stores them.
  const bool utf8 = fText.context.utf8 || !partOfSpeech.empty();
  if (utf8) fOut.MarkUnicodeParagraph();
  // A legacy text's heading joins the part of speech in a UTF-8 paragraph.
  if (utf8 && !fText.context.utf8) heading = MacRomanToUTF8(heading);
  fOut.Append(heading, smallCaps ? EConcordStyle::kSmallCapsBold : BoldStyle());
  if (fType == kConcordLemmas && fText.context.language != 1) {
    const std::string gloss = fSource.Gloss(entry.text);
    if (!gloss.empty()) fOut.Append("\t" + (utf8 ? gloss : AnsiToMacRoman(gloss)), EConcordStyle::kBold);
  }
  if (!partOfSpeech.empty()) fOut.Append(partOfSpeech, EConcordStyle::kPlain);
}

std::string TConcordBuild::PartOfSpeechLabel(const TConcordEntry& entry) {
  if (!fSettings.showpartspeech || !fText.tagged || fText.context.tool) return {};
  const std::string tag = fSource.TagText(entry.tag);
  if (tag.empty()) return {};
  const bool hebrew = fText.context.language == 3;
  const auto letter = static_cast<uint8_t>(tag[0]);
  const int16_t partOfSpeech = hebrew ? HebrewPartOfSpeech(letter) : GreekPartOfSpeech(letter);
  const std::string name = partOfSpeech != 0 ? fSource.PartOfSpeechName(hebrew, partOfSpeech) : std::string();
  // A letter no part of speech has (or a name the lists lack): the tag
  // itself, right after the heading.
  if (name.empty()) return tag;
  return "  " + name;
}

bool TConcordBuild::Entry(const TConcordEntry& entry, int32_t entryCount) {
  if (entry.text.empty()) return true;  // a key past the module's list
  std::vector<int32_t> verses;
  for (int32_t key : entry.keys) {
    std::vector<int32_t> more;
    fSource.VersesOfKey(fType, key, more);
    if (fSettings.concordrangeonly) LimitToRanges(more);
    std::vector<int32_t> merged;
    std::merge(verses.begin(), verses.end(), more.begin(), more.end(), std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    verses.swap(merged);
  }
  const bool hebrewOnRight = fText.context.language == 3 && fSettings.lemmaonright;
  int32_t n = entry.count;
  const bool lord = !hebrewOnRight && fText.context.language == 1 && !fText.context.tool &&
                    !fSettings.combineallforms && IsLordText(entry.text);
  std::vector<int32_t> second;
  int32_t smallCaps = 0;
  const auto v = static_cast<int32_t>(verses.size());
  const bool split = lord && v < fSettings.numversethreshold && v < fSettings.numrefthreshold;
  if (split) {
    for (int32_t verse : verses) smallCaps += fContext.CountSmallCapsOccurrences(verse, entry.keys);
    n -= smallCaps;
  }
  if (!split || n > 0) {
    if (!hebrewOnRight) Heading(entry, false);
    if (!Verses(entry, n, verses, split ? 1 : 0, entryCount, split ? &second : nullptr,
                hebrewOnRight ? &entry : nullptr))
      return false;
  } else {
    // Every occurrence is in small capitals: only their verses are listed.
    for (int32_t verse : verses)
      if (fContext.CountSmallCapsOccurrences(verse, entry.keys) > 0) second.push_back(verse);
  }
  if (split && smallCaps > 0) {
    Heading(entry, true);
    if (!Verses(entry, smallCaps, second, 2, entryCount, nullptr, nullptr)) return false;
  }
  return fOut.Flush();
}

void TConcordBuild::LimitToRanges(std::vector<int32_t>& verses) {
  if (!fSource.HasSearchRanges()) return;
  verses.erase(std::remove_if(verses.begin(), verses.end(), [this](int32_t v) { return !fSource.InSearchRanges(v); }),
               verses.end());
}

void TConcordBuild::ReferenceColumn(int32_t verse) {
  fOut.Append("\t", EConcordStyle::kPlain);
  fOut.Append(fSource.VerseLabel(verse), EConcordStyle::kBold);
  fOut.Append("\t", EConcordStyle::kPlain);
}

bool TConcordBuild::Verses(const TConcordEntry& entry, int32_t n, std::vector<int32_t> verses, int16_t pass,
                           int32_t entryCount, std::vector<int32_t>* second, const TConcordEntry* headingAfterCount) {
  const auto v = static_cast<int32_t>(verses.size());
  if (v > 0) {
    // A count of the whole text would mislead beside verses of a range.
    if (n > 0 && !fSettings.ignorebrackets && (fSettings.concordrangeonly || !fSource.HasSearchRanges()))
      fOut.Append("  (" + std::to_string(n) + ")", EConcordStyle::kPlain);
    if (headingAfterCount != nullptr) {
      fOut.Append("  ", EConcordStyle::kPlain);
      Heading(*headingAfterCount, false);
    }
    if (n > 0) fOut.Append("\r", EConcordStyle::kPlain);
    if (!fOut.Flush()) return false;
  }
  if (v >= fSettings.numrefthreshold) {
    fOut.MarkUnicodeParagraph();
    fOut.Append(fText.overflowLine, EConcordStyle::kPlain);
  } else if (v < fSettings.numversethreshold) {
    if (v > kConcordLongListVerses && !fOut.MemoryOK(kConcordListKilobytes)) return false;
    const bool columnInLine = pass != 0 || (fSettings.ignorebrackets && (fText.context.tool || fText.displayText));
    const int32_t every = std::max(5, std::min(100, entryCount / 10));
    int32_t done = 0;
    for (int32_t verse : verses) {
      TConcordVersePass how;
      how.smallCapsPass = pass;
      if (columnInLine) how.beforeFirst = [this, verse]() { ReferenceColumn(verse); };
      else ReferenceColumn(verse);
      if (fText.displayText || fText.context.tool) {
        bool capsFound = false;
        const int32_t written = fContext.WriteVerse(verse, entry.keys, how, fOut, &capsFound);
        if (written == 0 && !columnInLine) fOut.Append("\r", EConcordStyle::kPlain);
        if (pass == 1 && capsFound && second != nullptr) second->push_back(verse);
      }
      if (++done % every == 0 && !fOut.Flush()) return false;
    }
    if (!fText.displayText) fOut.Append("\r", EConcordStyle::kPlain);
  } else {
    fOut.Append("\t", EConcordStyle::kPlain);
    if (fText.context.utf8) fOut.MarkUnicodeParagraph();
    fOut.Append(fSource.ReferenceList(verses), EConcordStyle::kPlain);
    fOut.Append("\r", EConcordStyle::kPlain);
  }
  fOut.Append("\r", EConcordStyle::kPlain);
  return true;
}

}  // namespace

std::vector<TConcordEntry> MakeConcordEntries(TConcordSource& source, int16_t type,
                                              const std::vector<TConcordHit>& hits, bool combine) {
  // Runs of equal keys become one entry, in the order of the module's list.
  struct TRun {
    int64_t weight = 0;
    int32_t tag = 0;
  };
  std::map<int32_t, TRun> weights;
  for (const TConcordHit& hit : hits) {
    TRun& run = weights[hit.key];
    run.weight += hit.weight;
    run.tag = hit.tag;
  }
  std::vector<TConcordEntry> entries;
  entries.reserve(weights.size());
  std::unordered_map<std::string, size_t> byText;
  for (const auto& [key, run] : weights) {
    TConcordEntry entry;
    entry.keys.push_back(key);
    entry.count = static_cast<int32_t>(std::min<int64_t>(run.weight, INT32_MAX));
    entry.tag = run.tag;
    entry.text = source.EntryText(type, key);
    if (combine && !entry.text.empty()) {
      entry.normalised = source.NormalisedText(entry.text);
      const auto [at, added] = byText.emplace(entry.normalised, entries.size());
      if (!added) {
        TConcordEntry& into = entries[at->second];
        into.keys.push_back(key);
        into.forms.push_back(entry.text);
        into.count = static_cast<int32_t>(std::min<int64_t>(int64_t{into.count} + entry.count, INT32_MAX));
        continue;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

namespace {

struct TLabelParts {
  std::string book;  // with its closing blank
  std::string chapter;
  std::string verse;
  bool ok = false;
};

bool IsChapterOrVerseNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TLabelParts SplitLabel(const std::string& label) {
  TLabelParts parts;
  const size_t colon = label.rfind(':');
  if (colon == std::string::npos) return parts;
  const size_t blank = label.rfind(' ', colon);
  const size_t chapterAt = blank == std::string::npos ? 0 : blank + 1;
  parts.book = label.substr(0, chapterAt);
  parts.chapter = label.substr(chapterAt, colon - chapterAt);
  parts.verse = label.substr(colon + 1);
  parts.ok = IsChapterOrVerseNumber(parts.chapter) && IsChapterOrVerseNumber(parts.verse);
  return parts;
}

}  // namespace

std::string CompactReferenceList(const std::vector<std::string>& labels) {
  std::string list;
  TLabelParts last;
  for (const std::string& label : labels) {
    const TLabelParts parts = SplitLabel(label);
    if (list.empty() || !parts.ok || !last.ok || parts.book != last.book) {
      if (!list.empty()) list += "; ";
      list += label;
    } else if (parts.chapter != last.chapter) {
      list += "; " + parts.chapter + ":" + parts.verse;
    } else {
      list += ", " + parts.verse;
    }
    last = parts;
  }
  return list;
}

void BuildConcordReport(TConcordSource& source, TConcordMeasure& measure, const TConcordDisplayRec& settings,
                        const TConcordReportText& text, TConcordReportWriter& out, TConcordReportResult& result) {
  TConcordBuild build(source, measure, settings, text, out);
  build.Run(result);
}
