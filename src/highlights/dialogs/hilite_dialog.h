#pragma once
// The highlight styles dialog: the styles of the open highlight file in a
// list, the shown style's name, colour, intensity, band, pattern and shortcut,
// a live sample, and the highlight file popup. It edits a copy through
// THiliteStyleEditor; the file changes only on OK.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/dialog_views.h"
#include "foundation/rgb_color.h"
#include "highlights/dialogs/hilite_style_editor.h"

class TRender;
class THiliteStyle;

inline constexpr int16_t kHiliteDialogDocKind = 63;
inline constexpr int16_t kHiliteDialogDitl = 950;
inline constexpr int16_t kHiliteDialogHelpTopic = 26;

// Items of the dialog.
inline constexpr int16_t kHiliteFilePopupItem = 4;
inline constexpr int16_t kHiliteStyleListItem = 5;
inline constexpr int16_t kHiliteAddItem = 6;
inline constexpr int16_t kHiliteDeleteItem = 7;
inline constexpr int16_t kHiliteMoveUpItem = 8;
inline constexpr int16_t kHiliteMoveDownItem = 9;
inline constexpr int16_t kHiliteNameItem = 10;
inline constexpr int16_t kHiliteColorItem = 14;
inline constexpr int16_t kHiliteIntensityItem = 15;
inline constexpr int16_t kHiliteBandItem = 16;
inline constexpr int16_t kHilitePatternItem = 17;
inline constexpr int16_t kHiliteSampleItem = 18;
inline constexpr int16_t kHiliteShortcutItem = 23;

// Entries of the colour popup beyond the colours.
inline constexpr int32_t kCustomColorEntry = 23;
inline constexpr int32_t kOtherColorEntry = 24;
inline constexpr int16_t kSampleWidth = 82;

// The sample: the area (82 wide from r's left) erased in white, the style's
// band in it, then the sample text 2 units in from the left.
void DrawHiliteDialogSample(TRender& render, const THiliteStyle& style, Rect r, const std::u16string& text);

class THiliteDialog : public TDialogDoc {
 public:
  explicit THiliteDialog(TQuorvaModel* owner);
  ~THiliteDialog() override;
  // Opens the one styles dialog on the open highlight file (or brings it to
  // the front); nil when no highlight file is open.
  static THiliteDialog* Open();
  // After the items exist: the popups, the sample's text and colour, the styles.
  void Setup();
  // Algorithm of loading: the copy, the file popup, the remembered row.
  void LoadStyles();

  int16_t GetDocKind() override { return kHiliteDialogDocKind; }
  void GetHelpTopic(int16_t& topic) override { topic = kHiliteDialogHelpTopic; }
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void AdjustItemWidths() override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  bool AllowListSelectionChange(int16_t item) override;
  void ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "THiliteDialog"; }

  // Switches the dialog and the program to another highlight file, settling
  // unsaved changes first; false when the user cancelled or saving failed.
  bool SwitchToFile(const std::u16string& name);
  // The fields as the items show them.
  THiliteStyleFields ShownFields();
  // Stores the shown fields, showing the refusal; true when stored.
  bool StoreShownOK();
  void AddStyle();
  void DeleteStyle();
  void MoveStyle(bool up);
  void ShowSelectedStyle();
  void UpdateMoveButtons();
  void UpdateOkButton();
  // Draws the sample on the dialog's view.
  void DrawSample(TRender& render);

  THiliteStyleEditor* Editor() { return fEditor.get(); }

  int16_t fAddedRow = 0;
  RGBColor fCustomColor;
  std::u16string fSampleText;
  bool fUpdating = false;
  // The colour entry checked before the other-colour entry was chosen.
  int32_t fCheckedColorEntry = 1;

 protected:
  // Alerts of list 7500 (with detail when not 0); tests record them.
  virtual void StyleAlert(int16_t index, int16_t detail, const std::u16string& insert);
  // Whether a style that highlights use may go (asks the user).
  virtual bool StyleMayGo(int32_t absStyleNum, const std::u16string& name);
  // The question (160, 5) about unsaved changes: 1 save, 2 cancel, else discard.
  virtual int16_t AskSaveBeforeSwitch(const std::u16string& fileName);
  // The system colour chooser; false when cancelled.
  virtual bool ChooseColor(RGBColor& colour);
  // Opens the new-file name dialog for the file popup.
  virtual void OpenNewFileDialog();
  virtual void RedrawSample();

 private:
  int16_t SelectedListRow();
  // The copy belongs to the highlight file that is open now.
  bool OnOpenFile() const;
  // When the open file was replaced behind the dialog (a switch from the
  // palette, a sync or a merge), drops the copy and loads the open file's
  // styles; false then, and the action that asked is not carried out.
  bool FollowOpenFile();
  std::unique_ptr<THiliteStyleEditor> fEditor;
  uint32_t fFileGeneration = 0;
};

class THiliteDialogView : public TDialogDocView {
 public:
  THiliteDialogView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "THiliteDialogView"; }
};

// The open styles dialog (one at a time); its destructor clears it.
extern THiliteDialog* gHiliteDialog;
// Called after the dialog closed, so that the highlight palette can be shown
// again; installed by the palette's owner.
using THiliteDialogClosedHook = void (*)();
void SetHiliteDialogClosedHook(THiliteDialogClosedHook hook);
// Registers the dialog's view and takes the new-file dialog's accepted names.
void InstallHiliteDialog();
