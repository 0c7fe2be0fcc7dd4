/*
 * Builds the play tables at start-up; effect work copies come first because reverse effect states
 * are prepared from them.
 */
#include "data/anime_timeline.h"
#include "data/database.h"
#include "data/effect_state.h"

void BuildDatabaseTables()
{
    g_Database.MakeEffectWorkCopies();
    BuildAnimeTimelines(g_AnimeTimelines);
    BuildEffectTimelines(g_EffectTimelines);
    BuildCharaEffectStates(g_CharaEffects, g_CharaEffects2);
    BuildScrEffectStates(g_ScreenEffects, g_ScreenEffects2);
}
