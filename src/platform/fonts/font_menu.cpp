// The font menu: the installed families and the program's own.

#include "foundation/text_convert.h"
#include "platform/fonts/font_cache.h"
#include "platform/menus/menus.h"

void AppendFontMenuItems(TMenu* menu, bool withoutPrivate) {
  if (menu == nullptr) return;
  for (const std::string& family : GetFontMenuFamilies(withoutPrivate)) {
    AppendMenuItem(menu, AnsiToUStr(family));
  }
}

bool IsFontInFontMenu(const std::string& spec) {
  std::string family, face;
  ParseFontSpec(spec, family, face);
  std::string utf8 = MacRomanToUTF8(family);
  for (const std::string& name : GetFontMenuFamilies(false)) {
    if (name == utf8) return true;
  }
  return false;
}
