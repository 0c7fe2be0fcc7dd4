/*
 * Clamps box sizes and offsets where they are used: a stage preset by index, or a stored side or
 * offset.
 */
#include "actors/box_size.h"

#include "data/stage_data.h"

#include <algorithm>

int BoxSize(int nBox)
{
    return BoxSide(g_Stage.m_anBox[static_cast<size_t>(nBox)]);
}

int BoxSide(int32_t nSide)
{
    return std::clamp(nSide, 0, BOX_SIZE_MAX);
}

int BoxOffset(int32_t nOffset)
{
    return std::clamp(nOffset, -BOX_SIZE_MAX, BOX_SIZE_MAX);
}
