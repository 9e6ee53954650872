#pragma once
// Graph texts shared by the drawing, the hit tests and the graph window:
// legend labels drawn part by part in the fonts of their language (bracketed
// parts in the interface font), the language of a count class, the boxes of
// labels and pie titles, and the lighter colour of a selected item.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TDocument;
class TQuorvaView;
class TRender;
class TSearchResults;

// Size kinds of the label fonts: 1 the distribution graph's legend, 2 the
// other legends, 3 item texts.
inline constexpr int16_t kLabelSizeLegend = 1;
inline constexpr int16_t kLabelSizeChartLegend = 2;
inline constexpr int16_t kLabelSizeItems = 3;

// The family and size of a language's labels; bracketed parts take the
// interface font at the sizes of languages without a family of their own.
void GetLabelFont(int16_t language, int16_t sizeKind, bool bracketed, std::string& fontName, int32_t& size);
// GetLabelFont, with a Unicode module's own display font in place of the
// family when the search document shows text panes in its module's language.
void SetLegendLabelFont(TDocument* searchDoc, TRender& render, int16_t language, bool bracketed, int16_t sizeKind);
// The bold value face at size, or at size x 2.4 when doubled.
void SetValueFont(bool doubled, TRender& render, float size);

// The first bracket of text (1-based). An opening one gives its position and
// that of the first closing one of its pair (0 when none); a closing one
// gives start 0 and its position as end. No bracket: 0, 0. In right-to-left
// text "]" and ">" open.
void FindBracketedPart(bool rightToLeft, const std::string& text, int32_t& start, int32_t& end);

// Measures (measureOnly) or draws a label part by part from at. The width is
// summed while measuring or once the label overflowed; a part passing a
// positive limit is cut with an ellipsis to what is left, text becomes the
// shortened label and overflow is set.
void DrawLabelParts(TRender& render, TDocument* searchDoc, int16_t language, bool& overflow, int32_t& width,
                    bool measureOnly, bool rightToLeft, bool distribution, std::string& text, const Point& at,
                    int32_t limit);
// One legend label: in the distribution graph 15 right of the entry's left;
// otherwise centred on it and kept from ending past limit. The baseline is 8
// below the row's top.
void DrawLegendLabel(TRender& render, TDocument* searchDoc, int16_t language, bool codePage, bool distribution,
                     const std::string& text, int32_t limit, int32_t rowTop, int32_t entryLeft);

// 30 % of the way to white.
void LightenSelected(RGBColor& color);
// (v - height div 2, h, v + height - height div 2, h + width + 8).
Rect LabelBox(int32_t width, int32_t height, const Point& at);
// Four label points moved together, kept inside 16 bits.
void MoveLabelPoints(int32_t delta, bool vertical, Point (&points)[4]);

// The font of a pie title: the label face at size step 6 for language 1,
// else the language's display font at that step.
void SetPieTitleFont(TRender& render, int16_t language);
// The tag around a pie title whose pointer ends at `at`; the width is that of
// textU when it is given, else of text.
void PieTitleBox(TRender& render, int16_t language, const std::string& text, Rect& box, const Point& at,
                 const std::u16string& textU);

// The 5-unit strip one unit inside the view's right edge: the divider
// between the compare browser and the graph.
void SplitterStrip(const TQuorvaView& view, Rect& strip);
void SplitterStripOf(const Rect& bounds, Rect& strip);

// The language of the texts a count class tallies, and whether they are in
// the code page rather than MacRoman: the entry's language for word forms,
// the other script for intertext words, plain text for everything else.
void GetClassLanguage(int32_t countClass, const TSearchResults* results, int16_t& language, bool& codePage);
