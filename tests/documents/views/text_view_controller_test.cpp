// Editing through the text view controller: typing, cutting and style
// changes recorded for undo, merging of typing, and the entry-field helpers.

#include "documents/views/text_view_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "documents/views/text_undo.h"
#include "framework/documents/control.h"
#include "platform/windows/dragging.h"
#include "framework/documents/undo.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "platform/services/clipboard.h"
#include "settings/lists/interlinear_sets.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

using namespace textlay;

namespace {

// A controller whose main text is a user text in 10-point type, characters
// 5 wide, in a view 200 wide.
struct ControllerFixture {
  explicit ControllerFixture(const std::string& text) {
    userText.Init(&doc, nullptr, BWRect{0, 200, 0, 200}, "Test", 10, RGBColor{}, false);
    userText.fText->fRender = &render;
    userText.fText->SetTextString(text, true);
    userText.fText->UpdateLayout();
    doc.fMainText = &userText;
  }
  ~ControllerFixture() {
    doc.ClearUndo();
    doc.fMainText = nullptr;
  }
  TText& T() { return *userText.fText; }
  std::string Chars() { return T().GetText(); }
  int32_t Entries() { return doc.fUndoManager != nullptr ? doc.fUndoManager->Count() : 0; }
  void Type(const std::string& keys) {
    for (char c : keys) doc.DoTyping(static_cast<uint8_t>(c), std::u16string(), false, false);
  }

  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TTextViewController doc{nullptr};
  TUserText userText;
};

struct TextRunView {
  int32_t end;
  uint8_t face;
  bool operator==(const TextRunView&) const = default;
};

std::vector<TextRunView> TextRuns(TText& t) {
  std::vector<TextRunView> out;
  for (const TRunPair& r : t.fRuns) out.push_back({r.fEnd, t.Style(r.fStyle)->stFace});
  return out;
}

TEST(TextViewController, TypingMergesIntoOneEntryUntilSomethingBreaksIt) {
  ControllerFixture f("");
  f.Type("abc");
  EXPECT_EQ(f.Chars(), "abc");
  EXPECT_EQ(f.Entries(), 1);
  // Backspaces start their own entry and merge only with backspaces.
  f.Type("\b\b");
  EXPECT_EQ(f.Chars(), "a");
  EXPECT_EQ(f.Entries(), 2);
  f.Type("x");
  EXPECT_EQ(f.Entries(), 3);
  // A caret move closes the entry.
  f.doc.DoCursorKey(kLeftArrowKey, false, false);
  f.Type("y");
  EXPECT_EQ(f.Entries(), 4);
  EXPECT_EQ(f.Chars(), "ayx");

  f.doc.DoUndo();
  EXPECT_EQ(f.Chars(), "ax");
  f.doc.DoUndo();
  f.doc.DoUndo();
  EXPECT_EQ(f.Chars(), "abc");
  f.doc.DoUndo();
  EXPECT_EQ(f.Chars(), "");
  f.doc.DoRedo();
  EXPECT_EQ(f.Chars(), "abc");
}

TEST(TextViewController, UndoAndRedoRestoreCharactersRunsAndSelection) {
  ControllerFixture f("hello world");
  f.T().SetSelection(0, 5);
  TStyleElem bold;
  f.T().GetStyleAtSelection(bold);
  bold.stFace = kFaceBold;
  f.doc.SetSelectionStyle(bold);
  f.T().SetSelection(6, 11);
  f.doc.DoCut(kClipFormatText);
  EXPECT_EQ(f.Chars(), "hello ");
  const std::vector<TextRunView> styled = TextRuns(f.T());
  EXPECT_EQ(styled.front(), (TextRunView{5, kFaceBold}));

  f.doc.DoUndo();  // the cut
  EXPECT_EQ(f.Chars(), "hello world");
  EXPECT_EQ(f.T().fSelStart, 6);
  EXPECT_EQ(f.T().fSelEnd, 11);
  f.doc.DoUndo();  // the bold
  EXPECT_EQ(TextRuns(f.T()), (std::vector<TextRunView>{{11, 0}}));
  EXPECT_EQ(f.T().fSelStart, 0);
  EXPECT_EQ(f.T().fSelEnd, 5);

  f.doc.DoRedo();
  f.doc.DoRedo();
  EXPECT_EQ(f.Chars(), "hello ");
  EXPECT_EQ(TextRuns(f.T()), styled);
  EXPECT_EQ(f.T().fSelStart, f.T().fSelEnd);
}

TEST(TextViewController, CutOrClearWithoutSelectionChangesNothing) {
  ControllerFixture f("text");
  f.T().SetSelection(2, 2);
  f.doc.DoCut(kClipFormatText);
  f.doc.DoClear();
  EXPECT_EQ(f.Chars(), "text");
  EXPECT_EQ(f.Entries(), 0);
  f.T().SetSelection(1, 3);
  f.doc.DoClear();
  EXPECT_EQ(f.Chars(), "tt");
  EXPECT_EQ(f.Entries(), 1);
  EXPECT_EQ(f.doc.fUndoManager->GetCurrent()->fUndoKind, 7);
}

// A clipboard holding blocks by format, in the order they were put there.
class TControllerClipboard : public TClipboardAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override {
    fBlocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> formats;
    for (const auto& [format, block] : fBlocks) formats.push_back(format);
    return formats;
  }
  bool GetBlock(uint32_t format, std::string& block) override {
    auto it = fBlocks.find(format);
    if (it == fBlocks.end()) return false;
    block = it->second;
    return true;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    fBlocks[format] = block;
    return true;
  }
  std::map<uint32_t, std::string> fBlocks;
};

// The Edit menu pastes without naming a format: the clipboard's text goes
// in, Unicode when it is offered, else the 8-bit text; nothing without text.
TEST(TextViewController, APasteWithoutAFormatTakesTheClipboardsText) {
  TControllerClipboard clipboard;
  RegisterClipboardFormats();
  SetClipboardAccess(&clipboard);
  struct Case {
    const char* name;
    int16_t format;  // 0: nothing on the clipboard
    std::string block;
    std::string want;
  };
  const Case cases[] = {
      {"unicode", kClipFormatUnicodeText, UTF16ToLEBytes(u"grace") + std::string(2, '\0'), "ingracekept"},
      {"8-bit", kClipFormatText, std::string("peace\0", 6), "inpeacekept"},
      {"empty clipboard", 0, "", "inkept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f("inkept");
    f.T().SetSelection(2, 2);
    clipboard.Empty();
    if (c.format != 0) clipboard.SetBlock(GetClipboardFormatID(c.format), c.block);
    f.doc.DoPaste(0, false);
    EXPECT_EQ(f.Chars(), c.want);
  }
  SetClipboardAccess(nullptr);
}

TEST(TextViewController, ControlHomeAndEndSelectToTheTextEdges) {
  struct Case {
    int16_t key;
    bool shift;
    int32_t wantStart, wantEnd;
  };
  const Case cases[] = {{kHomeKey, true, 0, 6}, {kHomeKey, false, 0, 0},
                        {kEndKey, true, 3, 11}, {kEndKey, false, 11, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key * 10 + c.shift);
    ControllerFixture f("hello world");
    f.T().SetSelection(3, 6);
    QuorvaEvent event;
    event.control = true;
    event.shift = c.shift;
    f.doc.DoPageKey(c.key, event);
    EXPECT_EQ(f.T().fSelStart, c.wantStart);
    EXPECT_EQ(f.T().fSelEnd, c.wantEnd);
  }
}

TEST(TextViewController, HomeAndEndGoToTheLineEdges) {
  struct Case {
    int16_t key;
    bool shift;
    int32_t wantStart, wantEnd;
  };
  // Two lines, "one" and "two words"; the selection is inside the second.
  const Case cases[] = {{kHomeKey, false, 4, 4}, {kEndKey, false, 13, 13},
                        {kHomeKey, true, 4, 10}, {kEndKey, true, 6, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key * 10 + c.shift);
    ControllerFixture f("one\rtwo words");
    f.T().SetSelection(6, 10);
    QuorvaEvent event;
    event.shift = c.shift;
    f.doc.DoPageKey(c.key, event);
    EXPECT_EQ(f.T().fSelStart, c.wantStart);
    EXPECT_EQ(f.T().fSelEnd, c.wantEnd);
  }
}

TEST(TextViewController, ReturnsBecomeSeparators) {
  struct Case {
    const char* in;
    bool semicolon;
    const char* want;
  };
  const Case cases[] = {{"one\rtwo\r", true, "one; two "},
                        {"one \rtwo", false, "one, two"},
                        {"\ra\r b", true, " a; b"},
                        {"plain", true, "plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    ControllerFixture f(c.in);
    TTextViewController::ReturnsToSeparators(&f.doc, c.semicolon);
    EXPECT_EQ(f.Chars(), c.want);
  }
}

TEST(TextUndo, KindsAndMergeRules) {
  const std::pair<char, int16_t> kinds[] = {{'A', 15}, {'K', 17}, {'P', 14}, {'R', 13}, {'T', 3},
                                             {'V', 6},  {'X', 4},  {'Y', 8},  {'L', 7}};
  for (const auto& [code, kind] : kinds) {
    TTextUndo entry(nullptr, code);
    entry.SetUndoKind(code);
    EXPECT_EQ(entry.fUndoKind, kind) << code;
  }
  auto make = [](char code, int32_t id, const std::string& typed) {
    auto* entry = new TTextUndo(nullptr, code);
    TDictionary* info = nullptr;
    NewDictionary(info);
    SetDictionaryLongInt(info, kUndoObjectIDKey, id);
    if (!typed.empty()) SetDictionaryString(info, kUndoTextKey, typed);
    entry->SetUndoInfo(info);
    FreeDictionary(info);
    return std::unique_ptr<TTextUndo>(entry);
  };
  auto a = make('T', 5, "a");
  EXPECT_TRUE(make('T', 5, "b")->CanMergeWith(a.get()));
  EXPECT_FALSE(make('T', 6, "b")->CanMergeWith(a.get()));      // another field
  EXPECT_FALSE(make('T', 5, "\b")->CanMergeWith(a.get()));     // backspace after letters
  EXPECT_TRUE(make('T', 5, "\b")->CanMergeWith(make('T', 5, "\b").get()));
  EXPECT_FALSE(make('T', 5, "\r")->CanMergeWith(a.get()));
  EXPECT_FALSE(make('V', 5, "")->CanMergeWith(make('V', 5, "").get()));  // only typing merges
  a->StopMerging();
  EXPECT_FALSE(make('T', 5, "b")->CanMergeWith(a.get()));
}

TEST(TextViewController, LinkStyleIsFoundAndRemoved) {
  ControllerFixture f("see link here");
  TStyleElem link;
  f.T().GetStyleAtSelection(link);
  link.stFace = kFaceUnderline;
  link.stColor = gLinkColor;
  f.T().SetStyleForRange(4, 8, link);
  f.T().SetSelection(0, 2);
  EXPECT_FALSE(RemoveLinkStyle(&f.doc, true));
  f.T().SetSelection(5, 6);
  EXPECT_TRUE(RemoveLinkStyle(&f.doc, false));
  EXPECT_TRUE(RemoveLinkStyle(&f.doc, true));
  EXPECT_FALSE(RemoveLinkStyle(&f.doc, false));
  EXPECT_EQ(f.T().fSelStart, 5);
  EXPECT_EQ(f.T().fSelEnd, 6);
  std::string selected;
  EXPECT_TRUE(GetSelectedTextOK(&f.doc, selected));
  EXPECT_EQ(selected, "i");
}

TEST(TextViewController, RecycleButtonDescribesAndTogglesRecycling) {
  ControllerFixture f("");
  struct Case {
    bool recycling;
    int16_t helpIndex;
  };
  for (const Case c : {Case{false, 42}, Case{true, 7}}) {
    f.doc.SetRecycling(c.recycling);
    std::unique_ptr<TControlItemInfo> info(f.doc.GetItemInfo(260));
    auto* icon = dynamic_cast<TIconItemInfo*>(info.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->fName, "recycleBtn");
    EXPECT_EQ(icon->fIconNum, 1040);
    EXPECT_EQ(icon->fWidth, 20);
    EXPECT_EQ(icon->fHelpTag.fListID, 8300);
    EXPECT_EQ(icon->fHelpTag.fIndex, c.helpIndex);
  }
  f.doc.DoItemHit(260, QuorvaEvent{});
  EXPECT_FALSE(f.doc.IsRecycling());
  f.doc.DoItemHit(260, QuorvaEvent{});
  EXPECT_TRUE(f.doc.IsRecycling());
  std::unique_ptr<TControlItemInfo> bar(f.doc.GetItemInfo(1004));
  EXPECT_EQ(bar->GetKind(), 1026);
}

TEST(TextViewController, ExportPromptsFollowFormatAndDefaultName) {
  struct Case {
    int16_t format;
    bool picture;
    int16_t nameIndex;
    int16_t want;
  };
  const Case cases[] = {{1, false, 3, 37}, {2, false, 3, 38}, {3, false, 3, 219},
                        {4, false, 3, 0},  {1, true, 3, 195}, {1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format * 100 + c.picture * 10 + c.nameIndex);
    EXPECT_EQ(ExportPromptIndex(c.format, c.picture, c.nameIndex), c.want);
  }
}

int gStores = 0;

TEST(TextViewController, NamingAnInterlinearSet) {
  auto makeSets = [](std::initializer_list<const char16_t*> names) {
    auto sets = std::make_unique<TObjectArray>();
    for (const char16_t* n : names) {
      TDictionary* d = nullptr;
      NewDictionary(d);
      if (n != nullptr) SetDictionaryUnicodeString(d, kInterlinearSetNameKey, n);
      sets->Add(d);
    }
    return sets;
  };
  auto freeSets = [](TObjectArray& sets) {
    for (int32_t i = 1; i <= sets.Count(); ++i) {
      auto* d = dynamic_cast<TDictionary*>(sets.Get(i));
      FreeDictionaryAndContents(d);
    }
  };
  gStoreInterlinearSetsHook = [](const TObjectArray&) { ++gStores; };
  struct Case {
    const char16_t* name;
    bool cancelled;
    int16_t kind;
    int32_t wantCount;
    int wantStores;
  };
  const Case cases[] = {{u"Greek", false, kInterlinearNameDialogKind, 1, 0},   // taken by set 1
                        {u"Hebrew", true, kInterlinearNameDialogKind, 1, 0},   // cancelled
                        {u"Hebrew", false, kInterlinearNameDialogKind, 2, 1},  // named and stored
                        {u"Greek", false, -1000, 2, 0}};                       // another dialog
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cancelled ? "cancelled " : "") + std::to_string(c.kind));
    gStores = 0;
    auto sets = makeSets({u"Greek", nullptr});
    NameInterlinearSet(*sets, c.kind, 2, c.cancelled, c.name);
    EXPECT_EQ(sets->Count(), c.wantCount);
    EXPECT_EQ(gStores, c.wantStores);
    if (c.wantStores == 1) {
      std::u16string stored;
      EXPECT_TRUE(GetDictionaryUnicodeStringOK(dynamic_cast<TDictionary*>(sets->Get(2)),
                                               kInterlinearSetNameKey, stored));
      EXPECT_EQ(stored, u"Hebrew");
    }
    freeSets(*sets);
  }
  gStoreInterlinearSetsHook = nullptr;
}

// A one-line field 100 wide at 40,40 whose characters are 5 wide; its
// selection is 2..5.
class TDropField : public TControl {
 public:
  TDropField(TQuorvaView* parent, int32_t item) : TControl(parent, item, 0, Rect{40, 40, 60, 140}) {}
  bool CanTakeFocus() override { return true; }
  void GetTextState(TControlTextState& state) override {
    state.bounds = Rect{40, 40, 60, 140};
    state.selStart = 2;
    state.selEnd = 5;
    state.lineCount = 1;
  }
  void MapPointAndOffset(bool toOffset, Point& p, int32_t& offset) override {
    if (toOffset) offset = (p.h - 40) / 5;
    else p = Point{60, static_cast<int16_t>(40 + offset * 5)};
  }
  void InsertDragUserText(const std::string& chars, Point, int32_t length, const std::u16string*,
                          TStyleInfoArray*, bool, bool, bool) override {
    fInserted.push_back(chars.substr(0, static_cast<size_t>(length)));
  }
  std::vector<std::string> fInserted;
};

class TControllerDropDoc : public TTextViewController {
 public:
  TControllerDropDoc() : TTextViewController(nullptr) {}
  void TakeView(TQuorvaView* view) {
    delete fView;
    fView = view;
  }
};

TEST(TextViewController, DropCaretAndDropsInAFocusedField) {
  TControllerDropDoc doc;
  auto* view = new TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 200, 200}, &doc);
  doc.TakeView(view);
  auto* field = new TDropField(view, 5);
  doc.fFocusItem = 5;
  const int16_t savedKind = gCurrentDragKind;
  gCurrentDragKind = kTextDragKind;

  doc.DragOver(0, 0, Point{50, 60});  // offset 4, inside a selection dragged from elsewhere
  EXPECT_EQ(doc.fDropCaretPos, 4);
  EXPECT_EQ(doc.fDropCaretControl, field);
  doc.fFocusControl = field;  // now the drag started in this field
  doc.DragOver(0, 0, Point{50, 60});
  EXPECT_EQ(doc.fDropCaretPos, -1);
  doc.DragOver(0, 0, Point{50, 100});
  EXPECT_EQ(doc.fDropCaretPos, 12);
  doc.DragOver(0, 0, Point{150, 100});  // outside the field
  EXPECT_EQ(doc.fDropCaretPos, -1);

  const Rect caret = TTextViewController::DropCaretRect(field, 12);
  EXPECT_EQ(caret.left, 100);
  EXPECT_EQ(caret.right, 102);
  EXPECT_EQ(caret.top, 41);
  EXPECT_EQ(caret.bottom, 60);

  doc.DropTextData("moved", true, true, false, nullptr, nullptr, 5, Point{50, 55});
  EXPECT_TRUE(field->fInserted.empty());  // into its own selection: nothing
  doc.DropTextData("moved", true, true, false, nullptr, nullptr, 5, Point{50, 120});
  EXPECT_EQ(field->fInserted, (std::vector<std::string>{"moved"}));
  Rect hilite;
  doc.GetDropHiliteRect(hilite, Point{0, 0});
  EXPECT_EQ(hilite.right, 140);
  gCurrentDragKind = savedKind;
}

}  // namespace
