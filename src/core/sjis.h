#pragma once
// Shift-JIS (code page 932) character tests.

inline bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool IsSjisTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// 1 when p starts a double-byte character (a lead byte and a trail byte).
int IsSjisDoubleByte(const char* p);
// Characters of a text: a double-byte pair counts 1, "\n" counts 0.
int CountSjisChars(const char* s);
