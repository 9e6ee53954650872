#include "platform/images/icon_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/text/string_lists.h"

TIconCache* gIconCache = nullptr;

namespace {

TIconCache::TFolderNameProc gFolderNameProc = nullptr;

// The folder-name list names the kinds that have a folder of their own.
constexpr int16_t kFolderNameList = 10453;
constexpr int16_t kImageRootIndex = 17;

std::u16string DefaultFolderName(int16_t kind) {
  std::u16string name;
  if (kind > 0 && kind != kImageRootIndex) GetListString(kFolderNameList, kind, name);
  if (!name.empty()) return name;
  return kind == 24 ? u"cursors" : u"icons";
}

std::u16string JoinIconPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  std::u16string out = folder;
  while (!out.empty() && out.back() == u'/') out.pop_back();
  size_t start = 0;
  while (start < name.size() && name[start] == u'/') ++start;
  return out + u"/" + name.substr(start);
}

std::u16string IconNumberText(int32_t n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

int32_t RoundIconSize(double x) {
  return static_cast<int32_t>(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

}  // namespace

void TIconCache::SetFolderNameProc(TFolderNameProc proc) { gFolderNameProc = proc; }

std::u16string IconRootFolder(const std::u16string& programFolder) {
  std::u16string name;
  GetListString(kFolderNameList, kImageRootIndex, name);
  if (name.empty()) name = u"Resources";
  return JoinIconPath(programFolder, name);
}

TIconCache::TIconCache(TIconToolkit* toolkit, std::u16string root, int16_t iconWidth,
                       int16_t iconHeight, int16_t menuCheckHeight)
    : fToolkit(toolkit),
      fRoot(std::move(root)),
      fIconWidth(iconWidth),
      fIconHeight(iconHeight),
      fMenuCheckHeight(menuCheckHeight) {}

TIconCache::~TIconCache() {
  if (fToolkit == nullptr) return;
  for (auto& e : fEntries) {
    if (e->icon != 0 && e->icon != -1) fToolkit->FreeIcon(e->icon);
  }
  for (Swatch& s : fSwatches) {
    if (s.icon != 0) fToolkit->FreeIcon(s.icon);
  }
}

uint64_t TIconCache::ImageKey(int16_t number, int16_t kind, bool dimmed) {
  // Numbers and kinds are signed 16-bit; keep the arithmetic in 64 bits.
  int64_t k = static_cast<int64_t>(kind) * 1000000 + static_cast<int64_t>(number) * 10 + (dimmed ? 1 : 0);
  return static_cast<uint64_t>(k);
}

int32_t TIconCache::WantedLevel(int16_t kind, int32_t scale) {
  int32_t wanted = 1;
  if (kind == 22) {
    wanted = 3;
  } else if (kind == 23 || kind == 24 || kind == 28) {
    wanted = 2;
  }
  int32_t byScale = (scale > 0 ? scale / 96 : 0) + 1;
  return std::max(1, std::min(wanted, byScale));
}

std::u16string TIconCache::KindFolder(int16_t kind) const {
  if (kind != fLastKind) {
    std::u16string name = gFolderNameProc != nullptr ? gFolderNameProc(kind) : DefaultFolderName(kind);
    fLastFolder = JoinIconPath(fRoot, name);
    fLastKind = kind;
  }
  return fLastFolder;
}

TIconCache::Entry& TIconCache::EntryFor(uint64_t key) {
  auto it = std::lower_bound(fEntries.begin(), fEntries.end(), key,
                             [](const std::unique_ptr<Entry>& e, uint64_t k) { return e->key < k; });
  if (it != fEntries.end() && (*it)->key == key) return **it;
  auto e = std::make_unique<Entry>();
  e->key = key;
  return **fEntries.insert(it, std::move(e));
}

void TIconCache::GetIconImage(int16_t number, int16_t kind, int32_t scale, bool dimmed, bool sized,
                              TIconImage*& image, TIconHandle& icon) {
  image = nullptr;
  icon = 0;
  std::u16string folder = KindFolder(kind);
  int32_t level = WantedLevel(kind, scale);
  Entry& e = EntryFor(ImageKey(number, kind, dimmed));

  TIconImage* found = e.images[level - 1].get();
  while (found == nullptr && level > 1 && (e.missing & (1u << (level - 1))) != 0) {
    --level;
    found = e.images[level - 1].get();
  }
  if (found == nullptr && fToolkit != nullptr) {
    std::u16string fileName = IconNumberText(number) + (dimmed ? u"dim" : u"") + u".png";
    while (level > 0 && found == nullptr) {
      if ((e.missing & (1u << (level - 1))) == 0) {
        std::u16string suffix = level == 3 ? u"@3x" : level == 2 ? u"@2x" : u"";
        ++fFileProbes;
        std::unique_ptr<TIconImage> loaded(fToolkit->LoadImage(JoinIconPath(folder + suffix, fileName)));
        if (loaded != nullptr) {
          found = loaded.get();
          e.images[level - 1] = std::move(loaded);
          break;
        }
        e.missing |= 1u << (level - 1);
      }
      --level;
      if (level > 0) found = e.images[level - 1].get();
    }
  }
  image = found;

  if (e.icon == 0) {
    if (found != nullptr && fToolkit != nullptr) {
      int32_t w = found->Width();
      int32_t h = found->Height();
      if (sized && h > 0) {
        double ratio = static_cast<double>(fMenuCheckHeight) / h;
        w = RoundIconSize(w * ratio);
        h = RoundIconSize(h * ratio);
      }
      TIconHandle made = fToolkit->MakeIcon(found, w, h);
      ++fIconsMade;
      e.icon = made != 0 ? made : -1;
    } else {
      e.icon = -1;
    }
  }
  icon = e.icon == -1 ? 0 : e.icon;
}

TIconHandle TIconCache::GetColorSwatchIcon(const RGBColor& color) {
  uint64_t key = static_cast<uint64_t>(color.red) + static_cast<uint64_t>(color.green) * 65536 +
                 static_cast<uint64_t>(color.blue);
  auto it = std::lower_bound(fSwatches.begin(), fSwatches.end(), key,
                             [](const Swatch& s, uint64_t k) { return s.key < k; });
  if (it != fSwatches.end() && it->key == key) return it->icon;
  TIconHandle icon = fToolkit != nullptr ? fToolkit->MakeSwatchIcon(color, fIconWidth, fIconHeight) : 0;
  fSwatches.insert(it, Swatch{key, icon});
  return icon;
}

void GetIconImage(TIconCache* cache, int16_t number, int16_t kind, int32_t scale, bool dimmed,
                  bool sized, TIconImage*& image, TIconHandle& icon) {
  image = nullptr;
  icon = 0;
  if (cache != nullptr) cache->GetIconImage(number, kind, scale, dimmed, sized, image, icon);
}

void GetIconBitmapSource(TIconCache* cache, int16_t number, int16_t kind, TIconImage*& image,
                         bool dimmed, int32_t scale) {
  TIconHandle icon = 0;
  GetIconImage(cache, number, kind, scale, dimmed, false, image, icon);
}

TIconHandle GetIconHandle(TIconCache* cache, int16_t number, int16_t kind, bool sized, int32_t scale) {
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  GetIconImage(cache, number, kind, scale, false, sized, image, icon);
  return icon;
}

TIconHandle GetColorSwatchIcon(TIconCache* cache, const RGBColor& color) {
  return cache != nullptr ? cache->GetColorSwatchIcon(color) : 0;
}

int32_t GetFormatPictureNumber(int32_t group, int32_t index) {
  switch (group) {
    case 1: return index + 256;
    case 2: return index + 299;
    case 3: return index + 319;
    case 4: return index + 323;
    case 5: return index;
    case 6: return index + 459;
    case 7: return index + 514;
    case 8: return index == 1 ? 1051 : 1050;
    default: return 0;
  }
}
