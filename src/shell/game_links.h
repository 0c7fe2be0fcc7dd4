#pragma once
// Connects the data records' questions about the running game (mode, play
// type, the stage named at start, the keyboard, replay playback) to the game
// object and the input layer.
void InstallGameLinks();
