/*
 * Holds the test-play flag; it is 0, normal play, until set.
 */
#include "data/test_play_flag.h"

int32_t g_bTestPlay = 0;
