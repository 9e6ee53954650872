#pragma once
// What a program link under the mouse points at: the verses of a reference
// in a text, the entry of a tool, or the words a text would be searched for.
// The application resolves the link's module; these writers only read it.

#include <cstdint>
#include <memory>
#include <string>

class TDictionary;
class TSingleVerse;
class TTextVerseSource;
class TVersion;
class TVsGroupArray;

// String list of the word-search description (title, words).
inline constexpr int16_t kWordSearchLinkList = 400;
inline constexpr int16_t kWordSearchLinkItem = 230;

// The verses of an opened text, numbered 1..count.
std::unique_ptr<TTextVerseSource> MakeTextVerseSource(TVersion* text);

// The instant details of verses of a text: clears details, reports them
// updated, then writes the ranges when given, else the verses first to
// first + span (text indexes). nothingShown when no verse was written.
bool FillInstantDetailsVerses(TVersion* text, int32_t firstVerse, int32_t span, bool& nothingShown,
                              TDictionary* results, TSingleVerse& details, const TVsGroupArray* ranges,
                              const std::string& font);

// Resolves the module (empty: the default text) and writes what the link
// points at; true when something was written. Tools take the query as an
// entry of the field the parameters name (any field when empty), or the
// display unit in scroll; texts take it as references, or with parameters
// "W" as the words to search for.
bool ShowLinkTarget(const std::string& module, const std::string& params, const std::string& query,
                    TDictionary* output, TSingleVerse& details, const std::string& font, const std::string& scroll);
// Describes a word search of the text: its title and the words, the
// commands in brackets kept in the plain font's characters.
void ShowWordSearchLink(TVersion* text, const std::string& query, TDictionary* output, TSingleVerse& details,
                        const std::string& font);
// The search words of a query as UTF-8: legacy letters of the text's
// language converted, the bracketed commands from MacRoman.
std::string WordSearchText(const std::string& query, int16_t language, bool unicode);

// A "*" in a tool query must stand alone as a word's start and end.
bool ToolQueryWildcardOK(const std::string& query);
// Field name and link parameters name the same field: the longer cut to
// the shorter, case and diacritics ignored.
bool LinkFieldMatches(const std::string& fieldName, const std::string& params);

// Installs the tools type (ToolsTypeOf), the link-module test and the link-target writer
// behind the tool details, and the application's link-module resolution
// when nothing else installed one.
void InstallLinkTargets();
