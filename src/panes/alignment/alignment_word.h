#pragma once
// The pane text of a clicked word: one verse of the word's text with the
// words selected, so the lookup and copy commands work on it as on any
// pane text.

#include <cstdint>
#include <string>

class TAlignmentPane;
class TUserTextGrp;
class TVersion;

// Makes an empty pane text (not yet set up) for the pane showing that
// text; installed by the text panes, whose pane text it is. Nil: none.
using TAlignmentPaneTextMaker = TUserTextGrp* (*)(TAlignmentPane* pane, TVersion* text);
void SetAlignmentPaneTextMaker(TAlignmentPaneTextMaker maker);

// Replaces the pane's clicked text with one loaded at the verse (counted in
// the main text) and selecting words first..last of it (first 0 takes in
// the verse label; first and last 0: the label and the whole verse). False,
// with no clicked text, when any step fails.
bool SelectAlignmentWord(TAlignmentPane* pane, int32_t firstWord, int32_t lastWord, TVersion* text, int32_t verse);

// A verse of the main text as the text counts it, and its entry in the
// pane's reference list; false when it converts badly or is not listed.
bool FindAlignmentEntry(TAlignmentPane* pane, TVersion* text, int32_t verse, int32_t& textVerse, int32_t& entry);

// Where word n (1-based, runs of non-blank bytes) of a verse's text
// starts and ends; false when there are fewer words.
bool FindVerseWordSpan(const std::string& verseText, int32_t word, int32_t& start, int32_t& end);
