#pragma once
// Characters held by their object number: the owner of a message window or
// a picture is looked up every time, so an owner that has gone is simply
// not found.
class cChara;

// The player character with the number (in g_Players order), else the
// computer character (in g_ComCharas order), else null.
cChara* FindCharaByKey(int nObjNo);
