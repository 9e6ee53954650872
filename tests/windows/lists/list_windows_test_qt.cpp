// The commands that open verse and reference lists in a workspace: showing
// verses reuses a recycling verse list of the corpus, the reference-list
// command makes a reference list, and the verse-collection menu fills one
// from the selection of another window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commands/document_commands.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/textwindow/pane_doc_session.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/lists/list_windows.h"
#include "windows/lists/text_window_test_fixture.h"
#include "windows/lists/reference_doc.h"
#include "windows/lists/verses_doc.h"

namespace {

class ListWindowsQtTest : public TextWindowQtFixture<TDialogProg> {
 protected:
  void ClearMoreHooks() override {
    gVerseCollectionHooks = TVerseCollectionHooks();
    gDocumentMessageHooks.showVerses = nullptr;
  }
  template <class T>
  std::vector<T*> Open() {
    std::vector<T*> found;
    TDocumentList* open = nullptr;
    CollectAllDocuments(open);
    std::unique_ptr<TDocumentList> owned(open);
    for (int32_t n = 1; open != nullptr && n <= open->Count(); ++n)
      if (auto* doc = dynamic_cast<T*>(open->GetDoc(n))) found.push_back(doc);
    return found;
  }
  int32_t V(int32_t book, int32_t chapter, int32_t verse) {
    int16_t index = 0;
    bool beyond = false;
    fText->fVsTable->MakeVerse(book, chapter, verse, index, beyond);
    return index;
  }
  static std::vector<int64_t> Items(const TPaneDoc& doc) {
    std::vector<int64_t> items;
    for (int32_t i = 1; i <= doc.fCurrentList->GetCount(); ++i) items.push_back(doc.fCurrentList->Item(i));
    return items;
  }
};

TEST_F(ListWindowsQtTest, ShowingVersesReusesARecyclingVerseListOfTheCorpus) {
  ASSERT_NE(gNewWindowHooks.showVerses, nullptr);
  gNewWindowHooks.showVerses("KJVT", "Genesis 1:3-4", nullptr);
  std::vector<TVersesDoc*> lists = Open<TVersesDoc>();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(lists[0]->fRecycling);
  EXPECT_EQ(Items(*lists[0]), (std::vector<int64_t>{V(1, 1, 3), V(1, 1, 4)}));

  // While it is the front document a request from elsewhere does not take
  // it; behind another window another reference replaces its verses, and a
  // text that does not open makes nothing.
  gNewWindowHooks.bibleTextInstalled = [] { return true; };
  ASSERT_NE(NewReferenceDocument("KJVT"), nullptr);
  gNewWindowHooks.showVerses("KJVT", "Exodus 1:2", nullptr);
  lists = Open<TVersesDoc>();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(Items(*lists[0]), (std::vector<int64_t>{V(2, 1, 2)}));
  gNewWindowHooks.showVerses("NONE", "Exodus 1:2", nullptr);
  EXPECT_EQ(Open<TVersesDoc>().size(), 1u);

  // A window that does not recycle is left alone.
  lists[0]->fRecycling = false;
  TRefList list(fText.get());
  list.SetItems({V(1, 2, 1), V(1, 2, 2)});
  gNewWindowHooks.showVerses("KJVT", "", &list);
  lists = Open<TVersesDoc>();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(Items(*lists[0]), (std::vector<int64_t>{V(2, 1, 2)}));
  EXPECT_EQ(Items(*lists[1]), (std::vector<int64_t>{V(1, 2, 1), V(1, 2, 2)}));
}

TEST_F(ListWindowsQtTest, TheReferenceListCommandFillsAReferenceListFromASelection) {
  // The library has no texts here: the command is told there is one.
  gNewWindowHooks.bibleTextInstalled = [] { return true; };
  TDocument* made = NewReferenceDocument("KJVT");
  auto* refs = dynamic_cast<TReferenceDoc*>(made);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->MainText(), fText.get());
  EXPECT_EQ(Open<TReferenceDoc>().size(), 1u);

  // Verses of a window's pane go in, in canonical order, in the window's
  // own numbering.
  TPaneDoc source(nullptr, kEntryReference, fText.get());
  ASSERT_NE(gVerseCollectionHooks.addVerses, nullptr);
  gVerseCollectionHooks.addVerses(refs, &source, {V(2, 1, 3), V(1, 1, 7), V(2, 1, 3)});
  EXPECT_EQ(Items(*refs), (std::vector<int64_t>{V(1, 1, 7), V(2, 1, 3)}));
  EXPECT_EQ(gVerseCollectionHooks.paneTextModule(&source), "KJVT");
}

}  // namespace
