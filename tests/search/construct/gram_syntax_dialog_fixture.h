#pragma once
// The syntax dialogs' fixture: the shipped dialog layouts, fake string lists
// for the popups, and construct windows in one recording window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/target_control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/documents/item_operations.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/view.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_syntax.h"
#include "search/construct/gram_syntax_dialogs.h"
#include "support/gram_test_doc.h"
#include "support/string_list_fakes.h"

namespace syntaxdlgtest {

using gramtest::TTestGramDoc;

inline std::string gUndoLetters;

class SyntaxDialogTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    auto& t = fLists.fTexts;
    for (int16_t i = 1; i <= 30; ++i) t[{5605, i}] = "f" + std::to_string(i);
    for (int16_t i = 1; i <= 16; ++i) t[{5506, i}] = "e" + std::to_string(i);
    for (int16_t i = 1; i <= 16; ++i) t[{5507, i}] = "n" + std::to_string(i);
    for (int16_t i = 1; i <= 45; ++i) t[{5609, i}] = "type" + std::to_string(i);
    for (int16_t i = 1; i <= 12; ++i) t[{5603, i}] = "rel" + std::to_string(i);
    t[{5600, 1}] = "any";
    t[{3150, 1}] = "any";
    for (int16_t i = 1; i <= 12; ++i) t[{3500, i}] = "role" + std::to_string(i);
    // Phrase labels in three sections.
    const char* labels[] = {"v1", "v2", "", "a1", "", "s1", "s2"};
    for (int16_t i = 1; i <= 7; ++i) t[{3110, i}] = labels[i - 1];
    InstallSyntaxItems();
    gUndoLetters.clear();
    gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { gUndoLetters += letter; };
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
  }
  void TearDown() override {
    fHooks.reset();
    FrameworkTest::TearDown();
    gLocalizableStrResource = fSaved;
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
  }
  TTestGramDoc* NewDoc(int16_t windowKind, int16_t database) {
    auto* doc = new TTestGramDoc(windowKind);
    doc->fSyntaxKind = database;
    EXPECT_TRUE(fWindow->AddDocument(doc));
    return doc;
  }
  static TColumnList* Column(TGramDoc* doc, int16_t column, TGramObject* container = nullptr) {
    TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
    elements->EnsureColumns(doc, column);
    return elements->GetColumnList(column);
  }
  static TSyntaxClause* Clause(TGramDoc* doc, int16_t kind, int16_t clauseKind, int16_t column = 1) {
    return new TSyntaxClause(doc, doc->fElements.get(), kind, column, clauseKind, Column(doc, column), true);
  }
  template <class Item>
  static Item* Put(TGramDoc* doc, Item* item, int16_t column) {
    TColumnList* list = Column(doc, column);
    list->InsertItem(item, nullptr, column, static_cast<int16_t>(list->fCount + 1));
    return item;
  }
  static TSyntaxGram* Element(TGramDoc* doc, int16_t kind, int16_t column = 1) {
    return Put(doc, new TSyntaxGram(doc, nullptr, nullptr, kind, column, 1, true), column);
  }
  static int32_t Value(TDialogDoc* d, int16_t item) { return GetItemValue(d->ItemView(), item); }
  // Clicks a radio of a group reported on its group item.
  static void Choose(TDialogDoc* d, int16_t first, int16_t last, int16_t radio, int16_t group = 4) {
    CheckRadioItem(d->ItemView(), first, last, radio);
    d->DoItemHit(group, QuorvaEvent{});
  }
  static void Ok(TDialogDoc* d) { d->DoItemHit(1, QuorvaEvent{}); }
  static void Cancel(TDialogDoc* d) { d->DoItemHit(2, QuorvaEvent{}); }
  static TGramObject* At(TGramDoc* doc, int16_t column, int16_t row = 1) {
    TColumnList* list = doc->fElements->GetColumnList(column);
    return list != nullptr ? list->GetGramObject(row) : nullptr;
  }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  std::unique_ptr<gramtest::TGramHooksScope> fHooks = std::make_unique<gramtest::TGramHooksScope>();
  TRecordingWindow* fWindow = nullptr;
};

// Which of the items the dialog enabled, as text ("11+ 12-" reads: 11
// enabled, 12 disabled), so a failing row shows every control at once.
template <class D>
std::string Enabled(D* d, std::initializer_list<int16_t> items) {
  std::string out;
  for (int16_t item : items) {
    if (!out.empty()) out += ' ';
    out += std::to_string(item) + (d->fEnabling.IsItemEnabled(item) ? "+" : "-");
  }
  return out;
}

}  // namespace syntaxdlgtest
