#pragma once
// A run of a tool's paragraphs described as JSON for renderers that only
// read JSON: alignment, table rows and cells, styled chunks with their links,
// pictures and the field each chunk's word belongs to.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/obj.h"

class THelpsVersion;

// The link kind and link text of a hyperlink: "para" with the paragraph
// number, the corpus name with the verse text for a Scripture field,
// "toolpage" or "search" for a tool link (tool name in key form, a blank and
// the rest), else the kind of the target ("web", "file", ...).
void MakeLinkKind(THelpsVersion* tool, int32_t hyperType, int32_t numRange, std::string& link, std::string& linkType,
                  int32_t typeIndex);

// Paragraphs first .. first + count - 1 (cut at the last); a new array owned
// by the caller, empty for count below 1 or a first past the end.
nlohmann::json* CreateToolJsonRep(THelpsVersion& tool, int32_t first, int32_t count);

// knCreateJsonRep with exactly two integers; otherwise 0.
TActionResult ToolJsonActionResponse(THelpsVersion& tool, const TActionArgs& args);
