#pragma once
// Small fixed tables and calculations shared by the upper layers: alert button
// sets, data type codes, pop-up menu position mappings, the date of Easter and
// the distance from a point to a segment.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

// Indexes into the button-title list 140 for a button-set code (0 = no button).
void GetAlertButtonIndexes(int32_t code, int16_t& first, int16_t& second, int16_t& third);
// The four-character code of a clipboard or drag data type 0..27 (empty for 0
// and outside the range).
void GetDataTypeCode(int32_t type, std::string& code);
void GetSegmentIconRef(int32_t code, int16_t& group, int16_t& index);
// Bytes per unit for the byte-order swapping of buffers.
int32_t GetSwapUnitSize(int32_t kind);

int16_t CodeToMenuItemStd(int16_t code);
int16_t MenuItemToCodeStd(int16_t item);
int16_t CodeToMenuItem13(int16_t code);
int16_t MenuItemToCode13(int16_t item);
int16_t CodeToMenuItem6(int16_t code);
int16_t MenuItemToCode6(int16_t item);
int16_t CodeToMenuItem7(int16_t code);
int16_t MenuItemToCode7(int16_t item);

int16_t LanguageCodeToSearchChoice(int16_t code);
int16_t SearchChoiceToLanguageCode(int16_t choice);
int16_t SearchChoiceToMenuItem(int16_t choice);
int16_t MenuItemToSearchChoice(int16_t item);

// Gregorian Easter Sunday of a year (anonymous computus).
void EasterDate(int16_t year, int16_t& month, int16_t& day);
// Euclidean distance from (px, py) to the segment (sx, sy)-(ex, ey).
float DistanceToSegment(float px, float py, float sx, float sy, float ex, float ey);
// "T: %6d, L: %6d, B: %6d, R: %6d".
void RectToText(const Rect& r, std::string& s);
void ZeroRect(Rect& r);

// The white-label edition's name ("" for the regular program), set at start-up
// from the branding file.
extern std::string gWhiteLabelEditionName;
// The edition's session file name, empty for the regular program.
void GetDefaultSessionFileName(std::string& name);
