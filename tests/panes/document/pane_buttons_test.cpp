// The header buttons that follow a pane's module: the interlinear button
// (item 505) and the dual-text button (item 504), through the hooks the pane
// core calls when a pane's module changes.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/document/pane_doc_test_support.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

class PaneButtonsTest : public PaneDocTest {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main");
    PaneDocTest::SetUp();
    InstallPaneLayoutHooks();
  }
  void TearDown() override {
    gUpdateInterlinearButtonHook = nullptr;
    gUpdateRelatedModulesHook = nullptr;
    PaneDocTest::TearDown();
  }
  std::unique_ptr<TVersion> Text(const std::string& name, bool tagged) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    spec.tagged = tagged;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    if (text != nullptr) text->fTagged = tagged;
    return text;
  }
  static TControl* Button(TProtoPane* pane, int16_t item) {
    return new TControl(pane->GetView(), item, item, Rect{});
  }

  TTempFolder fTemp;
};

TEST_F(PaneButtonsTest, TheInterlinearButtonShowsOnTaggedTextAndBrowserPanes) {
  std::unique_ptr<TVersion> tagged = Text("ESVT", true);
  std::unique_ptr<TVersion> plain = Text("ESVP", false);
  ASSERT_TRUE(tagged && plain);
  struct Case {
    int32_t kind;
    TVersion* module;
    bool shown;
  };
  const Case cases[] = {{kTextPane, tagged.get(), true},     {kTextBrowserPane, tagged.get(), true},
                        {kTextPane, plain.get(), false},     {kTextPane, nullptr, false},
                        {kToolPane, tagged.get(), false},    {kParallelPane, tagged.get(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TProtoPane* pane = fDoc->Add(c.kind);
    TControl* button = Button(pane, kPaneInterlinearItem);
    button->Show(!c.shown);
    SetPaneModule(pane, c.module);
    EXPECT_EQ(ShowsInterlinearButton(pane), c.shown);
    EXPECT_EQ(!button->IsHidden(), c.shown);
  }
}

TEST_F(PaneButtonsTest, AHiddenPaneOnlyRemembersTheInterlinearButtonsState) {
  std::unique_ptr<TVersion> tagged = Text("ESVT", true);
  TProtoPane* pane = fDoc->Add(kTextPane);
  TControl* button = Button(pane, kPaneInterlinearItem);
  button->Show(false);
  pane->GetView()->Show(false);
  SetPaneModule(pane, tagged.get());
  EXPECT_TRUE(button->IsHidden());
  EXPECT_FALSE(button->fHiddenBeforeParent) << "shown again with the pane";
}

TEST_F(PaneButtonsTest, TheDualTextButtonIsHighlightedWhileThePaneShowsAlternativeTexts) {
  std::unique_ptr<TVersion> text = Text("ESVT", false);
  std::unique_ptr<TVersion> other = Text("KJVT", false);
  TProtoPane* pane = fDoc->Add(kTextPane);
  TControl* button = Button(pane, kPaneDualTextItem);
  SetPaneModule(pane, text.get());
  EXPECT_FALSE(button->fHilite);
  pane->fDualModules = new TObjectArray();
  pane->fDualModules->Add(other.get());
  SetPaneModule(pane, text.get());
  EXPECT_TRUE(button->fHilite);
  EXPECT_FALSE(button->IsHidden()) << "a pane showing dual texts keeps its button";
  pane->fDualModules->Clear();
  UpdateDualModuleButton(pane);
  EXPECT_FALSE(button->fHilite);
  UpdateDualModuleButton(nullptr);
}

}  // namespace
