#pragma once
// Finding places in a tool from words and naming them: the author of the
// article that holds an entry, the article a typed reference or title names,
// and the one-line place of a user note.

#include <cstdint>
#include <string>

class THelpsVersion;
class TProtoVersion;

// Author flags: surname first, then title case.
inline constexpr int32_t kAuthorLastNameFirst = 1;
inline constexpr int32_t kAuthorTitleCase = 2;

// The author of the article holding the entry (absolute numbering): the
// words of the tool's "AUTHOR" field inside the article (and its sub-articles
// above the level), else the authors of the tool's bibliography record.
std::string GetArticleAuthor(THelpsVersion* tool, int32_t entry, int32_t level, int32_t flags);

// The article a typed title, word or (for a Hebrew-numbered tool with
// titles) reference names. text is trimmed in place; found false leaves the
// article at the last one. False, with text emptied, when a word list
// cannot be loaded.
bool ParseToolReference(THelpsVersion* tool, std::string& text, int32_t& article, bool& found);

// The place of a user note: a verse reference for a note on a text; for a
// note on a tool (place = absolute display entry, charNum = character in it)
// the title path and an excerpt around the character.
std::u16string GetNotePlaceText(TProtoVersion* module, int32_t place, int32_t charNum, bool isTool);
