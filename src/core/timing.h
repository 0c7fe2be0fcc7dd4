#pragma once
// The millisecond clock, sleeping, and the program-wide stopwatch and
// every-n counter the game times its work with.
#include "core/window_messages.h"

// Milliseconds on a 32-bit clock that wraps every 49.7 days; compare two
// times by their signed difference (platform::ClockDiff).
DWORD timeGetTime();
// The clock and Sleep already work to the millisecond here, so asking for a
// finer timer resolution changes nothing; both report success (0).
UINT timeBeginPeriod(UINT uPeriod);
UINT timeEndPeriod(UINT uPeriod);
// Sleeps the calling thread; a suspended thread parks here.
void Sleep(DWORD dwMilliseconds);

// Both start the stopwatch now and return the time.
DWORD StartStopwatch();
DWORD RestartStopwatch();
// Milliseconds since the stopwatch started; restarts it when bRestart is set.
int GetStopwatchElapsed(int bRestart);
// bMeasure set: stores and returns the milliseconds since the start; 0:
// returns the stored value (1 before the first measure).
int MeasureStopwatch(int bMeasure);

// Mode 0 resets the count (0); mode 2 asks whether it is at 0; any other mode
// counts one and gives 1 (resetting) when the count reaches n.
int CountEveryN(int nMode, unsigned n);
