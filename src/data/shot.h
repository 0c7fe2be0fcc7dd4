#pragma once
// The shot part of "ショット", "ソード" and the three summon commands. Pairs of
// a base and a step give value = base + step × the clone value.
#include "core/record.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class cEdShot;
using cEdShotPtr = boost::shared_ptr<cEdShot>;

// cEdShot::m_nFormation.
enum ShotKind : uint8_t {
    SHOT_STRAIGHT_A = 0,
    SHOT_STRAIGHT_B = 1,
    SHOT_SPREAD = 2,
    SHOT_THUNDER = 3,
    SHOT_EXPLOSION = 4,
    SHOT_SURROUND = 5,
};

class cEdShot : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Reads, upgrades an older part, then validates.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // A new part with every member at its default, handed to the pointer.
    static void Create(cEdShotPtr& pShot);

    // A scale below 1 becomes 1; an effect outside Effect.dat becomes 0.
    void Validate();

    // The firing offset of clone i; side 1 (facing right) mirrors it when
    // the mirror switch of that axis is on.
    double GetOffsetX(int i, int nSide) const;
    double GetOffsetY(int i, int nSide) const;

    uint8_t m_nCount = 0;
    uint8_t m_nFormation = 0;
    int16_t m_aFormationParam[3] = {0, 0, 0};
    // Centre of 落雷 and 包囲: 0 the aim target, 1 the hero, 2 the shooter.
    uint8_t m_nCentre = 0;
    uint8_t m_nDirection = 0;
    uint8_t m_bAim = 0;
    uint8_t m_nTargetA = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAngleStep = 0;
    uint8_t m_bMirrorAngle = 1;
    int16_t m_nAngleRandom = 0;
    // The start point follows the flight angle.
    uint8_t m_bOrient = 0;
    uint8_t m_nClones = 0;
    int16_t m_nOffsetX = 0;
    int16_t m_nOffsetStepX = 0;
    int16_t m_nOffsetY = 0;
    int16_t m_nOffsetStepY = 0;
    uint8_t m_bMirrorX = 1;
    uint8_t m_bMirrorY = 0;
    int16_t m_nGraphic = 0;
    uint8_t m_nZ = 0;
    uint8_t m_bHidden = 0;
    uint8_t m_bShooterFaction = 1;
    uint8_t m_nFaction = 0;
    uint8_t m_nValueI = 0;
    int8_t m_nScale = 1;
    uint8_t m_nValueJ = 0;
    uint8_t m_nTrajectory = 0;
    int16_t m_aTrajectoryParam[3] = {0, 0, 0};
    uint8_t m_nTargetB = 0;
    uint8_t m_bScrollSync = 0;
    int16_t m_nSpeed = 0;
    int16_t m_nSpeedStep = 0;
    uint8_t m_bAccel = 0;
    int16_t m_nAccel = 0;
    int16_t m_nAccelStep = 0;
    // Summoned characters and items take the range switch and base as their
    // lifetime switch and lifetime (tenths of a second).
    int16_t m_nRange = 0;
    uint8_t m_bRangeLimit = 0;
    int16_t m_nRangeStep = 0;
    uint8_t m_bStayAtRange = 0;
    uint8_t m_bLifeLimit = 0;
    int16_t m_nLifeTime = 0;
    int16_t m_nLifeTimeStep = 0;
    // 1: the shot passes every block.
    uint8_t m_nBlockPass = 0;
    uint8_t m_bPierceChara = 0;
    uint8_t m_bPierceBlockChara = 0;
    uint8_t m_bCancel = 0;
    // The strength with which a cancelling shot holds against another.
    uint8_t m_nVanishValue = 0;
    int32_t m_nPower = 0;
    int16_t m_nValueW = 0;
    int8_t m_nImpact = 0;
    int16_t m_nEffect = 0;
    uint8_t m_nItemSource = 0;
    int16_t m_nItemIndex = 0;
    // Block summons: 0 put, 1 erase, 2 toggle.
    uint8_t m_nBlockMode = 0;
    uint8_t m_bBlockNoPlayer = 0;
    uint8_t m_bBlockNoChara = 0;
    uint8_t m_nSummonSource = 0;
    int16_t m_nSummonIndex = 0;
    uint8_t m_nFactionMode = 0;
    uint8_t m_bNoScore = 0;
    uint8_t m_bReverseFacing = 0;
    uint8_t m_bReportToSummoner = 0;
    uint8_t m_nReportFlow = 0;
};

// Empties the target; when the source holds a part, the target gets a part
// of its own with the source's members, so no two commands share one.
void CopyShotPart(cEdShotPtr& pTarget, const cEdShotPtr& pSource);
