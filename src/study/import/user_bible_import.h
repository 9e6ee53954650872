#pragma once
// Import of a plain-text Bible (one verse a line, each line starting with its
// reference, optional inline formatting tags) into the in-memory form that the
// user-Bible module file is written from.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/text/user_bible_layout.h"

// One refusal or caution of the import: string list, entry and inserts.
struct TImportAlert {
  int16_t list = 0;
  int16_t entry = 0;
  std::string first;
  std::string second;
};

// The verse numbering a text is read against: per book (1-based) its
// abbreviation, full name and the verse count of each chapter.
// Verses some Bibles add inside a chapter of the base (Greek Daniel 3:24-90):
// verses first .. first + count - 1 of the chapter stand at the standard
// positions target, target + 1, ... past the book's own verses.
struct TSpecialVerseBlock {
  int16_t chapter = 0;
  int16_t first = 0;
  int16_t count = 0;
  int16_t target = 0;
};

// Such a block found in the text: its first position in the book (from 1).
struct TFoundVerseBlock {
  int32_t start = 0;
  int32_t count = 0;
  int32_t target = 0;
};

struct TImportBase {
  std::vector<std::string> abbreviations;  // index 0 is book 1
  std::vector<std::string> names;
  std::vector<std::vector<int16_t>> chapterVerses;  // per book, per chapter (from 1)
  std::vector<std::vector<TSpecialVerseBlock>> specialBlocks;  // per book; may be shorter
  // Per book the number of its first chapter (0 for books that open with a
  // chapter 0, such as a prologue); may be shorter, missing books start at 1.
  std::vector<int16_t> firstChapters;
  bool builtIn = true;
  int16_t FirstChapter(int16_t book) const {
    return book >= 1 && book <= static_cast<int16_t>(firstChapters.size()) ? firstChapters[book - 1] : 1;
  }
};

// The exception pair that carries a chapter's number in a book whose
// numbering starts at chapter 0: (-1, 0) for chapter 0, (256 c + 1, 0) else.
inline int16_t ChapterMarkerStart(int32_t chapter) {
  return chapter == 0 ? int16_t{-1} : static_cast<int16_t>(256 * (chapter & 0xFF) + 1);
}

struct TImportRef {
  int16_t book = 0;
  int16_t chapter = 0;
  int16_t verse = 0;
  std::string name;
};

using TStyleRun = TUserBibleStyleRun;

// Everything the passes build; the module file is written from it.
struct TVerseDetailsRec {
  // versification
  std::vector<int16_t> bookChapterEnds, bookVerseEnds, chapterVerseEnds, chapterExceptions;
  std::vector<int16_t> exceptions;  // pairs flattened
  // Chapter labels, one per chapter, when the followed text names its chapters.
  std::vector<std::string> chapterLabels;
  std::vector<int16_t> bookNumbers;
  // Per imported book (built-in versification): text verse position in the
  // book -> base position (entry 0 is position 1), and the inverse (0: none).
  struct TBookMaps {
    std::vector<int16_t> match, inverse;
  };
  std::vector<TBookMaps> bookMatches;
  // paragraphs
  bool hasParagraphs = false;
  std::vector<int16_t> paraBookChapterEnds, paraBookEnds, paraEnds;
  // words
  std::vector<std::string> words;  // sorted vocabulary
  std::vector<int32_t> verseFirstWords, sentenceFirstWords, sentenceSpans;
  std::vector<int16_t> wordSequence;
  std::vector<int32_t> versePostingStarts, sentencePostingStarts;
  std::vector<int16_t> versePostings, sentencePostings;
  std::vector<int32_t> verseTokenEnds, verseTextEnds, verseFirstStyles;
  std::vector<int16_t> tokenEnds;
  std::string text;
  std::vector<TStyleRun> styleRuns;
  bool tooManyWords = false;
};

struct TImportContext {
  const TImportBase* base = nullptr;
  bool unicode = false;
  bool europeanNotation = false;
  int16_t language = 1;
  TVerseDetailsRec details;
  std::vector<TImportAlert> alerts;  // in the order shown
  bool failed = false;
  // The progress bar (percent of the whole import); false when the user cancelled.
  std::function<bool(int32_t percent)> progress;
  bool cancelled = false;
  // Reports from-to percent by how far pos is into the text; a cancel fails the pass.
  bool Progress(int32_t from, int32_t to, int64_t pos, int64_t length) {
    const int32_t percent = from + static_cast<int32_t>(length > 0 ? (to - from) * pos / length : 0);
    if (progress && !failed && !progress(percent)) cancelled = failed = true;
    return !failed;
  }
  void Alert(int16_t list, int16_t entry, std::string first = {}, std::string second = {}) {
    alerts.push_back({list, entry, std::move(first), std::move(second)});
  }
  void Fail(int16_t entry, std::string first = {}, std::string second = {}) {
    Alert(7001, entry, std::move(first), std::move(second));
    failed = true;
  }
};

constexpr int16_t kImportAlertList = 7001;
// Entries of our own in that list: a name that cannot be a module name, a
// file that cannot be read or written.
constexpr int16_t kUnsafeNameEntry = 54;
constexpr int16_t kImportFileEntry = 40;

bool IsVerseSeparator(char c, bool european);
// The pilcrow of 8-bit text in the language.
uint8_t ImportParagraphByte(int16_t language);
// The reference token at a line start; position is left after it.
void ReadReferenceToken(const std::string& text, int32_t& position, std::string& token);
// Book number (1-based) by abbreviation, else full name; 0 when none or ambiguous.
int16_t FindImportBook(const TImportBase& base, const std::string& name);
bool ParseImportReference(TImportContext& ctx, std::string token, TImportRef& ref);
// Strips a UTF-8 byte-order mark and turns every line end into a single CR.
void NormaliseImportText(std::string& text);
// The passes over the normalised text; each returns false (ctx.failed) on a refusal.
bool BuildImportVersification(TImportContext& ctx, const std::string& text);
bool BuildImportWords(TImportContext& ctx, const std::string& text);
// Puts distinct words into the order of the text's word list (UTF-8 or the
// 8-bit list of the language).
void SortImportVocabulary(std::vector<std::string>& words, bool unicode, int16_t language);
// The position maps of the book whose chapters are firstChapter (0-based) to the
// table's end and whose verses start after startIndex.
void BuildBookPositionMap(TVerseDetailsRec& d, size_t firstChapter, int32_t startIndex,
                          const std::vector<TFoundVerseBlock>& blocks = {});
// All passes in order over a raw source text.
bool BuildUserBible(TImportContext& ctx, std::string text);
