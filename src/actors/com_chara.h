#pragma once
// Characters driven by their flows alone.
#include "actors/chara.h"

#include <list>

class cComChara : public cChara {};

extern std::list<cComChara> g_ComCharas;
