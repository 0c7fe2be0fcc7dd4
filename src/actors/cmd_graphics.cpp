// Graphics, animation sets, animations, background, sound and music: not acting yet.
#include "actors/cmd_executors.h"

int ExecChangeGraphic(cChara*, cFlowCmdInst&) { return 0; }

int ExecChangeAnimeSet(cChara*, cFlowCmdInst&) { return 0; }

int ExecAnime(cChara*, cFlowCmdInst&) { return 0; }

int ExecBackground(cChara*, cFlowCmdInst&) { return 0; }

int ExecSound(cChara*, cFlowCmdInst&) { return 0; }

int ExecBgm(cChara*, cFlowCmdInst&) { return 0; }
