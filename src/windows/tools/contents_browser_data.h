#pragma once
// The rows of a tool's contents browser: which rows are visible, which
// article each stands for, its label, which rows open, and opening and
// closing them. Rows are kept as runs of consecutive rows of one level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class THelpsVersion;
class TToolsIndex;

// One run of rows.
class TBrowserDataRec : public TObj {
 public:
  std::string ClassName() const override { return "TBrowserDataRec"; }
  std::u16string ToUString(const std::u16string& prefix) const override;
  // A copy of the fields; the sub-table is copied too (each run owns its own).
  std::unique_ptr<TBrowserDataRec> Clone() const;

  int32_t fToolsIndexStart = 0;
  int32_t fDisplayStart = 0;
  int32_t fNumItems = 0;
  // Article per row; negative: the article has children. Nil: none.
  std::unique_ptr<std::vector<int32_t>> fSubTable;
  int16_t fLevel = 0;
};

class TBrowserData : public TObj {
 public:
  // Loads the tool's contents index without progress.
  explicit TBrowserData(THelpsVersion* tool);
  ~TBrowserData() override;
  std::string ClassName() const override { return "TBrowserData"; }

  // A new tool whose index is loaded; back to the collapsed top level.
  void SetTool(THelpsVersion* tool);

  int32_t GetNumRuns() const { return static_cast<int32_t>(fRuns.size()); }
  int32_t GetNumRows() const;
  int32_t GetNumArticles() const;
  int32_t GetNumIndexPoints() const;
  // The index point's article; articles + 1 when the point does not exist.
  int32_t GetIndexArticle(int32_t point) const;
  // Run n (1-based), nil outside.
  TBrowserDataRec* GetRun(int32_t n) const;
  // Moves forward from runNumber (0: from run 1) to the run holding row.
  bool FindRun(int32_t row, int32_t& runNumber, TBrowserDataRec*& run) const;
  int32_t GetRowArticle(int32_t row, const TBrowserDataRec* run) const;
  int32_t GetRangeArticle(int32_t position, int32_t row, const TBrowserDataRec* run) const;
  // Empty label and article 0 for a row that does not exist.
  void GetRowLabel(int32_t row, int32_t& runNumber, std::string& label, TBrowserDataRec*& run,
                   int32_t& article) const;
  bool HasChildren(int32_t row, int32_t runNumber, const TBrowserDataRec* run) const;
  // Whether the row is open (its children follow it).
  bool IsExpanded(int32_t row) const;
  void ToggleRow(int32_t row, int32_t runNumber);
  void CollapseRun(int32_t runNumber);

  bool IsFlat() const { return fFlat; }
  // The tool's facts as the browser's filter and fonts read them.
  bool ReadArticleTitle(int32_t article, std::string& title) const { return ReadTitle(article, title); }
  bool HasLevels() const { return HasLevelTable(); }
  int32_t GetArticleLevel(int32_t article) const { return ArticleLevel(article); }
  // Titles are UTF-8 rather than MacRoman.
  virtual bool HasUnicodeTitles() const;

  // ---- the tool's fields, as the filter and the row fonts read them ----
  virtual int16_t GetNumFields() const;
  // The field's language; 0 when the tool has no such field.
  virtual int16_t GetFieldLanguage(int16_t field) const;
  // The field's word list holds plain (UTF-8) text rather than the bytes of
  // a script font.
  virtual bool FieldHoldsPlainText(int16_t field) const;
  // The field's first is a Scripture field.
  virtual bool IsScriptureField(int16_t field) const;
  // Titles are in Latin script (no Greek, Hebrew, Syriac or Arabic font).
  virtual bool HasLatinTitles() const;
  // The language of the article's title entry; 0 when the tool records no
  // language per article or the article has no title entry.
  virtual int16_t GetTitleLanguage(int32_t article) const;
  // Prepares a word for comparison through the field's word list; false
  // when the field has none.
  virtual bool NormalizeForField(int16_t field, std::string& word) const;
  THelpsVersion* GetTool() const { return fTool; }

  // The chapter key of a verse-keyed title ("Book 3:16-21" gives "3").
  static std::string ChapterKey(const std::string& title);

 protected:
  // Without a tool, for tests that give the tool's facts themselves.
  TBrowserData() = default;
  void Reset();
  // The tool's facts; a failed title read answers false.
  virtual bool ReadTitle(int32_t article, std::string& title) const;
  virtual bool HasLevelTable() const;
  virtual int32_t ArticleLevel(int32_t article) const;
  virtual bool IsVerseKeyed() const;
  virtual int32_t ArticleCount() const;
  virtual int32_t IndexCount() const;
  virtual int32_t IndexArticle(int32_t point) const;
  // False when the index gives no labels.
  virtual bool IndexLabel(int32_t point, std::string& label) const;

  bool fFlat = false;

 private:
  void Expand(int32_t row, int32_t runNumber);
  // The children of (level, first, end): a sub-table or nil, and the
  // first, end and level the new run takes.
  std::unique_ptr<std::vector<int32_t>> BuildSubTable(int16_t& level, int32_t& first, int32_t& end) const;
  void Renumber(size_t from);

  std::vector<std::unique_ptr<TBrowserDataRec>> fRuns;
  THelpsVersion* fTool = nullptr;
  TToolsIndex* fToolsIndex = nullptr;
};
