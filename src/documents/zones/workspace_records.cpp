#include "documents/zones/workspace_records.h"

#include <algorithm>
#include <cstdio>

#include "foundation/text_convert.h"
#include "platform/data/record_fields.h"

namespace {

constexpr int32_t kTitleFieldSize = 32;

void SkipBytes(int32_t& pos, int32_t count) { pos += count; }

std::u16string RectText(const Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "T: %6d, L: %6d, B: %6d, R: %6d", r.top, r.left, r.bottom, r.right);
  return MacRomanToUStr(text);
}

std::u16string BoolText(bool value) { return value ? u"TRUE" : u"FALSE"; }

std::u16string NumberText(int32_t value) { return MacRomanToUStr(std::to_string(value)); }

void PutReserved(TByteBuffer* buffer, int32_t words, bool swap, int32_t& pos) {
  for (int32_t i = 0; i < words; ++i) BufPutInt32(buffer, 0, swap, pos);
}

}  // namespace

TRecord* TWorkspaceSaveRec::Clone() const {
  auto* copy = new TWorkspaceSaveRec();
  copy->theTitle = theTitle;
  copy->theSizeRect = theSizeRect;
  copy->frontIndex = frontIndex;
  copy->tabWindowVersionNumber = tabWindowVersionNumber;
  copy->hideToolbar = hideToolbar;
  copy->hasExtraWorkspaceInfo = hasExtraWorkspaceInfo;
  copy->isSecondaryWindow = isSecondaryWindow;
  copy->isMaximized = isMaximized;
  copy->theRestoreRect = theRestoreRect;
  return copy;
}

void TWorkspaceSaveRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, theTitle, kTitleFieldSize, pos);
  BufPutRect(buffer, theSizeRect, swap, pos);
  BufPutInt32(buffer, frontIndex, swap, pos);
  BufPutInt32(buffer, tabWindowVersionNumber, swap, pos);
  BufPutBoolean(buffer, hideToolbar, pos);
  BufPutBoolean(buffer, hasExtraWorkspaceInfo, pos);
  BufPutBoolean(buffer, isSecondaryWindow, pos);
  BufPutBoolean(buffer, isMaximized, pos);
  BufPutRect(buffer, theRestoreRect, swap, pos);
}

void TWorkspaceSaveRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kTitleFieldSize, theTitle, pos);
  BufGetRect(buffer, swap, theSizeRect, pos);
  BufGetInt32(buffer, swap, frontIndex, pos);
  BufGetInt32(buffer, swap, tabWindowVersionNumber, pos);
  BufGetBoolean(buffer, hideToolbar, pos);
  BufGetBoolean(buffer, hasExtraWorkspaceInfo, pos);
  BufGetBoolean(buffer, isSecondaryWindow, pos);
  BufGetBoolean(buffer, isMaximized, pos);
  BufGetRect(buffer, swap, theRestoreRect, pos);
}

std::u16string TWorkspaceSaveRec::ToUString(const std::u16string& prefix) const {
  std::u16string text = TRecord::ToUString(prefix);
  const std::u16string indent = prefix + u"\t";
  auto line = [&](const char16_t* name, const std::u16string& value) {
    text += indent + name + u": " + value + u"\r";
  };
  line(u"theTitle", MacRomanToUStr(theTitle));
  line(u"theSizeRect", RectText(theSizeRect));
  line(u"frontIndex", NumberText(frontIndex));
  line(u"tabWindowVersionNumber", NumberText(tabWindowVersionNumber));
  line(u"hideToolbar", BoolText(hideToolbar));
  line(u"hasExtraWorkspaceInfo", BoolText(hasExtraWorkspaceInfo));
  line(u"isSecondaryWindow", BoolText(isSecondaryWindow));
  line(u"isMaximized", BoolText(isMaximized));
  line(u"theRestoreRect", RectText(theRestoreRect));
  return text;
}

TRecord* TWorkspaceExtraSaveRec::Clone() const {
  auto* copy = new TWorkspaceExtraSaveRec();
  copy->fName = fName;
  copy->fFavoriteIndex = fFavoriteIndex;
  return copy;
}

void TWorkspaceExtraSaveRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  const int32_t length = std::min<int32_t>(static_cast<int32_t>(fName.size()), kWorkspaceNameUnits);
  for (int32_t i = 0; i < kWorkspaceNameUnits; ++i)
    BufPutUInt16(buffer, i < length ? static_cast<uint16_t>(fName[static_cast<size_t>(i)]) : 0, swap, pos);
  BufPutInt16(buffer, static_cast<int16_t>(length), swap, pos);
  BufPutInt16(buffer, fFavoriteIndex, swap, pos);
  PutReserved(buffer, 10, swap, pos);
}

void TWorkspaceExtraSaveRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  std::u16string units;
  bool whole = true;
  for (int32_t i = 0; i < kWorkspaceNameUnits; ++i) {
    uint16_t unit = 0;
    whole = BufGetUInt16(buffer, swap, unit, pos) && whole;
    units.push_back(static_cast<char16_t>(unit));
  }
  int16_t length = 0;
  // A length outside the stored units is damage; the name then stays as it was.
  if (BufGetInt16(buffer, swap, length, pos) && whole && length >= 0 && length <= kWorkspaceNameUnits)
    fName = units.substr(0, static_cast<size_t>(length));
  BufGetInt16(buffer, swap, fFavoriteIndex, pos);
  SkipBytes(pos, 40);
}

TRecord* TZoneSaveRec::Clone() const {
  auto* copy = new TZoneSaveRec();
  copy->fShare = fShare;
  copy->fVertical = fVertical;
  copy->fVersion = fVersion;
  copy->fChildCount = fChildCount;
  copy->fFrontTab = fFrontTab;
  copy->fOldLink = fOldLink;
  copy->fZoneKind = fZoneKind;
  copy->fLink = fLink;
  return copy;
}

void TZoneSaveRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutSingle(buffer, fShare, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutBoolean(buffer, fVertical, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt32(buffer, fVersion, swap, pos);
  BufPutInt32(buffer, fChildCount, swap, pos);
  BufPutInt32(buffer, fFrontTab, swap, pos);
  BufPutInt32(buffer, fOldLink, swap, pos);
  BufPutInt32(buffer, fZoneKind, swap, pos);
  PutReserved(buffer, 3, swap, pos);
  BufPutInt64(buffer, fLink, swap, pos);
}

void TZoneSaveRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetSingle(buffer, swap, fShare, pos);
  SkipBytes(pos, 2);
  BufGetBoolean(buffer, fVertical, pos);
  SkipBytes(pos, 1);
  BufGetInt32(buffer, swap, fVersion, pos);
  BufGetInt32(buffer, swap, fChildCount, pos);
  BufGetInt32(buffer, swap, fFrontTab, pos);
  BufGetInt32(buffer, swap, fOldLink, pos);
  BufGetInt32(buffer, swap, fZoneKind, pos);
  SkipBytes(pos, 12);
  BufGetInt64(buffer, swap, fLink, pos);
}

int64_t TZoneSaveRec::GetEffectiveLink() const { return fVersion != 0 ? fLink : static_cast<int64_t>(fOldLink); }

std::vector<std::u16string> (*gFavoriteWorkspacePathsHook)() = nullptr;

int16_t FindFavoriteWorkspaceIndex(const std::u16string& path, const std::vector<std::u16string>& favorites) {
  if (path.empty()) return 0;
  for (const std::u16string& candidate : {path, path + u".quorva"}) {
    auto it = std::find(favorites.begin(), favorites.end(), candidate);
    if (it != favorites.end()) return static_cast<int16_t>(it - favorites.begin() + 1);
  }
  return 0;
}
