/*
 * Declares, reads, upgrades and validates the shot part of a command, and computes clone offsets.
 * DeclareFields fixes each field's width and position in the file, and later fields appear only
 * above a given version. Load reads them through cRecord, gives fields missing from older files
 * their upgraded values using g_nFileVersion, and then validates. Save validates before writing.
 * CopyShotPart gives the target its own new part.
 */
#include "data/shot.h"

#include "core/data_version.h"
#include "data/database.h"

#include <boost/make_shared.hpp>

// Field order and width make up the file layout, so a new field must go behind a version test to
// keep older files readable.
void cEdShot::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nCount);
    f.AddField1(&m_nFormation);
    f.AddField2(m_aFormationParam, 3);
    // Fields outside a version test are read from every file; fields inside one keep their
    // defaults until Load upgrades them.
    if (nVersion > 670) f.AddField1(&m_nCentre);
    f.AddField1(&m_nDirection);
    f.AddField1(&m_bAim);
    if (nVersion > 766) f.AddField1(&m_nTargetA);
    f.AddField2(&m_nAngle);
    f.AddField2(&m_nAngleStep);
    if (nVersion > 157) f.AddField1(&m_bMirrorAngle);
    f.AddField2(&m_nAngleRandom);
    f.AddField1(&m_bOrient);
    f.AddField1(&m_nClones);
    f.AddField2(&m_nOffsetX);
    f.AddField2(&m_nOffsetStepX);
    f.AddField2(&m_nOffsetY);
    f.AddField2(&m_nOffsetStepY);
    f.AddField1(&m_bMirrorX);
    f.AddField1(&m_bMirrorY);
    f.AddField2(&m_nGraphic);
    f.AddField1(&m_nZ);
    f.AddField1(&m_bHidden);
    f.AddField1(&m_bShooterFaction);
    f.AddField1(&m_nFaction);
    f.AddField1(&m_nValueI);
    f.AddField1(&m_nScale);
    f.AddField1(&m_nValueJ);
    f.AddField1(&m_nTrajectory);
    f.AddField2(m_aTrajectoryParam, 3);
    if (nVersion > 766) f.AddField1(&m_nTargetB);
    if (nVersion > 210) f.AddField1(&m_bScrollSync);
    f.AddField2(&m_nSpeed);
    f.AddField2(&m_nSpeedStep);
    if (nVersion > 212) {
        f.AddField1(&m_bAccel);
        f.AddField2(&m_nAccel);
        f.AddField2(&m_nAccelStep);
    }
    f.AddField2(&m_nRange);
    f.AddField1(&m_bRangeLimit);
    f.AddField2(&m_nRangeStep);
    f.AddField1(&m_bStayAtRange);
    f.AddField1(&m_bLifeLimit);
    f.AddField2(&m_nLifeTime);
    f.AddField2(&m_nLifeTimeStep);
    f.AddField1(&m_nBlockPass);
    f.AddField1(&m_bPierceChara);
    if (nVersion > 635) f.AddField1(&m_bPierceBlockChara);
    f.AddField1(&m_bCancel);
    f.AddField1(&m_nVanishValue);
    f.AddField4(&m_nPower);
    f.AddField2(&m_nValueW);
    f.AddField1(&m_nImpact);
    f.AddField2(&m_nEffect);
    f.AddField1(&m_nItemSource);
    f.AddField2(&m_nItemIndex);
    f.AddField1(&m_nBlockMode);
    f.AddField1(&m_bBlockNoPlayer);
    if (nVersion > 196) f.AddField1(&m_bBlockNoChara);
    f.AddField1(&m_nSummonSource);
    f.AddField2(&m_nSummonIndex);
    f.AddField1(&m_nFactionMode);
    f.AddField1(&m_bNoScore);
    f.AddField1(&m_bReverseFacing);
    if (nVersion > 761) {
        f.AddField1(&m_bReportToSummoner);
        f.AddField1(&m_nReportFlow);
    }
}

void cEdShot::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // Upgrading is skipped after a failed read.
    if (file.Failed()) return;
    // Each threshold is the first file version that stores the field.
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    if (nFile < 158) m_bMirrorAngle = 0;
    // Older files take the character switch from the player switch.
    if (nFile < 197) m_bBlockNoChara = m_bBlockNoPlayer;
    // The homing trajectories (4 to 7) moved with the screen before the
    // switch existed.
    if (nFile < 212) m_bScrollSync = (m_nTrajectory >= 4 && m_nTrajectory <= 7) ? 1 : 0;
    if (nFile < 213) {
        m_bAccel = 0;
        m_nAccel = 0;
        m_nAccelStep = 0;
    }
    // Older files use one pierce switch for both cases.
    if (nFile < 636) m_bPierceBlockChara = m_bPierceChara;
    if (nFile < 671) m_nCentre = 0;
    Validate();
}

void cEdShot::Save(cRecordWriter& file)
{
    // Validating first means no scale below 1 and no out-of-range effect is ever written.
    Validate();
    cRecord::Save(file);
}

void cEdShot::Create(cEdShotPtr& pShot)
{
    pShot = boost::make_shared<cEdShot>();
}

void cEdShot::Validate()
{
    if (m_nScale <= 0) m_nScale = 1;
    // The unsigned cast sends a negative effect such as -1 past the end of the list, so it is
    // reset to 0 as well.
    if (static_cast<uint32_t>(static_cast<int32_t>(m_nEffect)) >= g_Database.m_vecEffect.size()) m_nEffect = 0;
}

namespace {

double Offset(int16_t nBase, int16_t nStep, uint8_t bMirror, int i, int nSide)
{
    // For example, base 10, step 4 and clone 2 give 18, or -18 on side 1 with the axis mirror on.
    double d = static_cast<double>(nBase) + static_cast<double>(nStep) * i;
    return (nSide == 1 && bMirror == 1) ? -d : d;
}

}  // namespace

double cEdShot::GetOffsetX(int i, int nSide) const
{
    return Offset(m_nOffsetX, m_nOffsetStepX, m_bMirrorX, i, nSide);
}

double cEdShot::GetOffsetY(int i, int nSide) const
{
    return Offset(m_nOffsetY, m_nOffsetStepY, m_bMirrorY, i, nSide);
}

void CopyShotPart(cEdShotPtr& pTarget, const cEdShotPtr& pSource)
{
    // An empty source empties the target.
    if (!pSource) {
        pTarget.reset();
        return;
    }
    cEdShotPtr pCopy;
    // The target gets a new part holding copied members, so later edits to either command never
    // reach the other.
    cEdShot::Create(pCopy);
    *pCopy = *pSource;
    pTarget = pCopy;
}
