#pragma once
// Starting a run: the play record of a new story, or of free play of one
// stage file.

class cPlayRecord;

// The lives a run of the mode starts with (all of them unlimited with
// bUnlimited or when the mode has no limit): the counter holds the lives
// beyond the one being played.
void SetStartLives(cPlayRecord& rec, int nMode, bool bUnlimited);

// A new story: the run reset, the world map at its start, the lives of the
// story mode. Returns the lives counter.
int StartStoryGame();

// Free play of a stage file: the run reset, then the stage loaded (with
// bResolveName, its newest numbered file), world and stage 1, the lives of
// free play (unlimited for a stage named at start) and the stage named in the
// record. 1 when the stage was loaded; 0 leaves the play record reset.
int StartStageFile(const char* szPath, int bResolveName);
