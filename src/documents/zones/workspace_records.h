#pragma once
// The records a workspace window is saved in: the window's state, its name and
// favourite place, and one record per node of its layout tree.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/rect_record.h"

constexpr int32_t kWorkspaceSaveRecSize = 60;
constexpr int32_t kWorkspaceExtraSaveRecSize = 556;
constexpr int32_t kZoneSaveRecSize = 48;
constexpr int32_t kWorkspaceNameUnits = 256;
constexpr int32_t kTabWindowVersionNumber = 5;
constexpr int32_t kZoneSaveVersion = 1;
// Zone kind of an ordinary zone; link zones have kinds above it.
constexpr int32_t kOrdinaryZoneKind = 1000;

class TWorkspaceSaveRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  std::string theTitle;  // MacRoman, at most 31 bytes
  Rect theSizeRect;
  int32_t frontIndex = 0;
  int32_t tabWindowVersionNumber = 0;
  bool hideToolbar = false;
  bool hasExtraWorkspaceInfo = true;
  bool isSecondaryWindow = false;
  bool isMaximized = false;
  Rect theRestoreRect;
};

class TWorkspaceExtraSaveRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::u16string fName;
  int16_t fFavoriteIndex = 0;
};

class TZoneSaveRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // The link the reader takes: the old one, sign-extended, from version 0 records.
  int64_t GetEffectiveLink() const;

  float fShare = 0.0f;
  bool fVertical = false;
  int32_t fVersion = 0;
  int32_t fChildCount = 0;
  int32_t fFrontTab = 0;
  int32_t fOldLink = 0;
  int32_t fZoneKind = 0;
  int64_t fLink = 0;
};

// 1-based position of a workspace file among the favourite workspaces, also
// found when the list holds it with the session extension added; 0 otherwise.
int16_t FindFavoriteWorkspaceIndex(const std::u16string& path, const std::vector<std::u16string>& favorites);
// The program's favourite workspace paths; unset, no workspace is a favourite.
extern std::vector<std::u16string> (*gFavoriteWorkspacePathsHook)();
