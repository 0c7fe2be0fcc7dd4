#pragma once
// Free play from the title: the window thread lets the user choose a stage
// file and starts it (StartStageFile).

// Sends WM_OPENSTAGE and waits for the answer; 1 when a stage was opened.
int OpenStageFile();
