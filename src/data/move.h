#pragma once
// The movement part of the movement commands and of "ワープ". Pairs of a base
// and a step give value = base + step × the clone value of the acting
// character.
#include "core/record.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class cEdMove;
using cEdMovePtr = boost::shared_ptr<cEdMove>;

class cEdMove : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    // A new part with every member at its default, handed to the pointer.
    static void Create(cEdMovePtr& pMove);

    uint8_t m_nTargetMode = 0;
    uint8_t m_nDirection = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAngleStep = 0;
    uint8_t m_bMirrorAngle = 1;
    uint8_t m_bTargetX = 1;
    uint8_t m_bTargetY = 1;
    int16_t m_nTargetXBl = 0;
    int16_t m_nTargetYBl = 0;
    int16_t m_nTargetXDot = 0;
    int16_t m_nTargetYDot = 0;
    uint8_t m_nCoordBase = 0;
    uint8_t m_bEndOnArrival = 1;
    uint8_t m_bNoMoveX = 0;
    uint8_t m_bNoMoveY = 0;
    uint8_t m_bMirrorX = 1;
    uint8_t m_bMirrorY = 0;
    uint8_t m_bReverseOnTurn = 1;
    uint8_t m_bStopAtTarget = 0;
    uint8_t m_bKeepFacing = 0;
    uint8_t m_nTimeMode = 0;
    int16_t m_nSpeed = 10;
    int16_t m_nSpeedStep = 0;
    int16_t m_nDistance = 0;
    int16_t m_nDistanceStep = 0;
    uint8_t m_nDistanceUnit = 0;
    int16_t m_nMoveParam = 0;
    int16_t m_nMoveParamStep = 0;
    uint8_t m_bInertia = 0;
    int16_t m_nMaxSpeed = 0;
    double m_dBrake = 1.0;
    uint8_t m_nAnime = 0;
    uint8_t m_nTargetSlot = 0;
};

// Empties the target; when the source holds a part, the target gets a part
// of its own with the source's members, so no two commands share one.
void CopyMovePart(cEdMovePtr& pTarget, const cEdMovePtr& pSource);
