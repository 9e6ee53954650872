#include "controls/control_pictures.h"

#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "platform/images/pictures.h"

TQuorvaPic* GetControlPicture(int16_t number, int16_t kind) {
  if (gQuorvaPicCache == nullptr || number <= 0) return nullptr;
  TQuorvaPic* picture = gQuorvaPicCache->GetIcon(number, false, kind);
  return picture != nullptr && picture->HasImage() ? picture : nullptr;
}

bool DrawControlPicture(TRender* render, int16_t number, const Rect& r, int16_t kind) {
  TQuorvaPic* picture = render != nullptr ? GetControlPicture(number, kind) : nullptr;
  if (picture == nullptr) return false;
  picture->Draw(r, render);
  return true;
}
