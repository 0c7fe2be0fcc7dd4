#pragma once
// How the play scene is made known to the game: its maker for the scene
// factory, the pause close handler for the window procedure, and the two
// front-end services it uses (they live above stage play).
#include <functional>

struct cPlaySceneLinks {
    // Plays a stage file again: the front end's StartStageFile.
    std::function<int(const char* szPath, int bResolveName)> startStageFile;
    // Back to one zeroed level of the menu cursor stack.
    std::function<void()> resetCursor;
};

// Registers the play scene with the factory and the window procedure.
void RegisterPlayScene(cPlaySceneLinks links);

// The services as registered (each does nothing, or fails, without one).
int StartStageFileAgain(const char* szPath, int bResolveName);
void ResetMenuCursor();
