#pragma once
// Direction codes: indexes into the direction labels "前" .. "入力方向" that
// shots and commands store. GetDirectionCode turns an input direction into
// one.

// Answers whether a replay is being played back (the game object's play
// type is the replay one). The shell installs it; until then play is live.
using cReplayPlaybackQuery = int (*)();
void SetReplayPlaybackQuery(cReplayPlaybackQuery pfnQuery);

// nChoice: input direction 0 to 9; bFlag 1 makes direction 9 "前" instead of
// a side (direction 0 is always a side); bAlt: the side, 0 "左", otherwise
// "右". A direction outside 0 to 9 gives "前". In the
// playback of a replay recorded before 780 (g_ReplayLog's version) the flag
// the recording version used is taken instead of bFlag, so the replay plays
// as it was recorded.
int GetDirectionCode(int nChoice, int bFlag, int bAlt);
