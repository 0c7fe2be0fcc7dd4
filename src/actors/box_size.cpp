#include "actors/box_size.h"

#include "data/stage_data.h"

#include <algorithm>

int BoxSize(int nBox)
{
    return std::clamp(g_Stage.m_anBox[static_cast<size_t>(nBox)], 0, BOX_SIZE_MAX);
}
