#pragma once
// Item descriptions: what a control will be before it exists. A model answers
// a new description for an item number, the control builder makes the control
// from it, and the caller frees it. Item lists keep theirs by item number in a
// TDictOfControlItemInfo. Descriptions are plain data: construction with
// defaults, the kind number and cloning are all they do; they are never
// stored in files.
//
// Many fields are handed to the control unchanged; the control classes decide
// what they mean. Objects a description refers to (text owners, pictures,
// images, fast lists) are borrowed, never freed here.

#include <cstdint>
#include <map>
#include <string>

#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"

class TUserText;
class TQuorvaPic;
class TFastList;

// Item kind numbers: the control a description asks for.
constexpr int16_t kButtonItemKind = 4;
constexpr int16_t kCheckBoxItemKind = 5;
constexpr int16_t kRadioButtonItemKind = 6;
constexpr int16_t kStaticTextItemKind = 8;
constexpr int16_t kEditTextItemKind = 16;
constexpr int16_t kPictureItemKind = 64;
constexpr int16_t kPopupMenuItemKind = 256;
constexpr int16_t kScrollBarItemKind = 512;
constexpr int16_t kProgressBarItemKind = 1024;
constexpr int16_t kContentScrollBarItemKind = 1025;  // its control always takes item number 1001
constexpr int16_t kPlainScrollBarItemKind = 1026;
constexpr int16_t kThemeTextItemKind = 1027;
constexpr int16_t kSeparatorItemKind = 10001;
constexpr int16_t kFastListItemKind = 10002;
constexpr int16_t kListItemKind = 10003;
constexpr int16_t kSegmentedViewItemKind = 10004;
constexpr int16_t kRadioGroupItemKind = 10005;
constexpr int16_t kIconItemKind = 10006;
constexpr int16_t kBevelButtonItemKind = 10007;
constexpr int16_t kJoystickSliderItemKind = 10008;
constexpr int16_t kIconPopupItemKind = 10009;
constexpr int16_t kBevelPopupItemKind = 10010;
constexpr int16_t kTextBevelItemKind = 10011;
constexpr int16_t kDisclosureItemKind = 10012;
constexpr int16_t kZoneTabsItemKind = 10013;
constexpr int16_t kZoneTabItemKind = 10014;
constexpr int16_t kSecondProgressBarItemKind = 10015;
constexpr int16_t kMovieViewItemKind = 10016;
constexpr int16_t kWebViewItemKind = 10017;
constexpr int16_t kCompactPopup16ItemKind = 10018;
constexpr int16_t kCompactPopup21ItemKind = 10019;
constexpr int16_t kCompactPopup15ItemKind = 10020;
constexpr int16_t kBusyIndicatorItemKind = 10043;
constexpr int16_t kStaticUserTextItemKind = 10044;
constexpr int16_t kUserTextGroupItemKind = 10045;
constexpr int16_t kSearchFieldItemKind = 10048;
constexpr int16_t kQuickEntryItemKind = 10052;
constexpr int16_t kJoystick3DItemKind = 10054;
constexpr int16_t kPenHighlightItemKind = 10055;
constexpr int16_t kHiliteItemKind = 10056;

// Sides and alignments of the placement fields.
constexpr int32_t kPlaceNone = 0;
constexpr int32_t kPlaceTop = 1;
constexpr int32_t kPlaceRight = 2;
constexpr int32_t kPlaceBottom = 3;
constexpr int32_t kPlaceLeft = 4;
constexpr int32_t kAlignCenter = 0;  // the other alignments use the side numbers

// String list of the help-tag indexes of SetHelpTagIndex.
constexpr int16_t kHelpTagIndexList = 8323;
// String list of the header buttons' help texts.
constexpr int16_t kHeaderButtonHelpList = 8300;
// Default string list of the accessibility names.
constexpr int16_t kAccessibilityNameList = 300;

// Hover help of an item.
struct HelpTagInfoRec {
  int16_t fListID = 0;
  int16_t fIndex = 0;
  int16_t fTagKind = 0;  // lists use 23, bevel popups 4
  std::u16string fText;
  bool fFlag1 = false;
  bool fFlag2 = true;
};

// Accessibility data of an item.
struct AccessibilityInfoRec {
  int16_t fNameListID = kAccessibilityNameList;
  int16_t fNameIndex = 0;
  int16_t fValueListID = 0;
  int16_t fValueIndex = 0;
  int32_t fKind = 0;  // producers use 1 and 2
  int16_t fItem = 0;  // the item that labels this one
  std::string fValueInsert;
};

class TControlItemInfo : public TRecord {
 public:
  TControlItemInfo() = default;

  // 0 for the base.
  virtual int16_t GetKind() const { return 0; }
  TRecord* Clone() const override { return new TControlItemInfo(*this); }
  // Clone with the description's own type.
  TControlItemInfo* CloneInfo() const { return static_cast<TControlItemInfo*>(Clone()); }
  // Parent item, help tag, placement, accessibility, name and text.
  void CopyBaseFrom(const TControlItemInfo& other);

  // The help tag's string reference.
  void SetTitleRef(int16_t listID, int16_t index);
  // The accessibility name's string reference.
  void SetHelpRef(int16_t listID, int16_t index);
  void SetTitleAndHelpRef(int16_t listID, int16_t index);
  // Help tag of list 8323, index a + b - 1.
  void SetHelpTagIndex(int16_t a, int16_t b);
  void SetAccessibilityKind(int32_t kind);
  TControlItemInfo* WithAccessibilityKind2();
  void SetAccessibilityValue(int16_t listID, int16_t index, const std::string& insert);
  void SetAccessibilityItem(int16_t item);

  int16_t fParentItem = 0;  // 0: the model's own view
  HelpTagInfoRec fHelpTag;
  // Placement against another item, or against fPlaceRect when there is no
  // such item and the rectangle is not empty.
  int16_t fPlaceItem = 0;
  int16_t fOffsetH = 0;
  int16_t fOffsetV = 0;
  int32_t fSide = kPlaceNone;
  int32_t fAlign = kPlaceLeft;
  Rect fPlaceRect;
  bool fInside = false;
  AccessibilityInfoRec fAccessibility;
  std::string fName;  // found by FindControlByName (exact bytes)
  std::u16string fText;

 protected:
  // Clones copy through these; TObj itself is not copyable.
  TControlItemInfo(const TControlItemInfo& other) : TRecord() { CopyBaseFrom(other); }
  TControlItemInfo& operator=(const TControlItemInfo&) = delete;
};

// ---- Column definitions of list items ----------------------------------------------------

// One column of a multi-column list.
class TColumnDefRec : public TRecord {
 public:
  TColumnDefRec() = default;
  TRecord* Clone() const override;

  int32_t fColumnType = 1;  // an EColumnType; 1 text
  int16_t fWidthA = 0;
  int16_t fWidthB = 0;
  int16_t fWidthC = 0;
  int16_t fHeaderListID = 0;
  int16_t fHeaderIndex = 0;
  int16_t fValue = 0;
  int32_t fColumnValue = 0;  // kept by the list per column
};

// Column definitions; the holder frees them with the array.
class TColumnDefArray : public TObjectArray {
 public:
  TColumnDefArray() = default;
  // Nil outside 1..count.
  TColumnDefRec* GetColumnDef(int32_t column) const { return dynamic_cast<TColumnDefRec*>(Get(column)); }
};

// Descriptions by text key (item lists use the item number in decimal). The
// dictionary never frees its values: the holder frees them (FreeValues) before
// the dictionary, and an old value before storing a new one under its key.
class TDictOfControlItemInfo : public TObj {
 public:
  using TMap = std::map<std::string, TControlItemInfo*>;

  bool TryGetValue(const std::string& key, TControlItemInfo*& value) const;
  void AddOrSetValue(const std::string& key, TControlItemInfo* value);
  void Remove(const std::string& key);
  bool ContainsKey(const std::string& key) const { return fItems.count(key) != 0; }
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  // Frees every value and empties the dictionary.
  void FreeValues();
  TMap::const_iterator begin() const { return fItems.begin(); }
  TMap::const_iterator end() const { return fItems.end(); }

 private:
  TMap fItems;
};

// ---- Kinds ---------------------------------------------------------------------------------

class TButtonItemInfo : public TControlItemInfo {
 public:
  // sizeToIdeal: size-to-ideal mode 2 (keep the left edge).
  explicit TButtonItemInfo(bool sizeToIdeal = false);
  int16_t GetKind() const override { return kButtonItemKind; }
  TRecord* Clone() const override { return new TButtonItemInfo(*this); }
  // The suffix a title form adds to the title: 1 "M", 2 "F", 3 "MP", 4 "FP",
  // 5 "P", 999 "_alt", others nothing.
  static std::string TitleFormSuffix(int32_t titleForm);

  std::string fTitle;
  int16_t fValue = 0;   // when positive, the title form's suffix is added
  int16_t fWidth = 0;   // below 1: 20
  int16_t fHeight = 0;  // 0: 18 when small, else 20
  int32_t fTitleForm = 0;
  int32_t fSizeToIdeal = 0;  // 0 none, 1 both sides, 2 keep left, 3 keep right
  bool fDefault = false;
  bool fTextBevel = false;
  bool fSmall = false;
  bool fFlag1 = false;
  bool fFlag2 = false;

 protected:
  TButtonItemInfo(const TButtonItemInfo&) = default;
};

class TCheckBoxItemInfo : public TControlItemInfo {
 public:
  TCheckBoxItemInfo() = default;
  int16_t GetKind() const override { return kCheckBoxItemKind; }
  TRecord* Clone() const override { return new TCheckBoxItemInfo(*this); }

  std::string fTitle;
  int16_t fValue = 0;  // initial check state
  int16_t fWidth = 0;  // below 1: 20
  bool fSmall = false;
  bool fFlag = false;

 protected:
  TCheckBoxItemInfo(const TCheckBoxItemInfo&) = default;
};

class TRadioButtonItemInfo : public TControlItemInfo {
 public:
  TRadioButtonItemInfo() = default;
  int16_t GetKind() const override { return kRadioButtonItemKind; }
  TRecord* Clone() const override { return new TRadioButtonItemInfo(*this); }

  std::string fTitle;
  int16_t fRadioGroupItem = 0;  // the radio group item this button joins; 0 none
  bool fSmall = false;

 protected:
  TRadioButtonItemInfo(const TRadioButtonItemInfo&) = default;
};

class TStaticTextItemInfo : public TControlItemInfo {
 public:
  TStaticTextItemInfo() = default;
  int16_t GetKind() const override { return kStaticTextItemKind; }
  TRecord* Clone() const override { return new TStaticTextItemInfo(*this); }

  int16_t fTextListID = 0;
  int16_t fTextIndex = 0;
  int16_t fWidth = 0;   // 0: 10
  int16_t fHeight = 0;  // 0: 16 for small text, else 20
  std::string fStaticText;
  uint8_t fStyle = 0;  // bit 0 bold; all bits with fUseAllStyleBits
  RGBColor fColor;
  bool fVariant2 = false;
  bool fRightAligned = false;
  bool fFlag1 = false;
  bool fSmall = false;
  bool fFitToText = false;
  bool fFlag2 = false;
  bool fFlag3 = false;
  bool fUseAllStyleBits = false;

 protected:
  TStaticTextItemInfo(const TStaticTextItemInfo&) = default;
};

class TEditTextItemInfo : public TControlItemInfo {
 public:
  // styled: a styled edit text over fTextOwner; its first text value is 2.
  explicit TEditTextItemInfo(bool styled = false);
  int16_t GetKind() const override { return kEditTextItemKind; }
  TRecord* Clone() const override { return new TEditTextItemInfo(*this); }
  // All own fields of the other description (not the base fields).
  void CopyFieldsFrom(const TEditTextItemInfo& other);

  std::string fFontName;  // the system font
  std::u16string fInitialText;
  int16_t fWidth = 0;   // 0: 10
  int16_t fHeight = 0;  // 0: 16 for small, else 20
  int16_t fTextValue1 = 3;
  int16_t fTextValue2 = 0;
  int16_t fTextValue3 = 3;
  float fFontSize = 12;
  TUserText* fTextOwner = nullptr;  // borrowed
  bool fFlag1 = false;
  bool fStyled = false;
  bool fFlag2 = false;
  bool fTextFlag = false;
  bool fSmall = false;
  bool fVariantA = false;
  bool fVariantB = false;
  bool fFlag3 = true;
  bool fDigitsOnly = false;
  bool fFlag4 = false;
  bool fFlag5 = false;

 protected:
  TEditTextItemInfo(const TEditTextItemInfo&) = default;
};

class TPictureItemInfo : public TControlItemInfo {
 public:
  TPictureItemInfo() = default;
  int16_t GetKind() const override { return kPictureItemKind; }
  TRecord* Clone() const override { return new TPictureItemInfo(*this); }

  int16_t fPictNum = 0;  // also the control's value
  int16_t fResType = 23;
  int16_t fWidth = 0;
  int16_t fHeight = 0;
  TQuorvaPic* fPicture = nullptr;  // borrowed; used instead of the numbered picture
  bool fFlag = false;

 protected:
  TPictureItemInfo(const TPictureItemInfo&) = default;
};

class TPopupMenuItemInfo : public TControlItemInfo {
 public:
  // 256, or the compact kinds 10018, 10019 and 10020.
  explicit TPopupMenuItemInfo(int32_t kind = kPopupMenuItemKind);
  int16_t GetKind() const override { return static_cast<int16_t>(fKind); }
  TRecord* Clone() const override { return new TPopupMenuItemInfo(*this); }

  int32_t fKind = kPopupMenuItemKind;
  int16_t fMenuID = 0;
  int16_t fInitialItem = 0;  // 0: 1
  int16_t fWidth = 0;
  std::string fTitle;
  bool fFlag1 = false;
  bool fSmall = true;
  bool fGrammaticalTag = false;
  bool fFlag2 = false;

 protected:
  TPopupMenuItemInfo(const TPopupMenuItemInfo&) = default;
};

// Bits of TScrollControlItemInfo.fFlags.
constexpr int32_t kScrollMaxFromExtent = 1;
constexpr int32_t kScrollIsSlider = 2;
constexpr int32_t kScrollFlag2 = 4;
constexpr int32_t kScrollFlag3 = 8;
constexpr int32_t kScrollPictureSlider = 16;
constexpr int32_t kScrollSliderForm5 = 32;
constexpr int32_t kScrollSliderForm6 = 64;

class TScrollControlItemInfo : public TControlItemInfo {
 public:
  // 512 (flags 3: a slider), 1025 (flags 1, 17 by 16) or 1026 (flags 0).
  explicit TScrollControlItemInfo(int32_t kind = kScrollBarItemKind);
  int16_t GetKind() const override { return static_cast<int16_t>(fKind); }
  TRecord* Clone() const override { return new TScrollControlItemInfo(*this); }

  int32_t fKind = kScrollBarItemKind;
  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fValue = 0;
  int16_t fMax = 0;  // the minimum is 1
  int16_t fControlValue = 0;
  int32_t fFlags = 0;
  int32_t fContentExtent = 0;  // pixels; with kScrollMaxFromExtent max = extent / line height - 1

 protected:
  TScrollControlItemInfo(const TScrollControlItemInfo&) = default;
};

class TThemeTextItemInfo : public TControlItemInfo {
 public:
  TThemeTextItemInfo() = default;
  int16_t GetKind() const override { return kThemeTextItemKind; }
  // The second colour is not copied.
  TRecord* Clone() const override;

  int16_t fTextListID = 0;
  int16_t fTextIndex = 0;  // 1 or more: the text comes from the list
  int16_t fFontSize = 0;   // below 1: 12
  int16_t fControlValue = 0;
  std::string fThemeText;
  std::string fFontName;  // empty: the system font
  uint8_t fStyle = 0;     // bit 0 bold
  RGBColor fColor;
  RGBColor fColor2;
  bool fFlag1 = false;
  bool fUseDialogFont = false;
  bool fFlag2 = false;
  bool fFlag3 = false;
  bool fFlag4 = false;

 protected:
  TThemeTextItemInfo(const TThemeTextItemInfo&) = default;
};

constexpr int16_t kSingleColumnList = 2000;
constexpr int16_t kMultiColumnList = 2010;
constexpr int32_t kListColumnDefCount = 10;
// Column identifiers of a list start here.
constexpr int32_t kFirstColumnID = 2100;

class TListControlItemInfo : public TControlItemInfo {
 public:
  TListControlItemInfo();
  ~TListControlItemInfo() override;
  int16_t GetKind() const override { return kListItemKind; }
  TRecord* Clone() const override { return new TListControlItemInfo(*this); }

  int16_t fListKind = kSingleColumnList;
  int16_t fValue1 = 0;
  int16_t fColumnCount = 1;
  int16_t fValue2 = 0;
  int16_t fFirstColumn = 1;   // + 2100: a column identifier
  int16_t fSecondColumn = 0;  // also handed to the list data
  int16_t fLeft = 0;
  int16_t fTop = 0;
  int16_t fWidth = 10;
  int16_t fHeight = 10;
  TColumnDefArray* fColumnDefs = nullptr;  // owned, with its definitions
  bool fIsTree = false;
  bool fSmallFont = true;
  bool fFlag1 = true;
  bool fInvertedFlag = true;
  bool fFlag3 = true;
  bool fFlag4 = false;
  bool fFlag5 = false;

 protected:
  // Deep: the clone holds clones of the column definitions.
  TListControlItemInfo(const TListControlItemInfo& other);
};

class TFastListControlItemInfo : public TListControlItemInfo {
 public:
  TFastListControlItemInfo();
  int16_t GetKind() const override { return kFastListItemKind; }
  // Copies the base fields and the fast-list reference; the list fields keep
  // their defaults.
  TRecord* Clone() const override;

  TFastList* fFastList = nullptr;  // borrowed
};

class TSegmentedViewItemInfo : public TControlItemInfo {
 public:
  TSegmentedViewItemInfo() = default;
  int16_t GetKind() const override { return kSegmentedViewItemKind; }
  TRecord* Clone() const override { return new TSegmentedViewItemInfo(*this); }

  int16_t fSegmentCount = 0;
  int16_t fTextSource = 0;  // yields the string list and first index of the titles
  int16_t fSegmentWidth = 0;
  bool fSmall = true;
  bool fStyleFlag = false;

 protected:
  TSegmentedViewItemInfo(const TSegmentedViewItemInfo&) = default;
};

class TRadioGroupItemInfo : public TControlItemInfo {
 public:
  TRadioGroupItemInfo() = default;
  int16_t GetKind() const override { return kRadioGroupItemKind; }
  TRecord* Clone() const override { return new TRadioGroupItemInfo(*this); }

  int16_t fWidth = 0;
  int16_t fHeight = 0;

 protected:
  TRadioGroupItemInfo(const TRadioGroupItemInfo&) = default;
};

class TIconItemInfo : public TControlItemInfo {
 public:
  TIconItemInfo() = default;
  int16_t GetKind() const override { return kIconItemKind; }
  TRecord* Clone() const override { return new TIconItemInfo(*this); }

  // Header buttons: help (icon 10013, 24 by 24), smaller and larger text
  // (icons 1130 and 1131, width 20). The caller frees them.
  static TIconItemInfo* CreateHelpButton();
  static TIconItemInfo* CreateSmallerTextButton();
  static TIconItemInfo* CreateLargerTextButton();

  int16_t fWidth = 0;
  int16_t fHeight = 0;  // below 1: the width
  int16_t fIconNum = 0;
  TObj* fImage = nullptr;  // borrowed
  // The theme background kind an icon button is highlighted in (0 none).
  int32_t fHighlightColorKind = 0;
  bool fFlag1 = false;
  bool fHeaderButton = false;
  bool fFlag3 = false;
  bool fFlag4 = false;
  bool fFlag5 = false;

 protected:
  TIconItemInfo(const TIconItemInfo&) = default;
};

class TBevelButtonInfo : public TControlItemInfo {
 public:
  TBevelButtonInfo() = default;
  int16_t GetKind() const override { return kBevelButtonItemKind; }
  TRecord* Clone() const override { return new TBevelButtonInfo(*this); }

  int16_t fControlKind = 0;
  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fValue = 0;  // also the maximum

 protected:
  TBevelButtonInfo(const TBevelButtonInfo&) = default;
};

class TJoystickSliderInfo : public TControlItemInfo {
 public:
  TJoystickSliderInfo() = default;
  int16_t GetKind() const override { return kJoystickSliderItemKind; }
  TRecord* Clone() const override { return new TJoystickSliderInfo(*this); }
  bool IsHorizontal() const { return fHeight < fWidth; }

  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fMin = 0;
  int16_t fMax = 0;

 protected:
  TJoystickSliderInfo(const TJoystickSliderInfo&) = default;
};

class TIconPopupInfo : public TControlItemInfo {
 public:
  TIconPopupInfo() = default;
  int16_t GetKind() const override { return kIconPopupItemKind; }
  TRecord* Clone() const override { return new TIconPopupInfo(*this); }
  void CopyFieldsFrom(const TIconPopupInfo& other);

  int16_t fWidth = 0;  // with fUseSize, else 32 by 32
  int16_t fHeight = 0;
  int16_t fValue = 0;
  int16_t fIconNum = 0;
  TObj* fImage = nullptr;  // borrowed
  bool fUseSize = true;
  bool fFlag1 = false;  // the first or third: the second native form
  bool fFlag2 = false;
  bool fFlag3 = false;
  bool fFlag4 = false;
  bool fFlag5 = false;
  bool fFlag6 = false;
  bool fFlag7 = false;

 protected:
  TIconPopupInfo(const TIconPopupInfo&) = default;
};

class TBevelPopupInfo : public TControlItemInfo {
 public:
  TBevelPopupInfo();
  int16_t GetKind() const override { return kBevelPopupItemKind; }
  TRecord* Clone() const override { return new TBevelPopupInfo(*this); }

  int32_t fValue32 = 0;
  int16_t fValue1 = 0;
  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fTitleIndex = 0;  // in list 300; also the value; 0 no title
  int16_t fValue2 = 0;
  int16_t fIconNum = 0;  // picture 10000 + number, resource type 22
  int32_t fValue3 = 1;
  std::u16string fTitle;  // replaces the list title when not empty
  RGBColor fColor;
  bool fShowIcon = false;
  bool fFlag1 = true;
  bool fSmall = false;
  bool fFlag2 = false;
  bool fFlag3 = false;
  bool fFlag4 = true;
  bool fFlag5 = false;

 protected:
  TBevelPopupInfo(const TBevelPopupInfo&) = default;
};

class TTextBevelInfo : public TControlItemInfo {
 public:
  TTextBevelInfo() = default;
  int16_t GetKind() const override { return kTextBevelItemKind; }
  TRecord* Clone() const override { return new TTextBevelInfo(*this); }

  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fTitleListID = 0;  // 300: the index is the button's value
  int16_t fTitleIndex = 0;
  bool fSmall = false;

 protected:
  TTextBevelInfo(const TTextBevelInfo&) = default;
};

class TZoneTabsItemInfo : public TControlItemInfo {
 public:
  // tabItem: the description is for one tab.
  explicit TZoneTabsItemInfo(bool tabItem = false);
  int16_t GetKind() const override { return fTabItem ? kZoneTabItemKind : kZoneTabsItemKind; }
  TRecord* Clone() const override { return new TZoneTabsItemInfo(*this); }

  int16_t fTextHeight = 24;
  int16_t fMargin = 4;
  bool fSingleTab = false;
  bool fCompact = false;  // strip height 26, else text height + margin + 11
  bool fTabItem = false;

 protected:
  TZoneTabsItemInfo(const TZoneTabsItemInfo&) = default;
};

class TMovieViewItemInfo : public TControlItemInfo {
 public:
  TMovieViewItemInfo() = default;
  int16_t GetKind() const override { return kMovieViewItemKind; }
  TRecord* Clone() const override { return new TMovieViewItemInfo(*this); }

  int16_t fWidth = 300;
  int16_t fHeight = 45;
  int32_t fValue1 = 0;
  int32_t fValue2 = 0;
  std::string fFileName;

 protected:
  TMovieViewItemInfo(const TMovieViewItemInfo&) = default;
};

class TWebViewItemInfo : public TControlItemInfo {
 public:
  TWebViewItemInfo() = default;
  int16_t GetKind() const override { return kWebViewItemKind; }
  TRecord* Clone() const override { return new TWebViewItemInfo(*this); }

  int16_t fWidth = 300;
  int16_t fHeight = 45;
  std::u16string fPage;  // the address or text the view starts with

 protected:
  TWebViewItemInfo(const TWebViewItemInfo&) = default;
};

class THiliteItemInfo : public TControlItemInfo {
 public:
  THiliteItemInfo() = default;
  int16_t GetKind() const override { return kHiliteItemKind; }
  TRecord* Clone() const override { return new THiliteItemInfo(*this); }

  int32_t fWidth = 0;   // 0: 10
  int32_t fHeight = 0;  // 0: 10
  int32_t fValue = 0;

 protected:
  THiliteItemInfo(const THiliteItemInfo&) = default;
};

class TQuickEntryInfo : public TControlItemInfo {
 public:
  TQuickEntryInfo() = default;
  int16_t GetKind() const override { return kQuickEntryItemKind; }
  TRecord* Clone() const override { return new TQuickEntryInfo(*this); }

  int16_t fValue = 0;

 protected:
  TQuickEntryInfo(const TQuickEntryInfo&) = default;
};

class TStaticUserTextItemInfo : public TControlItemInfo {
 public:
  // group: a text group (TUserTextGrp) instead of one text.
  explicit TStaticUserTextItemInfo(bool group = false);
  int16_t GetKind() const override { return fGroup ? kUserTextGroupItemKind : kStaticUserTextItemKind; }
  TRecord* Clone() const override { return new TStaticUserTextItemInfo(*this); }

  std::string fFontName;  // the system font
  int16_t fFontSize = 12;
  RGBColor fColor;
  TObj* fTextOwner = nullptr;  // borrowed TUserText or TUserTextGrp
  bool fFlag1 = false;
  bool fFlag2 = true;
  bool fFlag3 = true;
  bool fGroup = false;

 protected:
  TStaticUserTextItemInfo(const TStaticUserTextItemInfo&) = default;
};

class TSearchFieldItemInfo : public TControlItemInfo {
 public:
  TSearchFieldItemInfo();
  ~TSearchFieldItemInfo() override;
  int16_t GetKind() const override { return kSearchFieldItemKind; }
  TRecord* Clone() const override { return new TSearchFieldItemInfo(*this); }

  int16_t fWidth = 0;
  int16_t fHeight = 0;
  int16_t fMenuButtonItem = 0;  // item number of the embedded menu button; 0 none
  int16_t fRelatedItem = 2;
  TIconPopupInfo* fIconPopup = nullptr;  // owned: the menu button
  TEditTextItemInfo* fEditText = nullptr;  // owned: the field (made styled)
  int16_t fFurtherItem = 0;

 protected:
  // Copies the values of both embedded descriptions into its own.
  TSearchFieldItemInfo(const TSearchFieldItemInfo& other);
};

class TSimpleControlItemInfo : public TControlItemInfo {
 public:
  explicit TSimpleControlItemInfo(int32_t kind = 0) : fKind(kind) {}
  int16_t GetKind() const override { return static_cast<int16_t>(fKind); }
  TRecord* Clone() const override { return new TSimpleControlItemInfo(*this); }

  int32_t fKind = 0;

 protected:
  TSimpleControlItemInfo(const TSimpleControlItemInfo&) = default;
};
