#pragma once
// The toolkit controls of a search tab's condition rows and of the items
// beside them: per row a remove button, a kind menu button, a label and a
// choice menu button; the add button, the overflow menu of the rows that do
// not fit, the context slider and the compare and hover-pick check boxes.
// The controls are placed by hand under the entry; every choice goes to the
// tab's own operations, and the controls then follow the tab again.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class QWidget;
class TSearchDoc;
class TRowFramesWidget;

class TConditionRowControlsQt : public QObject {
  Q_OBJECT
 public:
  // The controls are children of host; the tab outlives this object or
  // tells it first (Detach). firstRowButton: the button that adds the first
  // row is made here (a tab in a window has the entry's own).
  TConditionRowControlsQt(TSearchDoc* doc, QWidget* host, bool firstRowButton = true);
  ~TConditionRowControlsQt() override;

  // The controls follow the tab's rows and values, then are placed again.
  void Refresh();
  // entry: the entry field in host coordinates; rightLimit: where the
  // buttons at the entry's right start (rows must end before it).
  void Arrange(const QRect& entry, int rightLimit);
  void Detach() { fDoc = nullptr; }
  // The search-type popup follows this item (the entry's history button);
  // without one it follows the first row's button.
  void SetSearchTypeAnchor(const QRect& anchor) { fTypeAnchor = anchor; }
  // The tab's right edge in host coordinates, where the check boxes end; a
  // zone beside the tab takes the rest of the window. 0: the host's width.
  void SetRightEdge(int right) { fRightEdge = right; }
  // Where the check boxes end when the tab's add-pane popup stands at the
  // right of their line; 0: at the right edge.
  void SetStripRightEdge(int right) { fStripRight = right; }
  // Whether the last arrangement left the add-pane popup room beside the
  // slider's line; a tab too narrow for it hides the popup.
  bool AddPaneFits() const { return fAddPaneFits; }
  // Whether the tab is the one its window shows; asked whenever the window
  // paints (several tabs share one window). Without it the controls show.
  void SetShownTest(std::function<bool()> shown);
  TSearchDoc* Doc() const { return fDoc; }

  int RowCount() const { return static_cast<int>(fRows.size()); }
  QToolButton* CloseButton(int row) const;
  QToolButton* KindButton(int row) const;
  QLabel* Label(int row) const;
  QToolButton* ChoiceButton(int row) const;
  QToolButton* AddButton() const { return fAdd; }
  QToolButton* FirstRowButton() const { return fFirstRow; }
  QToolButton* OverflowButton() const { return fOverflow; }
  QSlider* ContextSlider() const { return fContext; }
  // The table of contents button before the slider.
  QToolButton* ContentsButton() const { return fContents; }
  QCheckBox* CompareCheck() const { return fCompare; }
  QCheckBox* HoverPickCheck() const { return fHoverPick; }
  QToolButton* CompareOptionsButton() const { return fCompareOptions; }
  QMenu* CompareOptionsMenu() const { return fCompareOptionsMenu; }
  QToolButton* HoverPickOptionsButton() const { return fHoverPickOptions; }
  QToolButton* AllHorizontalButton() const { return fAllHorizontal; }
  // The menus of the buttons, filled as they drop down.
  QMenu* KindMenu(int row) const;
  QMenu* ChoiceMenu(int row) const;
  QMenu* OverflowMenu() const { return fOverflowMenu; }
  QToolButton* SearchTypeButton() const { return fSearchType; }
  // Whether the layout gives the search type a place: a tab behind another
  // has it hidden yet keeps its place for when it is shown again.
  bool SearchTypePlaced() const { return fSearchTypePlaced; }
  QMenu* SearchTypeMenu() const { return fSearchTypeMenu; }
  // The layer under the controls that draws the rows' frames.
  QWidget* FramesLayer() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A choice changed the tab: its view redraws.
  void TabChanged();

 private:
  struct TRowControls {
    QPointer<QToolButton> close;
    QPointer<QToolButton> kind;
    QPointer<QLabel> label;
    QPointer<QToolButton> choice;
    QPointer<QMenu> kindMenu;
    QPointer<QMenu> choiceMenu;
  };
  void MakeRow();
  void DropLastRow();
  void FillKindMenu(int row);
  void FillChoiceMenu(int row);
  void FillOverflowMenu();
  void FillSearchTypeMenu();
  void FillCompareOptionsMenu();
  // The buttons at the tab's right on the slider's line.
  void ArrangeCheckStrip(int line, int sliderRight);
  // A click on one of the tab's items: the tab's own item handling, then
  // the controls follow the tab.
  void Hit(int16_t item, int value);
  // After a choice: the controls follow the tab at once.
  void AfterChoice();
  // Every control, for showing or hiding them together.
  std::vector<QWidget*> AllControls() const;
  void ApplyShown();

  TSearchDoc* fDoc;
  QWidget* fHost;
  std::vector<TRowControls> fRows;
  QToolButton* fFirstRow = nullptr;
  QToolButton* fAdd = nullptr;
  QToolButton* fOverflow = nullptr;
  QMenu* fOverflowMenu = nullptr;
  QToolButton* fSearchType = nullptr;
  QMenu* fSearchTypeMenu = nullptr;
  // Lowered under the controls, so the host may free it before this object.
  QPointer<TRowFramesWidget> fFrames;
  QSlider* fContext = nullptr;
  QToolButton* fContents = nullptr;
  QCheckBox* fCompare = nullptr;
  QCheckBox* fHoverPick = nullptr;
  QToolButton* fCompareOptions = nullptr;
  QMenu* fCompareOptionsMenu = nullptr;
  QToolButton* fHoverPickOptions = nullptr;
  QToolButton* fAllHorizontal = nullptr;
  bool fOwnFirstRow = true;
  std::function<bool()> fShownTest;
  bool fTabShown = true;
  bool fSearchTypePlaced = false;
  QRect fEntry;
  QRect fTypeAnchor;
  int fRightLimit = 0;
  int fRightEdge = 0;
  int fStripRight = 0;
  bool fAddPaneFits = false;
};

// Gives search tabs shown in a window their row controls: made with the
// tab's view, placed whenever the rows change, dropped with the tab.
void InstallConditionRowControlsQt();
void RemoveConditionRowControlsQt();
// The controls of a tab (nil when it has none).
TConditionRowControlsQt* ConditionRowControlsOf(TSearchDoc* doc);
