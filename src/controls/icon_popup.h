#pragma once
// A picture button that pops up a menu its model fills; the chosen entry's
// text becomes the control's choice, and the entry may lie in a submenu.

#include "controls/target_control.h"
#include "foundation/rgb_color.h"

class TBevelPopupInfo;
class TIconPopupInfo;
class TMenu;
class TNativeMenu;

enum : int16_t {
  kKindIconPopupArrow = -12,
  kKindBevelPopup = -55,
};

// Shows a menu at a point (view units) and answers the chosen command id,
// -1 for none; TrackPopupMenuAt unless replaced.
extern int32_t (*gIconPopupTrack)(TMenu* menu, int32_t v, int32_t h);

// Value: the chosen entry's 1-based position in its menu, -1 before any choice.
class TIconPopup : public TTargetControl {
 public:
  TIconPopup(TQuorvaView* parent, const TIconPopupInfo& info, int32_t itemNumber);
  ~TIconPopup() override;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override;
  bool IsDisabled() override { return fDisabled; }
  void SetDisabled(bool disabled) override;
  void GetTextW(std::u16string& text) override { text = fChoice; }
  void SetTextW(const std::u16string& text) override;
  void GetMenuItemTextW(int32_t index, std::u16string& text) override;
  // Fills the menu from the model, pops it up under the control and takes
  // the chosen entry; a dismissed menu reports nothing.
  void DoClick(const QuorvaEvent& event) override;
  // The 8-bit form takes MacRoman text.
  virtual void SetChoiceText(const std::string& macRoman);
  virtual void SetChoiceTextW(const std::u16string& text);
  // The pressed look (with its colour kind) while highlighted and enabled,
  // round when oval, and the popup arrow at the right when it has one.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TIconPopup"; }

  // The top menu, or the submenu of the choice group's entry.
  TNativeMenu* ChoiceMenu() const;
  // Check marks on the top menu's entries (1-based).
  void UncheckMenuEntries();
  void CheckMenuEntry(int32_t position, bool checked);
  bool IsMenuEntryChecked(int32_t position) const;

  TMenu* fMenu = nullptr;
  TNativeMenu* fChosenMenu = nullptr;
  int16_t fChosenSubmenu = 0;
  int32_t fPressedKind = 0;
  int16_t fFirstPicture = 0;  // its face: 10000 + the description's icon number
  std::u16string fChoice;
  std::u16string fPreviousChoice;
  int32_t fChoiceGroup = 0;
  bool fDisabled = false;
  bool fHighlighted = false;  // the model's highlight: shows the pressed look
  bool fArrow = false;
  bool fPressedLook = false;
  bool fOval = false;

 protected:
  // For the bevel popup: the base alone, no widget yet.
  TIconPopup(TQuorvaView* parent, const Rect& bounds, int16_t kind, int32_t itemNumber);
  // Rebuilds the menu from the model with its submenus numbered.
  void RefillMenu();
  // Takes the tracked command id: value, submenu, choice group and the
  // chosen entry's text; answers the text.
  std::u16string TakeChoice(int32_t id);
};

// A rounded bevel showing its choice (or a fixed title), an optional picture
// and a popup arrow. Its value is the position of the entry titled as the
// choice (0 for none).
class TBevelPopup : public TIconPopup {
 public:
  TBevelPopup(TQuorvaView* parent, const TBevelPopupInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return EntryTitled(fChoice); }
  int32_t GetCheckedItem() override { return EntryTitled(fPreviousChoice); }
  bool GetIdealSize(bool exact, int32_t& width, int32_t& height) override;
  void SetTextW(const std::u16string& text) override;
  void SetChoiceTextW(const std::u16string& text) override;
  // The model refills the menu; each entry's disabled state is kept.
  void RebuildChoices() override;
  void DoClick(const QuorvaEvent& event) override;
  // A rounded face in its background kind with the choice, the label line
  // and the arrow; a plain one a framed face with its title. The text is in
  // the colour the model's description of the item gives when its colour
  // flag (the last flag) is set; grey when disabled; else black.
  void Draw(bool& drawn) override;
  // The colour the model's description gives the text; false when none.
  bool ModelTextColour(RGBColor& colour);
  std::string ClassName() const override { return "TBevelPopup"; }
  // A separator between text and arrow: with the label flag, a choice and no picture.
  bool ShowsLabel() const { return fLabel && !fChoice.empty() && fPicture == 0; }

  int32_t fBackgroundKind = 1;
  std::vector<bool> fDisabledEntries;
  int16_t fPicture = 0;
  bool fLabel = true;
  bool fTitledByChoice = false;
  bool fPlain = false;
  bool fSmall = false;

 private:
  int32_t EntryTitled(const std::u16string& title) const;
};
