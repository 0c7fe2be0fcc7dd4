#pragma once
// The main window's placement at start-up, from what the last run left in
// "user_data\Window.dat".
namespace platform {
class MainWindow;
}

// Only a Direct3D window of WindowMode 2 has a sizing border. In window
// mode the window goes where Window.dat puts it, and a resizable one takes
// its stored size too. True when the window is to be shown maximised.
bool PlaceMainWindow(platform::MainWindow& window, int bDirect3D, int nWindowMode, int bWindowed);
