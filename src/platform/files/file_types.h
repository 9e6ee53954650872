#pragma once
// File-type codes of file-name extensions and the program's own extensions,
// the characters a file name may hold, command words, divider lines and the
// busy indicator, two hit tests, default gradients, the device identifier
// cache, and what the unit sets up at start and frees at the end.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TGradientInfo;
class TObjectArray;
class TQuorvaView;
class TRender;
class TSortedStringArray;

// Codes of the file types named by extensions; 0 = not known.
constexpr uint32_t kFileTypeText = 1;
constexpr uint32_t kFileTypeJPEG = 2;
constexpr uint32_t kFileTypePNG = 3;
constexpr uint32_t kFileTypeTIFF = 4;
constexpr uint32_t kFileTypeHTML = 5;
constexpr uint32_t kFileTypeLastCode = 33;

// extension := the text after the name's last "." (empty without one); type :=
// its code, compared ignoring case and diacritics; known := type != 0. 8-bit
// names are MacRoman.
void GetFileTypeFromName(const std::string& name, std::string& extension, uint32_t& type,
                         bool& known);
void GetFileTypeFromUName(const std::u16string& name, std::u16string& extension, uint32_t& type,
                          bool& known);
bool GetFileTypeOK(const std::string& name, uint32_t& type);
bool GetUFileTypeOK(const std::u16string& name, uint32_t& type);
// As GetUFileTypeOK, also taking the extension each code is given ("jpg" is 2,
// "tiff" is 4): the file layer's view of a name's type.
bool GetUFileTypeOrGivenOK(const std::u16string& name, uint32_t& type);
// The extension a file of the type is given ("jpg" for 2); empty for others.
void GetFileTypeExtension(uint32_t type, std::u16string& extension);
// The name's extension when its type is known, else empty.
void GetKnownFileExtension(const std::u16string& name, std::u16string& extension);

// One of the 25 extensions of the program's own files.
bool IsProgramFileExtension(const std::u16string& extension);
// The name without its last extension when that is a program extension;
// otherwise the name unchanged.
void StripProgramExtension(const std::u16string& name, std::u16string& result);
void StripProgramExtensionMac(const std::string& name, std::string& result);
// The extension is exactly "atext" or "atool" (ignoring case and diacritics).
bool IsModuleFileName(const std::string& name);
bool IsModuleUFileName(const std::u16string& name);
// The extension begins with "atext" or "atool" ("atextbak" counts).
bool HasModuleExtensionPrefix(const std::u16string& name);

// False for * / : < > ? \ | ; every other byte is allowed.
bool IsFileNameChar(uint8_t c);
// True above 128, else as IsFileNameChar.
bool IsFileNameUChar(char16_t c);

// The text, without a leading "<" or "[" and cut at its first blank, is one of
// the bracketed command words (entries 9, 10, 11, 12, 14, 20, 19 of the
// operator names).
bool IsListedCommandName(const std::string& text);

// New gradient descriptions; the caller owns them.
TGradientInfo* NewGradientInfo();
TGradientInfo* NewPresetGradientInfo();

// A one-pixel divider in the theme's divider colour between two points
// (vertical first), on pixel centres.
void DrawThemedLine(TRender* render, int16_t startV, int16_t startH, int16_t endV, int16_t endH,
                    bool tinted);
// Paints the busy indicator control: twelve spokes, the black one turning one
// step per idle pass.
void DrawBusyIndicator(TQuorvaView* control);
// Redraws every live busy indicator (called on idle passes).
void InvalidateBusyIndicators();
// The angle (radians) of the black spoke at an idle count: -step * pi / 6.
double BusyIndicatorStartAngle(uint64_t idleTicks);

inline bool IsInRange(int64_t value, int64_t low, int64_t high) { return low <= value && value <= high; }
// The point rounded half away from zero lies in the rectangle, edges included.
bool PointFInRect(const PointF& p, int32_t top, int32_t left, int32_t bottom, int32_t right);

// The cached identifier sent with web-service requests (kind 1).
void GetCachedSystemID(std::string& text);
// The cached identifier of kind 0, 1 or 2; empty for another kind.
void GetCachedDeviceID(int32_t kind, std::string& text);
// Refills the cache of kinds 0, 1 and 2.
void FillDeviceIDCache();

// Live busy indicator controls (not owned); nil outside start-up..end.
extern TObjectArray* gBusyIndicators;
// Idle passes so far; the idle handler adds 1 per pass.
extern uint64_t gIdleTicks;
// Module-name lists of module kinds 1..5 and display-name lists of kinds 1..3.
TSortedStringArray* GetModuleNameListOfKind(int32_t kind);
TSortedStringArray* GetDisplayNameListOfKind(int32_t kind);

// Unit start and end.
void FileTypesStartUp();
void FileTypesShutDown();
