/*
 * Storage for the program-wide sound list and its source table.
 */
#include "audio/ds_sound.h"

std::vector<DSSOUNDDATA> g_SoundList;
std::vector<DSSOUNDSOURCE> g_SoundSources;
