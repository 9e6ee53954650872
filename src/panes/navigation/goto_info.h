#pragma once
// The go-to bar of a navigation window: its arrows, captions, bookmark popup,
// back and forward buttons over a history of visited places and the go-to
// box. TProtoGoToInfo holds the shared mechanics; TGoToInfo steps through a
// Bible text (verse, chapter, book, hit), THelpsGoToInfo through a tool
// (article, hit) and finds articles by name.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"

class TGoToDoc;
class THelpsVersion;
class TProtoRefList;
class TUserText;
class TProtoVersion;
struct QuorvaEvent;

// Items of the go-to bar.
enum : int16_t {
  kGoToFieldToggleItem = 250,
  kGoToFirstArrowItem = 401,
  kGoToVerseUpItem = 401,
  kGoToVerseDownItem = 402,
  kGoToChapterUpItem = 403,
  kGoToChapterDownItem = 404,
  kGoToBookUpItem = 405,
  kGoToBookDownItem = 406,
  kGoToHitUpItem = 407,
  kGoToHitDownItem = 408,
  kGoToFirstCaptionItem = 416,
  kGoToBoxItem = 425,
  kGoToBookmarkItem = 450,
  kGoToBackItem = 460,
  kGoToForwardItem = 465,
  kGoToBookChooserItem = 480,
};

// The theme colour kind of the go-to box's text.
inline constexpr int32_t kGoToTextThemeKind = 12;

// Kind codes a go-to object is made with.
inline constexpr int16_t kTextGoToCode = 410;
inline constexpr int16_t kToolGoToCode = 411;

class TProtoGoToInfo : public TObj {
 public:
  TProtoGoToInfo(TGoToDoc* document, int16_t kindCode);
  ~TProtoGoToInfo() override;
  std::string ClassName() const override { return "TProtoGoToInfo"; }

  // ---- operations the kinds refine ----
  virtual void GetFieldLanguage(int32_t article, int16_t& language) { language = 1; }
  virtual void GetGoToFont(int16_t language, std::string& fontName, bool& rightToLeft, float& size);
  virtual void GetBoxGeometry(int16_t& width, int16_t& offset);
  virtual void PlaceGoToText(const Rect& r, bool shown, bool changed);
  virtual void ArrangeGoToBar();
  // Whether the box fits beside the bar's items; a kind may move r.
  virtual bool GoToTextFits(Rect& r, bool& changed);
  virtual void DoGoToItemHit(int16_t item, const QuorvaEvent& event);
  virtual void HandleGoToItem(int16_t item, bool byTen, bool recordHistory) {}
  virtual void GoToTypedText() {}
  virtual bool CanGoTo() { return true; }
  virtual void SetGoToText(int32_t article, bool clearPending, const std::string& text, bool scrollToStart);
  virtual void AdjustInvalidRect(Rect& r) {}

  // ---- shared mechanics ----
  void GetBoxRect(Rect& r);
  void GetBackForwardState(bool& canGoBack, bool& canGoForward);
  int16_t VisibleArrowPairs();
  int16_t LastArrowItem(bool up) const { return static_cast<int16_t>(400 + 2 * fPairCount - (up ? 1 : 0)); }
  bool IsUnicodeTool();
  void ActIfPending();
  void ClearPending() { fPending = false; }
  void MarkPending();
  // The hit arrows of both kinds.
  void StepHit(bool previous, bool byTen, bool recordHistory);
  void RecordHistory(int32_t newPosition, int32_t oldPosition, bool hasOldPosition);
  void ShowHitArrows(bool shown);
  // Empties the history (index 0) and hides back and forward.
  void ResetHistory();
  // The go-to box's text (bytes).
  std::string GetGoToText() const;

  TGoToDoc* fDocument = nullptr;
  std::unique_ptr<TUserText> fGoToText;
  int16_t fBoxWidth = 0;
  int16_t fBoxOffset = 0;
  int16_t fPairCount = 2;
  int16_t fHistoryIndex = 0;
  TLongIntArray fHistory;
  bool fNoHistory = false;
  bool fPending = false;

 protected:
  // The window's list and the conversions between its positions and the
  // references the history keeps.
  TProtoRefList* RefList();
  bool IsVerseList(TProtoRefList* list);
  int32_t PositionToHistoryRef(int32_t position);
  int32_t HistoryRefToPosition(int32_t ref);
  // Moves the window (the update flag as given).
  void GoTo(int32_t position, bool update);
  void StepBackOrForward(bool back);
  void UpdateBackForwardButtons();
};

class TGoToInfo : public TProtoGoToInfo {
 public:
  TGoToInfo(TGoToDoc* document, TProtoVersion* text);
  std::string ClassName() const override { return "TGoToInfo"; }

  void HandleGoToItem(int16_t item, bool byTen, bool recordHistory) override;
  void GoToTypedText() override;
  bool CanGoTo() override;

  void StepVerse(bool up, bool byTen);
  // Chapter (false) or book (true) steps.
  void StepUnit(bool up, bool byTen, bool books);

  TProtoVersion* fText = nullptr;
};

class THelpsGoToInfo : public TProtoGoToInfo {
 public:
  explicit THelpsGoToInfo(TGoToDoc* document);
  std::string ClassName() const override { return "THelpsGoToInfo"; }

  void GetFieldLanguage(int32_t article, int16_t& language) override;
  void GetGoToFont(int16_t language, std::string& fontName, bool& rightToLeft, float& size) override;
  void GetBoxGeometry(int16_t& width, int16_t& offset) override;
  // The box gives way to the bar's items, down to 40 pixels; narrower it hides.
  bool GoToTextFits(Rect& r, bool& changed) override;
  void AdjustInvalidRect(Rect& r) override;
  // Never scrolls to the start; a pending chosen article is dropped.
  void SetGoToText(int32_t article, bool clearPending, const std::string& text, bool scrollToStart) override;
  void HandleGoToItem(int16_t item, bool byTen, bool recordHistory) override;
  void GoToTypedText() override;
  bool CanGoTo() override;
  void DoGoToItemHit(int16_t item, const QuorvaEvent& event) override;

  // The box switches between English and the tool's first original-language
  // field (its second when the first is English).
  void ToggleFieldLanguage();
  // The box's Unicode flag and default font for the field language (taken
  // anew from the tool unless kept).
  void ApplyFieldFont(bool keepLanguage);
  void StepArticle(bool up, bool byTen);
  // The first list position from position on (or, backward, the first
  // position of the article at or before position) that lies in article.
  void FindArticlePosition(int32_t& position, int32_t article, bool backward);
  // A nested article's title with the title of the article it belongs to
  // in front.
  void MakeArticleTitle(int32_t article, std::string& title);

  THelpsVersion* fTool = nullptr;
  int32_t fChosenArticle = 0;
  int16_t fFieldLanguage = 1;
  // The width the box has now (the default width until the bar squeezes it).
  int16_t fShownBoxWidth = 0;

 private:
  // The language's go-to font becomes the box's default font.
  void UseLanguageFont(int16_t language);
};

// The system error sound of the go-to bar; tests count it through the
// platform's beep hook.
void GoToBeep();
