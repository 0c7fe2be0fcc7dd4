#pragma once
// Block letters of 5 x 7 dots for the texts drawn into the pictures: digits,
// capital letters (small letters are drawn as capitals) and common signs.
// A character without a glyph is drawn as a blank.
#include "canvas.h"

#include <cstdint>
#include <string_view>

constexpr int GLYPH_W = 5;
constexpr int GLYPH_H = 7;

// Draws the text with its top-left at (x, y), each dot nScale x nScale
// pixels and one dot column between characters.
void DrawBlockText(cCanvas& canvas, int x, int y, std::string_view text, int nScale, uint8_t c);
// The same text with a one-dot outline around every dot.
void DrawOutlinedText(cCanvas& canvas, int x, int y, std::string_view text, int nScale, uint8_t c, uint8_t outline);
// Width in pixels of the text at that scale.
int BlockTextWidth(std::string_view text, int nScale);
// True when the character has a glyph (a blank always has one).
bool HasGlyph(char ch);
