#pragma once
// The program's icons, toolbar pictures and cursor pictures: PNG files in one
// folder per image kind, with "@2x" and "@3x" folders for high-resolution
// displays. Each image is read at most once per level and run, a missing one
// is remembered, and icons are made from images on demand.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rgb_color.h"

// A loaded picture; the toolkit side holds the pixels.
class TIconImage : public TObj {
 public:
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

// A native icon; 0 none.
using TIconHandle = intptr_t;

// What the cache needs of the toolkit.
class TIconToolkit : public TObj {
 public:
  // Nil when the file is missing or not a picture.
  virtual TIconImage* LoadImage(const std::u16string& path) = 0;
  // An icon from an image at a pixel size; 0 when it cannot be made.
  virtual TIconHandle MakeIcon(const TIconImage* image, int32_t width, int32_t height) = 0;
  // A swatch of the colour with white lines 3 pixels wide at rows 2 and
  // height - 3.
  virtual TIconHandle MakeSwatchIcon(const RGBColor& color, int32_t width, int32_t height) = 0;
  virtual void FreeIcon(TIconHandle icon) = 0;
};

// Scale levels: the plain file, "@2x", "@3x".
inline constexpr int32_t kIconLevels = 3;

class TIconCache : public TObj {
 public:
  // root: the icon root folder. The toolkit is borrowed. System metrics: icon
  // width and height, menu check-mark height (pixels).
  TIconCache(TIconToolkit* toolkit, std::u16string root, int16_t iconWidth = 32,
             int16_t iconHeight = 32, int16_t menuCheckHeight = 16);
  ~TIconCache() override;

  // image := the picture of (number, kind, dimmed) at the best level for the
  // scale factor, nil when none exists; icon := its icon (sized to the menu
  // check-mark height with sized), 0 when none.
  void GetIconImage(int16_t number, int16_t kind, int32_t scale, bool dimmed, bool sized,
                    TIconImage*& image, TIconHandle& icon);
  TIconHandle GetColorSwatchIcon(const RGBColor& color);

  // The folder of a kind (the root joined with the kind's folder name).
  std::u16string KindFolder(int16_t kind) const;
  // How many files were tried so far (each at most once per key and level).
  int32_t FileProbes() const { return fFileProbes; }
  int32_t IconsMade() const { return fIconsMade; }

  // The name of a kind's folder: by default the kind's entry of the folder-name
  // list, else "icons" ("cursors" for the cursor pictures, kind 24). Tests and
  // special set-ups may install their own.
  using TFolderNameProc = std::u16string (*)(int16_t kind);
  static void SetFolderNameProc(TFolderNameProc proc);

  static uint64_t ImageKey(int16_t number, int16_t kind, bool dimmed);
  // The level an image kind asks for at a scale factor (1..3).
  static int32_t WantedLevel(int16_t kind, int32_t scale);

 private:
  struct Entry {
    uint64_t key = 0;
    std::unique_ptr<TIconImage> images[kIconLevels];
    uint32_t missing = 0;    // bit per level
    TIconHandle icon = 0;    // 0 not made yet, -1 no image
    bool sizedIcon = false;  // the icon was made to the menu size
  };
  struct Swatch {
    uint64_t key = 0;
    TIconHandle icon = 0;
  };

  Entry& EntryFor(uint64_t key);

  TIconToolkit* fToolkit;
  std::u16string fRoot;
  mutable std::u16string fLastFolder;
  mutable int16_t fLastKind = -1;
  int16_t fIconWidth;
  int16_t fIconHeight;
  int16_t fMenuCheckHeight;
  std::vector<std::unique_ptr<Entry>> fEntries;  // sorted by key
  std::vector<Swatch> fSwatches;                 // sorted by key
  int32_t fFileProbes = 0;
  int32_t fIconsMade = 0;
};

// The image root beside the program: the folder the folder-name list names
// (string 17), "Resources" without the list.
std::u16string IconRootFolder(const std::u16string& programFolder);

// The one cache of the program (made at start-up).
extern TIconCache* gIconCache;

void GetIconImage(TIconCache* cache, int16_t number, int16_t kind, int32_t scale, bool dimmed,
                  bool sized, TIconImage*& image, TIconHandle& icon);
void GetIconBitmapSource(TIconCache* cache, int16_t number, int16_t kind, TIconImage*& image,
                         bool dimmed, int32_t scale);
TIconHandle GetIconHandle(TIconCache* cache, int16_t number, int16_t kind, bool sized,
                          int32_t scale);
TIconHandle GetColorSwatchIcon(TIconCache* cache, const RGBColor& color);
// Picture number of a text-format control.
int32_t GetFormatPictureNumber(int32_t group, int32_t index);
