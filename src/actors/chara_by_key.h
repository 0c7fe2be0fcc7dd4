#pragma once
// A character by its object number: the player characters first, then the
// computer characters; null when none has it (it has left the stage).
class cChara;

cChara* FindCharaByKey(int nKey);
