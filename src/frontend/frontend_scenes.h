#pragma once
// Makes the front-end scenes known to the game object and the stage-file
// start known to start-up; called once before the game starts.
void RegisterFrontEndScenes();
