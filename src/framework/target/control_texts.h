#pragma once
// Texts with inserts put into controls: a control's own text as template, a
// string-list text as template, a month-and-year caption, and a control's
// text translated. Templates hold "^0" for the first insert and "%@" for the
// following ones. "Mac" forms take MacRoman inserts, "W" forms UTF-16 ones.

#include <cstdint>
#include <string>

class TControl;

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
