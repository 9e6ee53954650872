#pragma once
// The program's own pictures by number (icon faces, the popup arrow, the
// outline triangles): PNG files of the picture kind the controls use, held
// by the picture cache. A control draws its stand-in where none ships.

#include <cstdint>

#include "foundation/rect_record.h"

class TQuorvaPic;
class TRender;

// The picture kind (image folder) of the controls' pictures.
inline constexpr int16_t kControlPictureKind = 22;

// The picture of the number (of a picture kind); nil without the picture
// cache or an image.
TQuorvaPic* GetControlPicture(int16_t number, int16_t kind = kControlPictureKind);
// Draws the picture into r, keeping its aspect; false (nothing drawn) when
// there is none.
bool DrawControlPicture(TRender* render, int16_t number, const Rect& r, int16_t kind = kControlPictureKind);
