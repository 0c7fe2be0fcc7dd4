#include "actors/item.h"

std::list<cItem> g_Items;
