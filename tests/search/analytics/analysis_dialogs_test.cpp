// The notes-file choice lists the open notes files that fit the window; the
// field dialog finishes the command with the chosen end, and Cancel inserts
// nothing. The dialogs are built from the shipped layouts.

#include "search/analytics/analysis_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/menus/search_entry_insertion.h"
#include "app/sessions/user_files.h"
#include "documents/dialogs/ditl.h"
#include "documents/dialogs/ditl_fixture.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "modules/notes/user_notes.h"
#include "platform/data/list_columns.h"
#include "support/shipped_string_lists.h"

namespace {

// A notes module that takes one corpus, or every window when always listed.
class TFakeNotes : public TProtoUserNotes {
 public:
  TFakeNotes(int32_t corpus, bool always) : fCorpusTaken(corpus) { fAlwaysListed = always; }
  bool FitsText(int32_t corpus) const override { return corpus == fCorpusTaken; }
  int32_t fCorpusTaken;
};

class TNotesApplication : public TTestApplication {
 public:
  void OpenUserNotesFile(TDocument* document, const std::u16string& fileName, int32_t) override {
    fOpened.push_back(fileName);
    fFor = document;
  }
  std::vector<std::u16string> fOpened;
  TDocument* fFor = nullptr;
};

template <class T>
class TClosingDialog : public T {
 public:
  using T::T;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

std::vector<TMenuEntryInsertion> gInserted;
void RecordInsertion(TDocument*, TWindow*, const TMenuEntryInsertion& insertion) { gInserted.push_back(insertion); }

class AnalysisDialogsTest : public ShippedStringLists<DitlFixture> {
 protected:
  void SetUp() override {
    ShippedStringLists<DitlFixture>::SetUp();
    // The program's own layouts.
    std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/quorvaDITLs.plist", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string plist = whole.str();
    std::string lists;
    for (const char* id : {"760", "1110"}) {
      const size_t start = plist.find(std::string("<key>") + id + "</key>");
      ASSERT_NE(start, std::string::npos) << id;
      const size_t end = plist.find("</array>\n\t</dict>", start);
      ASSERT_NE(end, std::string::npos) << id;
      lists += plist.substr(start, end + 17 - start);
    }
    LoadLists(lists);
    fSavedInsert = gEntryInsertionHooks.insertIntoEntry;
    gEntryInsertionHooks.insertIntoEntry = &RecordInsertion;
    gInserted.clear();
    // Sorted as the library lists them; "Closed" has no open module.
    fModules["Corpus One"] = &fOne;
    fModules["Corpus Two"] = &fTwo;
    fModules["Everything"] = &fAll;
    fModules["Sample notes"] = &fSample;
    fSource.sortedFiles = [] {
      return std::vector<std::string>{"Closed", "Corpus One", "Corpus Two", "Everything", "Sample notes"};
    };
    fSource.openModule = [this](const std::string& name) -> TProtoUserNotes* {
      auto found = fModules.find(name);
      return found == fModules.end() ? nullptr : found->second;
    };
    fSource.excluded = [](const std::string& name) { return IsSampleNotesName(MacRomanToUStr(name)); };
  }
  void TearDown() override {
    gEntryInsertionHooks.insertIntoEntry = fSavedInsert;
    ShippedStringLists<DitlFixture>::TearDown();
  }
  template <class D>
  D* Build(D* dialog) {
    EXPECT_TRUE(fWindow->AddDocument(dialog));
    dialog->BuildDialog(false);
    return dialog;
  }
  std::vector<std::u16string> Rows(TDialogDoc* d) {
    int32_t rows = 0;
    TPropertyIDGroup* cells = GetItemListData(d->ItemView(), 3, rows);
    std::vector<std::u16string> texts;
    for (int32_t row = 1; cells != nullptr && row <= rows; ++row) {
      std::u16string text;
      cells->GetUStr(1, row, text);
      texts.push_back(text);
    }
    return texts;
  }

  TFakeNotes fOne{1, false};
  TFakeNotes fTwo{2, false};
  TFakeNotes fAll{0, true};
  TFakeNotes fSample{1, true};
  std::map<std::string, TProtoUserNotes*> fModules;
  TNotesChoiceSource fSource;
  void (*fSavedInsert)(TDocument*, TWindow*, const TMenuEntryInsertion&) = nullptr;
};

TEST_F(AnalysisDialogsTest, NotesFilesFittingAWindow) {
  struct Case {
    bool forTools;
    int16_t corpus;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // A text of corpus 1: its own file and the file for every window; the
      // closed file and the sample notes never.
      {false, 1, {"Corpus One", "Everything"}},
      {false, 2, {"Corpus Two", "Everything"}},
      {false, -1, {"Everything"}},
      // A tool window: only files offered to every window.
      {true, 1, {"Everything"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tools " << c.forTools << " corpus " << c.corpus);
    EXPECT_EQ(NotesFilesFittingOwner(fSource, c.forTools, c.corpus), c.want);
  }
}

TEST_F(AnalysisDialogsTest, NotesDialogOpensTheChosenFileForItsOwner) {
  TNotesApplication app;
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    auto* d = new TClosingDialog<TUserNotesDialog>(nullptr, false, 1);
    d->fSource = fSource;
    Build(d);
    ReloadItemList(d->ItemView(), 3, false);
    EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Corpus One", u"Everything"}));
    SelectItemRow(d->ItemView(), 3, 2);
    TEntryApplication* saved = gApplication;
    gApplication = &app;
    d->fOwnerDoc = d;  // stands in for the window the notes are for
    d->DoItemHit(accept ? 1 : 2, QuorvaEvent{});
    gApplication = saved;
    EXPECT_EQ(d->fCloses, 1);
  }
  EXPECT_EQ(app.fOpened, (std::vector<std::u16string>{u"Everything"}));
  // A double click in the list is the default button.
  auto* d = new TClosingDialog<TUserNotesDialog>(nullptr, true, 1);
  d->fSource = fSource;
  Build(d);
  QuorvaEvent twice;
  twice.clickCount = 2;
  d->DoItemHit(3, twice);
  EXPECT_EQ(d->fCloses, 1);
}

TEST_F(AnalysisDialogsTest, FieldCommandGetsTheChosenEndBeforeItsBracket) {
  struct Case {
    const char16_t* command;
    bool beginning;
    const char16_t* want;
  };
  const Case cases[] = {
      // The command's name never runs into the word: the entry reads a name
      // up to a blank, so "[POSITIONstart ]" would name no command.
      {u"[POSITION]", true, u"[POSITION start ]"},
      {u"[POSITION]", false, u"[POSITION end ]"},
      {u"[POSITION ]", true, u"[POSITION start ]"},
      // Only the closing bracket.
      {u"]", true, u"start ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.command, c.command + std::char_traits<char16_t>::length(c.command)));
    EXPECT_EQ(FinishFieldCommand(c.command, c.beginning), c.want);
  }
}

TEST_F(AnalysisDialogsTest, FieldDialogInsertsOnlyWhenAccepted) {
  struct Case {
    int16_t radio;  // 0: as it opens
    bool accept;
    const char16_t* want;  // nil: nothing inserted
  };
  const Case cases[] = {{0, true, u"[POSITION start ]"}, {5, true, u"[POSITION end ]"}, {5, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radio << " " << c.accept);
    gInserted.clear();
    auto* d = new TClosingDialog<TFieldDialog>(nullptr, u"[POSITION]", fWindow);
    Build(d);
    SetItemValue(d->ItemView(), 4, 1);
    if (c.radio == 5) {
      SetItemValue(d->ItemView(), 5, 1);
      SetItemValue(d->ItemView(), 4, 0);
    }
    d->DoItemHit(3, QuorvaEvent{});  // the group itself does nothing
    EXPECT_EQ(d->fCloses, 0);
    d->DoItemHit(c.accept ? 1 : 2, QuorvaEvent{});
    EXPECT_EQ(d->fCloses, 1);
    if (c.want == nullptr) {
      EXPECT_TRUE(gInserted.empty());
    } else {
      ASSERT_EQ(gInserted.size(), 1u);
      EXPECT_EQ(gInserted[0].text, c.want);
      EXPECT_EQ(gInserted[0].flags, kInsertFinishedCommand);
    }
  }
}

}  // namespace
