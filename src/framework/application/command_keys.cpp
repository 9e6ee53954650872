#include "framework/application/command_keys.h"

int32_t CommandKeyModifierOffset(bool shift, bool windowsKey, bool alt) {
  if (shift && windowsKey && alt) return 700;
  if (alt && windowsKey) return 600;
  if (shift && alt) return 500;
  if (shift && windowsKey) return 400;
  if (alt) return 300;
  if (windowsKey) return 200;
  if (shift) return 100;
  return 0;
}

int32_t CommandKeyCode(int32_t c, bool shift, bool windowsKey, bool alt) {
  if (shift && c >= 97 && c <= 122) c -= 32;
  switch (c) {
    case 3: return alt ? 603 : 203;
    case 6: return 206;
    case 8: return windowsKey ? 208 : 49;
    case 13: return 60;
    case 16: return 216;
    case 18: return 218;
    case 20: return 220;
    case 22: return alt ? 622 : 0;
    case 23: return alt ? 623 : 0;
    case 28: return 39 + CommandKeyModifierOffset(shift, windowsKey, alt);
    case 29: return 40 + CommandKeyModifierOffset(shift, windowsKey, alt);
    case 30: return 37 + CommandKeyModifierOffset(shift, windowsKey, alt);
    case 31: return 38 + CommandKeyModifierOffset(shift, windowsKey, alt);
    case 39: return 54;
    case 43: return 155;
    case 44: return 51;
    case 45: return alt ? 354 : (shift ? 152 : 55);
    case 46: return 50;
    case 48: return 36;
    case 59: return shift ? 53 : (alt ? 352 : 52);
    case 61: return alt ? 355 : 56;
    case 63: return 157;
    case 92: return 58;
    case 95: return 152;
    case 96: return 57;
    case 97: case 103: case 107: case 108: case 109: case 113: case 116: case 117: case 121:
      return c - 96;
    case 102: return windowsKey ? 206 : 6;
    case 126: return 314;
    case 130: return 503;
    case 141: return 303;
    case 160: return 320;
    case 162: return 330;
    case 163: return 329;
    case 164: return 332;
    case 165: return 334;
    case 166: return 333;
    case 167: return 319;
    case 168: return 318;
    case 169: return 307;
    case 170: return 328;
    case 173: return 355;
    case 176: return 331;
    case 177: return 555;
    case 180: return 325;
    case 181: return 313;
    case 183: return 323;
    case 185: return 316;
    case 187: return 335;
    case 188: return 336;
    case 189: return 341;
    case 192: return 557;
    case 193: return 327;
    case 194: return 312;
    case 195: return 322;
    case 196: return 306;
    case 197: return 324;
    case 201: return 352;
    case 208: return 354;
    case 210: return 358;
    case 212: return 359;
    case 214: return 357;
    case 215: return 522;
    case 218: return 527;
    case 228: return 518;
    case 241: return 512;
    case 251: return 311;
    default:
      break;
  }
  if (c >= 49 && c <= 57) return c - 22;
  if (c >= 65 && c <= 90) {
    if (c == 69 || c == 74 || c == 81 || c == 86) return 0;
    return 36 + c;
  }
  return 0;
}
