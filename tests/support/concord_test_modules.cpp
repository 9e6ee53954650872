#include "support/concord_test_modules.h"

#include <algorithm>
#include <map>

#include "modules/text/language_rules.h"

namespace {

constexpr int16_t kConcordSubTextFont = 2;

struct TParsedVerse {
  std::string text;
  std::vector<std::string> words;
  std::vector<int16_t> ends;
  std::vector<TTextStyleRun> runs;
};

TParsedVerse ParseVerse(const std::string& marked) {
  TParsedVerse verse;
  verse.runs.push_back({});
  bool caps = false;
  std::string word;
  // A word ends after its last letter; brackets and punctuation around it
  // are not part of the text word.
  auto endWord = [&]() {
    const size_t first = word.find_first_not_of("[](),.;:/");
    if (first != std::string::npos) {
      const size_t last = word.find_last_not_of("[](),.;:/");
      verse.words.push_back(word.substr(first, last - first + 1));
      verse.ends.push_back(static_cast<int16_t>(verse.text.size() - (word.size() - last - 1)));
    }
    word.clear();
  };
  bool subText = false;
  for (char c : marked) {
    if (c == '<' || c == '>') {
      endWord();
      subText = c == '<';
      const auto at = static_cast<int16_t>(verse.text.size());
      if (verse.runs.back().startChar != at) verse.runs.push_back({});
      verse.runs.back().startChar = at;
      verse.runs.back().fontCode = subText ? kConcordSubTextFont : 0;
      continue;
    }
    if (subText) {
      verse.text += c;
      continue;
    }
    if (c == '{' || c == '}') {
      endWord();
      caps = c == '{';
      const auto at = static_cast<int16_t>(verse.text.size());
      if (verse.runs.back().startChar != at) verse.runs.push_back({});
      verse.runs.back().startChar = at;
      verse.runs.back().smallCaps = caps;
      continue;
    }
    if (c == ' ' || c == '\r') endWord();
    else word += c;
    verse.text += c;
  }
  endWord();
  return verse;
}

}  // namespace

TTextModuleSpec MakeConcordModuleSpec(const TConcordModuleVerses& in) {
  std::vector<TParsedVerse> parsed;
  for (const std::string& v : in.verses) parsed.push_back(ParseVerse(v));

  TTextModuleSpec spec;
  spec.language = in.language;
  spec.corpus = in.corpus;
  spec.moduleName = in.moduleName;
  spec.chapterVerses = in.chapterVerses;
  spec.bookNames = in.bookNames;
  spec.bookAbbrevs = in.bookAbbrevs;
  spec.tagged = in.tagged;
  std::vector<std::string> words;
  for (const TParsedVerse& v : parsed) words.insert(words.end(), v.words.begin(), v.words.end());
  auto orderKey = [&](std::string w) {
    if (UsesLetterOrder(in.language))
      for (char& c : w) {
        auto ch = static_cast<uint8_t>(c);
        ToOrderLetter(in.language, ch);
        c = static_cast<char>(ch);
      }
    return w;
  };
  std::sort(words.begin(), words.end(),
            [&](const std::string& a, const std::string& b) { return orderKey(a) < orderKey(b); });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  spec.textWords = words;
  std::map<std::string, int32_t> number;
  for (size_t i = 0; i < words.size(); ++i) number[words[i]] = static_cast<int32_t>(i + 1);

  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(words.size(), {});
  for (size_t v = 0; v < parsed.size(); ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    for (const std::string& w : parsed[v].words) {
      spec.codes.push_back(number[w]);
      auto& list = spec.wordVerses[static_cast<size_t>(number[w] - 1)];
      if (list.empty() || list.back() != static_cast<int32_t>(v + 1)) list.push_back(static_cast<int32_t>(v + 1));
    }
    spec.entries.push_back({parsed[v].text, parsed[v].ends, parsed[v].runs});
  }
  if (!in.keyTags.empty()) {
    std::vector<std::string> keys;
    for (const std::string& k : in.keyTags)
      if (!k.empty()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    spec.tags = keys;
    spec.keys = keys;
    spec.greekKeyWords = {"logos"};
    spec.hebrewKeyWords = {"dabar"};
    spec.combinedKeyWords = {"logos"};
    for (const std::string& k : in.keyTags)
      spec.tagCodes.push_back(k.empty() ? 0
                                        : static_cast<int32_t>(std::find(keys.begin(), keys.end(), k) - keys.begin()) + 1);
  }
  if (!in.secondCodes.empty()) {
    spec.lexicalForms = {"added"};
    spec.lexicalCodes = in.secondCodes;
  }
  if (in.tagged) {
    spec.lexicalForms = spec.textWords;
    spec.lexicalCodes = spec.codes;
    spec.lexicalWordVerses = spec.wordVerses;
  }
  return spec;
}

TTextModuleSpec ConcordGreekSpec(int32_t corpus) {
  TConcordModuleVerses v;
  v.language = 2;
  v.corpus = corpus;
  v.moduleName = corpus == 1 ? "GNTC" : "LXXC";
  v.chapterVerses = {{2}, {1}};
  v.bookNames = {"Matthew", "Mark"};
  v.bookAbbrevs = {"Matt", "Mark"};
  v.verses = {"biblos genesews logos iesou cristou uiou dauid",
              "arch egennhsen ton isaak isaak de egennhsen ton iakwb logos",
              "arch tou euaggeliou iesou cristou uiou qeou"};
  return MakeConcordModuleSpec(v);
}

TTextModuleSpec ConcordLordSpec() {
  TConcordModuleVerses v;
  v.moduleName = "KJVL";
  v.chapterVerses = {{3}};
  v.bookNames = {"Genesis"};
  v.bookAbbrevs = {"Gen"};
  v.verses = {"and the {Lord} spake unto Moses", "and my Lord said", "{Lord} God of hosts"};
  return MakeConcordModuleSpec(v);
}

TTextModuleSpec ConcordKeyNumberedSpec() {
  TConcordModuleVerses v;
  v.moduleName = "KJVK";
  v.chapterVerses = {{3}};
  v.bookNames = {"Genesis"};
  v.bookAbbrevs = {"Gen"};
  v.verses = {"In the beginning was the Word", "the Word was God", "God spake the Word"};
  v.keyTags = {"G1722", "", "G0746", "G2258", "", "G3056",  //
               "", "G3056", "G2258", "G2316",               //
               "G2316", "G2980,SUB", "", "G3056"};
  v.secondCodes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  return MakeConcordModuleSpec(v);
}

TTextModuleSpec ConcordManuscriptSpec(const std::string& moduleName) {
  TConcordModuleVerses v;
  v.language = 2;
  v.corpus = 0;
  v.tagged = true;
  v.moduleName = moduleName;
  v.chapterVerses = {{2}};
  v.bookNames = {"Matthew"};
  v.bookAbbrevs = {"Matt"};
  // A tagged Greek verse's text opens with a blank.
  v.verses = {" biblos genesews\riesou cristou uiou\rdauid uiou abraam", " arch egennhsen\r/ [ton isaak] de"};
  return MakeConcordModuleSpec(v);
}
