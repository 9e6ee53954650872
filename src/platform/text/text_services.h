#pragma once
// Text services the upper layers call everywhere: numbers from text, case and
// diacritic folding of MacRoman text for matching, locale-aware comparison and
// search of Unicode text (ICU), normalisation, path joining, the tick counter
// in sixtieths of a second, the error beep, the mouse position, and the calls
// that other platforms need at fixed moments and this one answers at once.
//
// The system code page of this platform is UTF-8: "8-bit system text" below is
// UTF-8. Paths are joined with "/".

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TMenu;
class TNativeWindow;
class TObj;

// ---- Numbers from text ----------------------------------------------------------------

// The run time's integer reading: leading blanks, an optional sign, then decimal
// digits, or "$", "0x" or "x" and hexadecimal digits (which may fill all 32 or
// 64 bits). Nothing may follow. False for anything else or a value out of range.
bool TryStrToInt(const std::string& text, int32_t& value);
bool TryStrToInt64(const std::string& text, int64_t& value);
// n := the number, 0 when the text is not one or has 256 or more characters.
void StringToNum(const std::string& text, int32_t& n);
void StringToInt64(const std::string& text, int64_t& n);

// ---- Case and diacritics --------------------------------------------------------------

// MacRoman text to its upper-cased matching form. With useSystemCase the
// letters are upper-cased by their Unicode case mapping (a letter whose capital
// has no MacRoman byte stays as it was); without, accented letters are first
// folded to their base letter, then a-z become A-Z.
void NormalizeMacText(std::string& s, bool useSystemCase);
// NormalizeMacText(s, false) in place; changed tells whether s differed.
void FoldAndUpperMacText(std::string& s, bool& changed);
// Upper-cases in place code point by code point (lengths stay); returns the
// characters (nil for an empty string).
char16_t* UpperCaseW(std::u16string& s);
// Lower-cases in place code point by code point, locale-neutral.
void LowerCaseUStr(std::u16string& s);
// Compatibility decomposition, non-spacing marks removed, lower-cased (UTF-8).
void StripDiacriticsLower(std::string& s);
// Unicode normalisation forms C and D.
void NormalizeNFC(const std::u16string& s, std::u16string& result);
void NormalizeNFD(const std::u16string& s, std::u16string& result);

// ---- Comparison and search ------------------------------------------------------------

// Language codes of the text layer used here.
constexpr int16_t kLanguageArabic = 7;

// -1, 0 or 1 in the user's locale; ignoring case when asked.
int32_t CompareUnicodeText(const std::u16string& a, const std::u16string& b, bool ignoreCase);
// -1, 0 or 1 in the Arabic locale for language 7, else the user's locale.
int32_t CompareUStrLanguage(const std::u16string& a, const std::u16string& b, int16_t language,
                            bool ignoreCase, bool ignoreDiacritics);
// UTF-8 texts converted, then CompareUStrLanguage.
int32_t CompareStrLanguage(const std::string& a, const std::string& b, int16_t language,
                           bool ignoreCase, bool ignoreDiacritics);
// 1-based byte position of the first match of pattern in text (UTF-8), 0 when
// none; foundLength := the match's length in bytes (0 when none).
int32_t FindTextNLS(const std::string& pattern, const std::string& text, bool matchCase,
                    bool matchDiacritics, int32_t& foundLength);

// ---- Building and cleaning ------------------------------------------------------------

// path := base, then name with exactly one "/" between them (when base is not
// empty).
void JoinPath(std::string& path, const std::string& base, const std::string& name);
void JoinPathU(std::u16string& path, const std::u16string& base, const std::u16string& name);
void RemoveZeroBytes(std::string& s);
void RemoveZeroUnits(std::u16string& s);
// dst := the MacRoman text as UTF-16, with every old character made new (both
// bytes taken as characters of the Windows Latin-1 page).
void ReplaceCharToUStr(const std::string& src, uint8_t oldChar, uint8_t newChar,
                       std::u16string& dst);
void ReplaceCharU(const std::u16string& src, uint8_t oldChar, uint8_t newChar,
                  std::u16string& dst);

// ---- Time, sound, mouse ----------------------------------------------------------------

// Sixtieths of a second since system start; wraps with the 32-bit millisecond
// count (about 49.7 days).
uint32_t TickCount60();
// The same from a millisecond count: round(ms / 1000 * 60), half away from zero.
uint32_t TicksFromMilliseconds(uint32_t milliseconds);
// ticks * 1000 / 60 rounded to the nearest millisecond (0 for 0 or fewer).
int64_t MillisecondsFromTicks(int32_t ticks);
// Sleeps for the ticks, then finalTicks := TickCount60.
void DelayTicks(int32_t ticks, uint32_t& finalTicks);

// The error sound. The toolkit side installs its beep; until then nothing sounds.
using TErrorBeepHook = void (*)();
extern TErrorBeepHook gErrorBeepHook;
void ErrorBeep();
// The user's interface language as a 16-bit language identifier.
uint16_t GetUserUILanguage();

// Cursor position in the native window's client pixels; (0, 0) without a window
// system.
void GetMouseLocal(const TNativeWindow* window, Point& p);
// Cursor position in screen coordinates converted to view units with the
// window's scale factor (its monitor's DPI; the last factor without a window).
void GetMouseInView(const TNativeWindow* window, Point& p);
// Cursor in the window's client coordinates, in view units of its scale factor,
// which is kept; with nil, screen coordinates and the factor kept last.
void GetMouseInWindow(const TNativeWindow* window, Point& p);
void ShowHideWindow(TNativeWindow* window, bool show);

// The number of items; 0 for nil.
int32_t CountMenuItems(const TMenu* menu);
// Of the registered menu with that number.
int32_t CountMenuItemsByNumber(int32_t menuNumber);
// Style 0 resets the state of the item at the 1-based position (enabled,
// unchecked); other styles change nothing.
void SetMenuItemStyle(TMenu* menu, int32_t position, int32_t style);

// Posts the quit request: sets the start-up abort flag and the loop stop flag.
void QuitApplication();
// While set, monitor measurements use whole monitors instead of work areas.
void BeginFullScreenBounds();
void EndFullScreenBounds();

// ---- Calls with no work on this platform ------------------------------------------------

inline void MenuLayoutHook() {}
inline void DrawingFlushHook() {}
inline void SyncDialogHook() {}
inline void WindowRaiseHookA() {}
inline void WindowRaiseHookB() {}
inline bool CanZoomPane() { return true; }

// Speech has no voices here.
using TSpeechChannel = void*;
inline std::u16string SpeechVoiceNameForLanguage(int16_t) { return std::u16string(); }
inline bool SpeechSelectVoice(int16_t) { return true; }
inline TSpeechChannel SpeechCreateChannel() { return nullptr; }
inline void SpeechDisposeChannel(TSpeechChannel& channel) { channel = nullptr; }
inline void SpeechClearChannel(TSpeechChannel& channel) { channel = nullptr; }
inline void SpeechStop(TSpeechChannel) {}
inline void SpeechSpeakText(TSpeechChannel, const std::u16string&) {}
