#pragma once
// Small services used everywhere: the running program's folder and version,
// path pieces, file-or-folder tests, the computer name for reports, opening a
// web address in the user's browser (or handing a program link to this
// instance), debugger output, a free-memory test, 16-bit rectangle arithmetic,
// and the start-up and shut-down of the utility layer.
//
// Paths on this platform use "/" where the classic desktop used "\".

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TIntArray;
class TObj;

// ---- Program file and system ------------------------------------------------------

// The system version code: the kernel's major x 100 + minor (6.1 gives 601);
// computed by PlatformUnitStartUp, 0 before.
extern int32_t gSystemVersionCode;
// "6.1.0-18-amd64" -> 601; 0 when it does not start with two numbers.
int32_t SystemVersionCodeFromRelease(const std::string& release);

// The folder of the running program file, without a final "/".
bool GetRunningDirectory(std::string& folder);
// From the program file's version: version code = major x 10 + minor, build =
// the third number. failed when it cannot be read.
void GetVersionCode(int32_t& versionCode, int32_t& build, bool& failed);
// The same from a version text of dot-separated numbers ("14.0.5.0").
bool VersionCodeFromText(const std::u16string& fileVersion, int32_t& versionCode, int32_t& build);
// version code x 100 + build; 0 when the version cannot be read.
int32_t GetVersionNumber();
// The file and product versions as MacRoman text.
void GetFileVersionTextMac(std::string& text);
void GetProductVersionTextMac(std::string& text);
// The system name and version text as UTF-8.
void GetWindowsVersionTextAnsi(std::string& text);
// A 32-bit program running on a 64-bit system.
bool IsWow64();
// The computer's short host name (at most 260 characters); empty when unknown.
void GetComputerNameText(std::u16string& name);

// ---- Paths -----------------------------------------------------------------------------

bool IsFolderPath(const std::u16string& path);
// Exists and is not a folder.
bool IsExistingFile(const std::u16string& path);
// 1-based position of c's last occurrence; 0 when absent.
int32_t LastCharPos(char16_t c, const std::u16string& text);
// The part after the last "/"; empty when there is none.
void ExtractFileNameU(const std::u16string& path, std::u16string& name);
// The part up to the last "/", with it (strip false) or without it; empty when
// the last "/" is the first character or there is none.
void ExtractFolderU(const std::u16string& path, bool stripSeparator, std::u16string& folder);
// The text after the last "."; empty without a dot, when fewer than two
// characters follow it, or when a space follows it.
void ExtractExtensionU(const std::u16string& path, std::u16string& extension);
// The path with one final "/" added when it has none.
void AddTrailingBackslash(const std::u16string& path, std::u16string& result);
// Leaves the text after the last "/".
void StripToLastComponent(std::string& path);
void StripToLastComponentU(std::u16string& path);

// ---- Links -------------------------------------------------------------------------------

// Addresses handed to other programs: http and https with a host, and mailto
// with an address and no attachment; never with control characters.
bool IsOpenableURL(const std::u16string& address);
// Hands an address to the user's browser. The default runs "xdg-open" with the
// address as its one argument (no shell); answers false when it cannot start.
// Tests install a fake; nil restores the default.
using TOpenURLHook = bool (*)(const std::string& url);
void SetOpenURLHook(TOpenURLHook hook);
// Waits until the openers started by the default hook have ended (they are
// otherwise collected without waiting on later calls and at shut-down).
void WaitForLinkOpeners();
// A program link goes to this instance's hand-over (the main window opens it
// like a link handed over by a second start); an openable address goes to the
// browser; anything else is refused and logged.
void OpenURLInPreferredBrowser(const std::u16string& address);

// ---- Debugger output, memory, blocks ----------------------------------------------------

// To the standard error stream, one line each.
void DebugOutput(const std::string& text);
// Text, a space and the number.
void DebugOutputNum(const std::string& text, int64_t number);
void DebugOutputU(const std::u16string& text);

// False only when both the free address space in KiB and the free physical
// memory in bytes are below amount. The flag does not change the answer.
bool EnoughMemory(uint32_t amount, bool flag = false);
bool EnoughMemoryFrom(uint32_t amount, uint64_t freeAddressSpaceKiB, uint64_t freePhysicalBytes);

// A zero-filled block of length + 1 bytes (nil for a negative length or when
// memory is short); BWStrDispose frees it and ignores nil.
char* BWStrAlloc(int32_t length);
void BWStrDispose(char* block);

// Set the pool to nil; nothing else on this platform.
inline void BeginWorkPool(void*& pool) { pool = nullptr; }
inline void EndWorkPool(void*& pool) { pool = nullptr; }
inline bool IsError(int16_t code) { return code != 0; }
inline bool PlatformHandlesItem(const TObj*) { return false; }

// ---- Rectangles ---------------------------------------------------------------------------

Point TopLeft(const Rect& r);
Point BottomRight(const Rect& r);
// ((top + bottom) div 2, (left + right) div 2) in 16-bit arithmetic.
Point RectCenter(const Rect& r);
int16_t RectWidth(const Rect& r);
int16_t RectHeight(const Rect& r);
// The bounds of r's size turned by angle degrees, relative to the corner it
// turns about (a positive angle: left <= 0, bottom 0; otherwise left 0);
// cosine and sine receive the angle's.
void RotatedRectBounds(Rect& r, double& cosine, double& sine, double angle);
// text + "T": the key under which title variants are translated.
void AppendTitleSuffix(const std::string& text, std::string& result);

// ---- Start-up and shut-down ---------------------------------------------------------------

// Before the application object exists: the "p010 INITIALIZATION" line, the
// system version code, the key-store hooks. Shut-down writes the FINALIZATION
// line.
void PlatformUnitStartUp();
// The list of 16-bit numbers the pop-up menu controls share; made by
// UtilityStartUp, freed by UtilityShutDown.
extern TIntArray* gPopupMenuNumbers;
void PlatformUnitShutDown();
// Called by the application object's start-up and destruction.
void UtilityStartUp();
void UtilityShutDown();
