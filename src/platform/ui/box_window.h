#pragma once
// Message boxes drawn by the player's own dialog layer, each in a small
// window of its own: over the game window when that is on the screen (and
// modal for it), else centred on the screen. The box is raised and takes
// the keyboard, so it can be answered without a window manager and without
// the display's own fonts; the window that held the keyboard gets it back.
namespace platform::ui {

// Makes every box of the program show this way.
void InstallBoxWindows();

}  // namespace platform::ui
