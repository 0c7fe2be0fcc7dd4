#pragma once
// Where a walk over the computer characters stands. The play scene knows
// every walk in progress: removing the character a walk stands on moves that
// walk on to the next character and marks it moved, so a walk never touches
// a character that a judgement it called has removed.
#include "actors/com_chara.h"

#include <list>

class cPlayScene;

class cCharaWalk {
public:
    // Starts at the first computer character.
    explicit cCharaWalk(cPlayScene& scene);
    ~cCharaWalk();
    cCharaWalk(const cCharaWalk&) = delete;
    cCharaWalk& operator=(const cCharaWalk&) = delete;

    std::list<cComChara>::iterator it;
    // Set when the character at it was removed; it then stands on the next.
    bool bMoved = false;

private:
    cPlayScene& m_Scene;
};
