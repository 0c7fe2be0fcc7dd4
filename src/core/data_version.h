#pragma once
#include <cstdint>

// The data version written into every record file and declared for writing,
// clearing and copying. 0 until start-up sets it.
constexpr int32_t DATA_VERSION_CURRENT = 844;
extern int32_t g_nDataVersion;

// The version word of the record file opened last on this thread; the
// records nested in one file are read with it. Each thread has its own, so a
// stage read on the loading thread never changes what another thread reads.
extern thread_local int32_t g_nFileVersion;
// 1 after the last open on this thread refused a file for being too new.
extern thread_local int32_t g_bVersionError;
// While set, every string a record loads loses its CR characters.
extern int32_t g_bStripCR;
