#pragma once
// Article titles and authors of a tool: the stored title of an article and
// the author texts, from the tool's author field or its bibliography record,
// in reading order or surname first.

#include <cstdint>
#include <string>

class THelpsVersion;
class TProtoVersion;

// The article's title as stored (8-bit), with its language; error when the
// title list cannot be loaded. A Unicode tool's leading left-to-right mark is
// dropped.
void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language);
// The same with the verse a Hebrew-numbered (language 3) title stands for; in
// such a tool without a title list the title is that verse's reference.
void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language,
                     int16_t& verse);

// The authors after "<author>" in a bibliography record, up to the next tab:
// "Surname, Given; Other" becomes "Given Surname; Other". Empty without the tag.
std::string BibliographyAuthors(const std::string& record);
// "Given Surname" becomes "Surname, Given" at the last blank that does not
// follow a comma; unchanged without one.
std::string LastNameFirst(const std::string& text);
// Every piece (ending at "." or a blank) title-cased, except pieces made only
// of the letters I and i (Roman numerals).
std::string TitleCaseAuthor(const std::string& text);
// Cut before the first return; tabs, line feeds, returns, blanks and
// non-breaking spaces (202) trimmed from both ends, then one trailing 160.
std::string CleanAuthorText(const std::string& text);

// The verse that an article's title stands for, through the tool's first
// field when that is a Scripture field; false (verse 0) otherwise.
bool GetArticleTitleVerse(THelpsVersion* tool, int32_t article, int16_t& verse);
// The article's title as UTF-16 (empty on error).
std::u16string GetArticleTitleUnicode(int32_t article, THelpsVersion* tool);
// The titles from the outermost parent article down to the article that
// holds the entry (relative numbering), joined by " \u25B8 "; the tool's
// title when none is found. Titles past 96 characters are shortened.
std::u16string GetArticleTitlePath(THelpsVersion* tool, int32_t relativeEntry);
// The article that treats a verse of a text: the article of the verse's
// entry, or of the entry before it (found false) when it has none; article 1
// when the verse cannot be placed.
void ArticleForVerse(int16_t verse, TProtoVersion* text, THelpsVersion* tool, bool& found, int32_t& article);
// The same, false (article 0) when the verse cannot be placed in the tool at
// all: no text, no versification, a verse the tool lacks or no Scripture
// field. A tool with a title list answers 0 when its index cannot be read.
bool PlaceVerseInTool(int16_t verse, TProtoVersion* text, THelpsVersion* tool, bool& found, int32_t& article);

// Whether the tool records a field of its own for each article: its title
// list carries a language per title. Such a tool names its articles
// without their parents, and its go-to box takes each article's language.
bool ToolRecordsFieldPerArticle(const THelpsVersion* tool);
// How the tool nests its articles (its kind code): modes up to 2 count
// level 1 as the top, mode 4 stops at a level far above the article's.
int16_t ToolOutlineMode(const THelpsVersion* tool);
// The language of an article's field: its title's language where the tool
// records one per article, else the first field's (1 without one).
int16_t ArticleFieldLanguage(THelpsVersion* tool, int32_t article);
