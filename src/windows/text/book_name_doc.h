#pragma once
// TBookNameDoc: a small read-only window listing the books of one text
// module, one line a book, each name a link that opens the module at that
// book. Two buttons step the list's text size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows/text/simple_text_doc.h"

class THyperArray;
class TProtoVersion;
class TBookNameDoc;

inline constexpr int16_t kBookNameDocKind = 16;
inline constexpr int16_t kSmallerTextItem = 1;
inline constexpr int16_t kLargerTextItem = 2;

// One line of the list.
struct TBookNameLine {
  std::string abbreviation;  // left out when the names are ready for display
  std::string name;
};

// The list's characters: per book the abbreviation and a tab (unless the
// names are ready for display), then the name and a return. One link per
// book (book n is record n) runs from the name's first character through its
// return.
void BuildBookNameText(const std::vector<TBookNameLine>& books, bool readyForDisplay, std::string& chars,
                       THyperArray& links);
// The 1-based link whose characters (both ends inclusive) hold the offset, 0 none.
int16_t FindBookLinkAt(const THyperArray& links, int32_t offset);

// Opening a book: the module's name and the book's name as the entry text.
// Nil: the application's tool-entry opening.
using TOpenBookHook = void (*)(TBookNameDoc* document, const std::string& moduleName, const std::string& bookName);
extern TOpenBookHook gOpenBookHook;

class TBookNameDoc : public TSimpleTextDoc {
 public:
  TBookNameDoc(TQuorvaModel* owner, TDocument* source, TProtoVersion* module);
  ~TBookNameDoc() override;
  std::string ClassName() const override { return "TBookNameDoc"; }

  // A new window for the module as a tab of the front workspace, shown.
  static TBookNameDoc* Open(TDocument* source, TProtoVersion* module);

  // Builds the list from the module, or from the given lines (module nil).
  void FillList();
  void FillFromLines(const std::vector<TBookNameLine>& books, bool readyForDisplay, const std::string& moduleName);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  // A new window on the same module with this one's size, contents and name.
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  // Takes the other window's font, size, links, styled text and tab width.
  void CopyListFrom(TBookNameDoc& other);
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void GetTextRect(Rect& r) override;

  // A size button: one ladder step smaller or larger, kept within 1..19.
  void StepTextSize(int32_t delta);
  // A press in the text: the link under the character (none with Alt held).
  void PressAtChar(int32_t offset, bool altHeld);
  // The click that follows: opens the pressed link's book. Answers whether a
  // link had been pressed.
  bool ClickPressedLink();

  const THyperArray& Links() const { return *fLinks; }
  float TabWidth() const;

  TDocument* fSourceDoc = nullptr;
  TProtoVersion* fModule = nullptr;
  std::string fModuleName;
  std::unique_ptr<THyperArray> fLinks;
  std::vector<std::string> fBookNames;
  std::string fFontName;
  int16_t fFontSize = 12;
  int16_t fClickedLink = 0;
  bool fLinkClicked = false;

 private:
  void MakeText();
  void StyleList(bool readyForDisplay);
};

// The view: the text below a band with the size buttons.
class TBookNameDocView : public TSimpleTextDocView {
 public:
  using TSimpleTextDocView::TSimpleTextDocView;
  std::string ClassName() const override { return "TBookNameDocView"; }
  void SetupControls() override;
  void ArrangeControls() override;
  void PlaceScrollBars() override;
  void Draw(bool& drawn) override;
  // The link cursor over a book name.
  bool FindItemAt(TTextViewHit& hit) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
};

// The book-name rectangle rules.
Rect BookNameTextRect(const Rect& modelBounds);
Rect BookNameScrollBarRect(const Rect& viewBounds);
