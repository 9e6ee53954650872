#pragma once
// Cross highlighting: while the mouse rests on a word of a text pane, the
// matching words of the other panes of its window and of the windows linked
// to it are outlined, and the word itself in its own pane. Words found in
// another pane are matched once more in every pane, so that a Greek word
// leads through its Hebrew counterpart to a second translation.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TDictionary;
class TProtoPane;
class TProtoVersion;
class TTagParseManager;

inline constexpr int32_t kMaxHilitedWords = 256;

// One pane and the words found in it, kept for the second level.
struct THilitedWord {
  // Copies count words (at most kMaxHilitedWords); the rest stay 0.
  THilitedWord(TProtoPane* pane, int32_t count, const int32_t* words);
  TProtoPane* pane = nullptr;  // borrowed
  std::array<int32_t, kMaxHilitedWords> words{};
  int16_t count = 0;
};

// The panes of one pass, for each the word numbers already outlined in it
// (0 marks the pane the pass started from), and the words found at the top
// level for the second one.
struct TCrossPass {
  std::vector<TProtoPane*> panes;
  std::vector<std::vector<int32_t>> outlined;
  std::vector<THilitedWord> found;
};

bool SmallIntListContains(int16_t value, int32_t count, const int16_t* list);
bool LongIntListContains(int32_t value, int32_t count, const int32_t* list);

// Adds the rectangle to the pane's outlines unless it is there already; an
// exact match is listed as such. The rectangle grown by one pixel is redrawn.
void AddCrossHighlightRect(TProtoPane* pane, const BWRect& r, bool notExact);

// One pass from word n of the source pane (word 0 and a point for a graphic
// pane). repeat: a forced refresh of the same word.
void CrossHighlightFromPane(TTagParseManager& manager, int32_t word, TProtoPane* source, Point point, bool repeat);
// Collects the panes of the source's window and of the windows linked to it
// (each window once, depth first).
void CollectCrossPanes(TProtoPane* source, TCrossPass& pass);
void CrossHighlightWord(TTagParseManager& manager, TCrossPass& pass, bool top, bool repeat, Point point,
                        int32_t word, TProtoPane* source);
// Removes every outline of every pane.
void ClearCrossHighlights();
// Hides every pane's add-note pencil, updating the navigation of the
// documents that showed one.
void ClearAddNotePencils();

// What the graphic panes (syntax tree, diagram, alignment) answer; their
// views supply them. Nil: the pane's view is asked for the element, and no
// graphic pane outlines a word found elsewhere.
struct TCrossGraphicHooks {
  // The element under the point, as the view's instant-details answer.
  void (*describeElement)(TProtoPane* pane, Point point, TDictionary* answer) = nullptr;
  // The rectangles of a word (by number, lexical form and occurrence) of a
  // verse of the pane's text.
  bool (*findWordRects)(TProtoPane* pane, int32_t word, const std::string& lexicalForm, int32_t occurrence,
                        int32_t verse, std::vector<BWRect>& rects) = nullptr;
};
extern TCrossGraphicHooks gCrossGraphicHooks;

// Answer keys of the graphic views.
inline constexpr const char16_t* kCrossWordNumKey = u"instantDetails.wordNum LONGINT";
inline constexpr const char16_t* kCrossVerseNumKey = u"instantDetails.verseNum LONGINT";
inline constexpr const char16_t* kCrossVersionKey = u"instantDetails.version TVersion";
inline constexpr const char16_t* kCrossWordCountKey = u"instantDetails.numWordsArray LONGINT";
inline constexpr const char16_t* kCrossWordsKey = u"instantDetails.wordsArray WordArray";
inline constexpr const char16_t* kDiagramVerseKey = u"DiagramVerseRefNumber";
inline constexpr const char16_t* kDiagramInflectKey = u"DiagramInflect";
inline constexpr const char16_t* kDiagramWordOrderKey = u"DiagramWordOrder";

// Prepares the manager's parallel-database state and module word caches for
// a word of a text: the state follows the cached verse's module and
// language; the text gets the first of the cache slots that is free or
// already its own (the last one when all hold others), refilled when it held
// another module or word. True when anything changed; the state is then
// rebuilt through gBuildParallelState (nil: left empty).
bool LoadParallelWordData(TTagParseManager& manager, const std::string& word, TProtoVersion* module);
using TParallelStateBuilder = void (*)(TTagParseManager& manager, TProtoVersion* module, const std::string& word);
extern TParallelStateBuilder gBuildParallelState;

// Sets the manager's cross-highlight steps. Called at start-up.
void InstallCrossHighlightOps();
