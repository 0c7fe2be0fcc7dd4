#pragma once
// The built-in pictures the stage-end and menu displays of play draw from,
// with the places of their parts.
enum : int { PLAYPIC_ACCESSORY = 49, PLAYPIC_WORD = 51 };

// The 16 x 16 menu cursor and rank mark in Accessory.bmp.
constexpr int CURSOR_SX = 64, CURSOR_SY = 0;
constexpr int RANKMARK_SX = 16, RANKMARK_SY = 48;
