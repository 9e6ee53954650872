// Each pane gets the pane text of its kind: the panes beside a text their own
// classes and text kinds, every other pane one whose kind is its window's.

#include "panes/panetext/pane_text_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../core/pane_test_support.h"
#include "panes/panetext/pane_text.h"

namespace {

class PaneTextFactoryTest : public panetest::PaneDocTest {};

TEST_F(PaneTextFactoryTest, TheTextClassAndKindFollowThePaneKind) {
  const int16_t docKind = fDoc->GetDocKind();
  const struct {
    int32_t paneKind;
    const char* className;
    int16_t textKind;
  } cases[] = {{kTextPane, "TPaneText", docKind},
               {kToolPane, "TPaneText", docKind},
               {kHorizToolPane, "THorizHelpsText", kHorizToolTextKind},
               {kHorizNotesPane, "THorizNotesText", kHorizNotesTextKind},
               {kParallelPane, "TPaneText", docKind}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paneKind);
    TProtoPane* pane = fDoc->Add(c.paneKind);
    AttachPaneText(pane);
    auto* text = dynamic_cast<TPaneText*>(pane->GetPaneText());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ClassName(), c.className);
    EXPECT_EQ(text->fTextKind, c.textKind);
    EXPECT_EQ(text->fPane, pane);
    // Attaching again keeps the pane's text.
    AttachPaneText(pane);
    EXPECT_EQ(pane->GetPaneText(), text);
    // A further text is the caller's and leaves the pane's own in place.
    std::unique_ptr<TPaneText> further(MakePaneText(pane));
    ASSERT_NE(further, nullptr);
    EXPECT_NE(further.get(), text);
    EXPECT_EQ(further->ClassName(), c.className);
    EXPECT_EQ(further->fTextKind, c.textKind);
    EXPECT_EQ(pane->GetPaneText(), text);
  }
}

}  // namespace
