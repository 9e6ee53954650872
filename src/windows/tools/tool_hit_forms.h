#pragma once
// The three forms of a tool search's hit positions and the conversions
// between them. A hit is article * stride + word (article form), unit *
// stride + word (unit form) or section * 100000000 + word (section form), the
// word counted from 1 within its article, unit or section. The tables are
// read through small functions so the conversions run on a tool or on test
// data alike; each conversion walks sorted hits in one pass.

#include <cstdint>
#include <functional>
#include <vector>

class THelpsVersion;

inline constexpr int64_t kSectionFactor = 100000000;

struct TToolHitTables {
  int64_t stride = 1;
  int32_t articleCount = 0;
  int32_t unitCount = 0;
  // Negative: the tool has no sections.
  int32_t articleLevel = -1;
  // First display unit of article a (1-based).
  std::function<int32_t(int32_t a)> articleStart;
  // Words up to the end of unit j (cumulative, 1-based).
  std::function<int32_t(int32_t j)> unitEnd;
  // Outline level of article a (0 when the tool has none).
  std::function<int32_t(int32_t a)> level;
};

// The tables of a tool module (its article level: 0 with a level table,
// else negative).
TToolHitTables ToolHitTables(THelpsVersion* tool);

// Article form to unit form (scope 2).
void ConvertArticleHitsToUnits(const TToolHitTables& t, const std::vector<int64_t>& hits, std::vector<int64_t>& out);
// Article form to section form (scope 3).
void ConvertArticleHitsToSections(const TToolHitTables& t, const std::vector<int64_t>& hits,
                                  std::vector<int64_t>& out);
// Section form to unit form, in place. A word past its section's last unit
// is put in that last unit: no section form is left in the list.
void ConvertSectionHitsToUnitForm(const TToolHitTables& t, std::vector<int64_t>& hits);
