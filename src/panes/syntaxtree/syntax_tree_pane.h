#pragma once
// TSyntaxTreePane: the sentence structure of the passage at the window's
// verse, drawn from one of the text's syntax databases, with the words side
// by side and the levels stacked above them (horizontal layout) or the
// words one under another and the levels spread sideways (vertical). The
// pane owns the tree and the measures its view draws with.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panes/graphic/graphic_pane.h"
#include "panes/syntaxtree/syntax_tree_data.h"

class TMenu;
class TProtoVersion;
struct TAboutBoxInfo;
class TSingleVerse;
class TSyntax;
class TSyntaxStyleRec;
class TVersion;

// The scroll bars of the pane: 1001 serves the vertical layout, 1008 the
// horizontal one.
inline constexpr int16_t kSyntaxHorizBarItem = 1001;
inline constexpr int16_t kSyntaxVertBarItem = 1008;

class TSyntaxTreePane : public TGraphicPane {
 public:
  explicit TSyntaxTreePane(TProtoPaneDoc* doc);
  ~TSyntaxTreePane() override;
  std::string ClassName() const override { return "TSyntaxTreePane"; }

  int32_t GetPaneKind() override { return kSyntaxTreePane; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void LoadDisplaySettings(bool load) override;
  bool UsesModule(const std::string& moduleName) override;
  // The scroll bars: the first amount scrolls the levels, the second the
  // words.
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  // The module popup lists the syntax databases by display name; the
  // action popup's choice 11 shows the pane's own database's about box.
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // Scrolling moves on to the next verse after the current verse's word
  // columns; at the text's last verse it stops at its last word.
  int32_t CurrentUnitHeight() override;
  bool LimitScrollAtEnd(int32_t delta) override;

  // The text the pane reads (nil when its module is not a Bible text) and
  // its syntax database at fSyntaxIndex (nil when it has none).
  TVersion* GetText() const;
  TSyntax* GetSyntaxDatabase() const;

  int16_t fSyntaxIndex = 0;
  int16_t fSyntaxKind = kSyntaxKindPlain;
  int16_t fVisibleColumns = 0;
  int32_t fTreeHeight = 0;
  int32_t fFirstColumn = 0;
  int32_t fGlossMargin = 0;
  // Bezier weights (1-t)^3, 3t(1-t)^2, 3t^2(1-t), t^3 at t = 1/11 .. 10/11.
  std::array<std::array<double, 4>, 10> fCurveTable{};
  TSyntaxTreeData fTree;
  TProtoVersion* fGlossTool = nullptr;
  std::unique_ptr<TSyntaxStyleRec> fDisplay;
  bool fNeedsRebuild = true;
  // The graphic pane's sub words as this pane uses them.
  int32_t& LoadedEnd() { return fSubWord2; }
  int32_t& VersesBefore() { return fSubWord3; }
  int32_t& WidestLabel() { return fSubWord4; }
};

// The kind of a syntax database by its exact module name; the two Hebrew
// database names come from the configuration (see SetSyntaxKindNames).
int16_t SyntaxKindOfName(const std::string& moduleName);
void SetSyntaxKindNames(const std::string& firstHebrew, const std::string& secondHebrew);

// ---- sizes and measures ----

// The point size of a language's default size moved along the size ladder
// by a zoom step (9 keeps it), kept to ladder steps 1..19.
int32_t SyntaxTextSizeForStep(int32_t defaultSize, int16_t zoomStep);
// Text-size scale of a zoom step: its point size over step 9's.
float SyntaxScaleForStep(int16_t zoomStep);
// Pixels between levels for the view's size.
double SyntaxLevelSpacing(bool horizontal, int16_t kind, int16_t showNodeDetail, int32_t viewWidth,
                          int32_t viewHeight, double scale);
// The level-axis scroll range: 0 when the tree fits at the wanted spacing.
int32_t SyntaxLevelScrollRange(bool horizontal, int32_t treeHeight, double spacing, int32_t viewWidth,
                               int32_t viewHeight, int32_t widestLabel, int32_t glossMargin, double scale);
// Lines a gloss of that width takes at the gloss font size (1 when it fits;
// at most 3 for the first Hebrew database, 2 for the others).
int16_t SyntaxGlossLineCount(int16_t kind, int32_t glossWidth, int32_t glossFontSize);
// The gloss cut into that many lines (at most 3) near equal parts, at
// blanks or hyphens; a gloss holding "--" stays whole. The lines made.
int16_t SplitSyntaxGloss(const std::u16string& gloss, int16_t lines, std::array<std::u16string, 3>& out);
// The program link of a tree: scheme, link words, database and reference,
// every blank written "_".
std::string SyntaxLinkText(bool programScheme, const std::string& webHost, const std::string& word6,
                           const std::string& word14, const std::string& database, const std::string& reference);

// ---- procedures of the pane ----

void InitSyntaxTreePane(TSyntaxTreePane* pane, int16_t syntaxFile, TProtoVersion* module, bool load,
                        bool secondGroup, double position, double widthShare, double heightShare);
// Whole word columns from the word axis's start to the view's far edge.
int32_t ColumnsToEdge(TSyntaxTreePane* pane);
// Words of the tree before the (n+1)-th word that starts a verse (the word
// count when there is none).
int32_t FindVerseStartWord(TSyntaxTreePane* pane, int32_t n);
// Where the current verse's first word stands on the word axis.
int32_t GetWordAxisOrigin(TSyntaxTreePane* pane);
float GetGraphScale(TSyntaxTreePane* pane);
// Rebuilds the tree for the current verse when due, then measures.
void BuildSyntaxTree(TSyntaxTreePane* pane);
// The first visible column, the visible column count and the widest label.
void MeasureSyntaxTree(TSyntaxTreePane* pane);
// Lowers the level-axis offset by levelDelta (kept within its range) and
// scrolls the word axis by wordDelta; verse: the unit the document should
// follow (0: none). True when anything moved.
bool TrackSyntaxTree(TSyntaxTreePane* pane, int32_t levelDelta, int32_t wordDelta, bool absolute, int32_t& verse);
// Works out the level-axis range and shows the serving scroll bar.
void AdjustSyntaxScrollBars(TSyntaxTreePane* pane);
// What the view lays the tree out with inside its bounds: the start on the
// word axis and the steps between levels and words.
struct TSyntaxTreeAxes {
  int32_t start = 0;
  double verticalStep = 0;
  double horizontalStep = 0;
};
TSyntaxTreeAxes GetTreeAxes(TSyntaxTreePane* pane, const Rect& viewBounds, bool rightToLeft, bool horizontal);
// The verse of the word leaf that starts a verse under the point (view
// coordinates): 0 when none does.
int32_t SyntaxVerseAtPoint(TSyntaxTreePane* pane, const Rect& viewBounds, bool rightToLeft, Point p);
// The pane's link with the reference of the verse under the mouse (empty:
// none found).
std::string MakeSyntaxLinkText(TSyntaxTreePane* pane, const std::string& reference);

// The pane's link as a fragment the view drags or copies: one link over the
// whole text, in the interface's sans-serif font at 12 points.
void MakeSyntaxLink(TSyntaxTreePane* pane, const std::string& reference, TSingleVerse& fragment);

// Reads the pane's "syntax.display" record for the database's file name;
// the application core installs it (nil: the record keeps its values).
using TSyntaxDisplayReader = void (*)(const std::string& databaseName, TSyntaxStyleRec& display);
extern TSyntaxDisplayReader gSyntaxDisplayReader;
// Opens the companion gloss tool of the second Hebrew database by name (nil:
// none); installed by the application core.
using TSyntaxGlossToolOpener = TProtoVersion* (*)(const std::string& toolName);
extern TSyntaxGlossToolOpener gSyntaxGlossToolOpener;
void OpenSyntaxGlossTool(TSyntaxTreePane* pane, bool force);

// ---- the databases of the companion folder ----

// The module names of the syntax database files of the companion folder, in
// name order (the file suffix cut).
std::vector<std::string> ListSyntaxDatabaseFiles();
// Chooses the database whose header shows that display name: its text
// becomes the pane's module and the pane scrolls to the document's verse.
// False (nothing changed) when no header matches or the text does not open.
bool ChooseSyntaxDatabaseByName(TSyntaxTreePane* pane, const std::string& displayName);
// The about box values of the pane's own database; false without one.
bool GetSyntaxDatabaseAboutInfo(TSyntaxTreePane* pane, TAboutBoxInfo& info);
void ShowSyntaxDatabaseAbout(TSyntaxTreePane* pane);
// A pane restored from a saved window: zoom step, database by its code,
// display record (nil: keep), word-axis scroll offset.
void RestoreSyntaxTreePane(TSyntaxTreePane* pane, int16_t zoomStep, const std::string& databaseCode,
                           const TSyntaxStyleRec* display, int32_t wordOffset);

// The last verse a build reads from the current one: its book's last verse,
// or with a book range (first book, count) holding the book the range's last
// book's; within 20 verses of that end the next book's too when a range
// holds it. bookEnds: each book's last verse.
int32_t SyntaxRunEndVerse(const std::vector<int32_t>& bookEnds, const std::vector<std::pair<int32_t, int32_t>>& ranges,
                          int32_t current);

// ---- scrolling by verses ----

// The word columns of the current verse: from its first word to the next
// verse's first word; 0 when no verse start follows it.
int32_t CountSentenceRows(TSyntaxTreePane* pane);
// At the text's last verse: a word-axis offset past the last word goes back
// by the delta, no further than that word; true when it did.
bool LimitSyntaxScrollAtEnd(TSyntaxTreePane* pane, int32_t delta);

// Installs the display reader of the syntax settings file and the text of a
// new pane's numbered database.
void InstallSyntaxTreePaneHooks();
