#pragma once
// One camera axis of the play screen. Besides the camera position it carries
// the geometry of the map along the axis: every map coordinate of stage play
// is a pixel of a grid with a margin of 10 cells of 32 pixels around the
// stage proper, so the stage's first cell starts at pixel 320.
#include <cstdint>

class cScrollAxis {
public:
    // Keeps the position between nMin and nMax - nView (nMin when the range
    // is shorter than the screen); bAtLimit tells whether it was stopped.
    void Clamp();
    // One logic step of the automatic scroll, then Clamp.
    void Advance();
    // bOn: the axis scrolls by n tenths of a pixel per frame, shared out over
    // the stage's logic steps; otherwise it stands. Returns 0.
    int SetSpeed(int bOn, int n);
    // The scroll range from the stage's limits, in cells of the stage proper:
    // a and b are the first and last cells shown when their switches are on.
    void SetRange(int a, int b, int bLimitLow, int bLimitHigh);
    // Sets the geometry of an axis of nBlocks cells of the stage proper
    // (margins not counted, 0 to MAX_STAGE_BLOCKS): nAxis 0 horizontal, 1
    // vertical.
    void SetGeometry(int nAxis, int nBlocks, int nExtentValue);

    double dPos = 0;
    int32_t bAtLimit = 0;
    int32_t nAxis = 0;
    int32_t nView = 0;
    int32_t nMin = 0;
    int32_t nMax = 0;
    int32_t nBase = 0;
    int32_t nEnd = 0;
    int32_t nMarginCells = 0;
    int32_t nExtent = 0;
    int32_t nCells = 0;
    int32_t nStride = 0;
    int32_t nShift = 0;
    double dSpeed = 0;
    int32_t bAutoScroll = 0;
};

// Map pixels of a cell edge, and the margin of cells around the stage proper.
constexpr int MAP_CELL = 32;
constexpr int MAP_MARGIN_CELLS = 10;
// The most blocks a stage can have along an axis in play.
constexpr int MAX_STAGE_BLOCKS = 1 << 20;
