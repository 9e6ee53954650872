// Whole searches of a text: the verse-level evaluation narrows the verses,
// the final pass keeps the units whose words really hit and records where.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "foundation/char_array.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "modules/text/word_group.h"
#include "support/shipped_string_lists.h"
#include "windows/search/hit_list.h"

namespace {

class SearchRunTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  void Open(const TVerseWords& words) {
    fText = OpenSpec(MakeWordsSpec(words), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }

  // The verses (1-based) that hit, or "failed".
  std::vector<int32_t> Verses(const std::string& entry) {
    fResult = TSearchResult();
    fRun = TSearchRun();
    fRun.fCancel = &fCancel;
    fDoc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&fDoc, fText.get(), entry, fRun, fResult)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n)) + 32767);
    return verses;
  }
  std::vector<int64_t> HitWords() const {
    std::vector<int64_t> out;
    for (int32_t n = 1; n <= fResult.fHitList->fCount; ++n) out.push_back(fResult.fHitList->PositionAt(n));
    return out;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  TSearchResult fResult;
  TSearchRun fRun;
  std::atomic<bool> fCancel{false};
};

TEST_F(SearchRunTest, WordsPhrasesAndOperatorsFindTheirVerses) {
  Open(EnglishVerses());
  struct Case {
    const char* entry;
    V want;
  };
  const Case cases[] = {
      {"god", {1, 3, 5, 7, 8}},
      {"love of god", {7}},
      {"of god", {7, 8}},
      {"god <AND> love", {7, 8}},
      {"god <NOT> love", {1, 3, 5}},
      {"god <OR> names", {1, 3, 5, 6, 7, 8}},
      {"love <XOR> is", {}},
      {"god <XOR> earth", {2, 3, 4, 5, 7, 8}},
      {"god <FOLLOWED BY> earth", {1}},
      {"earth <FOLLOWED BY> god", {}},
      {"earth <PRECEDED BY> god", {1}},
      {"god <WITHIN 2 words> love", {7, 8}},
      {"beginning <WITHIN 1 words> created", {}},
      {"god <NOT> love of god", {1, 3, 5, 8}},
      {"(love, earth) god", {}},
      {"(created, said) the", {1}},
      {"th*", {1, 2, 3, 4, 5, 6, 9}},
      {"=God", {1, 3, 5, 7, 8}},
      {"=GOd", {-1}},
      {"1,000", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), c.want);
  }
}

TEST_F(SearchRunTest, HitWordsAreRecordedInTextOrder) {
  Open(EnglishVerses());
  ASSERT_EQ(Verses("god"), (V{1, 3, 5, 7, 8}));
  // Verse 1 holds words 1-10, verse 3 17-23, verse 5 32-40, verse 7 46-52, verse 8 53-60.
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{4, 18, 37, 48, 53, 60}));
  EXPECT_EQ(fResult.fHitUnitCount, 5);
  ASSERT_EQ(Verses("love of god"), (V{7}));
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{46, 47, 48}));
  EXPECT_EQ(fResult.fHitList->fStartCount, 1);
  EXPECT_EQ(fResult.fHitList->StartAt(1), 46);
}

TEST_F(SearchRunTest, ASearchRangeBoundsTheVerses) {
  Open(EnglishVerses());
  fDoc.fRange.AddRange(-32767 + 4, -32767 + 9);
  EXPECT_EQ(Verses("god"), (V{5, 7, 8}));
  EXPECT_EQ(Verses("th*"), (V{4, 5, 6, 9}));
}

TEST_F(SearchRunTest, ChapterAndBookScopesCompareWholeUnits) {
  Open(EnglishVerses());
  fDoc.fScope = 1;
  // Genesis 1 holds "earth" (verses 1, 2) and "light" (verse 3).
  EXPECT_EQ(Verses("earth <AND> light"), (V{1, 2, 3}));
  // A phrase running from one verse into the next records both.
  EXPECT_EQ(Verses("finished and"), (V{4, 5}));
  fDoc.fScope = 2;
  EXPECT_EQ(Verses("heavens <AND> seventh"), (V{4, 5}));
  EXPECT_EQ(Verses("names <AND> light"), (V{}));
  fDoc.fScope = 0;
  EXPECT_EQ(Verses("finished and"), (V{}));
  // A range ending on the last verse of Genesis 1 keeps the scan out of Genesis 2.
  fDoc.fScope = 1;
  fDoc.fRange.AddRange(1 - 32767, 3 - 32767);
  EXPECT_EQ(Verses("earth <AND> light"), (V{1, 2, 3}));
  EXPECT_EQ(Verses("finished and"), (V{}));
  EXPECT_EQ(Verses("th*"), (V{1, 2, 3}));
}

TEST_F(SearchRunTest, ASlotOfMoreThanAThousandFormsIsLeftToTheWords) {
  TVerseWords words;
  words.chapterVerses = {{400, 400, 400, 100}};
  words.bookNames = {"Genesis"};
  words.bookAbbrevs = {"Gen"};
  char buf[16];
  for (int v = 1; v <= 1300; ++v) {
    if (v % 6 == 0) {
      words.verses.push_back({"plain"});
      continue;
    }
    std::snprintf(buf, sizeof buf, "w%04d", v);
    words.verses.push_back({buf, "plain"});
  }
  Open(words);
  const V found = Verses("w*");
  EXPECT_EQ(found.size(), 1084u);
  ASSERT_NE(fResult.fRoot, nullptr);
  EXPECT_TRUE(fResult.fRoot->fUnresolved);
  for (int32_t v : found) EXPECT_NE(v % 6, 0);
  // A narrower pattern is looked up in the word index.
  EXPECT_EQ(Verses("w000*").size(), 8u);
  EXPECT_FALSE(fResult.fRoot->fUnresolved);
}

TEST_F(SearchRunTest, ACancelEndsTheRunAndSaysSo) {
  Open(EnglishVerses());
  fCancel = true;
  EXPECT_EQ(Verses("god"), (V{-1}));
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kCancelled);
  EXPECT_EQ(fDoc.fShown, 0);
  fCancel = false;
  EXPECT_EQ(Verses("zzz"), (V{-1}));
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);
  EXPECT_EQ(fDoc.fShown, 1);
}

struct TProgressLog {
  std::vector<int32_t> values;
  int32_t span = 0;
  size_t cancelAfter = 1000;
};

bool LogProgress(void* context, int32_t value, int32_t span) {
  auto* log = static_cast<TProgressLog*>(context);
  log->values.push_back(value);
  log->span = span;
  return log->values.size() < log->cancelAfter;
}

TEST_F(SearchRunTest, ProgressIsReportedInStepsAndCanCancel) {
  Open(EnglishVerses());
  TProgressLog log;
  TSearchRun run;
  run.fProgress = &LogProgress;
  run.fProgressContext = &log;
  TSearchResult result;
  ASSERT_TRUE(RunTextSearch(&fDoc, fText.get(), "th*", run, result));
  // Seven candidate verses: a short scan counted in hundredths of a verse.
  EXPECT_EQ(log.span, 700);
  ASSERT_GE(log.values.size(), 5u);
  EXPECT_TRUE(std::is_sorted(log.values.begin(), log.values.end()));
  EXPECT_GE(log.values.front(), 0);
  EXPECT_LE(log.values.back(), 700);
  // Reports fall on steps of 1/200 of the span (the value shown lags a verse behind).
  for (int32_t v : log.values) EXPECT_EQ((v + 100) % 3, 0) << v;

  TProgressLog cancelling;
  cancelling.cancelAfter = 2;
  TSearchRun cancelled;
  cancelled.fProgress = &LogProgress;
  cancelled.fProgressContext = &cancelling;
  TSearchResult none;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "th*", cancelled, none));
  EXPECT_EQ(cancelled.fFailure, ESearchFailure::kCancelled);
  EXPECT_EQ(cancelling.values.size(), 2u);
}

TEST_F(SearchRunTest, APositionCommandMeasuresFromTheVersesStartOrEnd) {
  Open(EnglishVerses());
  // "god" is word 4, 2, 6, 3 and 1 (and 8) of verses 1, 3, 5, 7 and 8.
  EXPECT_EQ(Verses("god <WITHIN 3 words> [POSITION start]"), (V{3, 7, 8}));
  EXPECT_EQ(Verses("[POSITION start] <WITHIN 1 words> god"), (V{8}));
  EXPECT_EQ(Verses("god <WITHIN 1 words> [POSITION end]"), (V{8}));
  EXPECT_EQ(Verses("earth <WITHIN 1 words> [POSITION end]"), (V{1}));
}

TEST_F(SearchRunTest, AnotherWindowsVersesJoinTheSearch) {
  Open(EnglishVerses());
  TFakeSearchDoc other;
  TRefList shown(fText.get());
  shown.SetItems({3 - 32767, 5 - 32767, 6 - 32767});
  other.fResultRefs = &shown;
  TFakeSearchDoc list;
  list.fKind = 8;
  TFakeSearchDoc tool;
  tool.fKind = 6;
  fDoc.fWindows = {{"Search 2", &other}, {"Verses", &list}, {"Tools", &tool}, {"Search 1", &fDoc}};
  EXPECT_EQ(Verses("god <AND> [VERSES Search 2]"), (V{3, 5}));
  EXPECT_EQ(Verses("[VERSES Search 2] <NOT> god"), (V{6}));
  EXPECT_EQ(Verses("and <OR> [VERSES Search 2]"), (V{1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(Verses("god <AND> [VERSES Verses]"), (V{}));  // a list window showing nothing
  struct Case {
    const char* entry;
    int16_t error;
  };
  const Case errors[] = {
      {"god <AND> [VERSES Search 9]", 74},
      {"god <AND> [VERSES Search 1]", 74},  // the entry's own window
      {"god <AND> [VERSES Tools]", 102},
      {"[VERSES Search 2] god", 101},
      {"god <AND> [VERSES Search 2", 74},
  };
  for (const Case& c : errors) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), (V{-1}));
    EXPECT_EQ(fDoc.fError.fIndex, c.error);
  }
  fDoc.fOptionMode = 3;
  EXPECT_EQ(Verses("god <AND> [VERSES Search 2]"), (V{-1}));
  EXPECT_EQ(fDoc.fAlertIndex, 103);
}

// A tab whose construct window "Construct 1" stands for an entry of its own.
class TConstructRunningDoc : public TFakeSearchDoc {
 public:
  bool CanRunConstructs() const override { return fCanRun; }
  TParseUnit* RunConstructWindow(const std::string& name, bool& found, bool& failed) override {
    found = name == "Construct 1" || name == "Broken";
    failed = name == "Broken";
    if (!found || failed) return nullptr;
    TCharArray chars(fConstructEntry);
    TSearchRun run;
    bool cancelled = false;
    TGetParse parser(this, nullptr, fText, &chars, 0, 0, 0, false, false, run);
    if (!parser.Parse(cancelled)) {
      failed = true;
      return nullptr;
    }
    ++fRuns;
    return parser.TakeRoot().release();
  }
  TVersion* fText = nullptr;
  std::string fConstructEntry = "love of god";
  bool fCanRun = true;
  int fRuns = 0;
};

TEST_F(SearchRunTest, ASearchCommandRunsTheNamedConstructWindow) {
  Open(EnglishVerses());
  TConstructRunningDoc doc;
  doc.fText = fText.get();
  auto verses = [&](const std::string& entry) {
    fResult = TSearchResult();
    fRun = TSearchRun();
    doc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&doc, fText.get(), entry, fRun, fResult)) return V{-1};
    V out;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      out.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n)) + 32767);
    return out;
  };
  EXPECT_EQ(verses("[SEARCH Construct 1]"), (V{7}));
  EXPECT_EQ(verses("god <NOT> [SEARCH Construct 1]"), (V{1, 3, 5, 8}));
  EXPECT_EQ(doc.fRuns, 2);
  // Its hit words are the construct's.
  EXPECT_EQ(verses("[SEARCH Construct 1]"), (V{7}));
  EXPECT_FALSE(HitWords().empty());

  struct Case {
    const char* entry;
    int16_t error;
    ESearchFailure failure;
  };
  const Case errors[] = {
      {"god <AND> [SEARCH Nowhere]", 74, ESearchFailure::kNone},
      {"god <AND> [SEARCH Construct 1", 74, ESearchFailure::kNone},
      {"[SEARCH Construct 1] god", 101, ESearchFailure::kNone},
      // The construct showed its own error: the entry gets none.
      {"god <AND> [SEARCH Broken]", 0, ESearchFailure::kSearchError},
  };
  for (const Case& c : errors) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(verses(c.entry), (V{-1}));
    EXPECT_EQ(doc.fError.fIndex, c.error);
    if (c.failure != ESearchFailure::kNone) EXPECT_EQ(fRun.fFailure, c.failure);
  }
  // A document that runs no constructs still refuses the command.
  doc.fCanRun = false;
  EXPECT_EQ(verses("god <AND> [SEARCH Construct 1]"), (V{-1}));
  EXPECT_EQ(doc.fError.fIndex, kNotSearchableIndex);
}

TEST_F(SearchRunTest, OnlyTheFirstErrorOfARunIsShown) {
  Open(EnglishVerses());
  TSearchRun run;
  TSearchResult result;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "zzz", run, result));
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "yyy", run, result));
  EXPECT_EQ(fDoc.fShown, 1);
  EXPECT_EQ(fDoc.fBeeps, 1);
  // The shown state belongs to the run, not the program: another run (a
  // worker's, say) shows its own first error; a run not started by the user shows none.
  TSearchRun other;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "zzz", other, result));
  EXPECT_EQ(fDoc.fShown, 2);
  TSearchRun quiet;
  quiet.fReportErrors = false;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "zzz", quiet, result));
  EXPECT_EQ(fDoc.fShown, 2);
}

TEST_F(SearchRunTest, ATextWithoutAWordIndexIsSearchedWordByWord) {
  TVerseWords words = EnglishVerses();
  words.writeIndex = false;
  Open(words);
  EXPECT_EQ(Verses("god <NOT> love"), (V{1, 3, 5}));
  EXPECT_EQ(Verses("love of god"), (V{7}));
}

}  // namespace

#include "modules/text/text_list.h"
#include "search/final_parse.h"
#include "search/scan_record.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/word_hit.h"
#include "windows/search/word_stats.h"

namespace {

class TProbeFinalParse : public TFinalParse {
 public:
  using TFinalParse::RecordHitPositions;
  using TFinalParse::TFinalParse;
  using TFinalParse::fRecord;
  using TFinalParse::fUnitIndex;
};

TEST_F(SearchRunTest, AWholeVerseHitKeepsThePositionsOfEarlierUnits) {
  Open(EnglishVerses());
  TParseUnit root(&fDoc, fText.get());
  TRefList list(fText.get());
  TSearchRun run;
  bool error = false;
  TProbeFinalParse final(&root, &list, fText->fTextList.get(), run, error);
  ASSERT_FALSE(error);
  TWdSequence term;
  TWordHit words;
  THitEntry e;
  e.fromWdSequence = &term;
  e.hitPos = e.absHitPos = 4;
  e.numWdHits = 1;
  e.wdHits[0] = 4;
  words.AppendEntry(e);
  final.fUnit = 1 - 32767;
  final.RecordHitPositions(words, 0, error);
  TWordHit whole;
  whole.SetWholeVerse();
  final.fUnit = 3 - 32767;
  final.RecordHitPositions(whole, 0, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(final.fHitUnitCount, 2);
  ASSERT_EQ(final.fHitList->fCount, 1);
  EXPECT_EQ(final.fHitList->PositionAt(1), 4);
}

// A term of two items whose second holds a clause (an inner term), with
// the final pass standing on verse 7 ("love of god is 1,000 times better",
// words 46-52) and its words loaded.
struct TUnitProbe {
  TUnitProbe(TFakeSearchDoc& doc, TVersion* text) : root(&doc, text), list(text) {
    root.fTerm = std::make_unique<TWdSequence>();
    term = root.fTerm.get();
    term->AddTagSet(new TTagSet());
    term->AddTagSet(new TTagSet());
    auto clause = std::make_unique<TParseUnit>(&doc, text);
    clause->fTerm = std::make_unique<TWdSequence>();
    inner = clause->fTerm.get();
    term->GetTagSet(2)->fClauseUnit = std::move(clause);
    bool error = false;
    final = std::make_unique<TProbeFinalParse>(&root, &list, text->fTextList.get(), run, error);
    EXPECT_FALSE(error);
    final->fUnit = 7 - 32767;
    final->fUnitIndex = 7;
    InitScanRecord(rec, final.get(), &root, text, &run, false, error);
    LoadScanUnit(rec, final.get(), 7, error);
    EXPECT_FALSE(error);
    final->fRecord = &rec;
  }
  ~TUnitProbe() { ReleaseScanRecord(rec); }
  std::vector<int64_t> Positions() const {
    std::vector<int64_t> out;
    for (int32_t n = 1; n <= final->fHitList->fCount; ++n) out.push_back(final->fHitList->PositionAt(n));
    return out;
  }
  // The unit positions the term's statistics entry k holds.
  std::vector<int64_t> StatPositions(const TWdSequence& of, size_t k) const {
    std::vector<int64_t> out;
    if (k < 1 || k > of.fStatWords.size()) return {-1};
    const TStatWords& stats = *of.fStatWords[k - 1];
    for (int32_t w = 1; w <= stats.GetWordCount(); ++w)
      for (int32_t o = 1; o <= stats.PositionsOf(w).Count(); ++o) out.push_back(stats.PositionsOf(w).Get(o));
    return out;
  }

  TParseUnit root;
  TRefList list;
  TSearchRun run;
  TWdSequence* term = nullptr;
  TWdSequence* inner = nullptr;
  std::unique_ptr<TProbeFinalParse> final;
  ScanDataRec rec;
};

THitEntry WordsEntry(TWdSequence* term, std::initializer_list<int32_t> words) {
  THitEntry e;
  e.fromWdSequence = term;
  e.hitPos = e.absHitPos = *words.begin();
  e.numWdHits = static_cast<int32_t>(words.size());
  int k = 0;
  for (int32_t w : words) e.wdHits[static_cast<size_t>(k++)] = w;
  return e;
}

TEST_F(SearchRunTest, HitWordsAreRecordedWhereTheUnitHoldsThem) {
  Open(EnglishVerses());
  {
    SCOPED_TRACE("a word found at its null position stands one further, in the unit as in the text");
    TUnitProbe probe(fDoc, fText.get());
    THitEntry e = WordsEntry(probe.term, {3});
    e.nullCPos[0] = -1;
    TWordHit hits;
    hits.AppendEntry(e);
    bool error = false;
    probe.final->RecordHitPositions(hits, 0, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(probe.Positions(), (std::vector<int64_t>{49}));
    EXPECT_EQ(probe.StatPositions(*probe.term, 1), (std::vector<int64_t>{4}));
  }
  {
    SCOPED_TRACE("words before the scanned part of the unit are not marked");
    TUnitProbe probe(fDoc, fText.get());
    probe.final->fScanOffset = 2;
    TWordHit hits;
    hits.AppendEntry(WordsEntry(probe.term, {1, 4}));
    bool error = false;
    probe.final->RecordHitPositions(hits, 0, error);
    EXPECT_EQ(probe.Positions(), (std::vector<int64_t>{49}));
  }
  {
    SCOPED_TRACE("a clause's words are marked and counted in the item's statistics");
    TUnitProbe probe(fDoc, fText.get());
    ASSERT_EQ(probe.rec.fSubTerms, std::vector<TWdSequence*>{probe.inner});
    ASSERT_EQ(probe.rec.fSubTermParents, std::vector<TWdSequence*>{probe.term});
    TWordHit clause;
    clause.AppendEntry(WordsEntry(probe.inner, {2, 3}));
    THitEntry e = WordsEntry(probe.term, {1, 0, 4});
    e.localHits[1] = &clause;
    TWordHit hits;
    hits.AppendEntry(e);
    bool error = false;
    probe.final->RecordHitPositions(hits, 0, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(probe.Positions(), (std::vector<int64_t>{46, 47, 48, 49}));
    EXPECT_EQ(probe.term->fHitCount, 1);
    // The clause's words follow the item that holds it; the word after the clause comes after them.
    ASSERT_EQ(probe.term->fStatWords.size(), 5u);
    EXPECT_EQ(probe.StatPositions(*probe.term, 1), (std::vector<int64_t>{1}));
    EXPECT_EQ(probe.StatPositions(*probe.term, 3), (std::vector<int64_t>{2}));
    EXPECT_EQ(probe.StatPositions(*probe.term, 4), (std::vector<int64_t>{3}));
    EXPECT_EQ(probe.StatPositions(*probe.term, 5), (std::vector<int64_t>{4}));
    // The inner term starts the next unit empty.
    EXPECT_TRUE(probe.inner->fStatWords.empty());
  }
  {
    SCOPED_TRACE("a word stored in two segments marks both");
    TUnitProbe probe(fDoc, fText.get());
    TTagSet& slot = *probe.term->GetTagSet(1);
    slot.fConditions[0].code = kCondThirdList;
    slot.fCount = 1;
    probe.rec.fWords[3] = std::make_unique<TLongIntArray>();
    for (int32_t code : {5, -3, 6, 7, 8, 9, 10}) probe.rec.fWords[3]->Add(code);
    probe.rec.fNotLoaded[3] = false;
    TWordHit hits;
    hits.AppendEntry(WordsEntry(probe.term, {1}));
    bool error = false;
    probe.final->RecordHitPositions(hits, 0, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(probe.Positions(), (std::vector<int64_t>{46, 47}));
    EXPECT_EQ(probe.StatPositions(*probe.term, 1).size(), 2u);
  }
}

TEST_F(SearchRunTest, APericopePassNeedsPassagesAndTheirArrays) {
  Open(EnglishVerses());
  fDoc.fSearchType = kSearchPericopes;
  TParseUnit root(&fDoc, fText.get());
  TRefList list(fText.get());
  TSearchRun run;
  bool error = false;
  auto final = CreateFinalParse(&root, &list, fText->fTextList.get(), run, error);
  ASSERT_EQ(final->ClassName(), "TFinalPericopeParse");
  list.AddRef(3 - 32767);
  EXPECT_FALSE(final->Run()) << "no arrays on the root";
  root.fPericopeInfo = std::make_unique<TPericopeInfoRec>();
  root.fPericopeInfo->fLists[0] = std::make_unique<TLongIntArray>();
  root.fPericopeInfo->fLists[0]->Add(3 - 32767);
  TRefList empty(fText.get());
  auto none = CreateFinalParse(&root, &empty, fText->fTextList.get(), run, error);
  EXPECT_FALSE(none->Run()) << "no passages";
  list.AddRef(4 - 32767);
  ASSERT_TRUE(final->Run());
  EXPECT_EQ(final->fHitUnitCount, 2);
  EXPECT_EQ(list.GetCount(), 2);
  ASSERT_NE(final->fHitList->fPericope, nullptr);
  EXPECT_EQ(final->fHitList->fPericope->fLists[0]->Get(1), 3 - 32767);
  EXPECT_NE(final->fHitList->fPericope.get(), root.fPericopeInfo.get());
}

TEST_F(SearchRunTest, APositionCommandMeasuresFromTheChaptersStartOrEnd) {
  Open(EnglishVerses());
  fDoc.fScope = 1;
  struct Case {
    const char* entry;
    V want;
  };
  const Case cases[] = {
      // "god" is word 4 of Genesis 1; in Exodus 1 (verses 6-9) it is word 3
      // of verse 7, but verse 6 comes first.
      {"god <WITHIN 4 words> [POSITION start]", {1}},
      // The end is the chapter's, whichever of its verses hold candidates:
      // "god" ends verse 8, but verse 9 ("the end") closes Exodus 1.
      {"god <WITHIN 1 words> [POSITION end]", {}},
      {"end <WITHIN 1 words> [POSITION end]", {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), c.want);
  }
}

TEST_F(SearchRunTest, ARefusedMemoryRequestIsNotACancel) {
  Open(EnglishVerses());
  TSearchRun run;
  run.fCheckMemory = [](int32_t) { return false; };
  TSearchResult result;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "god", run, result));
  EXPECT_EQ(run.fFailure, ESearchFailure::kMemory);
  EXPECT_EQ(fDoc.fError.fIndex, kSearchMemoryIndex);
}

TEST_F(SearchRunTest, ATextWhoseWordsCannotBeReadReportsTheModule) {
  Open(EnglishVerses());
  // The index still answers the verses; the words to confirm them are gone.
  fText->fTextList.reset();
  TSearchRun run;
  TSearchResult result;
  EXPECT_FALSE(RunTextSearch(&fDoc, fText.get(), "god", run, result));
  EXPECT_EQ(run.fFailure, ESearchFailure::kReadError);
  EXPECT_EQ(fDoc.fError.fIndex, kModuleReadErrorIndex);
  EXPECT_EQ(fDoc.fError.fInsert, fText->fModuleName);
}

}  // namespace

#include "search/word_stream_cache.h"

namespace {

class TCachingDoc : public TFakeSearchDoc {
 public:
  TWordStreamCache* GetWordCache() override { return &fCache; }
  TWordStreamCache fCache;
};

TEST_F(SearchRunTest, WordsKeptInMemoryGiveTheSameResults) {
  Open(EnglishVerses());
  TCachingDoc caching;
  // Before the words are in memory the searches read the file.
  TSearchRun firstRun;
  TSearchResult first;
  ASSERT_TRUE(RunTextSearch(&caching, fText.get(), "god", firstRun, first));
  EXPECT_EQ(first.fRefs->GetCount(), 5);
  caching.fCache.WaitForReaders();
  EXPECT_TRUE(caching.fCache.PartReady(0));
  for (int16_t scope : {0, 1}) {
    for (const char* entry : {"god", "love of god", "finished and", "god <NOT> love", "th*"}) {
      SCOPED_TRACE(entry);
      fDoc.fScope = caching.fScope = scope;
      TSearchRun plainRun, cachedRun;
      TSearchResult plain, cached;
      ASSERT_TRUE(RunTextSearch(&fDoc, fText.get(), entry, plainRun, plain));
      ASSERT_TRUE(RunTextSearch(&caching, fText.get(), entry, cachedRun, cached));
      ASSERT_EQ(plain.fRefs->GetCount(), cached.fRefs->GetCount());
      for (int32_t n = 1; n <= plain.fRefs->GetCount(); ++n) EXPECT_EQ(plain.fRefs->RefAt(n), cached.fRefs->RefAt(n));
      ASSERT_EQ(plain.fHitList->fCount, cached.fHitList->fCount);
      for (int32_t n = 1; n <= plain.fHitList->fCount; ++n)
        EXPECT_EQ(plain.fHitList->PositionAt(n), cached.fHitList->PositionAt(n));
    }
  }
}

}  // namespace
