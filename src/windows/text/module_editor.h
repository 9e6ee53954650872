#pragma once
// TEditModuleDoc: the window (kind 52) in which the user edits the text of a
// user tool: a run of its entries shown as one styled text, each entry
// beginning with its title line, a narrow margin marking each title with its
// outline level. Saving splits the text at the titles, writes the tool anew,
// reopens it and moves the tool's windows to it.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/usertools/module_edit_links.h"
#include "modules/usertools/user_version.h"
#include "windows/text/edit_text_doc.h"

class TRender;

inline constexpr int16_t kModuleEditDocKind = 52;
// Alerts of a save the checks refuse, and of a rewritten tool that would not
// open again.
inline constexpr int16_t kModuleEditAlertList = 7500;
inline constexpr int16_t kModuleEditPrefixAlert = 92;
inline constexpr int16_t kModuleEditPrefixDetail = 93;
inline constexpr int16_t kModuleEditTitleAlert = 94;
inline constexpr int16_t kModuleEditLevelAlert = 107;
inline constexpr int16_t kModuleEditReopenAlert = 291;
// The margin beside the text.
inline constexpr int16_t kModuleEditMarginWidth = 13;

class TEditModuleDoc : public TProtoEditDoc {
 public:
  TEditModuleDoc(TQuorvaModel* owner, TUserVersion* tool, int32_t entry);
  ~TEditModuleDoc() override;
  std::string ClassName() const override { return "TEditModuleDoc"; }

  // Once the document has its view: the edit field and the first chunk.
  void OpenEntries();

  int16_t GetDocKind() override { return kModuleEditDocKind; }
  void SaveEdits(bool close) override;
  bool UseSmartQuotes() override;
  bool DoTabKey(bool forward) override;
  void DeleteText(int16_t key, const std::u16string& text) override;
  void AfterDeleteText() override;
  void DoUndo() override;
  void DoClear() override;
  void DoCut(int16_t format) override;
  bool UsesModule(TObj* module, bool flag) override;
  void TextReplaced(int32_t start, int32_t end, bool flag, int32_t delta) override;
  void SaveEditState() override;
  void RestoreEditState() override;
  bool AllowTextLength(int32_t newLength, int16_t alertIndex) override;
  void TextScrolled() override;
  void TextEdited() override;
  void GoToAdjacentEntry(bool previous, bool byPage) override;
  int32_t GetEntryCount() override;
  void GoToEntry(int32_t n) override;
  bool ChecksExistingLinks() override;
  bool IsLinkAt(int32_t position) override;
  double GetEntryDate() override;

  // The margin, in the view's coordinates.
  Rect MarginRect();
  void InvalidateMargin();
  void DrawMargin(TRender* render);
  // A click at p in the margin (Alt, Shift as held).
  void MarginClick(Point p, bool alt, bool shift);
  // The same on the paragraph that holds a text position.
  void MarginClickAtPosition(int32_t position, bool alt, bool shift);

  TUserVersion* Tool() const { return fTool; }
  const TEditTitleArray& Titles() const { return fTitles; }
  int32_t LoadedEntries() const { return fLoadedEntries; }

  int32_t fSavedSelStart = 0;
  int32_t fSavedSelEnd = 0;
  int32_t fSavedLine = 0;
  int32_t fSavedLength = 0;
  int16_t fSavedKey = 0;

 private:
  void LoadChunk();
  void ResetTitles();
  void UpdateTitle();
  // The checks of a save; false after the alert.
  bool SaveChecksPass(TText& text);
  // The rewritten tool in place of the old one, in the loaded list and in
  // the tool's windows.
  void TakeReopenedTool(TUserVersion* fresh, const std::vector<std::string>& oldFieldNames);

  TUserVersion* fTool = nullptr;
  TEditTitleArray fTitles;
  TModuleEditLinkStore fLinks;
  int32_t fLoadedEntries = 0;
  // A reopened tool no loaded list took.
  std::unique_ptr<TUserVersion> fOwnedTool;
};

class TEditModuleDocView;

// The toolkit's side of the margin: it shows the margin and hands its clicks
// to the view; the program's Qt start-up installs it (nil: no margin shown).
struct TModuleEditorViewHooks {
  void (*placed)(TEditModuleDocView* view) = nullptr;
  void (*gone)(TEditModuleDocView* view) = nullptr;
  void (*redraw)(TEditModuleDocView* view) = nullptr;
};
extern TModuleEditorViewHooks gModuleEditorViewHooks;

class TEditModuleDocView : public TProtoEditDocView {
 public:
  TEditModuleDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  ~TEditModuleDocView() override;
  std::string ClassName() const override { return "TEditModuleDocView"; }
  void ArrangeControls() override;
  // The render the margin's widget draws the view with (nil: the window's);
  // the widget keeps it, the view never frees it.
  void SetViewRender(TRender* render) { fOwnRender = render; }
  void Draw(bool& drawn) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;

 private:
  bool InMargin(Point p);
};

// The editor of the tool, made and shown at the entry; nil when no window
// could be made.
TEditModuleDoc* OpenModuleEditor(TUserVersion* tool, int32_t entry);

// Registers the editor's view class (view kind 52).
void InstallModuleEditor();
