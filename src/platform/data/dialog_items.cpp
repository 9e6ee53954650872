#include "platform/data/dialog_items.h"

#include "platform/fonts/system_font.h"

// ---- TControlItemInfo -----------------------------------------------------------------------

void TControlItemInfo::CopyBaseFrom(const TControlItemInfo& other) {
  if (&other == this) return;
  fParentItem = other.fParentItem;
  fHelpTag = other.fHelpTag;
  fPlaceItem = other.fPlaceItem;
  fOffsetH = other.fOffsetH;
  fOffsetV = other.fOffsetV;
  fSide = other.fSide;
  fAlign = other.fAlign;
  fPlaceRect = other.fPlaceRect;
  fInside = other.fInside;
  fAccessibility = other.fAccessibility;
  fName = other.fName;
  fText = other.fText;
}

void TControlItemInfo::SetTitleRef(int16_t listID, int16_t index) {
  fHelpTag.fListID = listID;
  fHelpTag.fIndex = index;
}

void TControlItemInfo::SetHelpRef(int16_t listID, int16_t index) {
  fAccessibility.fNameListID = listID;
  fAccessibility.fNameIndex = index;
}

void TControlItemInfo::SetTitleAndHelpRef(int16_t listID, int16_t index) {
  SetTitleRef(listID, index);
  SetHelpRef(listID, index);
}

void TControlItemInfo::SetHelpTagIndex(int16_t a, int16_t b) {
  SetTitleRef(kHelpTagIndexList, static_cast<int16_t>(a + b - 1));
}

void TControlItemInfo::SetAccessibilityKind(int32_t kind) { fAccessibility.fKind = kind; }

TControlItemInfo* TControlItemInfo::WithAccessibilityKind2() {
  SetAccessibilityKind(2);
  return this;
}

void TControlItemInfo::SetAccessibilityValue(int16_t listID, int16_t index, const std::string& insert) {
  fAccessibility.fValueListID = listID;
  fAccessibility.fValueIndex = index;
  fAccessibility.fValueInsert = insert;
}

void TControlItemInfo::SetAccessibilityItem(int16_t item) { fAccessibility.fItem = item; }

// ---- Column definitions ----------------------------------------------------------------------

TRecord* TColumnDefRec::Clone() const {
  auto* copy = new TColumnDefRec();
  copy->fColumnType = fColumnType;
  copy->fWidthA = fWidthA;
  copy->fWidthB = fWidthB;
  copy->fWidthC = fWidthC;
  copy->fHeaderListID = fHeaderListID;
  copy->fHeaderIndex = fHeaderIndex;
  copy->fValue = fValue;
  copy->fColumnValue = fColumnValue;
  return copy;
}

// ---- TDictOfControlItemInfo --------------------------------------------------------------------

bool TDictOfControlItemInfo::TryGetValue(const std::string& key, TControlItemInfo*& value) const {
  auto found = fItems.find(key);
  if (found == fItems.end()) return false;
  value = found->second;
  return true;
}

void TDictOfControlItemInfo::AddOrSetValue(const std::string& key, TControlItemInfo* value) {
  fItems[key] = value;
}

void TDictOfControlItemInfo::Remove(const std::string& key) { fItems.erase(key); }

void TDictOfControlItemInfo::FreeValues() {
  TMap items;
  items.swap(fItems);
  for (auto& entry : items) delete entry.second;
}

// ---- Kinds with their own construction ------------------------------------------------------------

TButtonItemInfo::TButtonItemInfo(bool sizeToIdeal) : fSizeToIdeal(sizeToIdeal ? 2 : 0) {}

std::string TButtonItemInfo::TitleFormSuffix(int32_t titleForm) {
  switch (titleForm) {
    case 1: return "M";
    case 2: return "F";
    case 3: return "MP";
    case 4: return "FP";
    case 5: return "P";
    case 999: return "_alt";
    default: return "";
  }
}

TEditTextItemInfo::TEditTextItemInfo(bool styled) : fTextValue1(styled ? 2 : 3), fStyled(styled) {
  GetSystemFontName(fFontName);
}

void TEditTextItemInfo::CopyFieldsFrom(const TEditTextItemInfo& other) {
  if (&other == this) return;
  fFontName = other.fFontName;
  fInitialText = other.fInitialText;
  fWidth = other.fWidth;
  fHeight = other.fHeight;
  fTextValue1 = other.fTextValue1;
  fTextValue2 = other.fTextValue2;
  fTextValue3 = other.fTextValue3;
  fFontSize = other.fFontSize;
  fTextOwner = other.fTextOwner;
  fFlag1 = other.fFlag1;
  fStyled = other.fStyled;
  fFlag2 = other.fFlag2;
  fTextFlag = other.fTextFlag;
  fSmall = other.fSmall;
  fVariantA = other.fVariantA;
  fVariantB = other.fVariantB;
  fFlag3 = other.fFlag3;
  fDigitsOnly = other.fDigitsOnly;
  fFlag4 = other.fFlag4;
  fFlag5 = other.fFlag5;
}

TPopupMenuItemInfo::TPopupMenuItemInfo(int32_t kind) : fKind(kind) {}

TScrollControlItemInfo::TScrollControlItemInfo(int32_t kind) : fKind(kind) {
  switch (kind) {
    case kScrollBarItemKind:
      fFlags = kScrollMaxFromExtent | kScrollIsSlider;
      break;
    case kContentScrollBarItemKind:
      fFlags = kScrollMaxFromExtent;
      fWidth = 17;
      fHeight = 16;
      break;
    default:
      fFlags = 0;
      break;
  }
}

TRecord* TThemeTextItemInfo::Clone() const {
  auto* copy = new TThemeTextItemInfo(*this);
  copy->fColor2 = RGBColor{};
  return copy;
}

TListControlItemInfo::TListControlItemInfo() : fColumnDefs(new TColumnDefArray()) {
  fHelpTag.fTagKind = 23;
  for (int32_t i = 0; i < kListColumnDefCount; ++i) fColumnDefs->Add(new TColumnDefRec());
}

TListControlItemInfo::TListControlItemInfo(const TListControlItemInfo& other)
    : TControlItemInfo(other),
      fListKind(other.fListKind),
      fValue1(other.fValue1),
      fColumnCount(other.fColumnCount),
      fValue2(other.fValue2),
      fFirstColumn(other.fFirstColumn),
      fSecondColumn(other.fSecondColumn),
      fLeft(other.fLeft),
      fTop(other.fTop),
      fWidth(other.fWidth),
      fHeight(other.fHeight),
      fColumnDefs(new TColumnDefArray()),
      fIsTree(other.fIsTree),
      fSmallFont(other.fSmallFont),
      fFlag1(other.fFlag1),
      fInvertedFlag(other.fInvertedFlag),
      fFlag3(other.fFlag3),
      fFlag4(other.fFlag4),
      fFlag5(other.fFlag5) {
  if (other.fColumnDefs == nullptr) return;
  for (int32_t i = 1; i <= other.fColumnDefs->Count(); ++i) {
    TColumnDefRec* def = other.fColumnDefs->GetColumnDef(i);
    fColumnDefs->Add(def != nullptr ? def->Clone() : nullptr);
  }
}

TListControlItemInfo::~TListControlItemInfo() {
  if (fColumnDefs != nullptr) fColumnDefs->FreeAll();
  FreeAndNil(fColumnDefs);
}

TFastListControlItemInfo::TFastListControlItemInfo() {
  fSmallFont = false;
  fFlag4 = true;
}

TRecord* TFastListControlItemInfo::Clone() const {
  auto* copy = new TFastListControlItemInfo();
  copy->CopyBaseFrom(*this);
  copy->fFastList = fFastList;
  return copy;
}

namespace {

TIconItemInfo* MakeHeaderButton(int16_t icon, int16_t width, int16_t height, int16_t helpIndex) {
  auto* info = new TIconItemInfo();
  info->fIconNum = icon;
  info->fWidth = width;
  info->fHeight = height;
  info->fHeaderButton = true;
  info->SetTitleAndHelpRef(kHeaderButtonHelpList, helpIndex);
  return info;
}

}  // namespace

TIconItemInfo* TIconItemInfo::CreateHelpButton() { return MakeHeaderButton(10013, 24, 24, 12); }

TIconItemInfo* TIconItemInfo::CreateSmallerTextButton() { return MakeHeaderButton(1130, 20, 0, 2); }

TIconItemInfo* TIconItemInfo::CreateLargerTextButton() { return MakeHeaderButton(1131, 20, 0, 1); }

void TIconPopupInfo::CopyFieldsFrom(const TIconPopupInfo& other) {
  if (&other == this) return;
  fWidth = other.fWidth;
  fHeight = other.fHeight;
  fValue = other.fValue;
  fIconNum = other.fIconNum;
  fImage = other.fImage;
  fUseSize = other.fUseSize;
  fFlag1 = other.fFlag1;
  fFlag2 = other.fFlag2;
  fFlag3 = other.fFlag3;
  fFlag4 = other.fFlag4;
  fFlag5 = other.fFlag5;
  fFlag6 = other.fFlag6;
  fFlag7 = other.fFlag7;
}

TBevelPopupInfo::TBevelPopupInfo() {
  fHelpTag.fTagKind = 4;
  fHelpTag.fFlag1 = true;
}

TZoneTabsItemInfo::TZoneTabsItemInfo(bool tabItem) : fTabItem(tabItem) {}

TStaticUserTextItemInfo::TStaticUserTextItemInfo(bool group) : fGroup(group) { GetSystemFontName(fFontName); }

TSearchFieldItemInfo::TSearchFieldItemInfo()
    : fIconPopup(new TIconPopupInfo()), fEditText(new TEditTextItemInfo(true)) {}

TSearchFieldItemInfo::TSearchFieldItemInfo(const TSearchFieldItemInfo& other)
    : TControlItemInfo(other),
      fWidth(other.fWidth),
      fHeight(other.fHeight),
      fMenuButtonItem(other.fMenuButtonItem),
      fRelatedItem(other.fRelatedItem),
      fIconPopup(new TIconPopupInfo()),
      fEditText(new TEditTextItemInfo(true)),
      fFurtherItem(other.fFurtherItem) {
  if (other.fIconPopup != nullptr) {
    fIconPopup->CopyBaseFrom(*other.fIconPopup);
    fIconPopup->CopyFieldsFrom(*other.fIconPopup);
  }
  if (other.fEditText != nullptr) {
    fEditText->CopyBaseFrom(*other.fEditText);
    fEditText->CopyFieldsFrom(*other.fEditText);
  }
}

TSearchFieldItemInfo::~TSearchFieldItemInfo() {
  FreeAndNil(fIconPopup);
  FreeAndNil(fEditText);
}
