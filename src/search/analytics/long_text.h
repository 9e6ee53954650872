#pragma once
// TLongText shows a generated report (a TLongTextDisplayList) in the text
// area of an analysis window: a group of rows, each row one report entry
// built by a TLongTextElem the way a tool pane builds a tool paragraph, so
// scrolling, selection, links, hit marking and copying come from the pane
// text machinery. Rows may be split into columns by percentage shares.

#include <cstdint>
#include <memory>
#include <string>

#include "panes/panetext/tool_text_elem.h"
#include "search/analytics/link_doc.h"
#include "text/user/text_group.h"

class TDocument;
class TLongTextDisplayList;
class TTabTableArray;

// The column shares of a report row by analysis sub-kind: parsing 20, 20,
// 60; differences 20, 40, 40; otherwise 100 / count each. A count of 0 or
// less leaves the table empty.
void LongTextColumnShares(int16_t subKind, int16_t columnCount, TColumnWidths& columns);
// The point size of a tab-table text-size step (1..7); others 14.
int16_t LongTextTabPointSize(int16_t step);

class TLongTextElem : public THelpsPaneTextElem {
 public:
  TLongTextElem(const TRowSetup& setup, TDocument* document, bool showsHits, const TColumnWidths& columns,
                TUserTextGrp* group, TLongTextDisplayList* displayList);
  ~TLongTextElem() override;
  std::string ClassName() const override { return "TLongTextElem"; }
  void Assign(const TMultiText& other) override;

  void GetColumnWidths(TColumnWidths& table) override { table = fColumns; }
  // The column record as count, then the 32 shares.
  void GetElementNumber(TIntArray& numbers) override;
  void BuildVerse(int32_t unit, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags, bool clear,
                  int32_t entireList) override;
  void MapUnitIndex(int32_t& unit) override {}
  // One entry per element: rows and entries match one to one.
  void LocateUnit(VsBuildRec& rec, bool& error) override {}
  void FillUnits(VsBuildRec& rec, int32_t unit, bool option, bool& error) override;
  void ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) override;
  void GetFontInfo(std::string& fontName, std::string& paneFontName, int16_t& pointSize, RGBColor& paneColor,
                   RGBColor& color) override;
  void GetDisplaySource(TDisplayList*& displayList) override;
  bool ShowsHits() override { return fShowsHits; }
  int32_t GetUnitEntry(int32_t unit) override { return unit; }
  int32_t GetUnitCount() override;
  bool ReadEntryLevels(int32_t unit, int32_t& level, int32_t& previousLevel) override;
  void ApplyHypers(const THyperArray& hypers, bool& error) override;
  int32_t PageNumberColorCode() override { return 0; }

  TDocument* fOwnerDocument = nullptr;          // not owned
  TLongTextDisplayList* fDisplayList = nullptr;  // not owned
  TColumnWidths fColumns;
  bool fShowsHits = false;
  std::string fReportFont;
};

class TLongText : public TUserTextGrp {
 public:
  TLongText();
  ~TLongText() override;
  std::string ClassName() const override { return "TLongText"; }

  // After the group's Init: the list, the hit display and the column layout
  // by the document's sub-kind; a concordance gets its tab table.
  void InitLongText(TDocument* document, TLongTextDisplayList* displayList, bool showsHits, int16_t columnCount);

  int32_t GetLineCount() override;
  TObj* GetDisplayRecord() override;
  void MakeTextElements(int32_t rowIndex, int32_t entry, bool& failed, bool atFront, bool keepStart) override;
  void CreateTextElement(TMultiText*& row) override;

  // Points the text at another list (a rebuilt report): rows are dropped.
  void SetDisplayList(TLongTextDisplayList* displayList);

  TDocument* fDocument = nullptr;  // not owned
  int16_t fWidthValue = 0;
  int16_t fTextSizeStep = 0;
  std::unique_ptr<TTabTableArray> fTabTable;
  TColumnWidths fColumns;
  int16_t fColumnCount = 0;
  TLongTextDisplayList* fDisplayList = nullptr;  // not owned
  bool fShowsHits = false;
  int16_t fTextOption = 0;
};
