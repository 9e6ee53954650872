#include "framework/services/menu_remapping.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/rect_record.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/render.h"
#include "platform/menus/menus.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"

THasAmplifySelectionHook gHasAmplifySelectionHook = nullptr;

namespace {

using TIdMap = std::initializer_list<std::pair<int16_t, int16_t>>;

constexpr TIdMap kAmplifyParents = {{2915, 222}, {2913, 220}, {2914, 221}, {2916, 223}, {2917, 224},
                                    {2909, 215}, {2919, 227}, {2918, 226}, {2910, 216}};
constexpr TIdMap kAmplifyMenus = {{2884, 209}, {2909, 215}, {2910, 216}, {2911, 217}, {2912, 219},
                                  {2913, 220}, {2914, 221}, {2915, 222}, {2916, 223}, {2917, 224},
                                  {2918, 226}, {2919, 227}, {2923, 210}, {2924, 211}, {2925, 3700}};
constexpr TIdMap kRecentParents = {{2900, 310}, {2901, 311}, {2902, 312}, {2903, 313}, {2904, 314}, {2905, 320},
                                   {2906, 321}, {2907, 322}, {2908, 323}, {2920, 201}, {2922, 1129}};

bool HasAmplifySelection() { return gHasAmplifySelectionHook != nullptr && gHasAmplifySelectionHook(); }

// The first candidate whose menu holds the menu as a submenu at any depth; 0 when none.
int16_t FindGroup(int16_t menuId, std::initializer_list<int16_t> candidates) {
  for (int16_t candidate : candidates) {
    if (MenuContainsSubmenu(GetMenuByNumber(candidate), menuId)) return candidate;
  }
  return 0;
}

int16_t FindGroup(int16_t menuId, TIdMap candidates) {
  for (const auto& [candidate, target] : candidates) {
    if (MenuContainsSubmenu(GetMenuByNumber(candidate), menuId)) return candidate;
  }
  return 0;
}

int16_t Lookup(TIdMap map, int16_t key, int16_t otherwise) {
  for (const auto& [from, to] : map) {
    if (from == key) return to;
  }
  return otherwise;
}

}  // namespace

void MapMenuChoice(int16_t& menuId, int16_t& item, int16_t& parentId, bool& amplify) {
  amplify = false;
  parentId = FindGroup(menuId, {2882, 2880, 2871, 2875, 2876, 2877, 2878, 2879, 2872, 2873, 2874, 2886, 2888});
  const bool found = parentId != 0;
  const int16_t group = found ? parentId : menuId;
  const int32_t n = CountMenuItems(GetMenuByNumber(menuId));
  int16_t& target = found ? parentId : menuId;

  switch (group) {
    case 2871:
      amplify = HasAmplifySelection();
      target = amplify ? 227 : 321;
      break;
    case 2872:
      if (!found && item > n - 5) {
        if (item > n - 3) {
          menuId = 200;
          item = item == n - 2 ? 8 : item == n - 1 ? 9 : 10;
        } else if (item == n - 4) {
          menuId = 150;
          item = 11;
        }
      } else {
        amplify = HasAmplifySelection();
        target = amplify ? 216 : 323;
      }
      break;
    case 2873:
      if (!found && item > n - 4) {
        menuId = 200;
        item = item == n - 3 ? 4 : item == n - 1 ? 5 : 6;
      } else {
        amplify = HasAmplifySelection();
        target = amplify ? 226 : 322;
      }
      break;
    case 2874:
      if (!found && item == n) {
        menuId = 135;
        item = 20;
      } else {
        target = 219;
      }
      break;
    case 2875:
    case 2876:
    case 2877:
    case 2878:
    case 2879: {
      amplify = HasAmplifySelection();
      const int16_t newId = amplify ? 134 : 204;
      if (found) {
        parentId = newId;
        break;
      }
      std::string text;
      GetMenuItemTextMac(GetMenuByNumber(menuId), item, text);
      TMenu* newMenu = GetMenuByNumber(newId);
      const int32_t count = CountMenuItems(newMenu);
      int16_t match = static_cast<int16_t>(count);
      for (int16_t i = 1; i <= count; ++i) {
        std::string candidate;
        GetMenuItemTextMac(newMenu, i, candidate);
        if (candidate == text) {
          match = i;
          break;
        }
      }
      menuId = newId;
      item = match;
      break;
    }
    case 2880: {
      amplify = true;
      const int16_t sub = FindGroup(menuId, kAmplifyParents);
      if (sub != 0) {
        parentId = Lookup(kAmplifyParents, sub, 134);
      } else {
        parentId = 134;
        menuId = Lookup(kAmplifyMenus, menuId, menuId);
      }
      break;
    }
    case 2882: {
      const int16_t sub = FindGroup(menuId, kRecentParents);
      if (sub != 0) {
        parentId = Lookup(kRecentParents, sub, 204);
      } else {
        parentId = 204;
        menuId = Lookup(kRecentParents, menuId, menuId);
      }
      break;
    }
    case 2883: target = 209; break;
    case 2886: target = 2983; break;
    case 2888: target = 231; break;
    case 2923: target = 210; break;
    default: break;
  }
}

void AppendColorMenuWithExtras(TMenu* menu) {
  AppendStandardColorItems(menu);
  AppendMenuItemMac(menu, "-");
  AppendListMenuItem(menu, kColorMenuExtrasList, 1);
  AppendListMenuItem(menu, kColorMenuExtrasList, 2);
}

void AppendShortColorMenuWithExtras(TMenu* menu) {
  AppendList9003ColorItems(menu);
  AppendMenuItemMac(menu, "-");
  AppendListMenuItem(menu, kColorMenuExtrasList, 1);
  AppendListMenuItem(menu, kColorMenuExtrasList, 2);
}

void AppendColorMenuWithFirstItem(TMenu* menu) {
  AppendStandardColorItems(menu);
  InsertListMenuItem(menu, kColorMenuExtrasList, 61, 0);
}

void DrawDividerLine(const RGBColor& background, const RGBColor& lineColor, const Rect& rect, TRender& render,
                     bool themeColor, bool vertical, bool fill) {
  render.SaveState();
  if (fill && !themeColor) {
    render.SetBackColor(background);
    render.DoEraseRect(rect);
  }
  render.SaveState();
  Rect strip = rect;
  if (vertical) {
    strip.left = rect.right;
    strip.right = static_cast<int16_t>(rect.right + 1);
  } else {
    strip.top = rect.bottom;
    strip.bottom = static_cast<int16_t>(rect.bottom + 1);
  }
  render.ClipRect(strip);
  RGBColor color = lineColor;
  if (themeColor) GetThemeBkgrColor(9, true, color);
  render.SetPenColor(color);
  render.PenNormal();
  if (vertical) {
    render.MoveTo(rect.right + 0.5f, rect.top + 0.5f);
    render.LineTo(rect.right + 0.5f, rect.bottom + 0.5f);
  } else {
    render.MoveTo(rect.left + 0.5f, rect.bottom + 0.5f);
    render.LineTo(rect.right + 0.5f, rect.bottom + 0.5f);
  }
  render.FramePath();
  render.RestoreState();
  render.RestoreState();
}
