#pragma once
// An import that follows an installed text takes that text's books, names
// and chapters as its base, and the text's book numbers, position maps and
// numbering exceptions for the books it imports.

class TVersion;
struct TImportBase;
struct TVerseDetailsRec;

// False when the text has no books or no verse table.
bool MakeImportBaseFromText(const TVersion& text, TImportBase& base);
// After the passes: book numbers and position maps by the followed text's
// books, and its exception pairs copied chapter by chapter (chapters matched
// by their place from the book's first chapter).
void ApplyFollowedText(const TVersion& text, TVerseDetailsRec& details);
