#pragma once
// An effect of the play screen: an animation of Effect.dat (a strip of
// equal cells of one picture, played by its own sequencer) at a place in
// the stage, made by the effect command or by an attack that hits.
#include "actors/anim_seq.h"
#include "actors/rect_d.h"

#include <cstdint>

struct DDSURFACEDATA;
class cChara;

class cEffect {
public:
    // An effect of the command: top-left corner (x, y) in map pixels, size
    // after the command's factor; bRunFrozen: it stopped the game and
    // animates in frozen frames.
    void InitFromCommand(int16_t nEffect, double x, double y, int w, int h, int bRunFrozen);
    // A hit effect around the middle of the overlap of the two boxes,
    // grown by the attacker's scale when the entry scales, moved at random.
    void InitHit(int16_t nEffect, const cRectD& victim, const cRectD& attacker, int8_t cScale);
    void Setup(int16_t nEffect);
    // One drawn frame; 1 when the effect is over (nothing drawn then).
    int UpdateDraw(DDSURFACEDATA* pTarget, int bFrozen);

    int16_t m_nEffect = 0;
    double m_dX = 0;
    double m_dY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bStretch = 0;
    cAnimSeq m_AnimSeq;
    int m_bRunFrozen = 0;
};

// The top-left corner in map pixels of a w x h effect of the effect
// command, by its position mode (those of the picture command); false when
// the character the mode centres on is missing or the mode is unknown.
bool EffectPosition(double* pX, double* pY, int w, int h, const cChara* pChara, int nMode, int nCellX, int nCellY,
                    int nOfsX, int nOfsY);
