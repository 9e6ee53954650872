#pragma once
// The interface font, the fixed fallback specifications, face names, the
// 16-bit font numbers stored in records, font metrics through the cache, and
// measuring and drawing of short interface texts.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TRender;

// The program's own script families and their fixed numbers.
constexpr int16_t kFontNumberQubrith = 1279;
constexpr int16_t kFontNumberScrivel = 3684;
constexpr int16_t kFontNumberOrthane = 5529;
constexpr int16_t kFontNumberOlvanis = 7179;
constexpr int16_t kFontNumberCorvessa = 10202;
constexpr int16_t kFontNumberTamberin = 12765;
constexpr int16_t kFontNumberFennari = 14711;

// The interface font's specification, found once per run.
void GetSystemFontName(std::string& spec);
void DefaultFontName(std::string& spec);
void GetArialFontSpec(std::string& spec);
void GetLatoFontSpec(std::string& spec);
void GetGeorgiaFontName(std::string& name);
// Forgets the cached interface font (the next ask looks it up again).
void ResetSystemFontName();
// How often the system was asked for its interface font.
int32_t SystemFontLookups();

// Family and face names are MacRoman; an empty face name when anything fails.
void GetFontFaceName(const std::string& family, int16_t weight, bool italic, std::string& faceName);
// True when the family (any case) is one of the program's own script families.
bool IsOwnScriptFamily(const std::string& family);

// Numbers of other families count from 1 in the order they are asked for; the
// numbering holds for one run.
void GetFontNumberFromName(const std::string& family, int16_t& number);
void GetFontNameFromNumber(int16_t number, std::u16string& family);
// Forgets the numbers given out this run (tests).
void ResetFontNumbers();

void GetFontMetrics(const std::string& spec, uint8_t style, float& ascent, float& descent,
                    float& leading, float size);

// Interface texts. Table kinds translate through the program's translation
// tables once those exist; kind 0 means no translation.
using TTranslateHook = std::u16string (*)(const std::u16string& text, int16_t tableKind);
extern TTranslateHook gInterfaceTextTranslator;

int32_t MeasureTruncatedLabelWidth(const std::u16string& text, int32_t maxWidth, float size,
                                   TRender& render);
int32_t MeasureTabTitleWidth(const std::u16string& text, const Rect& rect, TRender& render);
int32_t MeasureInterfaceTextWidth(const std::u16string& text, TRender& render, bool larger);
int32_t MeasureInterfaceText(const std::string& macText, bool small, bool bold, TRender& render,
                             int16_t tableKind);
void DrawInterfaceText(const std::u16string& text, const std::u16string& first,
                       const std::u16string& second, TRender& render, int16_t tableKind,
                       const Rect& rect, bool small, bool rightEdge, bool bold);
void DrawInterfaceTextMac(const std::string& text, const std::string& first,
                          const std::string& second, TRender& render, int16_t tableKind,
                          const Rect& rect, bool small, bool rightEdge, bool bold);
void DrawInterfaceLabelInRect(const std::string& macText, bool small, bool bold, TRender& render,
                              int32_t maxWidth, int16_t tableKind, const Rect& rect,
                              bool rightAligned);
