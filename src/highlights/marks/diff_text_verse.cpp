#include "highlights/marks/diff_text_verse.h"

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/tagged_diff.h"
#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"

namespace {

// Word strings of the mode's part type: lemmas in mode 2, tags in mode 3.
void ReadTaggedWords(TVersion& text, int32_t verse, int16_t mode, TTaggedVerse& words, bool& err) {
  const int32_t part = mode == 2 ? 2 : 1;
  TLongIntArray codes;
  int32_t count = 0;
  text.fTextList->ReadEntryWords(verse, true, err, count, codes, part);
  if (err) return;
  const TWordList* list = text.WordListOfKind(part);
  for (int32_t n = 1; n <= count; ++n) {
    const int32_t code = codes.Get(n);
    std::string word;
    if (list != nullptr && code >= 1 && code <= list->GetCount()) list->ReadWord(code, word);
    // A tag of zeros stands for a word without one.
    if (part == 1 && !word.empty() && word[0] == '0') word.clear();
    words.words.push_back(std::move(word));
  }
  while (!words.words.empty() && words.words.back().empty()) words.words.pop_back();

  TIntArray* positions = nullptr;
  int32_t positionCount = 0;
  text.fDisplayList->ReadEntryBytes(positions, text.fDisplayList->EntryOf(verse), err, positionCount);
  std::unique_ptr<TIntArray> own(positions);
  if (err || positions == nullptr) return;
  for (int32_t n = 1; n <= positions->Count(); ++n) words.wordEnds.push_back(positions->Get(n));
}

}  // namespace

bool ReadDiffVerse(TVersion& text, int32_t verse, int16_t mode, TDiffVerse& out, TTaggedVerse& words) {
  out = TDiffVerse();
  words = TTaggedVerse();
  out.language = text.fLang;
  out.utf8 = text.IsUnicode();
  if (text.fDisplayList == nullptr) return false;
  bool err = false;
  TCharArray buffer;
  int32_t length = 0;
  text.fDisplayList->ReadEntryText(verse, buffer, err, length);
  if (err) return false;
  out.bytes = buffer.GetStr(0, length);

  THelpStyleArray styles;
  int32_t runCount = 0;
  text.fDisplayList->ReadEntryStyles(styles, verse, err, false, runCount);
  if (err) return false;
  for (int32_t n = 1; n <= styles.GetCount(); ++n) {
    THelpStyleRec style;
    styles.GetRecord(n, style);  // answers the small-caps flag, not success
    out.runs.push_back({style.startChar, static_cast<int16_t>(style.fontCode), style.superScript != 0});
  }

  if (mode > 1 && text.fTagged && text.fTextList != nullptr) {
    words.language = text.fLang;
    ReadTaggedWords(text, verse, mode, words, err);
    if (err) return false;
    out.tagged = &words;
  }
  return true;
}

bool ComputeTextVerseDifferences(TVersion& textA, int32_t verseA, TVersion& textB, int32_t verseB,
                                 const TDiffOptions& options, TDiffHiliteArray& marks) {
  TDiffVerse a, b;
  TTaggedVerse wordsA, wordsB;
  if (!ReadDiffVerse(textA, verseA, options.mode, a, wordsA) || !ReadDiffVerse(textB, verseB, options.mode, b, wordsB))
    return false;
  ComputeVerseDifferences(a, b, options, marks);
  return true;
}
