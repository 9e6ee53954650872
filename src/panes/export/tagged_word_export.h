#pragma once
// The word-by-word export of a tagged text: a ">" line with each verse's
// reference, then one line per word with its lexical form and its tag.

#include <cstdint>
#include <string>

class TFile;
class TProtoPane;
class TProtoRefList;
class TVersion;

// Every unit of the pane's reference list, written at the file's position.
// A text without tags writes nothing. Codes outside their word lists add
// no text and set error once the rest is written; a write error or a
// cancel stops at once.
void ExportTaggedWords(TFile* file, TProtoPane* pane, bool& error);

// The same over a text and a reference list.
void ExportTaggedWordsOf(TFile* file, TVersion& text, const TProtoRefList& list, bool& error);
