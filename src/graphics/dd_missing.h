#pragma once
// A draw whose record has no device part or texture draws nothing; the
// first such draw of each call is written to the report log.
void LogMissingSurface(const char* szCall, const char* szFileName);
