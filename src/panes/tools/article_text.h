#pragma once
// A tool's articles loaded into one editable styled text, as the editing
// documents of user tools show them: each paragraph's characters in its help
// styles, links shown as readable texts (kept in a link store at their start
// positions), embedded pictures, and an outline level for every line.

#include <cstdint>
#include <memory>
#include <string>

class THelpsVersion;
class TLongPairArray;
class TModuleEditLinkStore;
class TStrArray;
class TUserText;

// Hyperlink kinds the loader treats apart.
inline constexpr int32_t kParagraphLinkKind = 998;
inline constexpr int32_t kBracketedLinkKind = 999;
inline constexpr int32_t kPictureLinkKind = 2000;
// Font family of a help-style font code outside 1..8.
inline constexpr const char* kToolOtherFontFamily = "ZuvevEV-400/UZE";
// The kind code of tools keyed by verse.
inline constexpr int16_t kVerseKeyedToolKind = 3;
// Colour codes of dark text and of its night-mode stand-in.
inline constexpr int32_t kDarkTextColorCode = 1;
inline constexpr int32_t kNightTextColorCode = 13;

// The text's paragraph levels from the collected line levels (one per line,
// 1-based, in the table's second values); nil keeps only the table.
using TTextLineLevelsProc = void (*)(TUserText* text, const TLongPairArray& levels, int32_t lineCount);
void SetTextLineLevelsProc(TTextLineLevelsProc proc);
// Installs the text's own paragraph levels as that proc.
void InstallArticleTextLevels();

// The level table of the routines below: pair n is (value, level) of line n.

// Loads articles from firstArticle on into the emptied text: the first
// always, each further one only while the characters loaded stay within
// charLimit; stops after the last article or at the first read error.
void LoadArticlesIntoText(int32_t firstArticle, int32_t charLimit, TUserText* text, int32_t& lineCount,
                          int32_t& articleCount, TModuleEditLinkStore& links, TLongPairArray& levels,
                          THelpsVersion* tool);

// The article's first and last display entry and their characters.
void GetArticleParagraphRange(THelpsVersion* tool, int32_t article, int32_t& first, bool& err, int32_t& charCount,
                              int32_t& last);
// Adds line entry count + 1 at line: level 0 without the level rule; with
// both rules one less than the line before (not below 0); with the level rule
// alone the line before's level, 1 when that is 0 or for line 1.
void AddLevelEntry(TLongPairArray& levels, int32_t value, int32_t line, int32_t& count, bool indentRule,
                   bool levelRule);
// Appends the paragraph's characters and extends the last style run over them.
void AppendParagraphChars(int32_t paragraph, TUserText* text, bool& err, int32_t& length, THelpsVersion* tool);
// The paragraph's help styles over its characters, which begin at baseOffset.
void ApplyHelpStyles(int32_t paragraph, int32_t length, bool& err, THelpsVersion* tool, TUserText* text,
                     int32_t baseOffset);
// The readable text of each of the paragraph's links (starts moved by offset).
void ApplyParagraphLinks(int32_t paragraph, int32_t baseOffset, bool& err, TModuleEditLinkStore& links,
                         bool articleStart, THelpsVersion* tool, TUserText* text, int32_t offset);
// A Scripture link's readable reference, recorded at start unless the text
// there already reads as that reference. In a verse-keyed tool the first
// paragraph of an article reads it through the first field alone.
void MakeScriptureLinkText(int32_t range, int32_t typeIndex, bool& err, TModuleEditLinkStore& links,
                           bool articleStart, THelpsVersion* tool, TUserText* text, int32_t end, int32_t start);
void AddLinkText(const std::string& linkText, int32_t start, TModuleEditLinkStore& links, TUserText* text);
void AddPictureLink(int32_t position, int32_t picture, TModuleEditLinkStore& links, THelpsVersion* tool,
                    TUserText* text);
// The paragraph's outline level for its line and for each empty line that
// ends the text.
void RecordParagraphLevels(int32_t paragraph, TLongPairArray& levels, int32_t& count, THelpsVersion* tool,
                           TUserText* text);
std::unique_ptr<TStrArray> GetToolFieldNames(THelpsVersion* tool);

// "[" in front unless the text starts with it, "]" at the end unless it ends
// with it.
std::string BracketLinkText(const std::string& target);
