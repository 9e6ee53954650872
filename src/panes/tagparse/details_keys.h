#pragma once
// Keys of the instant-details dictionary that several writers fill.

inline constexpr const char16_t* kDetailsHyperArrayKey = u"instantDetails.hyperArray THyperArray";
