#pragma once
// The data of a syntax tree and how it is built: the word leaves of a run of
// verses, the bracketed syntax stream of a syntax database parsed into
// constituent nodes (one label grammar per database kind), the clean-up
// passes that reshape the tree, and the level and column of every node.

#include <cstdint>
#include <string>
#include <vector>

#include "panes/syntaxtree/syntax_node.h"

// Database kinds: 0 every ordinary database, 1 and 2 the two Hebrew
// databases with their own label grammars.
inline constexpr int16_t kSyntaxKindPlain = 0;
inline constexpr int16_t kSyntaxKindFirstHebrew = 1;
inline constexpr int16_t kSyntaxKindSecondHebrew = 2;

// One verse as the build reads it: the words' display texts (empty for a
// word without text) with their glosses, and the syntax characters with the
// end of each word's chunk counted from the verse's first character.
struct TSyntaxVerse {
  std::vector<std::string> words;
  std::vector<std::u16string> glosses;  // empty, or one per word
  std::string chars;
  std::vector<int32_t> wordEnds;
};

// Where a build reads its verses from: the text and its syntax database.
class TSyntaxTreeSource {
 public:
  virtual ~TSyntaxTreeSource() = default;
  // The verse's words and glosses; false on a read error, which ends loading.
  virtual bool ReadVerseWords(int32_t verse, TSyntaxVerse& into) = 0;
  // The verse's syntax; false leaves the characters and word ends empty.
  virtual bool ReadVerseSyntax(int32_t verse, TSyntaxVerse& into) = 0;
  // How many verses from the verse (backwards or forwards) the nearest
  // sentence start lies; false when there is none in the database.
  virtual bool FindSentenceStart(int32_t verse, bool forward, int32_t& steps) = 0;
};

// The tree of a pane: the word leaves and implied nodes in reading order and
// the constituents in the order they were opened. Both lists own their
// nodes.
class TSyntaxTreeData {
 public:
  TSyntaxTreeData() = default;
  TSyntaxTreeData(const TSyntaxTreeData&) = delete;
  TSyntaxTreeData& operator=(const TSyntaxTreeData&) = delete;
  ~TSyntaxTreeData();
  void Clear();

  TSyntaxNodeArray fWordNodes;
  TSyntaxNodeArray fNodes;
  int16_t fKind = kSyntaxKindPlain;
  bool fCenteredNodes = true;
  bool fStraightLines = false;
  bool fHasSyntax = false;
  // Largest tree height of the build.
  int32_t fTreeHeight = 0;
  // The loaded run: its first verse, how many verses, how many of them come
  // before the current verse.
  int32_t fFirstVerse = 0;
  int32_t fVerseCount = 0;
  int32_t fVersesBefore = 0;
  // A sentence start was found before (or at) the current verse; without
  // one the run's first verse is parsed from its start.
  bool fStartFound = false;
};

// Words of a Hebrew text as the tree shows them: marks, digits and stray
// brackets dropped, the verse end's ":" kept, reversed for right-to-left.
std::string SyntaxHebrewWordText(const std::string& word, bool lastWord, bool verseEndsInColon);

// Appends the verse's word leaves; the first carries the verse index.
void MakeWordNodes(TSyntaxTreeData& tree, int32_t verse, const TSyntaxVerse& words);

// Loads the words of the sentence run around the current verse: back to the
// sentence start, on until more than wantedWords words from the current
// verse are loaded or endVerse is reached, then on to the next sentence
// start. Sets the run's first verse, count and verses before.
void LoadSyntaxWords(TSyntaxTreeData& tree, TSyntaxTreeSource& source, int32_t currentVerse, int32_t endVerse,
                     int32_t wantedWords);

// Parses the run's syntax into fNodes and attaches the word leaves.
void ParseSyntaxStream(TSyntaxTreeData& tree, TSyntaxTreeSource& source);

// Leaves without text leave the tree; their verse marks move on.
void RemoveEmptyLeaves(TSyntaxTreeData& tree);
// Levels and positions of every node; the largest height.
void LayoutSyntaxTree(TSyntaxTreeData& tree);
// The reshaping passes of the kind (kind 1 has none).
void CleanUpSyntaxTree(TSyntaxTreeData& tree);

// Runs the whole build over the loaded words' run: parse, empty leaves,
// layout, clean-up.
void BuildSyntaxTreeData(TSyntaxTreeData& tree, TSyntaxTreeSource& source, int32_t currentVerse,
                         int32_t endVerse, int32_t wantedWords);

// Rounds half away from zero, as the tree's measures do.
int32_t RoundSyntax(double x);
