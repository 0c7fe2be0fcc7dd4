#pragma once
// Making characters vanish: a player character's HP drops to 0, a computer
// character is removed by the play rules at the end of its step; a
// character other than the one whose command acts is looked at by the
// death judge of the same step.
class cChara;

// The depth down to which 消滅 follows chains of summoned children, and
// whether the children's own shots go with them.
extern int g_nVanishDepthLimit;
extern int g_bVanishWithShots;

void VanishChara(cChara& c, const cChara* pActing);
// Every existing summoned child of c (and theirs, to the depth limit), the
// deepest first.
void VanishChildren(cChara& c, int nDepth);
// The existing shots c owns.
void VanishChildShots(cChara& c);
