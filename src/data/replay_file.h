#pragma once
// Replay files under "user_data\rpl4\": the default name of a new one. The
// writer and the reader are cReplayLog::WriteReplay and ReadReplay.
#include "core/local_time.h"

#include <string>

// A name is free when no file or folder has it.
using ReplayNameTaken = int (*)(const char* szPath);

// The default replay file of a stage, into a buffer of MAX_PATH bytes:
// "user_data\rpl4\<stage>[course]__YYYY__MM_DD__hh_mm.rpl4_844", numbered
// " (2)", " (3)", ... while the name is taken, made absolute. szStage is the
// play record's stage file ("data\stg4\abc."); the course is g_PlayRecord's.
int MakeReplayPath(char* szOut, const char* szStage);
// The same with the course, the time and the test for a taken name given.
int MakeReplayPathStr(std::string& strOut, const char* szStage, int bCourse, int nCourseA, int nCourseB,
                      const SYSTEMTIME& stNow, ReplayNameTaken pfnTaken);
