#pragma once
// Article titles and authors of a tool: the stored title of an article and
// the author texts, from the tool's author field or its bibliography record,
// in reading order or surname first.

#include <cstdint>
#include <string>

class THelpsVersion;

// The article's title as stored (8-bit), with its language; error when the
// title list cannot be loaded. A Unicode tool's leading left-to-right mark is
// dropped.
void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language);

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
