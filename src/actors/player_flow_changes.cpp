// The flow changes an item gave the hero while its own flows were running:
// applied once they are done, in the order they came.
#include "actors/item_commands.h"
#include "actors/player_chara.h"

void cPlayerChara::RunQueuedFlowChanges()
{
    std::vector<cEdCommand> vecQueued;
    vecQueued.swap(m_vecQueuedCmd);
    for (const cEdCommand& cmd : vecQueued) ExecChangeFlow(*this, cmd, 1);
}
