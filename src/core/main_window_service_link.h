#pragma once
// Core's close requests and boxes, carried out by the main window service:
// a close request posts WM_CLOSE to g_hWnd (marked unasked after a fault or
// a person's choice in the game's menu, marked as a failure after a failure
// the game has reported), and a box (Shift-JIS texts) is
// shown by the window thread through platform::ShowBox.
#include "core/main_window_link.h"

class cMainWindowServiceLink : public cMainWindowLink {
public:
    void PostClose() override;
    void PostFaultClose() override;
    void PostChosenClose() override;
    void PostFailureClose() override;
    int ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType) override;
};

// Makes the program-wide service link core's main window link.
void InstallMainWindowServiceLink();
