#pragma once
// Items lying on the stage.
#include "actors/actor.h"

#include <list>

class cItem : public cActor {};

extern std::list<cItem> g_Items;
