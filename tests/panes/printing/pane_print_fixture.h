#pragma once
// Pane documents to print: panes whose texts build each unit from a
// function, a render that records what is drawn where with fixed font
// metrics (characters half the size wide, ascent 0.8 and descent 0.2 of the
// size), and the print settings put back after each test.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/core/pane_test_support.h"
#include "panes/printing/pane_print.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace panetest {

// What unit n of a pane is: its text, font size and first paragraph code.
struct TPrintUnit {
  std::string text;
  int16_t size = 10;
  int32_t paraCode = 0;  // 0: none
  std::string label;     // a reference label before the text
};
using TUnitSource = std::function<TPrintUnit(int32_t unit)>;

class TPrintRow : public TMultiFillText {
 public:
  TPrintRow(const TRowSetup& setup, TUnitSource source) : TMultiFillText(setup), fSource(std::move(source)) {}
  void BuildVerse(int32_t element, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags, bool clear,
                  int32_t spare) override {
    if (clear) fragment.Clear();
    TPrintUnit unit = fSource(element);
    if (!unit.label.empty()) fragment.AppendStyledString(unit.label, "Test", true, false, 0, unit.size);
    fragment.AppendStyledString(unit.text, "Test", false, false, 0, unit.size);
    if (unit.paraCode != 0) {
      fragment.fParaMarks = {unit.paraCode};
      fragment.fNumParaMarks = 1;
    }
  }
  void GetColumnWidths(TColumnWidths& table) override { table = fWidths; }
  TUnitSource fSource;
  TColumnWidths fWidths;  // the row's own table columns
};

// A pane text of count units whose first row builds them.
class TPrintPaneText : public TUserTextGrp {
 public:
  TPrintPaneText(int32_t count, TUnitSource source, float width) {
    fBounds = BWRect{0, width, 0, 400};
    fFontName = "Test";
    fFontSize = 10;
    fVerseCount = count;
    fRows->Add(new TPrintRow(RowSetup(), std::move(source)));
  }
  // Gives the first row's text tab sets of the given column weights.
  void AddTabSet(const std::vector<int16_t>& weights) {
    TText* model = Row(1)->Text(1);
    TTabTableArray tables;
    if (model->fTabTables) tables.AssignFrom(*model->fTabTables);
    int16_t values[kTabTableValues] = {};
    values[0] = static_cast<int16_t>(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) values[i + 1] = weights[i];
    tables.AddTable(values);
    model->SetTabTables(tables.TableCount(), &tables);
  }
  // What the print asks of the interlinear lines.
  struct TInterlinearCall {
    int16_t kind;
    int32_t index;
    int32_t numChars;
    bool operator==(const TInterlinearCall&) const = default;
  };
  void DoInterlinearAction(int16_t kind, TDictionary* params) override {
    int32_t index = 0, numChars = -1;
    GetDictionaryLongIntOK(params, u"interlinear.index LONGINT", index);
    GetDictionaryLongIntOK(params, u"interlinear.indexInfo.numChars LONGINT", numChars);
    if (kind == 2 || kind == 4) GetDictionaryLongIntOK(params, u"interlinear.endIndex LONGINT", index);
    fInterlinearCalls.push_back({kind, index, numChars});
  }
  std::vector<TInterlinearCall> fInterlinearCalls;
};

class TNamedPane : public TTestPane {
 public:
  TNamedPane(TProtoPaneDoc* doc, int32_t kind) : TTestPane(doc, kind) {}
  void GetModuleName(std::string& name) override { name = fName; }
  // A tool pane maps a run of verses to one entry; none: each verse its own.
  void FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& second, bool flag) override {
    if (fEntryMap)
      fEntryMap(verse, entry, second);
    else
      entry = second = verse;
  }
  // The document's reference list as the pane sees it; none: the document's.
  void GetRefList(TProtoRefList*& list) override {
    if (fRefList != nullptr)
      list = fRefList;
    else
      TTestPane::GetRefList(list);
  }
  // The highlight set and entry of a unit; none: no highlights.
  bool GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) override {
    set = entry = 0;
    return fHiliteAt && fHiliteAt(unit, set, entry);
  }
  std::string fName;
  std::function<void(int32_t verse, int32_t& first, int32_t& last)> fEntryMap;
  std::function<bool(int32_t unit, int32_t& set, int32_t& entry)> fHiliteAt;
  TProtoRefList* fRefList = nullptr;
};

class TPrintDoc : public TTestPaneDoc {
 public:
  explicit TPrintDoc(int16_t kind = kEntryReference) : fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  int16_t GetSubKind() override { return fSubKind; }
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TNamedPane(this, kind); }
  // A pane named name whose units are built by source.
  TNamedPane* AddPrintPane(const std::string& name, int32_t count, TUnitSource source, double share = 1.0,
                           float textWidth = 300, int32_t kind = kTextPane) {
    auto* pane = static_cast<TNamedPane*>(Add(kind, share));
    pane->fName = name;
    pane->fPaneText = new TPrintPaneText(count, std::move(source), textWidth);
    return pane;
  }
  int16_t fKind;
  int16_t fSubKind = 0;
};

// "<name> <n>" ending a paragraph.
inline TUnitSource NumberedUnits(const std::string& name) {
  return [name](int32_t n) { return TPrintUnit{name + " " + std::to_string(n) + "\r"}; };
}

class TRecordingPrintRender : public TRender {
 public:
  struct Drawn {
    std::string text;
    float h;
    float v;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
    if (draw) {
      std::string bytes;
      for (char16_t c : text)
        if (c != u'\r') bytes += static_cast<char>(c);
      if (!bytes.empty()) fDrawn.push_back({bytes, PenPosition().h, PenPosition().v});
    }
  }
  // The drawn pieces whose text starts with prefix.
  std::vector<Drawn> Starting(const std::string& prefix) const {
    std::vector<Drawn> out;
    for (const Drawn& d : fDrawn)
      if (d.text.rfind(prefix, 0) == 0) out.push_back(d);
    return out;
  }
  void DoDrawLine(float h1, float v1, float h2, float v2) override { fLines.push_back({h1, v1, h2, v2}); }
  // A filled rectangle, its colour and how many texts were drawn before it.
  struct Painted {
    Rect r;
    RGBColor color;
    size_t textsBefore;
  };
  void DoPaintRect(const Rect& r) override {
    RGBColor color;
    GetForeColor(color);
    fPainted.push_back({r, color, fDrawn.size()});
  }
  std::vector<Drawn> fDrawn;
  std::vector<std::array<float, 4>> fLines;
  std::vector<Painted> fPainted;
};

inline void FixedMetrics(const std::string&, uint8_t, float size, float& ascent, float& descent, float& leading) {
  ascent = size * 0.8f;
  descent = size * 0.2f;
  leading = 0;
}

// Letter paper with one-inch margins: columns between 72 and 540, 72 and 720.
class PanePrintTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedMetrics = gTextFontMetrics;
    gTextFontMetrics = FixedMetrics;
    ResetSettings();
    SetText(7500, 30, "A column is too narrow to print.");
    SetText(7500, 31, "The panes are wider than the paper.");
  }
  void TearDown() override {
    ResetSettings();
    gTextFontMetrics = fSavedMetrics;
    PaneTest::TearDown();
  }
  static void ResetSettings() {
    for (const SettingRec* m : {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin, &kSettingBottomMargin})
      SetDoubleSetting(*m, 1, true);
    SetDoubleSetting(kSettingPrintPaneSpacing, 0.25, true);
    SetIntSetting(kSettingPrintSpacing, 1, true);
    SetIntSetting(kSettingPrintColumnsMode, 1, true);
    for (const SettingRec* b : {&kSettingPrintWindowWidth, &kSettingPrintPaneName, &kSettingPrintShowPageNum,
                                &kSettingPrintSearchHeading, &kSettingPrintAllBlackText})
      SetBoolSetting(*b, false, true);
    SetBoolSetting(kSettingPrintAllPanes, true, true);
  }
  std::unique_ptr<TPanePrint> MakePrint(TPrintDoc& doc, bool selection, bool& ok, int32_t from = 0, int32_t to = 0) {
    auto print = std::make_unique<TPanePrint>(&doc, doc.GetCurrentPane(), nullptr, nullptr, from, to, selection, ok);
    if (ok) print->PrepareColumnTexts(&fRender);
    return print;
  }
  // Prints every page; answers the number of pages (at most limit).
  int PrintAll(TPanePrint& print, int limit = 200) {
    bool done = false;
    int pages = 0;
    while (!done && pages < limit) {
      ++pages;
      int32_t y = 0;
      fPageStarts.push_back(fRender.fDrawn.size());
      print.PrintPage(static_cast<int16_t>(pages), false, pages == 1, y, done);
    }
    return pages;
  }
  // The drawn pieces of page p (1-based).
  std::vector<TRecordingPrintRender::Drawn> Page(int p) const {
    const size_t from = fPageStarts[static_cast<size_t>(p - 1)];
    const size_t to = static_cast<size_t>(p) < fPageStarts.size() ? fPageStarts[static_cast<size_t>(p)] : fRender.fDrawn.size();
    return {fRender.fDrawn.begin() + static_cast<long>(from), fRender.fDrawn.begin() + static_cast<long>(to)};
  }

  TTextFontMetricsHook fSavedMetrics = nullptr;
  TRecordingPrintRender fRender;
  std::vector<size_t> fPageStarts;
};

}  // namespace panetest
