#pragma once
// Scripture references written as plain words in running text: finding one
// by scanning backwards from where its verse ends, finding the continuation
// after a list separator ("John 3:16; 4:2"), and parsing either with a text's
// own reference parser, supplying the book (and chapter) the continuation
// leaves out.

#include <cstdint>
#include <string>

class TError;
class TProtoVersion;
struct ScriptureInfoRec;

// The chapter-verse and list separators of the user's reference notation.
bool IsChapterVerseSeparator(char c);
bool IsReferenceListSeparator(char c);

// Scans backwards from position (exclusive) down to start for a book name, a
// blank and a chapter and verse. On success text holds the reference,
// refStart and position its first character. Otherwise position is start.
// allowLetters lets the part before a chapter-verse separator hold letters.
bool FindScriptureReference(const std::string& buffer, int32_t end, int32_t start, std::string& text,
                            int32_t& refStart, int32_t& position, bool allowLetters, bool utf8);

// After a reference ending at position: blanks, a list separator, blanks and
// a chapter (and verse) - the continuation's text (refStart is its first
// character, position its end) parsed into info with the book, and chapter,
// that info holds from the previous reference.
bool FindFollowingReference(const TProtoVersion* module, const std::string& buffer, int32_t end, std::string& text,
                            ScriptureInfoRec& info, int32_t& position, int32_t& refStart, bool utf8);

// Parses text with the module's reference parser into info.ranges. The book
// goes to info.text1, the chapter to info.text2, and info.number is 1 when
// the text had no chapter-verse separator. A text that starts with no book
// name takes the book (and, without a separator of its own after one that had
// one, the chapter) of the previous reference in info. With report, more than
// one verse range is an error too: message (7001, 18) over the text's range
// from position. False on any error (err set).
bool ParseScriptureReference(const TProtoVersion* module, std::string& text, TError* error, bool& err, bool report,
                             bool convert, ScriptureInfoRec& info, int32_t position);

// Installs the finders for the scripture markup of imports and web pages.
void InstallReferenceFinders();
