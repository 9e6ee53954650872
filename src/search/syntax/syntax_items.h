#pragma once
// The syntax items of a syntax condition's word group: up to 16 coded items,
// the first count of them used.

#include <cstdint>

class TOperatorRec;
class TWdGroup;
class TWdSequence;

inline constexpr int16_t kMaxSyntaxItems = 16;

int16_t SyntaxItemCount(const TWdGroup& group);
// 1-based; nil outside 1..count.
const TOperatorRec* SyntaxItem(const TWdGroup& group, int32_t n);
// Appends a copy of the item; false when the group already holds 16.
bool AddSyntaxItem(TWdGroup& group, const TOperatorRec& item);
// newSlot: a new group in a new word slot of the term (error 84 past the
// slot limit); otherwise the group of the last word slot's last condition
// when that is a syntax condition, else nil.
void GetSyntaxGroup(TWdSequence* term, bool newSlot, int16_t& error, TWdGroup*& group);
