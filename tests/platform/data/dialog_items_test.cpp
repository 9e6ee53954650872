#include "platform/data/dialog_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/fonts/system_font.h"

namespace {

using InfoPtr = std::unique_ptr<TControlItemInfo>;

TEST(DialogItemsTest, BaseDefaults) {
  TControlItemInfo info;
  EXPECT_EQ(info.GetKind(), 0);
  EXPECT_EQ(info.fAlign, 4);
  EXPECT_EQ(info.fAccessibility.fNameListID, 300);
  EXPECT_TRUE(info.fHelpTag.fFlag2);

  EXPECT_EQ(info.fParentItem, 0);
  EXPECT_EQ(info.fHelpTag.fListID, 0);
  EXPECT_EQ(info.fHelpTag.fIndex, 0);
  EXPECT_EQ(info.fHelpTag.fTagKind, 0);
  EXPECT_TRUE(info.fHelpTag.fText.empty());
  EXPECT_FALSE(info.fHelpTag.fFlag1);
  EXPECT_EQ(info.fPlaceItem, 0);
  EXPECT_EQ(info.fOffsetH, 0);
  EXPECT_EQ(info.fOffsetV, 0);
  EXPECT_EQ(info.fSide, 0);
  EXPECT_TRUE(EqualRect(info.fPlaceRect, Rect{}));
  EXPECT_FALSE(info.fInside);
  EXPECT_EQ(info.fAccessibility.fNameIndex, 0);
  EXPECT_EQ(info.fAccessibility.fValueListID, 0);
  EXPECT_EQ(info.fAccessibility.fValueIndex, 0);
  EXPECT_EQ(info.fAccessibility.fKind, 0);
  EXPECT_EQ(info.fAccessibility.fItem, 0);
  EXPECT_TRUE(info.fAccessibility.fValueInsert.empty());
  EXPECT_TRUE(info.fName.empty());
  EXPECT_TRUE(info.fText.empty());
}

struct KindCase {
  const char* name;
  std::function<TControlItemInfo*()> make;
  int16_t kind;
};

std::vector<KindCase> KindCases() {
  return {
      {"button", [] { return new TButtonItemInfo(); }, 4},
      {"check box", [] { return new TCheckBoxItemInfo(); }, 5},
      {"radio button", [] { return new TRadioButtonItemInfo(); }, 6},
      {"static text", [] { return new TStaticTextItemInfo(); }, 8},
      {"edit text", [] { return new TEditTextItemInfo(true); }, 16},
      {"picture", [] { return new TPictureItemInfo(); }, 64},
      {"popup", [] { return new TPopupMenuItemInfo(256); }, 256},
      {"compact popup", [] { return new TPopupMenuItemInfo(10019); }, 10019},
      {"slider", [] { return new TScrollControlItemInfo(512); }, 512},
      {"content scroll bar", [] { return new TScrollControlItemInfo(1025); }, 1025},
      {"plain scroll bar", [] { return new TScrollControlItemInfo(1026); }, 1026},
      {"theme text", [] { return new TThemeTextItemInfo(); }, 1027},
      {"fast list", [] { return new TFastListControlItemInfo(); }, 10002},
      {"list", [] { return new TListControlItemInfo(); }, 10003},
      {"segmented view", [] { return new TSegmentedViewItemInfo(); }, 10004},
      {"radio group", [] { return new TRadioGroupItemInfo(); }, 10005},
      {"icon", [] { return new TIconItemInfo(); }, 10006},
      {"bevel button", [] { return new TBevelButtonInfo(); }, 10007},
      {"joystick slider", [] { return new TJoystickSliderInfo(); }, 10008},
      {"icon popup", [] { return new TIconPopupInfo(); }, 10009},
      {"bevel popup", [] { return new TBevelPopupInfo(); }, 10010},
      {"text bevel", [] { return new TTextBevelInfo(); }, 10011},
      {"zone tabs", [] { return new TZoneTabsItemInfo(false); }, 10013},
      {"zone tab", [] { return new TZoneTabsItemInfo(true); }, 10014},
      {"movie view", [] { return new TMovieViewItemInfo(); }, 10016},
      {"web view", [] { return new TWebViewItemInfo(); }, 10017},
      {"static user text", [] { return new TStaticUserTextItemInfo(false); }, 10044},
      {"user text group", [] { return new TStaticUserTextItemInfo(true); }, 10045},
      {"search field", [] { return new TSearchFieldItemInfo(); }, 10048},
      {"quick entry", [] { return new TQuickEntryInfo(); }, 10052},
      {"highlight sample", [] { return new THiliteItemInfo(); }, 10056},
      {"progress bar", [] { return new TSimpleControlItemInfo(1024); }, 1024},
      {"busy indicator", [] { return new TSimpleControlItemInfo(10043); }, 10043},
  };
}

TEST(DialogItemsTest, KindNumbers) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    InfoPtr info(c.make());
    EXPECT_EQ(info->GetKind(), c.kind);
  }
}

TEST(DialogItemsTest, ClonesKeepKindClassAndBaseFields) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    InfoPtr info(c.make());
    info->fParentItem = 7;
    info->SetTitleRef(400, 3);
    info->fHelpTag.fText = u"tip";
    info->fPlaceItem = 13;
    info->fSide = kPlaceRight;
    info->fAlign = kAlignCenter;
    info->fOffsetH = 6;
    info->fPlaceRect = Rect{1, 2, 3, 4};
    info->fInside = true;
    info->SetAccessibilityValue(500, 2, "x");
    info->fName = "okBtn";
    info->fText = u"Title";

    InfoPtr copy(info->CloneInfo());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), info.get());
    EXPECT_EQ(typeid(*copy), typeid(*info));
    EXPECT_EQ(copy->GetKind(), c.kind);
    EXPECT_EQ(copy->fParentItem, 7);
    EXPECT_EQ(copy->fHelpTag.fListID, 400);
    EXPECT_EQ(copy->fHelpTag.fIndex, 3);
    EXPECT_EQ(copy->fHelpTag.fText, u"tip");
    EXPECT_EQ(copy->fHelpTag.fTagKind, info->fHelpTag.fTagKind);
    EXPECT_EQ(copy->fPlaceItem, 13);
    EXPECT_EQ(copy->fSide, kPlaceRight);
    EXPECT_EQ(copy->fAlign, kAlignCenter);
    EXPECT_EQ(copy->fOffsetH, 6);
    EXPECT_TRUE(EqualRect(copy->fPlaceRect, Rect{1, 2, 3, 4}));
    EXPECT_TRUE(copy->fInside);
    EXPECT_EQ(copy->fAccessibility.fValueListID, 500);
    EXPECT_EQ(copy->fAccessibility.fValueInsert, "x");
    EXPECT_EQ(copy->fName, "okBtn");
    EXPECT_EQ(copy->fText, u"Title");
  }
}

TEST(DialogItemsTest, ClonesCopyOwnFields) {
  TButtonItemInfo button;
  button.fTitle = "OK";
  button.fTitleForm = 3;
  button.fDefault = true;
  std::unique_ptr<TButtonItemInfo> buttonCopy(static_cast<TButtonItemInfo*>(button.Clone()));
  EXPECT_EQ(buttonCopy->fTitle, "OK");
  EXPECT_EQ(buttonCopy->fTitleForm, 3);
  EXPECT_TRUE(buttonCopy->fDefault);

  TScrollControlItemInfo scroll(1025);
  scroll.fContentExtent = 900;
  std::unique_ptr<TScrollControlItemInfo> scrollCopy(static_cast<TScrollControlItemInfo*>(scroll.Clone()));
  EXPECT_EQ(scrollCopy->fKind, 1025);
  EXPECT_EQ(scrollCopy->fFlags, 1);
  EXPECT_EQ(scrollCopy->fContentExtent, 900);

  TEditTextItemInfo edit(false);
  edit.fInitialText = u"abc";
  edit.fDigitsOnly = true;
  auto* owner = reinterpret_cast<TUserText*>(&edit);  // any address: the reference is only copied
  edit.fTextOwner = owner;
  std::unique_ptr<TEditTextItemInfo> editCopy(static_cast<TEditTextItemInfo*>(edit.Clone()));
  EXPECT_EQ(editCopy->fInitialText, u"abc");
  EXPECT_TRUE(editCopy->fDigitsOnly);
  EXPECT_EQ(editCopy->fTextOwner, owner);

  // The theme text's second colour is not copied.
  TThemeTextItemInfo theme;
  theme.fColor = RGBColor{1, 2, 3};
  theme.fColor2 = RGBColor{4, 5, 6};
  theme.fThemeText = "Heading";
  std::unique_ptr<TThemeTextItemInfo> themeCopy(static_cast<TThemeTextItemInfo*>(theme.Clone()));
  EXPECT_EQ(themeCopy->fColor.blue, 3);
  EXPECT_EQ(themeCopy->fColor2.red, 0);
  EXPECT_EQ(themeCopy->fColor2.blue, 0);
  EXPECT_EQ(themeCopy->fThemeText, "Heading");
}

TEST(DialogItemsTest, KindDefaults) {
  std::string systemFont;
  GetSystemFontName(systemFont);

  TButtonItemInfo sized(true);
  EXPECT_EQ(sized.fSizeToIdeal, 2);
  EXPECT_FALSE(sized.fDefault);
  EXPECT_EQ(TButtonItemInfo().fSizeToIdeal, 0);

  TEditTextItemInfo plain(false), styled(true);
  EXPECT_EQ(plain.fTextValue1, 3);
  EXPECT_EQ(styled.fTextValue1, 2);
  EXPECT_FALSE(plain.fStyled);
  EXPECT_TRUE(styled.fStyled);
  EXPECT_EQ(plain.fTextValue3, 3);
  EXPECT_EQ(plain.fFontSize, 12.0f);
  EXPECT_TRUE(plain.fFlag3);
  EXPECT_EQ(plain.fFontName, systemFont);

  struct ScrollCase {
    int32_t kind, flags, width, height;
  };
  for (const ScrollCase& c : {ScrollCase{512, 3, 0, 0}, ScrollCase{1025, 1, 17, 16}, ScrollCase{1026, 0, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    TScrollControlItemInfo scroll(c.kind);
    EXPECT_EQ(scroll.fFlags, c.flags);
    EXPECT_EQ(scroll.fWidth, c.width);
    EXPECT_EQ(scroll.fHeight, c.height);
  }

  TPopupMenuItemInfo popup;
  EXPECT_EQ(popup.fKind, 256);
  EXPECT_TRUE(popup.fSmall);
  EXPECT_EQ(TPictureItemInfo().fResType, 23);

  TListControlItemInfo list;
  EXPECT_EQ(list.fListKind, 2000);
  EXPECT_EQ(list.fColumnCount, 1);
  EXPECT_EQ(list.fFirstColumn, 1);
  EXPECT_EQ(list.fWidth, 10);
  EXPECT_EQ(list.fHelpTag.fTagKind, 23);
  EXPECT_TRUE(list.fSmallFont);
  EXPECT_FALSE(list.fFlag4);
  TFastListControlItemInfo fast;
  EXPECT_FALSE(fast.fSmallFont);
  EXPECT_TRUE(fast.fFlag4);

  TBevelPopupInfo bevel;
  EXPECT_EQ(bevel.fHelpTag.fTagKind, 4);
  EXPECT_TRUE(bevel.fHelpTag.fFlag1);
  EXPECT_EQ(bevel.fValue3, 1);
  EXPECT_FALSE(bevel.fShowIcon);
  EXPECT_TRUE(bevel.fFlag1);
  EXPECT_TRUE(bevel.fFlag4);

  TZoneTabsItemInfo tabs;
  EXPECT_EQ(tabs.fTextHeight, 24);
  EXPECT_EQ(tabs.fMargin, 4);
  EXPECT_EQ(TMovieViewItemInfo().fWidth, 300);
  EXPECT_EQ(TWebViewItemInfo().fHeight, 45);
  EXPECT_TRUE(TIconPopupInfo().fUseSize);
  EXPECT_TRUE(TSegmentedViewItemInfo().fSmall);

  TStaticUserTextItemInfo userText;
  EXPECT_EQ(userText.fFontSize, 12);
  EXPECT_EQ(userText.fFontName, systemFont);
  EXPECT_TRUE(userText.fFlag2);

  TJoystickSliderInfo joystick;
  joystick.fWidth = 100;
  joystick.fHeight = 20;
  EXPECT_TRUE(joystick.IsHorizontal());
  joystick.fHeight = 100;
  EXPECT_FALSE(joystick.IsHorizontal());
}

TEST(DialogItemsTest, ListCloneHoldsItsOwnColumnDefinitions) {
  auto* source = new TListControlItemInfo();
  ASSERT_EQ(source->fColumnDefs->Count(), 10);
  for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(source->fColumnDefs->GetColumnDef(i)->fColumnType, 1);
  source->fListKind = kMultiColumnList;
  source->fColumnCount = 3;
  source->fIsTree = true;
  source->fColumnDefs->GetColumnDef(2)->fColumnType = 3;
  source->fColumnDefs->GetColumnDef(2)->fWidthB = 80;

  auto* copy = static_cast<TListControlItemInfo*>(source->Clone());
  ASSERT_EQ(copy->fColumnDefs->Count(), 10);
  EXPECT_NE(copy->fColumnDefs, source->fColumnDefs);
  for (int32_t i = 1; i <= 10; ++i) {
    EXPECT_NE(copy->fColumnDefs->GetColumnDef(i), source->fColumnDefs->GetColumnDef(i));
  }
  EXPECT_EQ(copy->fColumnDefs->GetColumnDef(2)->fColumnType, 3);
  EXPECT_EQ(copy->fColumnDefs->GetColumnDef(2)->fWidthB, 80);
  EXPECT_EQ(copy->fListKind, kMultiColumnList);
  EXPECT_EQ(copy->fColumnCount, 3);
  EXPECT_TRUE(copy->fIsTree);

  // Freeing the clone leaves the source's definitions alive (the sanitizer
  // run catches a shared one).
  delete copy;
  source->fColumnDefs->GetColumnDef(2)->fWidthA = 5;
  EXPECT_EQ(source->fColumnDefs->GetColumnDef(2)->fWidthA, 5);
  delete source;
}

TEST(DialogItemsTest, FastListCloneCopiesOnlyItsListReference) {
  TFastListControlItemInfo fast;
  auto* list = reinterpret_cast<TFastList*>(&fast);  // any address: the reference is only copied
  fast.fFastList = list;
  fast.fColumnCount = 4;
  fast.fName = "prefList";
  std::unique_ptr<TFastListControlItemInfo> copy(static_cast<TFastListControlItemInfo*>(fast.Clone()));
  EXPECT_EQ(copy->fFastList, list);
  EXPECT_EQ(copy->fName, "prefList");
  EXPECT_EQ(copy->fColumnCount, 1);
  EXPECT_EQ(copy->fColumnDefs->Count(), 10);
  EXPECT_NE(copy->fColumnDefs, fast.fColumnDefs);
}

TEST(DialogItemsTest, SearchFieldCloneCopiesItsEmbeddedDescriptions) {
  TSearchFieldItemInfo field;
  ASSERT_NE(field.fIconPopup, nullptr);
  ASSERT_NE(field.fEditText, nullptr);
  EXPECT_TRUE(field.fEditText->fStyled);
  EXPECT_EQ(field.fRelatedItem, 2);
  field.fWidth = 160;
  field.fHeight = 27;
  field.fMenuButtonItem = -5;
  field.fIconPopup->fIconNum = 520;
  field.fIconPopup->fName = "menuBtn";
  field.fEditText->fInitialText = u"Search";
  field.fEditText->fWidth = 30;

  std::unique_ptr<TSearchFieldItemInfo> copy(static_cast<TSearchFieldItemInfo*>(field.Clone()));
  EXPECT_EQ(copy->fWidth, 160);
  EXPECT_EQ(copy->fMenuButtonItem, -5);
  ASSERT_NE(copy->fIconPopup, nullptr);
  EXPECT_NE(copy->fIconPopup, field.fIconPopup);
  EXPECT_NE(copy->fEditText, field.fEditText);
  EXPECT_EQ(copy->fIconPopup->fIconNum, 520);
  EXPECT_EQ(copy->fIconPopup->fName, "menuBtn");
  EXPECT_EQ(copy->fEditText->fInitialText, u"Search");
  EXPECT_EQ(copy->fEditText->fWidth, 30);
  field.fEditText->fWidth = 99;
  EXPECT_EQ(copy->fEditText->fWidth, 30);
}

TEST(DialogItemsTest, BaseSetters) {
  TControlItemInfo info;
  info.SetHelpTagIndex(3, 5);
  EXPECT_EQ(info.fHelpTag.fListID, 8323);
  EXPECT_EQ(info.fHelpTag.fIndex, 7);

  info.SetHelpRef(600, 4);
  EXPECT_EQ(info.fAccessibility.fNameListID, 600);
  EXPECT_EQ(info.fAccessibility.fNameIndex, 4);
  EXPECT_EQ(info.fHelpTag.fListID, 8323);

  info.SetTitleAndHelpRef(700, 9);
  EXPECT_EQ(info.fHelpTag.fListID, 700);
  EXPECT_EQ(info.fHelpTag.fIndex, 9);
  EXPECT_EQ(info.fAccessibility.fNameListID, 700);
  EXPECT_EQ(info.fAccessibility.fNameIndex, 9);

  EXPECT_EQ(info.WithAccessibilityKind2(), &info);
  EXPECT_EQ(info.fAccessibility.fKind, 2);
  info.SetAccessibilityKind(1);
  EXPECT_EQ(info.fAccessibility.fKind, 1);
  info.SetAccessibilityItem(12);
  EXPECT_EQ(info.fAccessibility.fItem, 12);
}

TEST(DialogItemsTest, HeaderButtonPresets) {
  struct Case {
    const char* name;
    TIconItemInfo* (*make)();
    int16_t icon, width, height, helpIndex;
  };
  const Case cases[] = {
      {"help", &TIconItemInfo::CreateHelpButton, 10013, 24, 24, 12},
      {"smaller text", &TIconItemInfo::CreateSmallerTextButton, 1130, 20, 0, 2},
      {"larger text", &TIconItemInfo::CreateLargerTextButton, 1131, 20, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TIconItemInfo> info(c.make());
    EXPECT_EQ(info->GetKind(), kIconItemKind);
    EXPECT_EQ(info->fIconNum, c.icon);
    EXPECT_EQ(info->fWidth, c.width);
    EXPECT_EQ(info->fHeight, c.height);
    EXPECT_TRUE(info->fHeaderButton);
    EXPECT_FALSE(info->fFlag1);
    EXPECT_EQ(info->fHelpTag.fListID, 8300);
    EXPECT_EQ(info->fHelpTag.fIndex, c.helpIndex);
    EXPECT_EQ(info->fAccessibility.fNameListID, 8300);
    EXPECT_EQ(info->fAccessibility.fNameIndex, c.helpIndex);
  }
}

TEST(DialogItemsTest, ButtonTitleForms) {
  struct Case {
    int32_t form;
    const char* suffix;
  };
  const Case cases[] = {{0, ""}, {1, "M"}, {2, "F"}, {3, "MP"}, {4, "FP"}, {5, "P"}, {6, ""}, {999, "_alt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(TButtonItemInfo::TitleFormSuffix(c.form), c.suffix);
  }
}

TEST(DialogItemsTest, ColumnDefinitions) {
  TListControlItemInfo list;
  EXPECT_EQ(list.fColumnDefs->GetColumnDef(0), nullptr);
  EXPECT_EQ(list.fColumnDefs->GetColumnDef(11), nullptr);
  ASSERT_NE(list.fColumnDefs->GetColumnDef(10), nullptr);

  TColumnDefRec def;
  def.fColumnType = 6;
  def.fWidthA = 1;
  def.fWidthB = 2;
  def.fWidthC = -1;
  def.fHeaderListID = 300;
  def.fHeaderIndex = 4;
  def.fValue = 5;
  def.fColumnValue = 6;
  std::unique_ptr<TColumnDefRec> copy(static_cast<TColumnDefRec*>(def.Clone()));
  EXPECT_EQ(copy->fColumnType, 6);
  EXPECT_EQ(copy->fWidthA, 1);
  EXPECT_EQ(copy->fWidthB, 2);
  EXPECT_EQ(copy->fWidthC, -1);
  EXPECT_EQ(copy->fHeaderListID, 300);
  EXPECT_EQ(copy->fHeaderIndex, 4);
  EXPECT_EQ(copy->fValue, 5);
  EXPECT_EQ(copy->fColumnValue, 6);
}

TEST(DialogItemsTest, DictionaryKeepsDescriptionsByKey) {
  TDictOfControlItemInfo dict;
  TControlItemInfo* found = nullptr;
  EXPECT_FALSE(dict.TryGetValue("1", found));
  EXPECT_EQ(found, nullptr);

  auto* first = new TButtonItemInfo();
  dict.AddOrSetValue("1", first);
  dict.AddOrSetValue("12", new TCheckBoxItemInfo());
  EXPECT_EQ(dict.Count(), 2);
  EXPECT_TRUE(dict.TryGetValue("1", found));
  EXPECT_EQ(found, first);

  // The holder frees the old value before storing a new one.
  delete first;
  auto* second = new TStaticTextItemInfo();
  dict.AddOrSetValue("1", second);
  EXPECT_EQ(dict.Count(), 2);
  EXPECT_TRUE(dict.TryGetValue("1", found));
  EXPECT_EQ(found, second);

  std::vector<std::string> keys;
  for (const auto& entry : dict) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "12"}));

  dict.FreeValues();
  EXPECT_EQ(dict.Count(), 0);
}

}  // namespace
