/*
 * Defines the data-version globals; the file version and version-error flag are per thread.
 */
#include "core/data_version.h"

int32_t g_nDataVersion = 0;
thread_local int32_t g_nFileVersion = 0;
thread_local int32_t g_bVersionError = 0;
int32_t g_bStripCR = 0;
