#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "modules/text/companion_modules.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"

namespace {

std::atomic<TSyntaxDialectGetter> gDialectGetter{nullptr};

constexpr int32_t kMaxVersesBack = 51;
constexpr int32_t kDialectFirst = 0;
constexpr int32_t kDialectSecond = 3;
constexpr int32_t kDialectThird = 4;

}  // namespace

void SetSyntaxDialectGetter(TSyntaxDialectGetter getter) { gDialectGetter = getter; }

void SplitSyntaxWords(const std::string& text, const std::vector<int32_t>& ends, int32_t firstStart,
                      bool joinBrackets, std::vector<std::string>& words) {
  words.clear();
  const int64_t size = static_cast<int64_t>(text.size());
  int64_t previous = 0;
  for (int32_t end : ends) {
    const int64_t stop = std::clamp<int64_t>(int64_t{end} - firstStart, previous, size);
    std::string word = text.substr(static_cast<size_t>(previous), static_cast<size_t>(stop - previous));
    previous = stop;
    if (joinBrackets && !words.empty() && word.find("[N") != std::string::npos) {
      std::string dropped = std::move(words.back());
      words.pop_back();
      if (dropped.find('[') != std::string::npos && !words.empty()) {
        while (!dropped.empty() && (dropped.back() == ' ' || dropped.back() == ']')) dropped.pop_back();
        words.back() += dropped;
      }
    }
    words.push_back(std::move(word));
  }
}

void LoadSyntaxWords(TVersion& text, int32_t n, int32_t verse, bool& ok, bool trim, TSyntaxArray& result,
                     int32_t& count) {
  ok = false;
  result.Clear();
  if (text.SyntaxModule(n) == nullptr) n = 0;
  TSyntax* syntax = text.SyntaxModule(n);
  if (syntax == nullptr || syntax->fTextList == nullptr) return;
  bool err = false;
  int32_t verseCount = 0;
  syntax->fTextList->GetTable(true, err, verseCount);
  int32_t offset = 0;
  if (err || !text.SyntaxOffsetOfVerse(n, verse, offset)) return;
  const int64_t first = int64_t{verse} - offset + 32767;
  if (first <= 0 || first > verseCount) return;
  const int32_t sv = static_cast<int32_t>(first);
  count = std::clamp(count, 1, verseCount - sv + 1);

  // Back to the verse whose syntax text starts a sentence.
  int32_t before = 0;
  for (int32_t v = sv; before < kMaxVersesBack && v > 1; --v) {
    TCharArray bytes;
    int32_t length = 0;
    syntax->ReadVerseSyntaxText(v, bytes, err, length);
    if (err) return;
    if (length >= 2 && bytes.GetStr(0, 2) == "[N") break;
    ++before;
  }

  std::string running;
  std::vector<int32_t> ends;
  int32_t firstStart = 0;
  int32_t wordsBefore = 0;
  for (int32_t v = sv - before; v < sv + count; ++v) {
    TLongIntArray offsets;
    int32_t startOffset = 0, words = 0;
    syntax->fTextList->ReadVerseWordOffsets(v, v == sv - before, err, startOffset, words, offsets);
    TCharArray bytes;
    int32_t length = 0;
    if (!err) syntax->ReadVerseSyntaxText(v, bytes, err, length);
    if (err) return;
    if (v == sv - before) firstStart = startOffset;
    for (int32_t i = 1; i <= offsets.Count(); ++i) ends.push_back(offsets.Get(i));
    running += bytes.GetStr(0, length);
    if (v < sv) wordsBefore += offsets.Count();
  }

  TSyntaxDialectGetter getter = gDialectGetter.load();
  const int32_t dialect = getter != nullptr ? getter(text) : kDialectFirst;
  std::vector<std::string> words;
  SplitSyntaxWords(running, ends, firstStart, dialect == kDialectSecond || dialect == kDialectThird, words);
  int32_t start = wordsBefore;
  if (dialect == kDialectSecond) ParseETCBCWords(words, result, start);
  else if (dialect == kDialectThird) ParseAFWords(words, result, start);
  else if (dialect == kDialectFirst) ParseTellwickWords(words, result, start);
  if (before > 0 && trim) result.TrimLeadingWords(wordsBefore);
  ok = true;
}
