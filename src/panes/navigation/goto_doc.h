#pragma once
// TGoToDoc: the pane document of every navigation window. It adds the go-to
// bar (its go-to object), the hit-count and position labels, the menu and
// key commands that step through verses, chapters, books and hits, Return's
// default actions, and the head of the record such a window writes into a
// session. Subclasses make their own go-to object (MakeGoToInfo).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/core/proto_pane_doc.h"

class TMultiText;
class TProtoGoToInfo;
class TProtoRefList;
class THelpsVersion;
class TText;
class TToolBlanks;
struct PointF;

// Items of the navigation document besides the go-to bar.
enum : int16_t {
  kGoToHitsLabelItem = 302,
  kGoToEntryLabelItem = 303,
  kGoToVerseLabelItem = 304,
  kGoToBlankTextItem = 362,
  kGoToBlankLanguageItem = 363,
};

// Alert text (list 7500) of a refused edit of the go-to box.
inline constexpr int16_t kGoToRefusedAlertIndex = 5;

class TGoToDoc : public TProtoPaneDoc {
 public:
  TGoToDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize, uint8_t fieldOption,
           bool quiet);
  ~TGoToDoc() override;
  std::string ClassName() const override { return "TGoToDoc"; }

  // The rest of creation, which needs the finished object: the labels, the
  // go-to object for the window's main module and the bar's first layout.
  void FinishGoToDocCreation(TObj* module);

  // ---- operations the window kinds refine ----
  virtual void ResetGoToBar(bool reset);
  virtual void MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) { info = nullptr; }
  virtual void UpdateGoToButtons(bool noRedraw);
  virtual bool CanEnterGoToText() { return false; }
  virtual void ResetSearchField() {}
  virtual void ShowRefIndex(int32_t position, bool flag) {}
  virtual void WriteEntryState(TFile* file, bool& error);
  virtual void UpdateEntryLanguage(bool flag) {}
  virtual void WriteDocState(TFile* file, bool& error) {}
  virtual void WritePaneInfo(TFile* file, bool& error) {}
  virtual void ReadPaneInfo(int32_t paneCount, int32_t splitIndex, bool& error, TFile* file, int32_t version) {}
  // The window's sorted hit list (64-bit references + 32767); the search
  // windows fill it.
  virtual const std::vector<int64_t>& GetHitList() { return fHits; }
  // The window's reference list as the go-to bar walks it.
  TProtoRefList* GetGoToRefList();

  // ---- overrides ----
  // The labels and the go-to bar (goto_items.cpp).
  TControlItemInfo* GetItemInfo(int16_t item) override;
  TUserText* GetUserTextForItem(int16_t item) override;
  bool DoMenuCommand(int16_t command) override;
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  // Typing in a notes pane beside the text opens its note for editing; a
  // blank pages the current pane.
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  bool CanEditText() override;
  void TextChanged(bool byTyping) override;
  void ContentChanged() override;
  bool ReturnIsDefault() override { return fOpenBlank == 0 && TProtoPaneDoc::ReturnIsDefault(); }
  void DoDefaultButton() override;
  void AllowEntryFocus(bool flag, bool& allow) override;
  void UpdateNavigation() override;
  bool HasGoToBox(bool& active) override;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override;
  void SaveToWorkspace(TFile* file, bool& error) override;
  bool HasGoToBar() override { return fOpenBlank != 0; }
  void WillDrawText() override;

  // ---- other operations ----
  void UpdateCountLabels();
  // Writes to the debug log where the go-to bar and its hits label stand in
  // the window (window coordinates), to check a window's layout.
  void LogGoToBarPlace();
  bool HasHitCountText() const { return !fHitCountText.empty(); }
  // The hits label ends before the go-to box beside it and inside the
  // window's own right edge: a window in a narrow zone must not write its
  // count over the zone beside it.
  bool HitsLabelFits();
  // Shows the hits label while there is a count and it fits.
  void ShowHitsLabel();
  bool ShowsEntryLabel();
  bool IsGoToTextActive();
  bool TypingGoesToPane();
  // The bookmarks of the window's module that its list holds, by index (a
  // new array that does not own them; nil when there are none).
  TObjectArray* GetWindowBookmarks();
  TProtoGoToInfo* GetGoToInfo() const { return fGoToInfo; }
  // Whether the captions are of (nearly) one width, so that the arrows line
  // up in columns; widest is then their common width.
  bool CaptionsShareWidth(int16_t& widest);

  // ---- blanks of workbook tools (goto_blanks.cpp) ----
  // Text can be dragged out, and blanks take room and are drawn, unless the
  // blanks are switched off.
  bool AllowsTextDrag() const { return !fBlanksOff; }
  // Draws the frame and the stored answer of blank n of text at the pen
  // (x at the blank, y its baseline); only in the texts of tool panes.
  void DrawToolBlank(TText* text, int32_t blank, const PointF& pen);
  // The tool pane whose pane text holds text, and the row it is a column of.
  virtual bool FindBlankPane(TText* text, TProtoPane*& pane, TMultiText*& row);
  // The answer field (item 362), made on first use.
  TUserText* GetBlankText();
  // The tool of the current pane and its answers ("default", made on first use).
  TToolBlanks* CurrentPaneBlanks(THelpsVersion** tool = nullptr);
  // Shows the answer field (item 362, its keyboard-language popup 363
  // beside it; both made on first use) at the rectangle of the window's
  // content, holding the stored answer (UTF-8), with the keyboard focus.
  void ShowBlankField(const Rect& field, const std::string& answer);
  // Stores the open field's text as its blank's answer and closes the field.
  void CloseBlankEditor();
  // Only the storing (the window is going): false when no field was open.
  bool StoreOpenBlankAnswer();
  // The answer field's keyboard languages, the current one checked.
  void FillKeyboardLanguageMenu(TMenu* menu, bool shortcuts);
  void SetKeyboardLanguage(int16_t language);
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void DoSaveAs(int16_t format) override;
  void GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) override;
  void GetExportFileType(int16_t format, bool selectionOnly, std::string& text) override;

  int16_t fBlankFontSize = 0;
  int16_t fBlankKeyboardLanguage = 1;
  int16_t fBlankKeyboardState = 0;
  int32_t fOpenBlank = 0;
  int32_t fOpenBlankPosition = 0;
  TProtoGoToInfo* fGoToInfo = nullptr;
  int32_t fSpareValue = 0;
  Rect fSpareRect;
  std::string fHitCountText;
  std::string fSecondText;
  std::string fKeyboardText;
  std::u16string fHitsLabelText;
  std::u16string fShortHitsLabelText;
  bool fSearchFlags[2] = {false, false};
  bool fBlanksOff = false;
  bool fSkipNextReturn = false;
  std::vector<int64_t> fHits;
  std::unique_ptr<TUserText> fBlankText;
  int16_t fBlankLanguageIcon = 350;
  bool fExportingAnswers = false;
};
