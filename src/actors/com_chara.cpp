#include "actors/com_chara.h"

std::list<cComChara> g_ComCharas;
