#include "actors/anim_seq.h"

#include <cstddef>
#include <cstdint>

void cAnimSeq::Build(const int* const* ppPatterns)
{
    if (!ppPatterns) return;
    m_vecPattern.clear();
    for (const int* const* pp = ppPatterns; *pp; ++pp) {
        cAnimTimeline pattern;
        for (const int* p = *pp;; p += 3) {
            pattern.push_back(cAnimStep{p[0], p[1], static_cast<int32_t>(static_cast<uint8_t>(p[2]))});
            if (p[0] < 0) break;
        }
        m_vecPattern.push_back(std::move(pattern));
    }
}

void cAnimSeq::Clear()
{
    m_vecPattern.clear();
}

const cAnimStep* cAnimSeq::CurrentStep() const
{
    if (m_nPattern < 0 || static_cast<size_t>(m_nPattern) >= m_vecPattern.size()) return nullptr;
    const cAnimTimeline& pattern = m_vecPattern[static_cast<size_t>(m_nPattern)];
    if (m_nStepIndex < 0 || static_cast<size_t>(m_nStepIndex) >= pattern.size()) return nullptr;
    return &pattern[static_cast<size_t>(m_nStepIndex)];
}

int cAnimSeq::SetPattern(int n, int bForce)
{
    if (!bForce) {
        const cAnimStep* pStep = CurrentStep();
        if (pStep && pStep->bUninterruptible) return 0;
    }
    m_nPattern = n;
    m_nStepIndex = 0;
    m_nCount = 0;
    return 1;
}

int cAnimSeq::ChangePattern(int n, int bForce)
{
    if (n == m_nPattern) return 1;
    return SetPattern(n, bForce);
}

int cAnimSeq::Advance()
{
    if (m_vecPattern.empty()) return 0;
    const cAnimStep* pStep = CurrentStep();
    if (!pStep) return 0;
    // An ended pattern stays on its end mark.
    if (pStep->nValue == ANIMSTEP_END) return ANIMSTEP_END;
    ++m_nCount;
    // A step of 0 frames (or less) moves on at the next call like a step
    // of one frame, so no step is shown for ever by counting past it.
    if (m_nCount < pStep->nFrames) return GetValue();
    m_nCount = 0;
    ++m_nStepIndex;
    const cAnimStep* pNext = CurrentStep();
    if (!pNext) return 0;
    switch (pNext->nValue) {
    case ANIMSTEP_SWITCH:
        SetPattern(pNext->nFrames, 1);
        break;
    case ANIMSTEP_RESTART:
        m_nStepIndex = 0;
        break;
    case ANIMSTEP_STAY:
        // A pattern that starts with its hold step has no step before it.
        if (m_nStepIndex > 0) --m_nStepIndex;
        break;
    default:
        break;
    }
    return GetValue();
}

void cAnimSeq::Skip(int nFrames)
{
    for (int i = 0; i < nFrames; ++i)
        if (Advance() == ANIMSTEP_END) return;
}

int cAnimSeq::GetValue() const
{
    const cAnimStep* pStep = CurrentStep();
    if (!pStep) return 0;
    // The end mark is reported to the owner; the other control steps are
    // never shown as a picture cell.
    if (pStep->nValue >= 0 || pStep->nValue == ANIMSTEP_END) return pStep->nValue;
    return 0;
}
