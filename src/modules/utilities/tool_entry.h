#pragma once
// Finding the article of a tool that a key names: the text of one of the
// tool's indexed fields (a title, a key number, a page, a Bible reference).
// Links, places, events and module codes name tool entries this way.
//
// Paragraph numbers are relative: display entry less 32767.

#include <cstdint>
#include <string>
#include <vector>

class THelpsVersion;

// The article (with its deeper sub-articles) whose key in field fieldNumber
// matches; for a page field, the paragraphs of that page.
bool FindToolEntry(const std::string& key, int32_t fieldNumber, THelpsVersion* tool, int32_t& lastParagraph,
                   int32_t& firstParagraph);

// The article (with its deeper sub-articles) that the Scripture field
// fieldNumber lists for a verse of the tool's own numbering; false when the
// field is no Scripture field or lists no article for exactly that verse.
// fromOffset starts the range at the paragraph where the article treats the
// verse.
bool FindToolEntryAtVerse(int16_t verse, int32_t fieldNumber, THelpsVersion* tool, int32_t& lastParagraph,
                          int32_t& firstParagraph, bool fromOffset = false);

// The key's words split at blanks; false, with no words, when it holds
// punctuation that no key of a word field can hold (";" is allowed for field
// kinds 3 and 6).
bool SplitEntryKeyWords(int16_t fieldKind, const std::string& key, std::vector<std::string>& words);

// The occurrences of each key word in key order; an empty entry stands for a
// "*" word (any word at its place).
using TEntryWordLists = std::vector<std::vector<int64_t>>;

// The occurrence the key's words choose. One word: the first occurrence
// whose article title begins with the word, else the one with the shortest
// title. Several: the first occurrence of the rarest word around which
// every other word stands at its own distance in the same article;
// wordPosition is then the rarest word's place (0-based) in the key.
bool FindEntryInWordLists(THelpsVersion* tool, const std::string& firstWord, const TEntryWordLists& lists,
                          int64_t& occurrence, int32_t& wordPosition);

// The word places (0-based) ordered by ascending number of occurrences, ties
// in key order; "*" words are left out.
std::vector<int32_t> SortWordListsByLength(const TEntryWordLists& lists);

// Looks each key (separated by ";") up in field 1 of the installed tools of
// language 2, the default English tool first; at most 50 tools are opened.
bool FindToolEntryAnyTool(const std::string& keys, int32_t& firstParagraph, int32_t& lastParagraph,
                          std::string& foundKey, THelpsVersion*& tool);
