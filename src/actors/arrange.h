#pragma once
// Arrange entries at run time: the entries an アレンジ command stored are
// applied to the next command that starts, in the order they were stored,
// and written into the character's (or item's) own copy of the command.
#include "actors/flow_runner.h"

class cChara;
class cEdCommand;
class cPlayerChara;

// Applies one entry to a command about to start.
void ApplyArrange(cEdCommand& cmd, const cArrangeEntry& entry, cChara* pChara);
// Every entry of the runner's list (none without a runner).
void ApplyFlowArrange(cEdCommand& cmd, cChara* pChara, cFlowRunner* pRunner);
// Every entry the hero's item commands stored.
void ApplyCharaArrange(cEdCommand& cmd, cPlayerChara& hero);
