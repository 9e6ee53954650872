#pragma once
// TInfoPane: the graphic pane that shows, for its window's verse, eleven
// collapsible sections of related material (tools and texts on the verse,
// cross references, topics, parallels, a word list). The rows come from a
// job (started through gInfoJobStarter) that fills the worker sections; the
// results are copied over the displayed sections when it finishes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/rgb_color.h"

#include "panes/graphic/graphic_pane.h"
#include "panes/graphic/info_pane_layout.h"
#include "panes/graphic/info_sections.h"

inline constexpr int16_t kInfoDragKind = 25;
inline constexpr int16_t kInfoPaneZoomStart = 5;

// One section beside its geometry: what the job and the links need.
struct TInfoSectionExtra {
  int32_t limit = 0x7FFFFFFF;
  std::vector<std::string> usedModules;
  // The cached names of the modules of the section's module type (none
  // until the job builds it; ClearCaches drops it).
  std::optional<std::vector<std::string>> typeList;
};

class TInfoPane;
class TControlItemInfo;
class TRender;
class TTriangleIcon;
class TWordListRec;

// The font of the info pane's texts; the link font starts as it.
inline constexpr char kInfoFontSpec[] = "Lato-RegularPS-400/FMT";
// String lists of the pane: section titles, the pane's own texts, the
// word-list popups' entries.
inline constexpr int16_t kInfoSectionTitleList = 412;
inline constexpr int16_t kInfoTextList = 400;
inline constexpr int16_t kInfoWordListSortList = 9655;
inline constexpr int16_t kInfoWordListTypeList = 9523;

// The font for words of a language (1 English, 2 Greek, 3 Hebrew, 6
// Syriac, 7 Arabic, 10 uncial) at a size: English keeps the given font and
// size; the others take the program's language font and size, and a module
// that stores Unicode the script font chosen in the appearance settings,
// never reversed.
void InfoLanguageFontFor(int16_t language, bool unicode, const std::string& spec, int16_t size, bool& rightToLeft,
                         int16_t& outSize, std::string& font);
// The same for a module's language (English for nil).
void InfoLanguageFont(TProtoVersion* module, const std::string& spec, int16_t size, bool& rightToLeft,
                      int16_t& outSize, std::string& font);

// The row object's text, level, link flag and (cross references) reference
// and module as a row box of the pane; its width is measured at layout.
TInfoRowBox MakeInfoRowBox(std::shared_ptr<TInfoDataRec> rec);

// Starts a job that fills the pane's worker sections from firstSection (0:
// all) and, when it finishes, calls TakeInfoPaneResults on the main thread.
// The worker installs it; without one nothing is fetched.
using TInfoJobStarter = void (*)(TInfoPane* pane, int16_t firstSection);
extern TInfoJobStarter gInfoJobStarter;
// Cancels the pane's running job and waits for it (nothing without one).
using TInfoJobCanceller = void (*)(TInfoPane* pane);
extern TInfoJobCanceller gInfoJobCanceller;

class TInfoPane : public TGraphicPane {
 public:
  explicit TInfoPane(TProtoPaneDoc* doc);
  ~TInfoPane() override;
  std::string ClassName() const override { return "TInfoPane"; }

  // Order, own tools, limits, expanded flags and word-list popups, then the
  // graphic pane's set-up; unless restoring, the first job for all sections.
  void InitInfoPane(bool restoring, bool secondGroup, int16_t wordListType, int16_t wordListSort, int32_t limit2,
                    int32_t limit1, uint32_t expandedMask, double position, double widthShare, double heightShare);
  void InitInfoPaneDefault(bool secondGroup, uint32_t expandedMask, double position, double widthShare,
                           double heightShare);
  // The part of InitInfoPane that needs no view (the sections' state).
  void InitInfoSections(int16_t wordListType, int16_t wordListSort, int32_t limit2, int32_t limit1,
                        uint32_t expandedMask);

  // ---- overrides ----
  int32_t GetPaneKind() override { return kInfoPane; }
  bool UsesModule(const std::string& moduleName) override;
  // The display record "com.brackwyn.settings.appearance.infopane.display":
  // size step (1..7), book covers and the cross-reference tool.
  void LoadDisplaySettings(bool load) override;
  void ClearCaches() override;
  // Items 507..513: the "more"/"fewer" links under sections 1 and 2, the
  // word list's two popups and the own-tool button after their titles.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // The size of items 507..513 (the links as wide as their texts).
  void GetItemRect(int16_t item, Rect& r) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void LayOutInfoSections() override;
  int32_t InfoContentHeight() override { return fContentHeight; }
  void StartInfoJob(int16_t firstSection) override;
  bool IsInfoSectionExpanded(int16_t section) override;
  void SetInfoSectionExpanded(int16_t section, bool expanded) override;
  bool InfoSecondTitleAt(Point p) override;
  int16_t InfoHeaderAt(Point p) override;
  bool InfoLinkRowAt(Point p, int16_t& section, int32_t& row) override;

  // The worker's sections (section 0: all) replace the displayed ones; then
  // layout and the links' visibility.
  void TakeInfoPaneResults(int16_t section);

  // ---- header drags (drag kind 25; the document hands them to the pane
  // in the pane view's coordinates) ----
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  // Scrolls while the point rests in the 50 pixels at the top or bottom of
  // the view (the document's timer 21 repeats it); answers the pane.
  TQuorvaModel* GetDropTarget(Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;
  // The section whose title area (from the header box's right edge, titleWidth
  // wide, the 17 pixels above the box's bottom) holds the point; 0 for none.
  int16_t InfoTitleAt(Point p, int32_t titleWidth) const;
  void BeginSectionDrag(int16_t section);
  // The drop position for the point (0: none), kept for Drop.
  int32_t SectionDragOver(Point p);
  // Moves the dragged section and stores the order; false when nothing moved.
  bool DropSection();

  // ---- the cross-reference rows of section 7, for the marquee ----
  int32_t InfoCrossRefCount() override;
  // The reference without a final ";" or ",".
  void GetInfoCrossRef(int32_t row, Rect& bounds, std::string& moduleName, std::string& reference) override;
  void MarkInfoCrossRef(int32_t row, bool selected) override;
  bool IsInfoCrossRefMarked(int32_t row) override;

  // Whether the link item of a section shows (507..512).
  bool IsInfoItemShown(int16_t item) const;

  // The own tool list ("...infopane.mytoolset"), without tools no longer
  // installed.
  void ReadOwnTools();
  // Creates items 507..513 in the pane's view, shows only 513 and sets the
  // word-list popups.
  void SetupInfoItems();
  // Section 1's title: list 400 entry 209 for the alternative case, else
  // list 412 entry 1.
  void SetFirstSectionTitle(bool alternative);
  const std::u16string& SectionTitle(int16_t section) const;
  // The width of a section's title in Lato 12 bold (measured with the
  // pane's render, estimated without one).
  int32_t SectionTitleWidth(int16_t section) const;
  // The info font size of the zoom step (smaller: for secondary texts).
  int32_t InfoFontSize(bool smaller) const;
  // Sets the render's font for the rows of a section at a level.
  void SetRowFont(TRender* render, int16_t section, int16_t level) const;
  // Measures the line height and the rows made from row objects with the
  // render (all of them after new results or a new zoom step, else those
  // still 0 wide); nothing without a render.
  void MeasureRows(TRender* render);
  // The pieces of a word-list row side by side, each with its font and
  // size: the word (and its Unicode form) in the language font of the
  // window's text, the lemma in the Hebrew or Greek font, the third text
  // in the pane's font. Answers the row's width.
  int32_t WordListPieces(TRender* render, const TWordListRec& row,
                         void (*each)(TRender* render, const std::u16string& text, int32_t x, void* arg),
                         void* arg) const;
  // Draws the triangle of a header box.
  void DrawTriangle(bool open, const Rect& box, TRender* render) const;

  const TInfoOrder& Order() const { return fOrder; }
  TInfoSectionBoxes& Sections() { return fSections; }
  TInfoSectionBoxes& WorkerSections() { return fWorkerSections; }
  std::array<TInfoSectionExtra, kInfoSectionCount>& SectionStates() { return fStates; }
  std::array<TInfoSectionExtra, kInfoSectionCount>& WorkerStates() { return fWorkerStates; }

  int32_t fColumnBreakRow = -1;
  int16_t fDraggedSection = 0;
  int32_t fDropPosition = 0;
  std::vector<std::string> fOwnTools;
  std::vector<std::string> fModulesInUse;
  std::u16string fSecondTitle;
  std::u16string fTitleLabel;
  bool fHeadingFromText = false;
  bool fBookCovers = false;
  std::string fCrossRefTool;
  int16_t fWordListSort = 1;
  int16_t fWordListType = 1;
  // Pixels of a blank in the link font and the line height of the rows;
  // the view measures them, tests set them.
  int32_t fBlankWidth = 4;
  int32_t fLineHeight = 15;
  // The link font (cross references): set by the layout of section 7.
  std::string fLinkFontName = kInfoFontSpec;
  int16_t fLinkFontSize = 12;
  uint8_t fLinkFontStyle = 0;
  RGBColor fLinkColor{};
  // The topic row's name under the last context-menu click.
  std::u16string fContextTopic;
  Rect fDraggedHeader{};

 private:
  void UpdateLinkItems(int16_t section);
  TInfoSectionBox& CrossRefs() { return fSections[6]; }

  TInfoOrder fOrder;
  TInfoSectionBoxes fSections;
  TInfoSectionBoxes fWorkerSections;
  std::array<TInfoSectionExtra, kInfoSectionCount> fStates;
  std::array<TInfoSectionExtra, kInfoSectionCount> fWorkerStates;
  std::array<bool, 7> fItemShown{};  // items 507..513
  std::array<std::u16string, kInfoSectionCount> fTitles;
  std::unique_ptr<TTriangleIcon> fTriangle;
  int32_t fContentHeight = 0;
  // The zoom step the rows were last measured at, and whether rows arrived
  // since.
  int16_t fMeasuredStep = 0;
  bool fRowsChanged = true;
};
