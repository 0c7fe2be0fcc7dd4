/*
 * Reads the movement part of a command, whose field list depends on the file version, and copies
 * parts so that each command owns its own. DeclareFields gates each later field by version. Load
 * then sets the fields an older file did not store to the values such files meant, and moves the
 * animation number 1 of older files to 2.
 */
#include "data/move.h"

#include "core/data_version.h"

#include <boost/make_shared.hpp>

void cEdMove::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nTargetMode);
    f.AddField1(&m_nDirection);
    f.AddField2(&m_nAngle);
    f.AddField2(&m_nAngleStep);
    if (nVersion > 157) f.AddField1(&m_bMirrorAngle);
    f.AddField1(&m_bTargetX);
    f.AddField1(&m_bTargetY);
    f.AddField2(&m_nTargetXBl);
    f.AddField2(&m_nTargetYBl);
    f.AddField2(&m_nTargetXDot);
    f.AddField2(&m_nTargetYDot);
    f.AddField1(&m_nCoordBase);
    f.AddField1(&m_bEndOnArrival);
    f.AddField1(&m_bNoMoveX);
    f.AddField1(&m_bNoMoveY);
    f.AddField1(&m_bMirrorX);
    f.AddField1(&m_bMirrorY);
    f.AddField1(&m_bReverseOnTurn);
    f.AddField1(&m_bStopAtTarget);
    if (nVersion > 161) f.AddField1(&m_bKeepFacing);
    f.AddField1(&m_nTimeMode);
    f.AddField2(&m_nSpeed);
    f.AddField2(&m_nSpeedStep);
    f.AddField2(&m_nDistance);
    f.AddField2(&m_nDistanceStep);
    if (nVersion > 158) f.AddField1(&m_nDistanceUnit);
    f.AddField2(&m_nMoveParam);
    f.AddField2(&m_nMoveParamStep);
    f.AddField1(&m_bInertia);
    f.AddField2(&m_nMaxSpeed);
    f.AddField8(&m_dBrake);
    if (nVersion > 161) f.AddField1(&m_nAnime);
    if (nVersion > 766) f.AddField1(&m_nTargetSlot);
}

void cEdMove::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // A failed record read returns before the upgrades, so the members stay as far as they were
    // read.
    if (file.Failed()) return;
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    // A file below 158 stores no m_bMirrorAngle, since it is declared only above 157, so it gets 0
    // here instead of the default 1.
    if (nFile < 158) m_bMirrorAngle = 0;
    if (nFile < 159) m_nDistanceUnit = 0;
    if (nFile < 162) {
        m_bKeepFacing = 0;
        m_nAnime = 0;
    }
    // Older files knew only the moving animation (0) and "その他" (1).
    if (nFile < 830 && m_nAnime == 1) m_nAnime = 2;
}

void cEdMove::Create(cEdMovePtr& pMove)
{
    pMove = boost::make_shared<cEdMove>();
}

void CopyMovePart(cEdMovePtr& pTarget, const cEdMovePtr& pSource)
{
    if (!pSource) {
        pTarget.reset();
        return;
    }
    cEdMovePtr pCopy;
    cEdMove::Create(pCopy);
    *pCopy = *pSource;
    // The target is assigned only once the copy is complete.
    pTarget = pCopy;
}
