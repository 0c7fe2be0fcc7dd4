#pragma once
// The screen colour: a tint of the whole play frame that fades in, holds,
// flashes or fades the previous colour back out. The level is the share of
// the untinted picture (255 no tint, 0 the pure colour).
#include <cstdint>

class cEdCommand;

constexpr int SCREEN_LEVEL_CLEAR = 255;

class cScreenColor {
public:
    // The command's eight parameters: colour, strength, restore, duration
    // (tenths of a second), flash and number of flashes.
    void Set(const cEdCommand& cmd);

    int32_t bSet = 0;
    uint8_t cRed = 0;
    uint8_t cGreen = 0;
    uint8_t cBlue = 0;
    int32_t nPercent = 0;
    int32_t bRestore = 0;
    int32_t nFrames = 0;
    int32_t bFlash = 0;
    int32_t nFlashes = 0;
    int32_t bActive = 0;
    int32_t nFrameCount = 0;
    int32_t nFlashDone = 0;
    int32_t nLevel = SCREEN_LEVEL_CLEAR;
    uint8_t cPrevRed = 0;
    uint8_t cPrevGreen = 0;
    uint8_t cPrevBlue = 0;
    int32_t nPrevPercent = 0;
    int32_t nPrevLevel = 0;
};
