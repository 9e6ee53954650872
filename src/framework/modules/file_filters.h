#pragma once
// The file filters of the open-file dialog (by the application's current
// filter kind) and pictures loaded together with their higher-resolution
// variants ("name@2x.png", "name@3x.png" ... beside "name.png").

#include <cstdint>
#include <string>
#include <vector>

class TFile;
class TQuorvaPic;

// File-type codes the filters test.
constexpr int32_t kTextFileType = 1;
constexpr int32_t kModuleFileType = 12;
constexpr int32_t kHighlightFileType = 14;
constexpr int32_t kLegacyModuleFileType = 31;

// What the start-up folder check found out about the support folder; the
// application core sets it.
struct TSupportFolderState {
  // A support folder placed apart from the usual one is in use.
  bool fSeparate = false;
  // The support folder may be written (always so when none is placed apart).
  bool fWritable = true;
};
extern TSupportFolderState gSupportFolderState;

// Each answers true when the dialog should hide the file.
// Filter kind 2: module and user files among the accepted codes (10 to 31 when
// the dialog gives none); modules of a read-only separate support folder only
// when installed as a text, tool or parallel.
bool ModuleFileFilter(int32_t typeCode, const std::u16string& name, const std::vector<int32_t>& accepted);
// 3: "TXT" extension, or type 1 without a three-character extension.
bool TextFileFilter(int32_t typeCode, const std::u16string& name);
// 4: "TXT" or "DIR" extension.
bool TextOrDirFileFilter(int32_t typeCode, const std::u16string& name);
// 5: names ending ".HTM" or ".HTML".
bool HTMLFileFilter(int32_t typeCode, const std::u16string& name);
// 6: type 14 whose three-character extension, if any, is exactly ".hlt".
bool HighlightFileFilter(int32_t typeCode, const std::u16string& name);
// The filter of kind 2 to 6; any other kind hides nothing.
bool FileHiddenByFilter(int16_t filterKind, int32_t typeCode, const std::u16string& name,
                        const std::vector<int32_t>& accepted);

// The files offered for a picture: the file itself, then with variants its
// "@2x", "@3x" ... siblings up to the first one missing. The first entry is
// the caller's file; the others are new and the caller frees them.
std::vector<TFile*> PictureScaleVariants(TFile* file, bool lookForVariants);
// A new picture (the caller's) from the variant that suits the display scale.
TQuorvaPic* LoadPictureWithScaleVariants(TFile* file, bool lookForVariants);
