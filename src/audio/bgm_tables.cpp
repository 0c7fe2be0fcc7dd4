/*
 * Default slot tables, in which each slot's Ogg and MIDI rows name the same file stem, and the
 * start-up call that hands both tables to the manager with one channel.
 */
#include "audio/bgm_manager.h"

BGMSLOT g_BgmOggSlots[BGMSLOT_COUNT] = {
    {"bgm\\Title.ogg", 0}, {"bgm\\WorldMap.ogg", 0}, {"bgm\\Challenge.ogg", 0},
    {"bgm\\Option.ogg", 0}, {"bgm\\Stage.ogg", 0},
};

BGMMIDISLOT g_BgmMidiSlots[BGMSLOT_COUNT] = {
    {"bgm\\Title.mid", 0, 0}, {"bgm\\WorldMap.mid", 0, 0}, {"bgm\\Challenge.mid", 0, 0},
    {"bgm\\Option.mid", 0, 0}, {"bgm\\Stage.mid", 0, 0},
};

int InitBgmManager(int bDirectMusic)
{
    return g_BgmManager.Init(1, g_BgmOggSlots, g_BgmMidiSlots, BGMSLOT_COUNT, bDirectMusic);
}
