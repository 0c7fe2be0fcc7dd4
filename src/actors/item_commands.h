#pragma once
// Item command lists: run all at once, in one call, on the player who takes
// the item. Each kind has its executor; the kinds from ステージクリア on run
// the executor of the flow command of the same operation.
#include "data/command_kinds.h"

#include <array>
#include <vector>

class cChara;
class cEdCommand;
class cPlayerChara;

// 0 goes on; any other value stops the list with it.
using ItemCmdExecFunc = int (*)(cPlayerChara& player, cEdCommand& cmd);

struct cItemCmdExec {
    const char* szName;
    ItemCmdExecFunc pfnExec;
};

extern std::array<cItemCmdExec, ICMD_KIND_COUNT> g_ItemCmdExecTable;

// How deep item lists may run inside one another (an item that takes an
// item that takes ...): a deeper list is not run and a report line says so.
constexpr int MAX_ITEM_LIST_DEPTH = 16;

// Runs the list on the player: 0 it ran out with the player alive, 1 a
// stage clear ended it, 2 the player's HP is 0 or less.
int ExecItemCommands(cPlayerChara& player, std::vector<cEdCommand>& vecCmd);
// フローの変更: adds, replaces or deletes flows of the character. Given to
// the hero while the hero's own flows run (bDirect 0), it waits in the
// hero's queue until they are done.
void ExecChangeFlow(cChara& chara, const cEdCommand& cmd, int bDirect);
