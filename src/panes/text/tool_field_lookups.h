#pragma once
// What a tool offers a pane beside its articles: the Scripture field that
// takes the verses selected in a pane as a lookup, and the page field of
// tools that carry printed page numbers.

#include <cstdint>
#include <string>

class TDocument;
class THelpWdListInfo;
class THelpsVersion;
class TProtoVersion;
class TProtoWordList;
class TTextChars;

// The first Scripture field of the tool whose verses belong to the corpus;
// 0 when none.
void FindScriptureField(int16_t corpus, THelpsVersion* tool, int32_t& field);

// The references of the verses selected in the document's current pane, as
// a lookup in the tool's Scripture field for the text's corpus; nil when the
// tool has no such field or the application gives no references.
void MakeScriptureFieldLookup(TProtoVersion* text, THelpsVersion* tool, TDocument* document, TTextChars*& lookup);
// The same when the "hyperlinktoref" setting asks for it; with
// followModifier, Shift without Alt inverts the setting.
void MakeScriptureFieldLookupIfWanted(TProtoVersion* text, THelpsVersion* tool, TDocument* document,
                                      TTextChars*& lookup, bool followModifier);

// Whether the tool has a field named like its page label.
bool ToolHasPageField(THelpsVersion* tool);
// Entry n of the page field: its page text, the field's entry count and its
// word list (nil, 0 and "" without a page field).
void GetToolPageInfo(THelpsVersion* tool, int32_t entry, int32_t& pageCount, std::string& pageText,
                     TProtoWordList*& list);
// The bracketed page label around a character of a paragraph (absolute
// entry); "1" when the position lies past the paragraph's text. False when
// the paragraph cannot be read or the label is shorter than minimum.
bool ReadPageLabel(THelpsVersion* tool, int32_t paragraph, std::string& label, int32_t position, int32_t minimum);
// Where page word (an entry of the page field; nil field: the tool's own)
// stands in the article that holds paragraph: among the word's places, the
// one in that article; its paragraphs are walked from the article's first
// while their bracketed labels do not pass the word's value. On success
// paragraph becomes the paragraph of the label, position its opening
// bracket, and label the label read there. False when the word has no
// place in the article, its label is not reached, or the tool cannot be
// read.
bool FindPageLabel(THelpsVersion* tool, THelpWdListInfo* field, int32_t& paragraph, std::string& label,
                   int32_t& position, int32_t word);
