#pragma once
// The demo's frames: the title picture, Japanese text in the three game
// fonts, a window box of text, a counter from a digit strip and a fade-in.
// Set-up does what start-up does with the pictures, palette and fonts.
bool LoadTextScene();
void DrawTextScene(int nFrame);
void ReleaseTextScene();
