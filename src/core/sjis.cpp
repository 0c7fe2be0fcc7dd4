/*
 * Counts characters in Shift-JIS text, where a valid lead-and-trail byte pair is one character.
 */
#include "core/sjis.h"

int IsSjisDoubleByte(const char* p)
{
    if (!p || p[0] == '\0') return 0;
    return IsSjisLeadByte(static_cast<unsigned char>(p[0])) && IsSjisTrailByte(static_cast<unsigned char>(p[1])) ? 1 : 0;
}

int CountSjisChars(const char* s)
{
    int n = 0;
    if (!s) return 0;
    while (*s) {
        if (IsSjisDoubleByte(s)) {
            s += 2;
            ++n;
        } else {
            // A lone lead byte counts one; "\n" counts none, so "a\nb" gives 2.
            if (*s != '\n') ++n;
            ++s;
        }
    }
    return n;
}
