#include "highlights/dialogs/hilite_style_editor.h"

#include <gtest/gtest.h>

#include "highlights/color_hilite.h"
#include "highlights/hilite_fixture.h"
#include "settings/records/highlight_records.h"

namespace {

class HiliteStyleEditorTest : public ColorHiliteTest {};

THiliteStyleFields Named(const THiliteStyleEditor& editor, const std::u16string& name) {
  THiliteStyleFields f = editor.FieldsOf(editor.SelectedRow());
  f.name = name;
  return f;
}

TEST_F(HiliteStyleEditorTest, NamesMustBeGivenAndUnique) {
  TColorHilite hl(u"");  // a new file has one style, "Yellow"
  THiliteStyleEditor editor(hl);
  editor.Load(u"New style");
  ASSERT_EQ(editor.Count(), 1);
  EXPECT_EQ(editor.SelectedRow(), 1);
  ASSERT_EQ(editor.Add(editor.FieldsOf(1), u"Green"), EStyleEditResult::kDone);
  EXPECT_EQ(editor.SelectedRow(), 2);

  EXPECT_EQ(editor.Select(Named(editor, u"  "), 1), EStyleEditResult::kEmptyName);
  EXPECT_EQ(editor.Select(Named(editor, u"Yellow"), 1), EStyleEditResult::kDuplicateName);
  EXPECT_EQ(editor.SelectedRow(), 2) << "a refused store keeps the selection";
  EXPECT_EQ(editor.Select(Named(editor, u" Lime "), 1), EStyleEditResult::kDone);
  EXPECT_EQ(editor.Style(2)->name, u"Lime");
}

TEST_F(HiliteStyleEditorTest, NewStylesNeverReuseANumberAndStopAtAHundred) {
  TColorHilite hl(u"");
  THiliteStyleEditor editor(hl);
  editor.Load(u"New");
  editor.Add(editor.FieldsOf(1), u"Two");
  const int32_t deleted = editor.Style(2)->absStyleNum;
  ASSERT_EQ(editor.Delete(nullptr), EStyleEditResult::kDone);
  editor.Add(editor.FieldsOf(1), u"Three");
  EXPECT_GT(editor.Style(2)->absStyleNum, deleted);

  for (int32_t n = editor.Count(); n < kMaxHiliteStyles; ++n)
    ASSERT_EQ(editor.Add(editor.FieldsOf(editor.SelectedRow()), u"S" + std::u16string(1, char16_t(u'0' + n % 10)) +
                                                                   std::u16string(1, char16_t(u'A' + n / 10))),
              EStyleEditResult::kDone);
  EXPECT_EQ(editor.Count(), 100);
  EXPECT_EQ(editor.Add(editor.FieldsOf(editor.SelectedRow()), u"Extra"), EStyleEditResult::kTooManyStyles);
}

TEST_F(HiliteStyleEditorTest, MovingDeletingAndTheMoveButtons) {
  TColorHilite hl(u"");
  THiliteStyleEditor editor(hl);
  editor.Load(u"New");
  EXPECT_FALSE(editor.CanMoveUp());
  EXPECT_FALSE(editor.CanMoveDown()) << "a single style cannot move";
  editor.Add(editor.FieldsOf(1), u"Blue");
  EXPECT_TRUE(editor.CanMoveUp());
  EXPECT_FALSE(editor.CanMoveDown());
  ASSERT_EQ(editor.Move(editor.FieldsOf(2), true), EStyleEditResult::kDone);
  EXPECT_EQ(editor.Style(1)->name, u"Blue");
  EXPECT_EQ(editor.SelectedRow(), 1);
  EXPECT_FALSE(editor.CanMoveUp());

  EXPECT_EQ(editor.Delete([](int32_t, const std::u16string&) { return false; }), EStyleEditResult::kKept);
  EXPECT_EQ(editor.Count(), 2);
}

TEST_F(HiliteStyleEditorTest, AcceptWritesTheCopyAndDropsHighlightsOfDeletedStyles) {
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
    AddCorpus(hl, {{1, 5}});  // drawn in style 1
    THiliteStyleEditor editor(hl);
    editor.Load(u"New");
    editor.Add(editor.FieldsOf(1), u"Red");
    ASSERT_EQ(editor.Select(editor.FieldsOf(2), 1), EStyleEditResult::kDone);
    ASSERT_EQ(editor.Delete(nullptr), EStyleEditResult::kDone);
    EXPECT_EQ(hl.fNumStyles, 1) << "the file is untouched before OK";
    ASSERT_EQ(editor.Accept(editor.FieldsOf(editor.SelectedRow())), EStyleEditResult::kDone);
    EXPECT_EQ(hl.GetCorpusInfo(1)->fVerseHiliteInfo.GetHiliteCount(), 0);
    editor.Close();
  }
  TColorHilite again(u"");
  ASSERT_EQ(again.fNumStyles, 1);
  EXPECT_EQ(again.fTheStyles->GetStyle(1)->name, u"Red");
  EXPECT_EQ(again.fMaxAbsoluteStyleNum, 2);

  THiliteStyleEditor reopened(again);
  again.fLastDialogItem = 5;
  reopened.Load(u"New");
  EXPECT_EQ(reopened.SelectedRow(), 1) << "a remembered row outside the list falls back to 1";
}

}  // namespace
