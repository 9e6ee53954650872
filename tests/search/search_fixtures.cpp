#include "search/search_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "modules/text/language_rules.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/search_functions.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "support/module_writer.h"

TVerseWords EnglishVerses() {
  TVerseWords w;
  w.verses = {{"in", "the", "beginning", "god", "created", "the", "heaven", "and", "the", "earth"},
              {"and", "the", "earth", "was", "without", "form"},
              {"and", "god", "said", "let", "there", "be", "light"},
              {"thus", "the", "heavens", "and", "the", "earth", "were", "finished"},
              {"and", "on", "the", "seventh", "day", "god", "ended", "his", "work"},
              {"now", "these", "are", "the", "names"},
              {"love", "of", "god", "is", "1,000", "times", "better"},
              {"god", "is", "love", "and", "love", "is", "of", "god"},
              {"the", "end"}};
  return w;
}

TTextModuleSpec SpellingTaggedSpec(const std::vector<std::vector<std::string>>& verses) {
  TVerseWords w;
  w.verses = verses;
  for (const auto& verse : verses) {
    std::vector<std::string> keys;
    for (std::string word : verse) {
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
      keys.push_back("K" + word);
    }
    w.keys.push_back(keys);
  }
  TTextModuleSpec spec = MakeWordsSpec(w);
  spec.tagged = true;
  spec.lexicalForms = spec.textWords;
  spec.lexicalCodes = spec.codes;
  spec.lexicalWordVerses = spec.wordVerses;
  return spec;
}

std::vector<std::vector<std::string>> OtherEnglishVerses() {
  auto verses = EnglishVerses().verses;
  verses[2] = {"and", "he", "said", "let", "there", "be", "light"};
  return verses;
}

TTextModuleSpec GreekLexicalSpec() {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "GNT";
  spec.textWords = {"agapa", "agaph", "logos"};
  spec.codes = {1, 2, 3, 1, 1, 1, 1, 1, 1};
  spec.verseStarts = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  spec.lexicalForms = {"agapao", "agape", "logos"};
  spec.lexicalCodes = {1, 2, 3, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
  return spec;
}

TTextModuleSpec MakeWordsSpec(const TVerseWords& words) {
  TTextModuleSpec spec;
  spec.chapterVerses = words.chapterVerses;
  spec.bookNames = words.bookNames;
  spec.bookAbbrevs = words.bookAbbrevs;
  std::set<std::string> distinct;
  std::set<std::string> keys;
  for (const auto& verse : words.verses) distinct.insert(verse.begin(), verse.end());
  for (const auto& verse : words.keys)
    for (const std::string& k : verse)
      if (!k.empty()) keys.insert(k);
  spec.language = words.language;
  spec.textWords.assign(distinct.begin(), distinct.end());
  if (UsesLetterOrder(words.language)) {
    auto key = [&](std::string w) {
      for (char& c : w) {
        auto ch = static_cast<uint8_t>(c);
        ToOrderLetter(words.language, ch);
        c = static_cast<char>(ch);
      }
      return w;
    };
    std::sort(spec.textWords.begin(), spec.textWords.end(),
              [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  }
  std::map<std::string, int32_t> number;
  for (size_t i = 0; i < spec.textWords.size(); ++i) number[spec.textWords[i]] = static_cast<int32_t>(i + 1);
  std::map<std::string, int32_t> keyNumber;
  if (!keys.empty()) {
    spec.tags.assign(keys.begin(), keys.end());
    for (size_t i = 0; i < spec.tags.size(); ++i) keyNumber[spec.tags[i]] = static_cast<int32_t>(i + 1);
    spec.keys = spec.tags;
    spec.greekKeyWords = {"agape"};
    spec.hebrewKeyWords = {"ahab"};
    spec.combinedKeyWords = {"agape"};
  }
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(spec.textWords.size(), {});
  int32_t verseNumber = 0;
  for (size_t v = 0; v < words.verses.size(); ++v) {
    ++verseNumber;
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::string text;
    std::vector<int16_t> ends;
    for (size_t w = 0; w < words.verses[v].size(); ++w) {
      const std::string& word = words.verses[v][w];
      spec.codes.push_back(number[word]);
      auto& list = spec.wordVerses[static_cast<size_t>(number[word] - 1)];
      if (list.empty() || list.back() != verseNumber) list.push_back(verseNumber);
      if (!keys.empty()) {
        const std::string key = v < words.keys.size() && w < words.keys[v].size() ? words.keys[v][w] : "";
        spec.tagCodes.push_back(key.empty() ? -2 : keyNumber[key]);
      }
      if (!text.empty()) text += ' ';
      text += word;
      ends.push_back(static_cast<int16_t>(text.size()));
    }
    spec.entries.push_back({text, ends, {}});
  }
  if (!words.writeIndex) spec.wordVerses.clear();
  return spec;
}

std::unique_ptr<TVersion> OpenSpec(const TTextModuleSpec& spec, const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
  bool err = false;
  auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  if (err) return nullptr;
  return text;
}

void LoadEnglishOperatorNames() { LoadOperatorNames(); }

namespace {

std::string SlotText(const TTagSet& slot, const TVersion* text) {
  std::string out;
  for (int32_t n = 1; n <= slot.fCount; ++n) {
    const TTagCondition* c = slot.Condition(n);
    if (!out.empty()) out += c->negated ? "@-" : "@";
    if (c->group == nullptr) continue;
    if (c->group->fMatchesAll) {
      out += "*";
      continue;
    }
    TWordList* list = text != nullptr ? text->WordListOfKind(PartOfCondition(c->code)) : nullptr;
    std::string words;
    for (int32_t w : c->group->HitWords()) {
      std::string word;
      if (list != nullptr) list->ReadWord(w, word);
      if (!words.empty()) words += ",";
      words += word.empty() ? std::to_string(w) : word;
    }
    if (c->code == kCondPunctuation) words = "." + c->group->fText.substr(0, 1);
    out += words;
  }
  return out;
}

std::string FunctionText(const TFunction* f) {
  if (const auto* a = dynamic_cast<const TANDFunction*>(f)) {
    std::string s = "AND";
    if (a->fNot) s += "+NOT";
    if (a->fRightAfter) s += "+AFTER";
    if (a->fRightBefore) s += "+BEFORE";
    if (a->fWithin) s += "+WITHIN";
    return s;
  }
  if (dynamic_cast<const TXORFunction*>(f) != nullptr) return "XOR";
  return "OR";
}

}  // namespace

std::string TreeText(const TParseUnit* unit, const TVersion* text) {
  if (unit == nullptr) return "nil";
  if (!unit->IsLeaf())
    return "(" + FunctionText(unit->fFunction.get()) + " " + TreeText(unit->Left(), text) + " " +
           TreeText(unit->Right(), text) + ")";
  if (unit->fIsRange) return "RANGE";
  const TWdSequence& term = *unit->fTerm;
  if (term.fNumTagSets == 1) return SlotText(*term.GetTagSet(1), text);
  std::string out = "\"";
  for (int32_t s = 1; s <= term.fNumTagSets; ++s) {
    if (s > 1) out += " ";
    out += SlotText(*term.GetTagSet(s), text);
  }
  return out + "\"";
}

std::vector<int32_t> SearchVerses(TFakeSearchDoc& doc, TVersion* text, const std::string& entry,
                                  TSearchResult& result) {
  result = TSearchResult();
  TSearchRun run;
  doc.fError.Reset(nullptr, 0, false);
  if (!RunTextSearch(&doc, text, entry, run, result)) return {-doc.fError.fIndex};
  std::vector<int32_t> verses;
  for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n)
    verses.push_back(static_cast<int32_t>(result.fRefs->RefAt(n) + kRefBase));
  return verses;
}

std::vector<int32_t> FinalHitVerses(TParseUnit* root, TVersion* text) {
  TSearchRun run;
  std::unique_ptr<TRefList> list;
  EXPECT_TRUE(EvaluateUnit(root, list, false, run));
  if (!list) list = std::make_unique<TRefList>(text);
  bool error = false;
  auto final = CreateFinalParse(root, list.get(), text->fTextList.get(), run, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(final->Run());
  std::vector<int32_t> verses;
  for (int32_t n = 1; n <= list->GetCount(); ++n) verses.push_back(static_cast<int32_t>(list->RefAt(n)) + 32767);
  return verses;
}
