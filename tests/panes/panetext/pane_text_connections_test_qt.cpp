// A pane text as the program connects it: a text pane over a tagged text
// with interlinear rows switched on lays the rows out under its words, and
// the rows of tool panes are tool elements over the tool's entries.

#include <QFontDatabase>
#include <gtest/gtest.h>

#include "../../modules/tools/tool_file_writer.h"
#include "foundation/string_arrays.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "pane_text_fixture.h"
#include "panes/panetext/interlinear_data.h"
#include "panes/panetext/pane_text_connections.h"
#include "panes/panetext/tool_text_elem.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "settings/lists/interlinear_sets.h"
#include "text/records/text_records.h"

using namespace panetexttest;

namespace {

class TConnectionsRenderView : public TQuorvaView {
 public:
  TConnectionsRenderView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, nullptr) {
    auto* render = new TRender();  // the view frees it
    render->SetTarget(&fTarget);
    SetOwnRender(render);
  }
  TImageRenderTarget fTarget{QSize(400, 300), 1.0};
};

// Three verses of a tagged Greek text, two words each.
TTextModuleSpec TaggedGreekSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "QGNT";
  spec.language = 2;
  spec.tagged = true;
  spec.chapterVerses = {{3}};
  spec.bookNames = {"Matthew"};
  spec.bookAbbrevs = {"Matt"};
  spec.textWords = {"logos", "theos"};
  spec.tags = {"N-NSM", "N-GSM"};
  spec.verseStarts = {0, 2, 4};
  spec.codes = {1, 2, 2, 1, 1, 2};
  spec.tagCodes = {1, 2, 2, 1, 1, 2};
  spec.entries = {{"logos theos", {5, 11}, {}}, {"theos logos", {5, 11}, {}}, {"logos theos", {5, 11}, {}}};
  return spec;
}

class PaneTextConnectionsTest : public PaneTextTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    const QString path = QString(QVN_FIXTURES_DIR "/platform/fonts/baerlin_regular.ttf");
    ASSERT_GE(QFontDatabase::addApplicationFont(path), 0);
  }
  void SetUp() override {
    PaneTextTest::SetUp();
    InstallPaneTextConnections();
  }
  void TearDown() override {
    fGroup.reset();
    SetPaneElemMaker(kPaneToolElem, nullptr);
    SetPaneElemMaker(kPaneHorizToolElem, nullptr);
    gPaneInterlinearAction = nullptr;
    SetInterlinearWordRangeProc(nullptr);
    if (fPane != nullptr && fPane->fInterlinear != nullptr) {
      for (int32_t flag = 1; flag <= 10; ++flag) fPane->fInterlinear->SetFlag(flag, 0);
      fPane->fInterlinear->moduleNames.reset();
    }
    PaneTextTest::TearDown();
  }
  TPaneText& MakeGroup(TPaneText* group, int16_t textKind, int32_t units) {
    fGroup.reset(group);
    fGroup->Init(nullptr, &fView, BWRect{0, 300, 0, 400}, "B\x8Arlin", 12, RGBColor{}, false);
    fGroup->RemoveRows(fGroup->RowCount(), true);
    fGroup->AttachToPane(fPane, textKind);
    fGroup->fVerseCount = units;
    fGroup->ScrollToElement(1, false, false, false, true);
    return *fGroup;
  }

  TConnectionsRenderView fView;
  std::unique_ptr<TPaneText> fGroup;
};

}  // namespace

TEST_F(PaneTextConnectionsTest, ATextPaneLaysItsInterlinearRowsOutUnderItsWords) {
  OpenText(TaggedGreekSpec());
  ListVerses(1, 3);
  fPane->GetDisplayRec()->versedisplay = 3;  // one verse a line
  // Without rows first: the line heights to compare with.
  TPaneText& plain = MakeGroup(new TPaneText(), 1, 3);
  ASSERT_GE(plain.RowCount(), 1);
  const int32_t plainHeight = plain.Row(1)->fHeight;
  const int32_t plainLine = plain.Row(1)->Text(1)->fLines->Get(1)->height;
  EXPECT_EQ(plain.fInterlinearInfos->Count(), 0);

  TInterlinearSaveRec& set = *fPane->fInterlinear;
  for (int32_t flag = 1; flag <= 10; ++flag) set.SetFlag(flag, 0);
  set.SetFlag(2, 1);  // rows shown
  set.SetFlag(4, 1);  // the first tag of each word
  set.moduleNames = std::make_unique<TStrArray>();
  TPaneText& group = MakeGroup(new TPaneText(), 1, 3);
  ASSERT_GE(group.RowCount(), 1);
  TMultiText* row = group.Row(1);
  TText* text = row->Text(1);
  ASSERT_GT(text->fInterlinearRows, 0);
  EXPECT_GT(row->fHeight, plainHeight) << "the rows make room under the line";

  // Every loaded verse has its columns; a word's column spans its line with
  // the rows under it, stands under the word and keeps the words' order.
  ASSERT_GE(group.fInterlinearInfos->Count(), 1);
  TInterlinearInfo* info = FindInterlinearInfo(*group.fInterlinearInfos, 1, 0);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->fColumns, nullptr);
  std::vector<TInterlinearColumn*> words;
  for (int32_t c = 1; c <= info->fColumns->Count(); ++c) {
    TInterlinearColumn* column = info->fColumns->GetColumn(c);
    if (column != nullptr && column->fValue1 >= 1) words.push_back(column);
  }
  ASSERT_EQ(words.size(), 2u);
  const std::string chars = text->fChars->GetStr(0, text->fLength);
  const size_t theos = chars.find("theos");
  ASSERT_NE(theos, std::string::npos) << chars;
  const TLinePos* line = text->fLines->Get(text->LineOfChar(static_cast<int32_t>(theos)));
  const float lineTop = text->fDestRect.top + static_cast<float>(line->total - line->height);
  for (size_t w = 0; w < words.size(); ++w) {
    SCOPED_TRACE(w);
    const BWRect& r = words[w]->fRect;
    EXPECT_GT(r.right, r.left);
    EXPECT_GT(r.bottom, r.top);
    EXPECT_GE(r.top, lineTop);
    EXPECT_LE(r.bottom, lineTop + static_cast<float>(line->height) + 1);
    EXPECT_GT(r.bottom - r.top, static_cast<float>(plainLine));
    EXPECT_GE(r.left, text->fDestRect.left - 1);
    EXPECT_LE(r.right, text->fDestRect.right + 1);
    ASSERT_NE(words[w]->fCells, nullptr);
    ASSERT_GE(words[w]->fCells->Count(), 1);
    EXPECT_EQ(words[w]->fCells->GetItem(1)->fText, w == 0 ? "N-NSM" : "N-GSM");
  }
  EXPECT_LT(words[0]->fRect.left, words[1]->fRect.left);
  // The second word's characters stand above its column.
  const float wordX = text->fDestRect.left + text->XOfChar(static_cast<int32_t>(theos));
  EXPECT_NEAR(words[1]->fRect.left, wordX, 30.0f);
}

namespace {

// The twelve entries "Entry n" of a tool.
TToolFileSpec TwelveEntryTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Words", 1, {"entry"}, {}, {{1001}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  for (int32_t n = 1; n <= 12; ++n) {
    const std::string text = "Entry " + std::to_string(n) + "\r";
    spec.entryTexts.push_back(text);
    spec.entryWordEnds.push_back({static_cast<int16_t>(text.size() - 2)});
    spec.entryWordTotals.push_back(n);
    spec.entryStyles.push_back({});
    spec.hypers.push_back({});
  }
  return spec;
}

// A pane whose display source is the tool's display list.
class TToolSourcePane : public TVersePane {
 public:
  using TVersePane::TVersePane;
  void GetDisplaySource(TObj*& list, TDisplaySourceRec& source) override {
    TVersePane::GetDisplaySource(list, source);
    list = fTool != nullptr ? fTool->fDisplayList.get() : nullptr;
  }
  THelpsVersion* fTool = nullptr;
};

// Every entry of the tool is a hit.
class TToolPaneDoc : public TVersePaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TToolSourcePane(this, kind); }
  int32_t GetHitRefCount() override { return 12; }
  int32_t GetHitRef(int32_t unit) override { return unit - 32767; }
};

}  // namespace

TEST_F(PaneTextConnectionsTest, ToolPaneRowsAreToolElementsOverTheToolsEntries) {
  const std::string path = fTemp.Path() + "twelve.tool";
  ASSERT_TRUE(WriteToolFile(TwelveEntryTool()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  struct Case {
    const char* name;
    int32_t paneKind;
    int16_t textKind;
    bool horizontal;
  };
  const Case cases[] = {
      {"tool pane", kToolPane, kToolTextKind, false},
      {"horizontal tool pane", kHorizToolPane, kHorizToolTextKind, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fGroup.reset();
    fPane = nullptr;
    fDoc = std::make_unique<TToolPaneDoc>();
    fDoc->SetViewSize(600, 816);
    auto* pane = dynamic_cast<TToolSourcePane*>(fDoc->Add(c.paneKind));
    ASSERT_NE(pane, nullptr);
    pane->fModule = tool.get();
    pane->fTool = tool.get();
    fPane = pane;
    TPaneText* made = c.horizontal ? new THorizHelpsText() : new TPaneText();
    TPaneText& group = MakeGroup(made, c.textKind, 12);
    ASSERT_GE(group.RowCount(), 1);
    auto* elem = dynamic_cast<THelpsPaneTextElem*>(group.Row(1));
    ASSERT_NE(elem, nullptr);
    EXPECT_EQ(dynamic_cast<THorizHelpsTextElem*>(elem) != nullptr, c.horizontal);
    EXPECT_EQ(elem->fFirstVerse, 1);
    EXPECT_EQ(elem->fVerseCount, kMaxToolElementEntries);
    TText* text = elem->Text(1);
    EXPECT_EQ(text->fChars->GetStr(0, 16), "Entry 1\rEntry 2\r");
    pane->fModule = nullptr;
  }
  fGroup.reset();
}
