#include "controls/control_pictures.h"

#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "platform/images/pictures.h"

TQuorvaPic* GetControlPicture(int16_t number) {
  if (gQuorvaPicCache == nullptr || number <= 0) return nullptr;
  TQuorvaPic* picture = gQuorvaPicCache->GetIcon(number, false, kControlPictureKind);
  return picture != nullptr && picture->HasImage() ? picture : nullptr;
}

bool DrawControlPicture(TRender* render, int16_t number, const Rect& r) {
  TQuorvaPic* picture = render != nullptr ? GetControlPicture(number) : nullptr;
  if (picture == nullptr) return false;
  picture->Draw(r, render);
  return true;
}
