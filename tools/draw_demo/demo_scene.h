#pragma once
// One frame of the demo scene, drawn into the back buffer through the
// drawing layer: background, a floor of blocks, creatures walking both ways,
// half-transparent stars, a framed panel and text.
bool LoadDemoScene(int nBpp);
void DrawDemoScene(int nFrame);
void ReleaseDemoScene();
