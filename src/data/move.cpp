#include "data/move.h"

#include "core/data_version.h"

#include <boost/make_shared.hpp>

void cEdMove::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nPosMode);
    f.AddField1(&m_nDirection);
    f.AddField2(&m_nAngle);
    f.AddField2(&m_nAngleStep);
    if (nVersion > 157) f.AddField1(&m_bMirrorAngle);
    f.AddField1(&m_bUseX);
    f.AddField1(&m_bUseY);
    f.AddField2(&m_nTargetX);
    f.AddField2(&m_nTargetY);
    f.AddField2(&m_nTargetDotX);
    f.AddField2(&m_nTargetDotY);
    f.AddField1(&m_nCoordMode);
    f.AddField1(&m_bStopAtTarget);
    f.AddField1(&m_bFixX);
    f.AddField1(&m_bFixY);
    f.AddField1(&m_bMirrorX);
    f.AddField1(&m_bMirrorY);
    f.AddField1(&m_bFollowTurn);
    f.AddField1(&m_bStopNear);
    if (nVersion > 161) f.AddField1(&m_bKeepFacing);
    f.AddField1(&m_nTimingMode);
    f.AddField2(&m_nSpeed);
    f.AddField2(&m_nSpeedStep);
    f.AddField2(&m_nDistance);
    f.AddField2(&m_nDistanceStep);
    if (nVersion > 158) f.AddField1(&m_nDistUnit);
    f.AddField2(&m_nExtent);
    f.AddField2(&m_nExtentStep);
    f.AddField1(&m_bInertia);
    f.AddField2(&m_nMaxSpeed);
    f.AddField8(&m_dTurnRate);
    if (nVersion > 161) f.AddField1(&m_nAnimeMode);
    if (nVersion > 766) f.AddField1(&m_nTarget);
}

void cEdMove::Load(cRecordReader& file)
{
    cRecord::Load(file);
    if (file.Failed()) return;
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    if (nFile < 158) m_bMirrorAngle = 0;
    if (nFile < 159) m_nDistUnit = 0;
    if (nFile < 162) {
        m_bKeepFacing = 0;
        m_nAnimeMode = 0;
    }
    // Older files knew only the moving animation (0) and "その他" (1).
    if (nFile < 830 && m_nAnimeMode == 1) m_nAnimeMode = 2;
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
    pTarget = pCopy;
}
