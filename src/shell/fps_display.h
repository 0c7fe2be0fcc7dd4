#pragma once
// The frame-rate text in the corner of the screen: plain text (ShowFps 2)
// or a text window (any other non-zero value).
void DrawFpsText(int nShowFps, int nFps, int nMeanWork);
