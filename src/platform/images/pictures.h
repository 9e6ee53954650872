#pragma once
// The program's picture: a bitmap in premultiplied 32-bit BGRA, optionally
// with the encoded bytes it was read from, that draws into any render (scaled
// to fit, keeping its proportions when asked), encodes as PNG or JPEG, goes
// to and from the clipboard and drags, and inverts itself for night mode.
// Pixel work is the toolkit's (pictures_qt.h installs it); the layouts, the
// clipboard's bitmap header and the sizes are worked out here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/record.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"

class TByteBuffer;
class TFile;
class TIconImage;
using TDragRef = intptr_t;

enum class EPictureFormat : int32_t { kPNG = 0, kJPEG = 1 };

// What the pictures need of the toolkit. Every bitmap it answers holds
// premultiplied BGRA pixels; nil answers mean the step failed.
class TPictureToolkit : public TObj {
 public:
  // An encoded picture (PNG, JPEG, GIF, BMP ...), first frame.
  virtual std::shared_ptr<TBitmapSource> Decode(const uint8_t* data, size_t size) = 0;
  virtual std::shared_ptr<TBitmapSource> DecodeFile(const std::string& path) = 0;
  // A copy of width x height premultiplied BGRA pixels, rows stride bytes apart.
  virtual std::shared_ptr<TBitmapSource> FromPixels(int32_t width, int32_t height,
                                                    int32_t stride, const uint8_t* pixels) = 0;
  // The same pixels in a bitmap of its own.
  virtual std::shared_ptr<TBitmapSource> Copy(const TBitmapSource& bitmap) = 0;
  // An icon cache picture, sharing its pixels.
  virtual std::shared_ptr<TBitmapSource> FromIcon(const TIconImage& icon) = 0;
  // What a render has drawn into its image target.
  virtual std::shared_ptr<TBitmapSource> FromRender(TRender& render) = 0;
  // Encodes at width x height (scaled smoothly when that differs).
  virtual bool Encode(const TBitmapSource& bitmap, EPictureFormat format, int32_t width,
                      int32_t height, std::string& bytes) = 0;
  // The pixels for writing, 4 bytes each; false for a bitmap it cannot change.
  virtual bool LockPixels(TBitmapSource& bitmap, uint8_t*& bits, int32_t& stride) = 0;
  // Clipboard: the bitmap header block (with pixels) of the program's bitmap
  // kind, and the same picture as a plain image for other programs.
  virtual bool SetClipboardBitmap(const std::string& dib, const TBitmapSource& bitmap) = 0;
  virtual bool GetClipboardDIB(std::string& dib) = 0;
  virtual std::shared_ptr<TBitmapSource> GetClipboardImage() = 0;
};

// Installed by the toolkit side at start-up; nil until then (pictures then
// stay empty).
void SetPictureToolkit(TPictureToolkit* toolkit);
TPictureToolkit* GetPictureToolkit();

// ---- Layout helpers -------------------------------------------------------------

// The part of r a picture of width x height fills keeping its proportions,
// centred; r itself for an empty size or rectangle.
Rect KeepAspectRect(const Rect& r, uint32_t width, uint32_t height);
// The size EncodeJPEG writes for a maximum width (0 keeps the size, below 0 a
// box of 192 x 128, above 0 that width).
void JPEGTargetSize(int32_t maxWidth, int32_t width, int32_t height, int32_t& targetWidth,
                    int32_t& targetHeight);

// Layouts of raw pixel blocks.
enum class EPixelLayout : int32_t {
  kBlackWhite,   // 1 bit, 1 = white
  kGray8,
  kGray16,
  kRGB24,
  kRGBA32,       // straight alpha
  kCMYK32,
  kCMYKA40,
  kBGR24,
  kPBGRA32,      // premultiplied
};
int32_t PixelLayoutBits(EPixelLayout layout);
// The layout of a pixel block by alpha flag, colour kind and bits per component.
EPixelLayout PixelLayoutForKind(bool alpha, int32_t colorKind, int32_t bitsPerComponent);
// Converts height rows of stride bytes to top-down premultiplied BGRA (4 x
// width bytes a row). False when the block is too small for the rows or a
// size is not above 0.
bool ConvertPixelsToPBGRA(EPixelLayout layout, int32_t width, int32_t height, int32_t stride,
                          const uint8_t* data, size_t size, std::vector<uint8_t>& out);
// Inverts each pixel that is not fully transparent, keeping premultiplied
// values valid (each colour byte c becomes alpha - c); bytesPerPixel 2 inverts
// the first byte of pixels whose second is not 0. Twice gives the start back.
void InvertPixelBytes(uint8_t* bits, int32_t stride, int32_t width, int32_t height,
                      int32_t bytesPerPixel);

// ---- Clipboard bitmap (version-5 device-independent bitmap) --------------------

constexpr int32_t kDIBV5HeaderSize = 124;
constexpr uint32_t kDIBColorSpaceSRGB = 0x73524742;

// The 124-byte header and the rows top-down (negative height), 32 bits each.
void BuildDIBV5(int32_t width, int32_t height, const uint8_t* pbgra, std::string& dib);

struct TDIBInfo {
  int32_t fWidth = 0;
  int32_t fHeight = 0;        // rows, always above 0
  bool fTopDown = false;      // the stored height was negative
  int32_t fBitsPerPixel = 0;  // 24 or 32
  int64_t fStride = 0;        // bytes from row to row
  int64_t fPixelOffset = 0;   // first row's offset in the block
};
// Reads and checks a bitmap header against the block's size: header size,
// width and height above 0, 24 or 32 bits, no compression or bit fields, a
// row length that holds the pixels, and rows inside the block. False with the
// reason otherwise; nothing is divided by a stored value before it is checked.
bool ParseDIB(const uint8_t* data, size_t size, TDIBInfo& info, std::string& error);
// The block's pixels as top-down premultiplied BGRA.
bool DIBToPBGRA(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int32_t& width,
                int32_t& height, std::string& error);

// ---- Pictures ------------------------------------------------------------------------

class TQuorvaPic : public TCachedObj {
 public:
  TQuorvaPic();
  // CreateFromBitmap: the bitmap itself (asGiven) or a copy of it.
  TQuorvaPic(std::shared_ptr<TBitmapSource> bitmap, bool asGiven);
  ~TQuorvaPic() override;
  std::string ClassName() const override { return "TQuorvaPic"; }
  // knNightModeNotify inverts the colours.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;

  // Loaders reset the picture first.
  void Reset();
  void LoadIcon(int16_t iconId, int16_t iconSet);
  void LoadFromRender(TRender& render);
  void LoadFromFile(TFile* file);
  // A copy of premultiplied BGRA pixels of the rectangle's size.
  void LoadFromMemory(const uint8_t* pixels, int32_t stride, int32_t byteSize, const Rect& r);
  // Takes the buffer over and decodes it.
  void LoadFromBuffer(TByteBuffer* buffer);
  // count bytes at pos (-1: the current position); 256 bytes or less load nothing.
  void LoadFromFileData(TFile* file, int32_t count, int64_t pos);
  void Assign(const TQuorvaPic& other);

  bool HasImage() const { return fBitmap != nullptr; }
  bool HasSizedImage() const { return fBitmap != nullptr && fWidth > 0 && fHeight > 0; }
  Rect GetBounds() const;
  void Draw(const Rect& r, TRender* render);
  void DrawF(const BWRect& r, TRender* render);

  // The raw bytes' size, else the PNG encoding's; 0 when empty.
  int32_t GetDataSize();
  // The raw bytes, else the PNG encoding.
  void GetData(TByteBuffer& buffer);
  // Without reencode the raw bytes (else PNG) at the file's position; with
  // it JPEG for a file of type 2, PNG otherwise.
  void WriteToFile(TFile* file, bool reencode, bool& error);
  // A new buffer (the caller owns it) with the JPEG; nil and 0 on failure.
  void EncodeJPEG(int32_t maxWidth, int32_t& byteSize, TByteBuffer*& buffer);
  bool CopyToClipboard();
  // The encoded picture as a data block of type 8 on a drag item.
  void PutOnDrag(TDragRef drag, int32_t item, bool& error);
  void InvertColors();

  std::shared_ptr<TBitmapSource> fBitmap;
  std::unique_ptr<TByteBuffer> fEncodedStream;  // PNG, made on first need
  uint32_t fWidth = 0;
  uint32_t fHeight = 0;
  bool fBitmapAsGiven = false;
  bool fKeepAspect = false;
  bool fNightModeInverting = false;
  std::unique_ptr<TByteBuffer> fRawData;
  int32_t fRawSize = 0;
  float fOpacity = 1.0f;

  void SetBitmap(std::shared_ptr<TBitmapSource> bitmap, bool asGiven);
  // Decodes fRawData, trying the known start offsets.
  void DecodeRawData();
  void SetNightModeInverting(bool on);

 private:
  bool MakeEncodedStream();
};

// Start offsets tried when decoding stored bytes.
extern const int32_t kPictureDataOffsets[6];

TQuorvaPic* CreatePicFromClipboard();
bool CreatePicFromPixels(int32_t width, int32_t height, int32_t bitsPerComponent,
                         TQuorvaPic*& picture, const TByteBuffer& pixels, bool alpha,
                         int32_t colorKind);
// The file of the array that the screen scale picks (1x, 2x, 3x).
TQuorvaPic* CreatePicFromFileSet(const std::vector<TFile*>& files);
TQuorvaPic* CreatePicFromIcon(int16_t iconId);
TQuorvaPic* CreatePicFromIconSet(int16_t iconId, int16_t iconSet, bool nightModeInverting);
// Frees the picture unless a cache owns it; clears the variable.
void ReleasePicture(TQuorvaPic*& picture);
// Sends knNightModeNotify to every picture that inverts in night mode.
void NotifyNightModePictures();
size_t NightModePictureCount();

// The layout of picture pixels handed to OpenGL (GL_BGRA).
constexpr int32_t GetGLPixelFormat() { return 32993; }
