#pragma once
// How the statuses 3 to 14 of a character are read and written: the member
// of its definition copy behind each (HP, SP and the variable have their own
// rules and no entry).
#include "actors/status_ops.h"

#include <cstdint>

class cChara;

struct cCharaStatusField {
    int64_t (*pfnGet)(const cChara& c);
    void (*pfnSet)(cChara& c, int32_t n);
};
extern const cCharaStatusField g_aCharaStatusField[CSTATUS_COUNT];
