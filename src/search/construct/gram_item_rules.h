#pragma once
// The arithmetic of word, tag, place and connector items that needs no
// window: titles, variant flags, the prefixes of their search terms, text
// areas, and where a connector's box, legs and handles go.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_search_term.h"

// ---- Word, tag and other items ----

using THitRange = std::array<int16_t, 4>;

// "#a-b=#c-d", each part left out when its number is not above 0 (b and d
// also when the number before them is left out).
std::string FormatHitsText(int16_t a, int16_t b, int16_t c, int16_t d);
inline std::string FormatHitsText(const THitRange& r) { return FormatHitsText(r[0], r[1], r[2], r[3]); }
// Reads a text FormatHitsText made; anything else gives zeros.
THitRange ParseHitsText(const std::string& text);
// A text-function item's title: the module name, then a blank and the hit
// range when there is one.
std::string TextFunctionTitle(const std::string& moduleName, const THitRange& range);
// The title up to its first blank.
std::string TitleModuleWord(const std::string& title);

struct TWordVariant {
  bool first = false;
  bool plus = false;
  bool fourth = false;
  int16_t titleEntry = 1;  // entry of the palette's word section
};
TWordVariant GetWordVariant(int16_t windowKind, int16_t kind);
// The two flags a word item gives the search engine.
void GetWordResultFlags(int16_t windowKind, const TWordVariant& variant, bool& flag1, bool& flag2);

bool TagItemHasText(int16_t windowKind, int16_t syntaxKind, int16_t tagKind);
// String list of a tag item's title.
int16_t TagTitleList(int16_t windowKind, int16_t syntaxKind);
// Cut to 12 characters, 10 inside a group.
std::u16string CutTagTitle(const std::u16string& title, bool inGroup);
// Upper case; letters above 128 as code page 1252 has them.
std::u16string UpperTagTitle(const std::u16string& title);
// Leading digits and the next character kept, the rest lower-cased.
std::u16string GroupItemTitle(const std::u16string& title);

struct TItemTermInput {
  int16_t kind = 0;
  std::string titleMacRoman;
  bool negated = false;
  bool join = false;
};
// Puts the item's prefix (and closing bracket) around the base term; the text
// offset grows by the prefix's length. An erroneous base stays as it is.
TGramTerm WrapItemTerm(const TItemTermInput& item, const TGramTerm& base);

// Text areas, starting from the base area (the frame less 2 at top and bottom).
struct TTextAreaInput {
  Rect base{};
  int16_t kind = 0;
  bool hasTitle = true;
  bool hebrew = false;
  int16_t titleWidth = 0;  // in the bold 11 title font
};
Rect ItemTextArea(const TTextAreaInput& in);

// ---- Connectors ----

inline constexpr int16_t kConnectorColumnStep = 116;
inline constexpr int16_t kNewConnectorHeight = 45;
inline constexpr int16_t kEmptyInterHeight = 60;

int16_t GetConnectorBoxWidth(int16_t variant);

// What the connector arithmetic needs of the window's view.
struct TConnectorView {
  int16_t viewLeft = 0;
  int16_t viewRight = 0;
  int32_t hScroll = 0;
  bool scrollHidden = false;  // the vertical scroll control is marked hidden
  bool hebrew = false;
};

// Left and right of the label box over visual columns a..b.
void PlaceConnectorFrameH(const TConnectorView& view, int16_t a, int16_t b, int16_t boxWidth, Rect& frame);
// Holds the box between lowestTop and highestBottom (the row's bounds).
void ClampConnectorFrameV(int16_t lowestTop, int16_t highestBottom, Rect& frame);

struct TConnectorLegs {
  Rect leftLeg{};
  Rect rightLeg{};
  Rect leftHandle{};
  Rect rightHandle{};
};
// Legs down to the centres of visual columns a and b, limit y0 the top of the
// first column row less 3; finalFlag keeps the right leg given in legs.
void ComputeConnectorLegs(const TConnectorView& view, int16_t a, int16_t b, const Rect& frame, int16_t y0,
                          TConnectorLegs& legs);
void PlaceConnectorHandles(bool finalFlag, TConnectorLegs& legs);
void OffsetConnectorLegs(TConnectorLegs& legs, int16_t dh, int16_t dv);
