#pragma once
// The verse reference under a point of an analysis report: the reference
// column of a concordance line, or one reference of a compact reference
// list, taken as a reference only when the window's module can parse it.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TLongTextDoc;
class TProtoVersion;
class TVsGroupArray;

// The text that may be a reference at a byte offset of a report
// paragraph: between the first two tabs of a line that starts with a tab
// (the reference column), or the "; "-separated item of a line that holds
// one tab (a compact list). Empty elsewhere.
std::string ReferenceTextAt(const std::string& paragraph, int32_t offset);

// The reference text under a point of the report (item coordinates), as
// ReferenceTextAt finds it; empty where there is none.
std::string ReferenceTextAtPoint(TLongTextDoc& document, const PointF& at);

// The reference under a point of the report (item coordinates), parsed with
// module into ranges; false when no reference lies there or it does not
// parse into one or more ranges.
bool FindReferenceAtPoint(TLongTextDoc& document, const PointF& at, TProtoVersion* module, std::string& reference,
                          TVsGroupArray& ranges);
