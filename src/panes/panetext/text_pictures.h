#pragma once
// Pictures shown inline in tool and notes texts: the box a picture takes by
// the pane's picture-size code and the font size, the picture fitted into
// that box with its optional frame, the placeholder for a picture that cannot
// be loaded, and the bytes of pictures embedded in a notes row. Beside them
// the font list of a tool pane and the step along the font-size ladder.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TByteBuffer;
class THelpsVersion;
class THyperPictRec;
class TMultiText;
class TPaneDisplayRec;
class TProtoVersion;
class TQuorvaPic;
class TRender;
class TStrArray;
class TText;
class TUserTextGrp;

// The cached placeholder picture and the icon set it is kept in.
inline constexpr int16_t kMissingPictureIcon = 10450;
inline constexpr int16_t kMissingPictureIconSet = 22;

// Size code c gives a box of 24 x 16 doubled c - 2 times; codes past this
// one keep the largest box instead of doubling out of range.
inline constexpr int16_t kLargestPictureSizeCode = 12;

// The 24 x 16 box doubled (code - 2) times; an empty box below code 2.
void PictureBoxForSizeCode(int32_t sizeCode, int32_t& width, int32_t& height);

// ---- tool pictures -------------------------------------------------------------------

// The box of a tool picture. A size code below 1 becomes 3; the record's
// size-5 flag forces 5. noCount is set for a record whose count is below 1;
// lineSize for a picture two font sizes high and three wide.
void GetToolPictureBox(THelpsVersion* tool, THyperPictRec& rec, int16_t fontSize, bool& lineSize, bool& noCount,
                       int32_t& width, int32_t& height, int16_t& sizeCode);
// Loads the record's picture when it has none yet (the preview when the tool
// has previews and the code is 5 or less); the picture's bounds, empty when
// it cannot be loaded.
void GetToolPictureBounds(THelpsVersion* tool, THyperPictRec& rec, Rect& bounds, int16_t sizeCode);
// Draws a tool picture with its box standing on the render's pen position.
void DrawToolPictureAtPen(THelpsVersion* tool, TRender& render, THyperPictRec& rec, bool leftAlign, bool lineSize,
                          bool noCount, int32_t width, int32_t height, int16_t sizeCode);
// Loads and draws a tool picture into the rectangle, or the placeholder
// (kept in the record) when it cannot be loaded.
void DrawToolPicture(TRender& render, THelpsVersion* tool, THyperPictRec& rec, bool leftAlign, bool lineSize,
                     bool framed, const Rect& r, int16_t sizeCode);

// ---- fitting and drawing -------------------------------------------------------------

// Where a picture goes in its box: the mat (0 without a frame), the box inside
// the mat and the fitted picture rectangle.
struct TPictureFit {
  int32_t mat = 0;
  bool framed = false;
  Rect inner{};
  BWRect picture{};
};
// pictureWidth/Height are the picture's bounds (10 x 10 when empty). An empty
// box fits nothing (picture stays empty).
void FitPictureInText(int16_t sizeCode, int32_t pictureWidth, int32_t pictureHeight, bool leftAlign, bool lineSize,
                      bool framed, const Rect& r, TPictureFit& fit);
// Draws a loaded picture (nil: nothing but the frame) into its box.
void DrawPictureInText(TRender& render, int16_t sizeCode, TQuorvaPic* picture, bool leftAlign, bool lineSize,
                       bool framed, const Rect& r);

// ---- pictures embedded in notes ------------------------------------------------------

// The embedded pictures of a notes row as its element keeps them: the unit
// start characters of the row, for each unit the number of pictures of the
// units before it, a byte offset per picture into the data, and the total.
// Picture n + 1 is the large version of picture n.
struct TNotePictureTable {
  std::vector<int32_t> unitStarts;
  std::vector<int32_t> picturesBefore;
  std::vector<int32_t> offsets;
  int32_t total = 0;
  std::vector<uint8_t> data;
  int32_t PictureCount() const { return static_cast<int32_t>(offsets.size()); }
};

// A row element that holds embedded pictures.
class TNotePictureRow {
 public:
  virtual ~TNotePictureRow() = default;
  virtual const TNotePictureTable* GetNotePictures() const = 0;
};

// The bytes of picture n of the unit holding the position (the large version
// when asked) in a new buffer the caller owns; nil with failed set when the
// picture is missing, empty, or its range lies outside the data.
void GetNotePictureBytes(const TNotePictureTable& row, int32_t position, int32_t pictureNum, bool& failed,
                         TByteBuffer*& buffer, bool large);
// The box of an embedded picture: a size code below 1 becomes 4; the box
// shrinks to the picture's aspect ratio. The record's picture is made from
// the row's bytes when it has none.
void GetNotePictureBox(const TNotePictureTable* row, THyperPictRec& rec, int16_t& sizeCode, int32_t& width,
                       int32_t& height);
// The same for a text of the group: the row showing that text is searched;
// the size code is the pane's picture-size setting.
void GetNotePictureInfo(TUserTextGrp* group, TText* text, THyperPictRec& rec, int32_t& width, int32_t& height,
                        int16_t& sizeCode, const TPaneDisplayRec* display);

// ---- font lists and sizes ------------------------------------------------------------

// Appends the style's font, the transliteration and manuscript fonts and the
// script font of each language the module uses (duplicates are not checked).
void AddModuleFontNames(const TProtoVersion* module, const std::string& styleFontName, TStrArray* names);
// Moves the size along the font-size ladder by (step - 4) steps (a step of 0
// or less counts as 4), kept within steps 1 to 19.
void StepFontSize(int16_t step, float& size);
