// The notes markers in a pane's margin: which notes the details show, and
// that a forced update shows the same note again.

#include "tag_parse_fixture.h"

#include "panes/core/pane_procedures.h"
#include "foundation/string_arrays.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/notes_records.h"
#include "modules/notes/user_notes.h"
#include "panes/core/proto_pane_view.h"
#include "platform/data/style_records.h"

using tagparsetest::TagParsePaneTest;
using TMarginNote = TTagParseManager::TMarginNote;

namespace {

class TNotesStandIn : public TObj {};

struct TNoteWorld {
  TNotesStandIn study, plain;
  std::map<int32_t, int32_t> studyNotes;  // verse -> note index
  std::map<int32_t, int32_t> plainNotes;
  std::vector<std::pair<TObj*, int32_t>> shown;
};
TNoteWorld* gWorld = nullptr;

}  // namespace

TEST(MarginNotes, TheNotesShownLastAreLeftOutUnlessForced) {
  TTagParseManager manager;
  TNotesStandIn a, b;
  auto notes = [](std::vector<TMarginNote> list) {
    std::vector<std::pair<TObj*, int32_t>> out;
    for (const TMarginNote& n : list) out.push_back({n.notes, n.note});
    return out;
  };
  const std::vector<TMarginNote> both = {{&a, 3, false}, {&b, 5, false}};
  EXPECT_EQ(notes(manager.ChooseMarginNotes(both, true, false)),
            (std::vector<std::pair<TObj*, int32_t>>{{&a, 3}, {&b, 5}}));
  EXPECT_EQ(manager.fLastObject.get(), &b);
  EXPECT_EQ(manager.fLastEntry, 5);
  // The one shown last is left out now; forced, it comes again.
  EXPECT_TRUE(manager.ChooseMarginNotes({{&b, 5, false}}, true, false).empty());
  EXPECT_EQ(notes(manager.ChooseMarginNotes({{&b, 5, false}}, true, true)),
            (std::vector<std::pair<TObj*, int32_t>>{{&b, 5}}));

  // Unicode notes beside older ones: expanded picks the older, else the Unicode ones.
  const std::vector<TMarginNote> mixed = {{&a, 1, true}, {&b, 2, false}};
  EXPECT_EQ(notes(manager.ChooseMarginNotes(mixed, false, true)), (std::vector<std::pair<TObj*, int32_t>>{{&a, 1}}));
  EXPECT_EQ(notes(manager.ChooseMarginNotes(mixed, true, true)), (std::vector<std::pair<TObj*, int32_t>>{{&b, 2}}));
  // All Unicode: all of them.
  const std::vector<TMarginNote> unicode = {{&a, 1, true}, {&b, 2, true}};
  EXPECT_EQ(manager.ChooseMarginNotes(unicode, true, true).size(), 2u);
}

TEST_F(TagParsePaneTest, AMarginMarkerShowsItsNotesAsDetailsOfTypeNine) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), std::vector<std::string>{"en arch hn o-logos", "logos", "hn"});
  fDoc->ArrangePanes();
  fDoc->SetCurrentPane(pane);
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  const Point inMargin{static_cast<int16_t>(margin.top + 5), static_cast<int16_t>(margin.left + 3)};

  TNoteWorld world;
  world.studyNotes = {{tagparsetest::kGen1 + 1, 4}};
  world.plainNotes = {{tagparsetest::kGen1 + 1, 9}, {tagparsetest::kGen1 + 2, 1}};
  gWorld = &world;
  const TPaneNotesMarkerHook savedMarkers = gFindTextPaneNotesHook;
  gFindTextPaneNotesHook = [](TProtoPaneView*, bool, TObj*& notes, Point, TLongIntArray& verses, Rect& r) {
    notes = nullptr;
    verses.Add(tagparsetest::kGen1 + 1);
    r = Rect{0, 0, 10, 10};
    return true;
  };
  gTagParseOps.userNotesNames = [](std::vector<std::string>& names) { names = {"Study.qnt", "Plain.qnt"}; };
  gTagParseOps.findVerseNote = [](const std::string& name, TProtoVersion*, int32_t verse, int32_t& note,
                                  bool& unicode) -> TObj* {
    const bool study = name == "Study.qnt";
    const auto& list = study ? gWorld->studyNotes : gWorld->plainNotes;
    auto it = list.find(verse);
    if (it == list.end()) return nullptr;
    note = it->second;
    unicode = true;
    return study ? static_cast<TObj*>(&gWorld->study) : &gWorld->plain;
  };
  gTagParseOps.showNoteForVerse = [](TTagParseManager&, TProtoPaneView*, TObj* notes, int32_t note, int32_t,
                                     bool& started, TDictionary* results, TSingleVerse* details, Point) {
    if (!started) {
      details->Clear();
      SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
      started = true;
    }
    gWorld->shown.push_back({notes, note});
  };

  auto show = [&](bool force, Point p) {
    ClearDictionary(fResults);
    return fManager.ShowMarginMarkerDetails(view, false, force, fResults, &fDetails, p);
  };
  EXPECT_TRUE(show(false, inMargin));
  int32_t type = -1, first = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type));
  EXPECT_EQ(type, kDetailsMarginMarkers);
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsAbsIndexKey, first));
  EXPECT_EQ(first, tagparsetest::kGen1 + 1);
  EXPECT_TRUE(DidUpdate());
  EXPECT_EQ(world.shown, (std::vector<std::pair<TObj*, int32_t>>{{&world.study, 4}, {&world.plain, 9}}));

  // One note at the verse: not shown again, unless forced.
  world.plainNotes.clear();
  world.shown.clear();
  EXPECT_TRUE(show(false, inMargin));
  EXPECT_EQ(world.shown, (std::vector<std::pair<TObj*, int32_t>>{{&world.study, 4}}));
  world.shown.clear();
  EXPECT_TRUE(show(false, inMargin));
  EXPECT_TRUE(world.shown.empty());
  EXPECT_FALSE(DidUpdate());
  EXPECT_TRUE(show(true, inMargin));
  EXPECT_EQ(world.shown, (std::vector<std::pair<TObj*, int32_t>>{{&world.study, 4}}));

  // Outside the margin strip nothing is found.
  EXPECT_FALSE(show(true, Point{static_cast<int16_t>(margin.top + 5), static_cast<int16_t>(margin.left - 30)}));

  gFindTextPaneNotesHook = savedMarkers;
  gWorld = nullptr;
}

namespace {

// A notes file of one group (the texts' corpus) whose note 2 is styled.
class TStandInNotes : public TProtoUserNotes {
 public:
  TStandInNotes() {
    SetModuleName("Study.qnt");
    fIsUTF8 = true;
  }
  bool FindGroup(int32_t, const std::string& tool, int32_t& group, bool isTool) const override {
    group = 1;
    return !isTool && tool.empty();
  }
  // Notes 2 and 3 stand at Gen 1:1, note 4 at Gen 1:2.
  bool GetNotePosition(const TProtoModule*, int32_t note, int32_t& charNum, int32_t& place) const override {
    charNum = note == 3 ? 5 : 0;
    place = tagparsetest::kGen1 + (note == 4 ? 2 : 1);
    return note >= 2 && note <= 4;
  }
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override {
    if (group != 1 || isTool) return false;
    if (note == 3) {
      content.chars = {'t', 'w', 'o'};
      return true;
    }
    if (note != 2) return false;
    const std::string text = "see λόγος here";
    content.chars.assign(text.begin(), text.end());
    TNewNotesStyleRec greek;
    greek.startChar = 4;
    greek.fontCode = 1;
    greek.size = 12;
    TNewNotesStyleRec plain;
    plain.startChar = 15;
    plain.fontCode = 0;
    plain.size = 12;
    content.styles = {greek, plain};
    return true;
  }
};

}  // namespace

TEST_F(TagParsePaneTest, AMarginNoteIsReadAndWrittenUnderItsFilesName) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), {"en arch hn o-logos", "logos", "hn"});
  fDoc->ArrangePanes();
  fDoc->SetCurrentPane(pane);
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  static TStandInNotes* notes = nullptr;
  TStandInNotes study;
  notes = &study;
  const TPaneNotesMarkerHook savedMarkers = gFindTextPaneNotesHook;
  gFindTextPaneNotesHook = [](TProtoPaneView*, bool, TObj*& found, Point, TLongIntArray& verses, Rect&) {
    found = nullptr;
    verses.Add(tagparsetest::kGen1 + 1);
    return true;
  };
  gTagParseOps.userNotesNames = [](std::vector<std::string>& names) { names = {"Study.qnt"}; };
  gTagParseOps.findVerseNote = [](const std::string&, TProtoVersion*, int32_t, int32_t& note, bool& unicode) -> TObj* {
    note = 2;
    unicode = true;
    return notes;
  };
  // Beside the first verse's line: both of its notes, each under the file's name.
  const auto row = [&](int32_t n) {
    return Point{static_cast<int16_t>(kTextTop + n * 10 - 5), static_cast<int16_t>(margin.left + 3)};
  };
  fDetails.AppendString("old");
  EXPECT_TRUE(fManager.ShowMarginMarkerDetails(view, false, false, fResults, &fDetails, row(1)));
  EXPECT_TRUE(DidUpdate());
  // The note's UTF-8 text stays as it was written.
  EXPECT_EQ(fDetails.fChars, "[Study]\rsee λόγος here\r[Study]\rtwo");
  // The Greek run is in the Greek font.
  bool greek = false;
  for (int32_t r = 1; r <= fDetails.RunCount(); ++r) greek = greek || fDetails.Run(r)->stFontName == "Corvessa";
  EXPECT_TRUE(greek);
  TStrArray* listed = nullptr;
  ASSERT_TRUE(GetDictionaryStrArrayOK(fResults, kDetailsNotesListKey, listed));
  std::unique_ptr<TStrArray> names(listed);
  EXPECT_EQ(names->Count(), 1);
  EXPECT_EQ(names->Get(1), "Study");

  // Beside another line the verse's notes are not shown.
  ClearDictionary(fResults);
  EXPECT_TRUE(fManager.ShowMarginMarkerDetails(view, false, true, fResults, &fDetails, row(2)));
  EXPECT_FALSE(DidUpdate());
  gFindTextPaneNotesHook = savedMarkers;
}
