// The book-name window in an offscreen workspace: its view comes from the
// registered class, its text and scroll bar take their rectangles, and its
// right-click menu has the reading entries.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <memory>

#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "framework/services/help_records.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "platform/menus/menus.h"
#include "platform/data/dictionary.h"
#include "panes/menu/pane_context_menu.h"
#include "documents/entry/entry_menus.h"
#include "platform/services/clipboard.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/text_editing.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "documents/workspace/workspace.h"
#include "windows/text/book_name_doc.h"
#include "windows/text/format_toolbar.h"
#include "windows/text/text_windows.h"
#include "windows/text/tool_table_doc.h"
#include "windows/program_windows_fixture.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_menu.h"
#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "controls/scroll_control.h"

namespace {

class TTextWindowsProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c = ViewClassFor(kind);
    return c.create != nullptr ? c : TDialogProg::GetViewClass(kind);
  }
};

class TextWindowsQtTest : public ProgramWindowsFixture<TTextWindowsProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallTextWindows();
  }
  void AfterQtWindows() override { ClearClassRegistries(); }
};

TEST_F(TextWindowsQtTest, ABookNameWindowPlacesItsTextAndScrollBar) {
  TBookNameDoc* doc = TBookNameDoc::Open(nullptr, nullptr);
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<TBookNameDocView*>(doc->GetView());
  ASSERT_NE(view, nullptr);
  doc->FillFromLines({{"Gen", "Genesis"}, {"Exod", "Exodus"}}, false, "KJV");
  view->ArrangeControls();
  Rect local;
  view->GetLocalBounds(local);
  Rect text, bar;
  GetItemLocalBounds(view, kSimpleTextItem, text);
  GetItemLocalBounds(view, kTextScrollBarItem, bar);
  const Rect wantText = BookNameTextRect(local);
  const Rect wantBar = BookNameScrollBarRect(local);
  EXPECT_EQ((std::vector<int16_t>{text.top, text.left, text.bottom, text.right}),
            (std::vector<int16_t>{wantText.top, wantText.left, wantText.bottom, wantText.right}));
  EXPECT_EQ((std::vector<int16_t>{bar.top, bar.left, bar.bottom, bar.right}),
            (std::vector<int16_t>{wantBar.top, wantBar.left, wantBar.bottom, wantBar.right}));
  EXPECT_NE(FindItemControl(view, kSmallerTextItem), nullptr);
  EXPECT_NE(FindItemControl(view, kLargerTextItem), nullptr);

  // Eight reading entries, on the text only.
  TMenu* menu = NewPopupMenu(kSimpleTextMenu, "");
  EXPECT_TRUE(view->BuildContextMenu(kSimpleTextItem, menu, Point{}, nullptr, nullptr));
  EXPECT_EQ(menu->CountItems(), 8);
  FreeMenu(menu);
  TMenu* other = NewPopupMenu(kSimpleTextMenu, "");
  EXPECT_FALSE(view->BuildContextMenu(kSmallerTextItem, other, Point{}, nullptr, nullptr));
  EXPECT_EQ(other->CountItems(), 0);
  FreeMenu(other);
}

TEST_F(TextWindowsQtTest, LineStepsOfASimpleTextWindowMoveTheTextAndItsBarTogether) {
  TBookNameDoc* doc = TBookNameDoc::Open(nullptr, nullptr);
  ASSERT_NE(doc, nullptr);
  TQuorvaView* view = doc->GetView();
  std::vector<TBookNameLine> books;
  for (int book = 1; book <= 66; ++book) books.push_back({"B" + std::to_string(book), "Book " + std::to_string(book)});
  doc->FillFromLines(books, false, "KJV");
  view->ArrangeControls();
  TUserText* text = doc->GetMainUserText();
  ASSERT_NE(text, nullptr);
  auto* bar = dynamic_cast<TScrollControl*>(FindItemControl(view, kTextScrollBarItem));
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->GetMaximum(), 0);
  const int32_t top = text->GetTopLine();
  for (int step = 0; step < 3; ++step) ScrollControlByPart(bar, 1);
  EXPECT_GT(text->GetTopLine(), top);
  EXPECT_GT(bar->GetValue(), 0);  // the bar went along
  for (int step = 0; step < 10; ++step) ScrollControlByPart(bar, 0);
  EXPECT_EQ(text->GetTopLine(), top);
  EXPECT_EQ(bar->GetValue(), 0);
}

// A note-editor-like document whose view carries the format toolbar.
class TToolbarDoc : public TSimpleTextDoc {
 public:
  explicit TToolbarDoc(TQuorvaModel* owner) : TSimpleTextDoc(owner, 50) {}
  TControlItemInfo* GetItemInfo(int16_t item) override {
    if (TControlItemInfo* info = GetFormatItemInfo(this, 53, 0, item)) return info;
    return TSimpleTextDoc::GetItemInfo(item);
  }
};

TEST_F(TextWindowsQtTest, TheToolbarHidesAGroupThatEndsBeyondTheLimitWhole) {
  TQuorvaViewClass simple;
  simple.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TSimpleTextDocView(parent, model, bounds);
  };
  RegisterViewClass(50, simple);
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* doc = new TToolbarDoc(workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(doc));
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  CreateFormatToolbar(view, 21, false);  // every item, as a paper has
  FitFormatToolbar(view, 2000);
  Rect first, bold, italic, underline, right;
  GetItemLocalBounds(view, kFontPopupItem, first);
  GetItemLocalBounds(view, kBoldItem, bold);
  GetItemLocalBounds(view, kItalicItem, italic);
  GetItemLocalBounds(view, kUnderlineItem, underline);
  GetItemLocalBounds(view, kRightJustItem, right);
  // The chain from the origin: each item to the right of the one before.
  EXPECT_EQ(first.left, 59);
  EXPECT_EQ(first.top, 12);
  EXPECT_EQ(italic.left, bold.right + 6);
  EXPECT_EQ(underline.left, italic.right + 6);
  for (int16_t item = kFirstFormatItem; item <= kLastFormatItem; ++item) {
    EXPECT_FALSE(FindItemControl(view, item)->IsHidden()) << item;
  }
  // A limit inside the face group: its three buttons go together, the colour
  // button before them stays.
  FitFormatToolbar(view, static_cast<int16_t>(italic.right));
  EXPECT_FALSE(FindItemControl(view, kFontColorItem)->IsHidden());
  for (int16_t item : {kBoldItem, kItalicItem, kUnderlineItem, kRightJustItem}) {
    EXPECT_TRUE(FindItemControl(view, item)->IsHidden()) << item;
  }
  // A limit just short of the last button hides the justification group only.
  FitFormatToolbar(view, static_cast<int16_t>(right.right - 1));
  EXPECT_FALSE(FindItemControl(view, kSubscriptItem)->IsHidden());
  for (int16_t item = kLeftJustItem; item <= kRightJustItem; ++item) {
    EXPECT_TRUE(FindItemControl(view, item)->IsHidden()) << item;
  }
  // The editing menu: sixteen entries, the format ones with their submenus.
  TMenu* colours = NewPopupMenu(2471, "");
  TMenu* menu = NewPopupMenu(kSimpleTextMenu, "");
  EXPECT_TRUE(view->BuildContextMenu(kSimpleTextItem, menu, Point{}, nullptr, nullptr));
  EXPECT_EQ(menu->CountItems(), 16);
  TMenu* sub = nullptr;
  EXPECT_TRUE(GetItemSubmenu(menu, 12, sub));
  EXPECT_EQ(sub, colours);
  FreeMenu(menu);
  FreeMenu(colours);
}

TEST_F(TextWindowsQtTest, ATableWindowHasBothScrollBarsAndEightMenuEntries) {
  TToolTableDoc* doc = TToolTableDoc::Open();
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<TToolTableDocView*>(doc->GetView());
  ASSERT_NE(view, nullptr);
  Rect local;
  view->GetLocalBounds(local);
  auto sides = [](const Rect& r) { return std::vector<int16_t>{r.top, r.left, r.bottom, r.right}; };
  Rect text, vertical, horizontal;
  GetItemLocalBounds(view, kSimpleTextItem, text);
  GetItemLocalBounds(view, kTextScrollBarItem, vertical);
  GetItemLocalBounds(view, kToolTableHScrollItem, horizontal);
  EXPECT_EQ(sides(text), sides(ToolTableTextRect(local)));
  EXPECT_EQ(sides(vertical), sides(ToolTableVScrollBarRect(local)));
  EXPECT_EQ(sides(horizontal), sides(ToolTableHScrollBarRect(local)));
  TMenu* menu = NewPopupMenu(kSimpleTextMenu, "");
  EXPECT_TRUE(view->BuildContextMenu(kSimpleTextItem, menu, Point{}, nullptr, nullptr));
  EXPECT_EQ(menu->CountItems(), 8);
  FreeMenu(menu);
  // A horizontal scroll of 3 moves the table 48 pixels to the left.
  TText* table = doc->GetMainUserText()->fText.get();
  const float left = table->fViewRect.left;
  SetItemMaximum(view, kToolTableHScrollItem, 1440);
  SetItemValue(view, kToolTableHScrollItem, 3);
  view->ArrangeControls();
  EXPECT_FLOAT_EQ(table->fDestRect.left, left - 48);
  EXPECT_FLOAT_EQ(table->fViewRect.left, left);
}

namespace {
std::vector<TPendingCommand> gPosted;
}  // namespace

TEST_F(TextWindowsQtTest, TheReadingMenuCarriesTheFiveSharedSubmenusAndTheirRange) {
  TToolTableDoc* doc = TToolTableDoc::Open();
  ASSERT_NE(doc, nullptr);
  TQuorvaView* view = doc->GetView();
  TMenu* menu = NewPopupMenu(kSimpleTextMenu, "");
  TMenuRefArray menus;
  TDictionary* options = nullptr;
  NewDictionary(options);
  ASSERT_TRUE(view->BuildContextMenu(kSimpleTextItem, menu, Point{}, &menus, options));
  for (int16_t item = 1; item <= 8; ++item) {
    SCOPED_TRACE(item);
    TMenu* sub = nullptr;
    EXPECT_EQ(GetItemSubmenu(menu, item, sub) && sub != nullptr, item <= 5);
    if (item <= 5 && sub != nullptr) EXPECT_EQ(GetMenuNumber(sub), 500 + item);
  }
  TMenu* searches = nullptr;
  ASSERT_TRUE(GetItemSubmenu(menu, 2, searches));
  EXPECT_EQ(searches->CountItems(), 5);  // seven search kinds without the third and fourth
  int32_t start = -1, stop = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(options, kSubmenuStartKey, start));
  EXPECT_TRUE(GetDictionaryLongIntOK(options, kSubmenuStopKey, stop));

  const TPendingCommandHook saved = gPendingCommandHook;
  gPendingCommandHook = [](const TPendingCommand& c) { gPosted.push_back(c); };
  gPosted.clear();
  view->DoContextMenuCommand(502, 4, Point{}, kSimpleTextItem, menu, &menus, options);
  ASSERT_EQ(gPosted.size(), 1u);
  EXPECT_EQ(gPosted[0].menu, -4);
  EXPECT_EQ(gPosted[0].item, 6);
  // A dictionary without the range carries nothing out.
  TDictionary* empty = nullptr;
  NewDictionary(empty);
  gPosted.clear();
  view->DoContextMenuCommand(502, 4, Point{}, kSimpleTextItem, menu, &menus, empty);
  EXPECT_TRUE(gPosted.empty());
  gPendingCommandHook = saved;
  FreeDictionaryAndContents(empty);
  FreeDictionaryAndContents(options);
  menus.FreeMenus();
  FreeMenu(menu);
}

TEST_F(TextWindowsQtTest, APictureWindowScrollsByItsBarsInStepsOfSixteenPixels) {
  InstallPictureWindows();
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* picture = new TQuorvaPic();
  picture->fWidth = 3000;
  picture->fHeight = 2000;
  auto* doc = new TPictureDoc(workspace->GetRootModel(), picture);
  ASSERT_TRUE(workspace->AddDocument(doc));
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  view->SetupControls();
  view->ArrangeControls();
  doc->fZoom = 2.0f;
  doc->fBaseScale = 1.0f;
  doc->UpdateScrollRanges();
  ASSERT_TRUE(HasItem(view, kPictVBarItem));
  ASSERT_TRUE(HasItem(view, kPictHBarItem));
  Rect local, vertical, horizontal;
  view->GetLocalBounds(local);
  GetItemLocalBounds(view, kPictVBarItem, vertical);
  GetItemLocalBounds(view, kPictHBarItem, horizontal);
  EXPECT_EQ(vertical.top, local.top + doc->fCaptionHeight + 33);  // below the caption strip
  EXPECT_EQ(vertical.left, local.right - 16);
  EXPECT_EQ(vertical.bottom, local.bottom - 14);
  EXPECT_EQ(horizontal.top, local.bottom - 16);
  EXPECT_EQ(horizontal.right, local.right - 14);

  auto* bar = dynamic_cast<TScrollControl*>(FindItemControl(view, kPictVBarItem));
  ASSERT_NE(bar, nullptr);
  ScrollControlByPart(bar, 1);  // a line down
  EXPECT_EQ(doc->fVOffset, 16);
  EXPECT_EQ(GetItemValue(view, kPictVBarItem), 1);
  ScrollControlByPart(bar, 0);
  ScrollControlByPart(bar, 0);  // stops at the top
  EXPECT_EQ(doc->fVOffset, 0);
  EXPECT_EQ(GetItemValue(view, kPictVBarItem), 0);
  ClearClassRegistries();
  InstallTextWindows();
}

TEST_F(TextWindowsQtTest, ADockedPictureWindowHasItsZoomAndPictureButtonsInTheTitleStrip) {
  InstallPictureWindows();
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* picture = new TQuorvaPic();
  picture->fWidth = 300;
  picture->fHeight = 200;
  auto* doc = new TPictureDoc(workspace->GetRootModel(), picture);
  ASSERT_TRUE(workspace->AddDocument(doc));
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  view->SetupControls();
  view->ArrangeControls();
  for (int16_t item : {1, 2, 5, 6, 260}) EXPECT_TRUE(HasItem(view, item)) << item;
  for (int16_t item : {3, 4}) EXPECT_FALSE(HasItem(view, item)) << item;  // detached only
  Rect out, in, prior, next, recycle;
  GetItemLocalBounds(view, 1, out);
  GetItemLocalBounds(view, 2, in);
  GetItemLocalBounds(view, 5, prior);
  GetItemLocalBounds(view, 6, next);
  GetItemLocalBounds(view, 260, recycle);
  EXPECT_EQ(out.left, 9);
  EXPECT_EQ(in.left, out.right + 9);
  EXPECT_EQ(next.right, recycle.left - 10);
  EXPECT_EQ(prior.right, next.left - 5);
  EXPECT_LT(out.bottom, 28);  // in the title strip
  // Without an entry there is no previous or next picture.
  EXPECT_TRUE(IsItemDisabled(view, 5));
  EXPECT_TRUE(IsItemDisabled(view, 6));
  // At the largest zoom the zoom-in button is dimmed.
  while (doc->fZoom < 4.0f) {
    doc->Zoom(true);
    doc->UpdateZoomButtons();
  }
  EXPECT_TRUE(IsItemDisabled(view, 2));
  EXPECT_FALSE(IsItemDisabled(view, 1));
  // The right-click menu: copy, print and paper; in the main window copy alone.
  for (bool mainWindow : {false, true}) {
    SCOPED_TRACE(mainWindow);
    doc->GetWindow()->fIsMainWindow = mainWindow;
    TMenu* menu = NewPopupMenu(kPictContextMenu, "");
    EXPECT_TRUE(view->BuildContextMenu(0, menu, Point{200, 200}, nullptr, nullptr));
    EXPECT_EQ(menu->CountItems(), mainWindow ? 1 : 3);
    FreeMenu(menu);
  }
  doc->GetWindow()->fIsMainWindow = false;
  ClearClassRegistries();
  InstallTextWindows();
}

TEST_F(TextWindowsQtTest, APictureWindowComesBackFromItsWorkspaceRecordOrNotAtAll) {
  InstallQtPictureToolkit();
  InstallPictureWindows();
  QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(10, 200, 30));
  TPictureDoc saved(nullptr, new TQuorvaPic(MakeQtPictureBitmap(image), true));
  saved.SetCaptionFromSource("Plate 4: Ur", false);
  saved.fZoom = 2.828427f;
  TByteBuffer buffer(4);
  int32_t end = 4;
  bool error = false;
  buffer.PutInt32(0, 13, false);
  saved.WriteWorkspaceData(buffer, end, false, error);
  ASSERT_FALSE(error);
  const TSessionDocumentOpener* opener = GetSessionDocumentOpener(13);
  ASSERT_NE(opener, nullptr);

  struct Case {
    const char* name;
    ESessionOpenMode mode;
    bool damage;
    bool wantAnswer, wantWindow;
  };
  const Case cases[] = {
      {"restored into the workspace", ESessionOpenMode::kIntoWorkspace, false, true, true},
      {"skipped", ESessionOpenMode::kSkip, false, true, false},
      {"damaged", ESessionOpenMode::kIntoWorkspace, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TByteBuffer record(buffer.GetSize());
    for (int32_t i = 0; i < buffer.GetSize(); ++i) record.PutByte(i, buffer.GetByte(i));
    if (c.damage) record.PutInt32(4 + 312, 0x7FFFFFFF, false);  // a picture larger than the file
    TSessionOpenRequest request;
    request.fMode = c.mode;
    request.fInto = NewWorkspaceForDocument();
    int32_t pos = 0;
    bool ok = false;
    TDocument* made = nullptr;
    EXPECT_EQ((*opener)(13, record, pos, false, request, ok, made), c.wantAnswer);
    EXPECT_EQ(made != nullptr, c.wantWindow);
    if (c.wantAnswer) EXPECT_EQ(pos, end);
    if (auto* picture = dynamic_cast<TPictureDoc*>(made)) {
      EXPECT_EQ(picture->CaptionChars(), "Plate 4: Ur");
      EXPECT_FLOAT_EQ(picture->fZoom, 2.828427f);
      EXPECT_EQ(picture->PictureWidth(), 64);
      EXPECT_TRUE(HasItem(picture->GetView(), kZoomInButtonItem));
    }
  }
  ClearSessionDocumentTables();
  ClearClassRegistries();
  InstallTextWindows();
}

// The clipboard's order of formats as another program offers them.
class TOrderedClipboard : public TClipboardAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override { return true; }
  std::vector<uint32_t> Formats() override { return fFormats; }
  bool GetBlock(uint32_t, std::string& block) override { return false; }
  bool SetBlock(uint32_t, const std::string&) override { return false; }
  std::vector<uint32_t> fFormats;
};

TEST_F(TextWindowsQtTest, ABitmapBeforeTextPastesAsAPicture) {
  RegisterClipboardFormats();
  TOrderedClipboard order;
  SetClipboardAccess(&order);
  TPictureToolkit* saved = GetPictureToolkit();
  InstallQtPictureToolkit();
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(image);
  std::shared_ptr<TBitmapSource> picture;
  order.fFormats = {kCF_DIBV5, kCF_TEXT};
  EXPECT_TRUE(GetClipboardPicture(picture));
  EXPECT_NE(picture, nullptr);
  order.fFormats = {kCF_TEXT, kCF_DIBV5};
  EXPECT_FALSE(GetClipboardPicture(picture));
  EXPECT_EQ(picture, nullptr);
  QGuiApplication::clipboard()->clear();
  SetPictureToolkit(saved);
  SetClipboardAccess(nullptr);
}

}  // namespace
