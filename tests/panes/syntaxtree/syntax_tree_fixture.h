#pragma once
// A syntax tree source held in memory: verses given as words and the markup
// chunk written before each word, sentence starts found the way the text
// module finds them.

#include <map>
#include <string>
#include <vector>

#include "panes/syntaxtree/syntax_tree_data.h"

struct TFakeVerse {
  std::vector<std::string> words;
  std::vector<std::string> chunks;  // one per word of the syntax database
  bool unreadable = false;
  std::vector<std::u16string> glosses = {};
};

class TFakeSyntaxSource : public TSyntaxTreeSource {
 public:
  // Verses numbered from first on.
  TFakeSyntaxSource(int32_t first, std::vector<TFakeVerse> verses) : fFirst(first), fVerses(std::move(verses)) {}

  const TFakeVerse* Verse(int32_t verse) const {
    const int64_t at = int64_t{verse} - fFirst;
    return at >= 0 && at < static_cast<int64_t>(fVerses.size()) ? &fVerses[static_cast<size_t>(at)] : nullptr;
  }
  std::string Chars(int32_t verse) const {
    std::string chars;
    if (const TFakeVerse* v = Verse(verse))
      for (const std::string& c : v->chunks) chars += c;
    return chars;
  }

  bool ReadVerseWords(int32_t verse, TSyntaxVerse& into) override {
    const TFakeVerse* v = Verse(verse);
    if (v == nullptr || v->unreadable) return false;
    into.words = v->words;
    into.glosses = v->glosses;
    return true;
  }
  bool ReadVerseSyntax(int32_t verse, TSyntaxVerse& into) override {
    ++fSyntaxReads;
    const TFakeVerse* v = Verse(verse);
    if (v == nullptr) return false;
    into.chars.clear();
    into.wordEnds.clear();
    for (const std::string& c : v->chunks) {
      into.chars += c;
      into.wordEnds.push_back(static_cast<int32_t>(into.chars.size()));
    }
    if (fEndsOverride.count(verse) != 0) into.wordEnds = fEndsOverride[verse];
    return true;
  }
  bool FindSentenceStart(int32_t verse, bool forward, int32_t& steps) override {
    steps = 0;
    for (int32_t at = verse; Verse(at) != nullptr; at += forward ? 1 : -1, ++steps) {
      const std::string chars = Chars(at);
      const size_t open = chars.find("[N");
      if (open == std::string::npos) continue;
      if (steps == 0 && (open != 0 || chars.size() < 4)) continue;
      return true;
    }
    steps = 0;
    return false;
  }

  int32_t fFirst;
  std::vector<TFakeVerse> fVerses;
  std::map<int32_t, std::vector<int32_t>> fEndsOverride;
  int32_t fSyntaxReads = 0;
};

// Builds a tree of the kind over the source from the current verse.
inline void BuildFakeTree(TSyntaxTreeData& tree, TFakeSyntaxSource& source, int32_t current, int16_t kind,
                          bool centered = false, int32_t wanted = 1000) {
  tree.fKind = kind;
  tree.fCenteredNodes = centered;
  BuildSyntaxTreeData(tree, source, current,
                      source.fFirst + static_cast<int32_t>(source.fVerses.size()) - 1, wanted);
}

// The labels of a node's children, joined by blanks.
inline std::string ChildLabels(const TSyntaxNode* node) {
  std::string out;
  for (int32_t n = 1; n <= node->ChildCount(); ++n) out += (n > 1 ? " " : "") + node->Child(n)->fLabel;
  return out;
}
