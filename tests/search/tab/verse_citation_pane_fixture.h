#pragma once
// A search tab over the English verses whose list shows in a text pane, with
// the verse-citation copies installed as the search unit installs them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_text.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/verse_citation_copy.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

class VerseCitationPaneTest : public panetest::PaneTest {
 protected:
  // Opens the text and a tab listing the verses, its text pane current.
  void SetUpTab(std::initializer_list<int32_t> verses) {
    PaneTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    InstallVerseCitationCopy();
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fCurrentList = std::make_unique<TRefList>(fText.get());
    fTab->fCurrentList->Clear(false);
    for (int32_t v : verses) fTab->fCurrentList->AddRef(v - 32767);
    fPane = new panetest::TTestPane(fTab.get(), kTextPane);
    AppendSubModel(fTab.get(), fPane);
    fPaneText = new TPaneText();
    fPane->fPaneText = fPaneText;
    fTab->SetCurrentPane(fPane);
  }
  void TearDown() override {
    RemoveVerseCitationCopy();
    fTab->fMainText = nullptr;
    fTab.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  // Selects from offset startOffset of position first to offset endOffset of
  // position last, the pane's text active.
  void Select(int32_t first, int32_t startOffset, int32_t last, int32_t endOffset) {
    fPaneText->fHasSelection = true;
    fPaneText->fSelStartVerse = first;
    fPaneText->fSelStartOffset = startOffset;
    fPaneText->fSelEndVerse = last;
    fPaneText->fSelEndOffset = endOffset;
    fTab->fMainText = fPaneText;
  }
  // The same from the start of position first.
  void Select(int32_t first, int32_t last, int32_t endOffset) { Select(first, 0, last, endOffset); }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
  panetest::TTestPane* fPane = nullptr;
  TPaneText* fPaneText = nullptr;
};
