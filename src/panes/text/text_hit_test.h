#pragma once
// What lies under the mouse in a pane text: the row and character at a point
// (with a one-entry cache for the repeated asks of a mouse that rests), and a
// marked word (raised or manuscript-font text) with its verse.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TProtoVersion;
class TText;
class TUserTextGrp;

// Switches the one-entry cache of FindTextPosAtPoint.
extern bool gTextPosCacheEnabled;
// Times the cache has answered (for tests of when it may).
int64_t TextPosCacheHits();
void ForgetTextPosCache();

// The row under the local point (the last whose top is not below it) and the
// character position at the point in the row's first member text. The cache
// answers only while the group, module, point and the row's layout and
// scroll position are all the same, so a scroll or a relayout is never
// answered from it; a point past the end of the text is not cached.
void FindTextPosAtPoint(TUserTextGrp* group, TProtoVersion* module, int32_t& row, const PointF& local,
                        int32_t& position);

// The rectangle of the word that starts at start in the text.
void GetWordRect(int32_t start, TText* text, BWRect& r, const std::string& word);

// The marked word under the local point: offset is the character's offset
// in its unit, unit the unit's number. With rect given, the word's rectangle
// grown by 2 on every side must hold the point, and it is returned there.
bool FindMarkedWordInText(TUserTextGrp* group, TProtoVersion* module, int32_t& offset, int32_t& unit,
                          const PointF& local, std::string& word, BWRect* rect);
