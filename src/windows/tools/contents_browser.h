#pragma once
// TBrowser: the contents browser beside a tool window's panes. It owns the
// row model and decides the rows' vertical layout, scrolling, the row of the
// window's current article, the filter typed into its own field, the article
// ranges searches are limited to, and the strip's width. It draws nothing:
// whatever shows it answers through TBrowserSurface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "windows/tools/contents_browser_data.h"

class THelpsMainDoc;
class TToolsRange;
class TBrowserView;

// What the model asks of the widget that shows it.
class TBrowserSurface {
 public:
  virtual ~TBrowserSurface() = default;
  virtual void Invalidate() {}
  // Height of the list area in pixels.
  virtual int32_t ListHeight() { return 0; }
  // The scroll bar's maximum (in 16-pixel steps; hidden at 0) and value.
  virtual void SetScrollBar(int32_t maximum, int32_t value) {}
  // Width of a label drawn in the row font of the language.
  virtual int32_t LabelWidth(const std::string& label, int16_t language, bool unicode) = 0;
  // The strip's width changed: the window places its parts again.
  virtual void Rearrange() {}
  // The filter field's text.
  virtual std::u16string FilterText() { return {}; }
  virtual void ClearFilterText() {}
};

// Whether text occurs in title at its start or right after a blank, "(",
// "-" or "[".
bool MatchesAtWordStart(const std::string& title, const std::string& text);

// The filter's language for a tool: field 2's when field 1 holds Scripture
// references, else field 1's; at least 1.
int16_t GetBrowserFilterLanguage(const TBrowserData* tool);
int16_t GetBrowserFilterLanguage(THelpsMainDoc* window);

// The font of a row label in a language: family, point size (by
// "browserfontsize" through the script sizes) and whether it is set
// left-to-right in Latin letters (which may be shortened) or right to left.
struct TBrowserRowFont {
  std::string family;
  int32_t size = 12;
  bool latin = true;
  bool rightToLeft = false;
};
TBrowserRowFont GetBrowserRowFont(int16_t language);
// Records the window's focused item: the browser's filter field (70) or,
// with 0, the window's entry again.
void SetBrowserFilterFocus(THelpsMainDoc* window, int16_t item);

// The disclosure triangle: 16 by 16, 3 pixels right of the row's indent.
class TBrowserDetailsIcon : public TObj {
 public:
  std::string ClassName() const override { return "TBrowserDetailsIcon"; }
  void SetPosition(int32_t h, int32_t v);
  bool Contains(Point p) const;
  Rect fBounds{};
  bool fExpanded = false;
};

class TBrowser : public TObj {
 public:
  // The tool window (may be nil in tests), the strip's width and the rows.
  TBrowser(THelpsMainDoc* document, int16_t width, std::unique_ptr<TBrowserData> data, TBrowserSurface* surface);
  // Hands the normal (not widened) width back to the window.
  ~TBrowser() override;
  std::string ClassName() const override { return "TBrowser"; }

  // ---- layout ----
  static int16_t RowHeight(bool topLevel);
  void LayoutRows();
  int32_t GetRowCount() const;
  int32_t RowTop(int32_t row) const;
  int32_t RowBottom(int32_t row) const;
  // Display level of a row (its run's level, or the filtered article's level + 1).
  int32_t DisplayLevel(int32_t row) const;
  static int32_t Indent(int32_t displayLevel) { return 5 + 12 * displayLevel; }
  bool RowHasChildren(int32_t row) const;
  bool RowIsOpen(int32_t row) const;

  // ---- scrolling ----
  void UpdateScrollRange();
  void ScrollToRow(int32_t row);
  void EnsureRowVisible(int32_t row);
  // Moves the list by delta pixels (the scroll bar and the wheel).
  void ScrollBy(int32_t delta);
  // The scroll bar's move in pixels for a part: 0 and 1 a step up or down,
  // 2 and 3 a page less one step, 5 the thumb from one value to another.
  int32_t GetScrollDelta(int16_t part, int32_t oldValue, int32_t newValue) const;
  int32_t ScrollMaximum() const { return fScrollMaximum; }

  // ---- current article ----
  void SyncWithPosition(bool onlyWhenFront);
  void SetCurrentArticle(int32_t article, bool clearFirst);
  void ClearCurrentArticle();
  int32_t RowOfArticle(int32_t article) const;
  void ShowCurrentArticle(bool afterToggle, int32_t row, bool force, int32_t article);
  void ToggleAndRelayout(bool afterToggle, int32_t row, bool force, int32_t runNumber);

  // ---- filter ----
  void ApplyBrowserFilter();
  // The typed text as the filter compares it: its 8-bit form, the language
  // it is in (0: none applies) and the field whose word list prepares it
  // (0: none).
  void PrepareFilterText(const std::u16string& typed, std::string& text, int16_t& language, int16_t& field) const;
  // A title in the form the filter compares under a field's word list.
  std::string PrepareTitle(const std::string& title, int16_t field) const;
  // Whether a label holds the filter text at a word start, as the strip
  // tells matches from ancestors listed only for their descendants.
  bool LabelMatchesFilter(const std::string& label) const;
  // Greek and Hebrew typed on a Latin keyboard: the keys become the
  // letters of the filter's language. False leaves the text as typed.
  bool ConvertTypedText(std::u16string& text) const;

  // ---- rows for the view ----
  void GetRowInfo(int32_t row, int32_t& runNumber, bool& whollySelected, bool& selected, std::string& label,
                  TBrowserDataRec*& run, int32_t& article) const;
  // The row's label language (for its font).
  int16_t RowLanguage(int32_t article) const;
  // The label font of a row's article.
  TBrowserRowFont SetRowFont(int32_t row, int32_t article) const;
  // The articles a row stands for.
  void GetRowRange(int32_t row, int32_t& first, int32_t& last) const;
  bool FindRowAt(const Rect& listRect, int32_t& row, Point p) const;
  bool HitTestRow(const Rect& listRect, int32_t row, bool& onTriangle, int32_t& runNumber, TBrowserDataRec*& run,
                  Point p) const;
  void SelectArticleRange(int32_t row, int32_t first, bool toggle, int32_t last);
  void ClearRanges();
  virtual void GoToArticle(int32_t article);
  // The window's tool pane moves to an article's first paragraph (the
  // window back to its whole tool first); false when it cannot.
  bool ScrollToolPaneToArticle(int32_t article);

  // ---- width ----
  // The mouse moved to point (the strip's coordinates); collapse narrows a
  // widened strip whatever the point.
  void AutoWiden(bool collapse, Point p);
  bool NeedsMoreWidth();
  void ReloadForTool(bool load);

  TToolsRange* Ranges() const;
  TBrowserData* Data() const { return fData.get(); }
  bool IsUnicodeTool() const { return fData != nullptr && fData->HasUnicodeTitles(); }

  THelpsMainDoc* fDocument = nullptr;
  TBrowserSurface* fSurface = nullptr;
  // The view that turns the strip's mouse input into operations (not owned).
  TBrowserView* fView = nullptr;
  int16_t fWidth = 0;
  int32_t fScrollPos = 0;
  int32_t fCurrentArticle = 0;
  int32_t fCurrentRow = 0;
  std::unique_ptr<TBrowserData> fData;
  std::unique_ptr<TBrowserDataRec> fFilterRec;
  std::unique_ptr<TBrowserDetailsIcon> fDetailsIcon;
  std::vector<int32_t> fFilteredArticles;
  // (top, bottom) of each row, measured from the top of the first row.
  std::vector<std::pair<int32_t, int32_t>> fRowBounds;
  std::string fFilterText;
  int16_t fSearchLanguage = 1;
  int16_t fFilterLanguage = 1;
  int16_t fFilterField = 1;
  bool fFiltering = false;
  bool fWide = false;
  // Label measuring calls since the last layout (each label once per layout).
  int32_t fMeasureCount = 0;

 private:
  // Titles prepared for the filter (under a field's word list), their
  // languages and the article levels, read once per tool and field.
  void PrepareTitles(int16_t field);
  std::vector<std::string> fPreparedTitles;
  std::vector<uint8_t> fTitleRead;
  std::vector<int16_t> fTitleLanguages;
  std::vector<int32_t> fLevels;
  bool fTitlesPrepared = false;
  int16_t fPreparedField = -1;
  // The field menu's language when the list was last built.
  int16_t fBuiltSearchLanguage = 0;
  std::vector<int32_t> fParents;
  // Label widths of the current layout (-1: not measured yet).
  std::vector<int32_t> fLabelWidths;
  int32_t fScrollMaximum = 0;
  std::unique_ptr<TToolsRange> fOwnRanges;
};
