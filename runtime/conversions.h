#pragma once
// Decimal conversion of integers to and from text.

#include <cstdint>
#include <string>

namespace runtime {

// Plain decimal: a "-" for negative values, no plus sign, no leading zeros.
std::string IntToStr(std::int64_t value);

// An optional sign and decimal digits that fit a signed 32-bit number;
// anything else (empty text, blanks, other characters, out of range) throws ConvertError.
std::int32_t StrToInt(const std::string& text);

} // namespace runtime
