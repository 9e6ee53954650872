#pragma once
// Plain procedures over a tool's articles: the display entries of an article,
// the extent of embedded pictures, footnote-marker and numbered-entry tests,
// hyperlink kinds, the run sizes of tool text and the corpus of an installed
// text.

#include <cstdint>
#include <string>

class THelpsDisplayList;
class THelpsRefList;
class THelpsVersion;

// The list keeps the other list's positions in the articles it holds.
void RestrictRefListToArticles(THelpsRefList& list, const THelpsRefList& other);
// The article's first and last display entry; 1 and 1 for a nil tool or an
// article outside the tool.
void GetArticleParagraphRange(const THelpsVersion* tool, int32_t article, int32_t& first, int32_t& last);
// Byte length and file position of picture n (length 0 beyond the count).
void GetPictureExtent(THelpsDisplayList* list, int32_t n, int32_t& length, bool& err, int64_t& position);
void GetSecondPictureExtent(THelpsDisplayList* list, int32_t n, int32_t& length, bool& err, int64_t& position);
// The raised (or script-4) marker at the head of a footnote entry, blanks
// and tabs removed, equals the marker text.
bool FootnoteMarkerMatches(const std::string& marker, THelpsVersion* tool, int32_t entry, bool flag);
// The characters begin with the number text, "." and a tab.
bool EntryStartsWithNumberTab(const std::string& number, const std::string& characters);
bool IsRangeHyperKind(int32_t kind);
bool IsParagraphHyperKind(int32_t kind);
// A run's size in points over a base size: base * runSize / 12, rounded, then
// moved onto the size ladder.
int32_t ToolRunPointSize(int32_t baseSize, int32_t runSize);
// The corpus of an installed text (not a folder or divider); -2 when none.
int16_t GetInstalledTextCorpus(const std::string& moduleName);
