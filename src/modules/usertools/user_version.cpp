#include "modules/usertools/user_version.h"

#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/user_tool_writer.h"
#include "platform/files/file.h"

// ---- TUserVersion --------------------------------------------------------------

TUserVersion::TUserVersion(TFile* file) : THelpsVersion(file) {}

TUserVersion::~TUserVersion() = default;

std::unique_ptr<TUserVersion> TUserVersion::Create(TFile* file, bool& err, bool warn, int16_t listIndex) {
  std::unique_ptr<TUserVersion> tool(new TUserVersion(file));
  err = file == nullptr;
  if (!err) {
    bool sizeErr = false;
    const int64_t size = GetTFileSize(file, sizeErr);
    if (!sizeErr) {
      tool->fFileSize = size;
      SetTFilePos(file, 0, sizeErr, 0);
    }
    // A new tool starts as an empty file, which becomes a blank tool here.
    if (!sizeErr && size == 0) WriteBlankUserTool(file, err);
  }
  if (!err) tool->Open(err, warn, listIndex);
  if (!err) {
    tool->fCompanionValue = -1;
    tool->fBibliographyLevel = -1;
    bool sizeErr = false;
    const int64_t size = GetTFileSize(file, sizeErr);
    if (!sizeErr) tool->fFileSize = size;
  }
  tool->fBuildFieldCount = kUserToolFieldCount;
  tool->fSelectionStart = tool->fSelectionEnd = -1;
  if (err) tool.reset();
  return tool;
}

TUserVersionError::TUserVersionError(const std::string& name) : TUserVersion(nullptr) { BecomeErrorModule(name); }

// ---- fields ----------------------------------------------------------------------

int16_t UserToolTitleKind(int16_t titleLang) {
  switch (titleLang) {
    case 0: return 2;
    case 1: return 3;
    case 3: return -1;
    default: return 1;
  }
}

int16_t UserToolFieldKind(int16_t field, int16_t titleLang) {
  static constexpr int16_t kKinds[12] = {0, 1, 1, 1, -1, 2, 10, 3, 6, 7, 4, 5};
  if (field == 1) return UserToolTitleKind(titleLang);
  return field >= 2 && field <= 11 ? kKinds[field] : 0;
}

int16_t UserToolFieldOfKind(int16_t kind) {
  switch (kind) {
    case -1: return 4;
    case 2: return 5;
    case 3:
    case 8: return 7;
    case 4: return 10;
    case 5: return 11;
    case 6: return 8;
    case 7: return 9;
    case 10: return 6;
    default: return 3;
  }
}

// ---- TEditTitleArray --------------------------------------------------------------

void TEditTitleArray::InsertTitle(int32_t position, int32_t level, int32_t n) {
  if (n < 1) return;
  if (n > GetPairCount())
    AddPair(position, level);
  else
    InsertPair(position, level, n);
}

int32_t TEditTitleArray::FindLevelJump() const {
  for (int32_t n = 2; n <= GetPairCount(); ++n)
    if (GetTitleLevel(n) > GetTitleLevel(n - 1) + 1) return n;
  return 0;
}
