#pragma once
// The concordance's reading of a tool search: the found words of the
// search's field, and for each the display entries of the articles that
// hold it. A tool stores no word codes in its entries, so an entry's words
// are found by looking each word of its display text up in the field's
// word list.

#include <map>
#include <string>
#include <vector>

#include "search/analytics/concord_source.h"

class THelpsVersion;
class THelpWdListInfo;
class TStatInfo;
class TToolsRange;

class TToolConcordSource : public TSearchConcordSource {
 public:
  // field: the searched field of the tool; ranges: the search's article
  // ranges, nil or empty for the whole tool.
  TToolConcordSource(THelpsVersion& tool, THelpWdListInfo* field, TStatInfo* info, const TToolsRange* ranges);

  // "Verses" are the tool's display entries, numbered from 1.
  bool ReadVerse(int32_t entry, TConcordVerse& out) override;
  int32_t VerseCount() const override;
  void WordHits(int32_t sequence, int32_t word, int16_t type, std::vector<TConcordHit>& hits) override;
  std::string EntryText(int16_t type, int32_t key) override;
  std::string NormalisedText(const std::string& text) override;
  // The entries of the articles the field's index lists for the word that
  // show the word; an article that shows it in none gives its first entry.
  void VersesOfKey(int16_t type, int32_t key, std::vector<int32_t>& entries) override;
  bool HasSearchRanges() override;
  bool InSearchRanges(int32_t entry) override;
  // The title of the entry's article.
  std::string VerseLabel(int32_t entry) override;
  std::string ReferenceList(const std::vector<int32_t>& entries) override;

  // Each title the report was given, with its article (the first one of
  // that title): a click on a title goes to its article.
  const std::map<std::string, int32_t>& TitledArticles() const { return fTitledArticles; }

 private:
  // The field's word number of a word of display text; 0 when not listed.
  int32_t KeyOfWord(const std::string& word);
  std::string ArticleTitle(int32_t article);

  THelpsVersion& fTool;
  THelpWdListInfo* fField;
  const TToolsRange* fRanges;
  std::map<std::string, int32_t> fTitledArticles;
};
