#pragma once
// The word pick list: a dialog that lets the user pick words from a word list
// of a text or tool module (or the shared roots or headword lists) instead of
// typing them. A fast list shows every word, a go-to field jumps to the
// nearest word while the user types, and a field collects the picked words.
// Subclasses decide what to do with GetPickedText when OK is pressed.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/fast_list.h"
#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/dialog_views.h"
#include "documents/word_tools/pick_words.h"
#include "foundation/string_arrays.h"

class TPickModule;
class TPickWordList;
class TWdPickList;

inline constexpr int16_t kWordPickDitl = 900;
inline constexpr int16_t kWordPickDocKind = 62;
// The string list of variant pairs, and the module whose lexical list has them.
inline constexpr int16_t kVariantPairsList = 12500;
inline constexpr const char* kVariantPairsModule = "GNT-V";

enum : int16_t {
  kPickListItem = 3,
  kPickGoToItem = 4,
  kPickPickedItem = 5,
  kPickTextPopupItem = 6,
  kPickEqualsItem = 10,
  kPickPopupLabelItem = 11,
  kPickReportItem = 13,
};

class TCustomList : public TFastList {
 public:
  ~TCustomList() override = default;
  void Init(TWdPickList* dialog, int16_t item, bool rightToLeft, int32_t initialRow, TPickWordList* list,
            int16_t language);
  void SetWordList(TPickWordList* list);
  // The gloss or key-lemma sources of the second text, by the dialog's mode.
  void ChooseSecondTextSources();
  // The second text of a row (empty when there is none) and where it goes.
  bool GetSecondText(const std::string& word, std::string& text);

  void GetListFont(std::string& name, int32_t& size, bool& rightToLeft) override;
  void DrawRowExtras(int32_t baseline, int32_t width, const std::u16string& text) override;
  void CalcListRect() override;
  void UpdateScrollRange() override;
  void GetRowText(int32_t row, std::u16string& text) override;
  void DecorateRowText(std::u16string& text) override;
  std::string ClassName() const override { return "TCustomList"; }

  // Word n (1-based) in the form the dialog adds it; raw in key mode only.
  void GetWordText(int32_t row, bool raw, std::string& text);

  int16_t itemNumber = kPickListItem;
  int16_t listLanguage = 1;
  int16_t textWidth = 0;
  int16_t variantCount = 0;
  TPickWordList* wordList = nullptr;  // not owned
  TWdPickList* owner = nullptr;
  TPickWordList* keyIndexList = nullptr;  // not owned
  TPickWordList* keyLemmaList = nullptr;  // not owned
  TPickModule* gloss = nullptr;           // the module that answers glosses; not owned
  TStrArray variantForms;
  TStrArray variantPartners;
  bool rightToLeft = false;
};

struct TWdPickListArgs {
  TPickModule* module = nullptr;
  int32_t initialRow = 0;
  bool startCancelled = false;
  bool headwordMode = false;
  bool rootsMode = false;
  bool equalsChecked = false;
  bool allTextsMenu = false;
  bool sixthListMode = false;
  bool lexicalMode = false;
  int16_t fieldIndex = 0;
  TDocument* owner = nullptr;
};

class TWdPickList : public TDialogDoc {
 public:
  // The dialog's state only (language, fonts, list object); Open makes and
  // shows the window.
  explicit TWdPickList(const TWdPickListArgs& args);
  ~TWdPickList() override;
  void Open();
  // Makes and shows the dialog (subclasses make their own the same way).
  static TWdPickList* Create(const TWdPickListArgs& args);

  // Remembers the equals box of an accepted dialog for the next one.
  void Close() override;
  void GetPickedText(std::string& text);
  bool EqualsChecked();

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  int32_t GetPageSize(TControl* bar, bool lineUnits) override;
  int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) override;
  bool ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  int16_t GetDocKind() override { return kWordPickDocKind; }
  void GetLanguage(int16_t& language) override;
  bool CanEditText() override { return true; }
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void TextChanged(bool byTyping) override;
  void DoUpDownKey(int16_t key) override;
  bool TrackScrollClick(const QuorvaEvent& event) override;
  void GetHelpTopic(int16_t& topic) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void GetTextFont(std::string& fontName, float& size, bool& rightToLeft) override;
  std::string ClassName() const override { return "TWdPickList"; }

  TPickWordList* ChooseWordList(TPickModule* module, int16_t field);
  void SelectFromGoToText(bool force);
  void AppendRow(int32_t row);
  void AddVariantPartner(std::string& text);
  void SetLanguage(int16_t kind);
  void ApplyUnicodeInput();
  // Switches to the text the popup shows; false (popup restored) when the
  // text or its list cannot be had.
  bool SwitchModule(const std::string& displayName);
  TPickListMode Mode() const;
  bool KeyMode() const { return lexicalMode && !tagged; }

  TPickModule* module = nullptr;  // not owned
  int16_t listLanguage = 1;
  int16_t fontSize = 12;
  int16_t fieldLanguage = 0;
  int16_t fieldIndex = 0;
  int32_t lastClickedRow = 0;
  int32_t initialRow = 0;
  std::unique_ptr<TCustomList> list;
  std::string fontName;
  bool lexicalMode = false;
  bool sixthListMode = false;
  bool rightToLeft = false;
  bool allTextsMenu = false;
  bool tagged = false;
  bool rootsMode = false;
  bool headwordMode = false;
  bool listRightToLeft = false;
  bool equalsInitially = false;
  bool unicodeInput = false;
  TDocument* ownerDocument = nullptr;

 protected:
  // The dialog's items; tests replace them.
  virtual std::string GetFieldText(int16_t item);
  virtual void SetFieldText(int16_t item, const std::string& text);
  virtual bool IsEqualsHidden();
  virtual bool IsEqualsOn();
  virtual void FocusField(int16_t item) { FocusItem(item, 3); }
  virtual TPickModule* OpenText(const std::string& moduleName);
  virtual void RestoreTextPopup();
  virtual void ApplyFieldFonts();

 private:
  void AppendWord(const std::string& word);
  void SwitchTextItems();
};

// Remembered state of the equals box, one for tagged and one for untagged texts.
extern bool gPickEqualsTagged;
extern bool gPickEqualsUntagged;

class TWdPickListView : public TDialogDocView {
 public:
  TWdPickListView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  void Draw(bool& drawn) override;
  // The list's scroll bar, so that the wheel anywhere over the dialog scrolls the words.
  int16_t FindScrollBar(bool horizontal) override;
  std::string ClassName() const override { return "TWdPickListView"; }
};
// The view class the application gives documents of kind 62.
TQuorvaViewClass WordPickListViewClass();
