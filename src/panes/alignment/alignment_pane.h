#pragma once
// TAlignmentPane: verse under verse, how the words of several texts line up
// under one word map or a group of word maps. It chooses the maps, the main
// text (in which the verses count) and the texts shown, keeps the verse
// alignments that cover its view and copies a selection as a table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/alignment/alignment_data.h"
#include "panes/graphic/graphic_pane.h"

class TDictionary;
class TSingleVerse;
class TVersion;
class TWordMap;

// The versions button of the pane's header.
inline constexpr int16_t kAlignmentVersionsItem = 565;

class TAlignmentPane : public TGraphicPane {
 public:
  explicit TAlignmentPane(TProtoPaneDoc* doc);
  ~TAlignmentPane() override;
  std::string ClassName() const override { return "TAlignmentPane"; }

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  int32_t GetPaneKind() override { return kAlignmentPane; }
  void LoadDisplaySettings(bool load) override;
  TUserTextGrp* GetPaneText() override { return fClickedText; }
  void StepSize(bool smaller) override;
  void GetModuleName(std::string& name) override;
  void GetPaneTitle(std::string& name, std::string& title, std::string& detail) override;
  bool UsesModule(const std::string& moduleName) override;
  void PlacePane(double& sharePosition, bool lastInRow, bool split) override;
  bool ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) override;
  void AdjustScrollBar(bool flag) override;
  // The pane scrolls through its reference list's entries; it passes the
  // first entry shown once scrolled past its height.
  int32_t CurrentUnitHeight() override;
  int32_t GetUnitCount() override;

  // A new verse alignment for entry e of the reference list, laid out; the
  // pane's fill calls it for every entry it has no alignment of yet.
  virtual TAlignmentVerseData* MakeVerse(int32_t entry);
  // Every text name the word maps cover, in their order without repeats.
  std::vector<std::string> VersionNames() const;
  // Shows the named text again, or hides it while more than two are shown;
  // the alignments are rebuilt.
  void ToggleText(const std::string& name);
  // The width the verses are laid out in.
  virtual Rect LayoutBounds();

  TAlignmentVerses fVerses;
  std::vector<std::shared_ptr<TWordMap>> fWordMaps;
  std::vector<TVersion*> fTexts;
  TVersion* fMainText = nullptr;
  TUserTextGrp* fClickedText = nullptr;
};

// Chooses the word maps (the map's group, else the map), the main text and
// the shown texts (flags by position in the maps' text names; nil: all),
// then sets the pane up as a graphic pane of the main text.
void InitAlignmentPane(TAlignmentPane* pane, const std::vector<bool>* textFlags, std::shared_ptr<TWordMap> wordMap,
                       bool load, bool secondGroup, double position, double widthShare, double heightShare);
// True with the 1-based place among the shown texts.
bool IsAlignmentTextShown(TAlignmentPane* pane, const std::string& name, int32_t& position);
void RebuildAlignments(TAlignmentPane* pane);
// Makes the verse alignments cover the view from the current entry,
// reusing those already built and handling a pending scroll request.
void FillAlignmentVerses(TAlignmentPane* pane);
TAlignmentVerseData* GetAlignmentVerse(TAlignmentPane* pane, int32_t n);
bool HasAlignmentSelection(TAlignmentPane* pane);

// The installed texts in the library's order (folders and dividers left out).
std::vector<std::string> LibraryTextOrder();

// Reads the pane's display dictionary ("text.display" of the module name)
// from the alignment pane's settings file; installed by the application core.
using TAlignmentDisplayReader = void (*)(const std::string& moduleName, TPaneDisplayRec& display);
void SetAlignmentDisplayReader(TAlignmentDisplayReader reader);

// Installs the pane's display reader, the document's search hits for its
// verses and the document scroll bar's tracking of graphic panes.
void InstallAlignmentPaneHooks();
