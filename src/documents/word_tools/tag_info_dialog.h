#pragma once
// The tag information dialog: builds one grammatical tag for a search by a
// value popup per attribute of a part of speech, with a negation box per row
// and further values chosen with shift held, and inserts the tag text into
// the entry field of the document that opened it. A tag text given at the
// start sets the popups first.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/dialog_views.h"
#include "documents/word_tools/tag_values.h"

class TRender;

inline constexpr int16_t kTagInfoDocKind = 61;

struct TTagInfoArgs {
  TTextViewController* owner = nullptr;
  TTagScheme scheme;
  std::u16string initialTag;
  TDocument* sheetOwner = nullptr;
};

class TTagInfoDialog : public TDialogDoc {
 public:
  explicit TTagInfoDialog(const TTagInfoArgs& args);
  // Makes and shows the dialog.
  static TTagInfoDialog* Create(const TTagInfoArgs& args);
  // Names, rows and value lists; no window.
  void Setup();
  // Setup, then the window, its items and the initial tag.
  void Open();

  virtual void InsertAndClose();
  virtual void TagChanged() {}
  virtual void GetTagText(std::u16string& text);
  virtual void InsertTag(std::u16string text);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void RedrawNow() override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  int16_t GetDocKind() override { return kTagInfoDocKind; }
  void DoCancel(bool& handled) override;
  void DoDefaultButton() override;
  void GetHelpTopic(int16_t& topic) override;
  void LayoutWindow() override;
  std::string ClassName() const override { return "TTagInfoDialog"; }

  // The tag the dialog's rows make now.
  std::u16string BuildTag();
  void ParseInitialTag(const std::u16string& tag);
  // Row n changed: the rules of the scheme enable and disable other rows.
  void ApplyRules(int16_t n);
  // A popup choice in row n with or without shift held.
  void ChooseValue(int16_t n, bool shift);
  void ToggleNegation(int16_t n);
  // has(n, k): row n shows entry k, or k's text is among its extra values.
  bool Has(int16_t n, int16_t k);
  std::u16string Untranslated(int16_t n, int16_t k) const;
  void AddValue(int16_t n, const std::u16string& v);
  void RemoveValue(int16_t n, const std::u16string& v);
  void ClearValues(int16_t n);
  void SetRowDisabled(int16_t n, bool disabled);
  // The extra values of a row as the view draws them.
  std::u16string ShownExtraValues(int16_t n);
  void DrawExtraValues(TRender* render);

  TTextViewController* owner = nullptr;
  TTagScheme scheme;
  int16_t attributeCount = 0;
  std::vector<std::u16string> attributeNames;  // row 1 first
  std::vector<std::u16string> extraValues;
  std::vector<Rect> rowRects;
  std::vector<TTagValueList> valueLists;             // per row
  std::vector<std::vector<std::u16string>> entries;  // per row: the value list's entries
  Rect legendBox;
  std::u16string initialTag;
  TDocument* sheetOwner = nullptr;

 protected:
  // The rows' controls; tests replace them.
  virtual int32_t PopupValue(int16_t n);
  virtual std::u16string PopupText(int16_t n);
  virtual int32_t PopupCheckedEntry(int16_t n);
  virtual void SetPopupValue(int16_t n, int32_t k);
  virtual bool IsPopupDisabled(int16_t n);
  virtual void SetPopupDisabled(int16_t n, bool disabled);
  virtual bool IsNegated(int16_t n);
  virtual void SetNegated(int16_t n, bool on);
  virtual void ShowNegation(int16_t n, bool shown);
  virtual void RedrawRow(int16_t n);

 private:
  void LoadRowValues(int16_t n);
  bool HasValue(int16_t n) { return PopupText(n).size() > 1; }
  // Row n's entry whose text matches the token; false without one, and
  // ambiguous when two match.
  bool MatchToken(int16_t n, const std::u16string& token, int32_t& entry, bool& ambiguous);
  void PlaceButtons();
};

class TTagInfoDialogView : public TDialogDocView {
 public:
  TTagInfoDialogView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  // Draws the rows' extra values and the legend frame.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TTagInfoDialogView"; }
};
// The view class the application gives documents of kind 61.
TQuorvaViewClass TagInfoDialogViewClass();
