#pragma once
// The module answers of the info pane's rows, over the installed texts and
// tools: a tool's entry for the window's verse (searched or shown as a
// search result), the details of a module row, a topic row's tool, the
// verses of a cross reference, and a parallel with its groups.

#include <cstdint>
#include <string>

class TDocument;
class THelpsVersion;
class TProtoVersion;

// The window's verse at a place of its verse list (a plain verse of the
// list's text); false for a place outside the list or a book entry.
bool InfoDocumentVerse(TDocument* document, int32_t place, TProtoVersion*& text, int16_t& verse);

// A verse of one module in another's numbering; unchanged where either has
// no tables to convert by. False when the other module lacks the verse.
bool ConvertInfoVerse(TProtoVersion* from, TProtoVersion* to, int16_t& verse);

// The paragraphs (relative numbers) of the tool's article for a verse of a
// text, through the tool's first field that indexes Scripture, and the
// verse's reference in the tool; unless the whole article is asked for, from
// the paragraph that treats the verse. False when the tool has no such
// field or no article for the verse.
bool FindToolEntryForVerse(THelpsVersion* tool, TProtoVersion* text, int16_t verse, bool wholeArticle,
                           int32_t& firstParagraph, int32_t& lastParagraph, std::string& reference);

// The module type of topical tools; a document's topic tool is the first
// installed one whose index holds entries, else the second.
inline constexpr int16_t kTopicalToolType = 17;

// Fills gInfoRowServices. A parallel's groups are the ranges of a row's
// reference, read in the parallel's default text. Call once at start-up.
void InstallInfoRowServices();
