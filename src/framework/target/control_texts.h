#pragma once
// Texts with inserts put into controls: a control's own text as template, a
// string-list text as template, a month-and-year caption, and a control's
// text translated; and two small item routines (ideal size on one side, a
// click performed on a control's window). Templates hold "^0" for the first insert and "%@" for the
// following ones. "Mac" forms take MacRoman inserts, "W" forms UTF-16 ones.

#include <cstdint>
#include <string>

class TControl;
class TNativeWindow;
class TQuorvaView;

// The template with its first "^0" made "%@", then insert1 in the first
// "%@" and, when not empty, insert2 in the next; a "%@" inside an insert is
// never filled.
std::u16string MergeTemplateText(const std::u16string& textTemplate, const std::u16string& insert1,
                                 const std::u16string& insert2);

void MergeControlTextMac(TControl* control, const std::string& insert1, const std::string& insert2);
void MergeControlTextW(TControl* control, const std::u16string& insert1, const std::u16string& insert2);
// String index of the list (translated through the controls table) as template;
// the control keeps its text when the new one differs only by case or accents.
void SetControlTextFromListMac(TControl* control, int16_t item, int16_t list, int16_t index,
                               const std::string& insert1, const std::string& insert2);
void SetControlTextFromListW(TControl* control, int16_t item, int16_t list, int16_t index,
                             const std::u16string& insert1, const std::u16string& insert2);
void SetControlTextFromList(TControl* control, int16_t list, int16_t index);
// "February 2024" in the user's language for month "2" and year "2024"; a
// month or year that makes no date puts the English month name ("???" for
// none) and the year into the control's own template.
void MergeControlTextWithMonthYear(TControl* control, const std::string& month, const std::string& year);
// The caption for a month and year: empty when they make no date.
std::u16string MonthYearCaption(int32_t month, int32_t year);
void LocalizeControlText(TControl* control, int16_t kind);

// The item narrowed to a width of 30 on its centre (alignment 1), from its
// left edge (2) or up to its right edge (3), then sized to its ideal size
// keeping that side.
void SizeItemToIdealAligned(TQuorvaView* view, int32_t item, int16_t alignment);
// A click on the control stored with the native window, when count is above
// 0 and the control takes clicks.
void ClickControlWindow(TNativeWindow* window, int32_t count);
