/*
 * Reads and writes conditions and condition lists as records. DeclareFields sets the stored
 * layout, which is shorter for files before version 110. Each Load first reads those fields
 * through cRecord::Load. cEdCond::Load then renumbers the kinds, items and subjects that older
 * files stored.
 */
#include "data/cond.h"

#include "core/data_version.h"

#include <boost/make_shared.hpp>

void cEdCond::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField1(&m_nKind);
    f.AddField4(&m_nValue);
    // Files before 110 end here: the subject, item, left and operand fields are not read and keep
    // what they held, and the percent is read only after 42.
    if (nVersion < 110) {
        f.AddField2(&m_anRetired[0]);
        f.AddField2(&m_anRetired[1]);
        f.AddField1(&m_nOp);
        if (nVersion > 42) f.AddField1(&m_nPercent);
        f.AddField1(&m_nAxis);
        return;
    }
    f.AddField4(&m_nRandMin);
    f.AddField4(&m_nRandMax);
    f.AddField1(&m_nSubject);
    f.AddField1(&m_nItem);
    f.AddField1(&m_nLeftType);
    f.AddField1(&m_nLeftVarScope);
    f.AddField2(&m_nIndex);
    f.AddField1(&m_nOperandType);
    f.AddField1(&m_nOperandSubject);
    f.AddField1(&m_nOperandItem);
    f.AddField1(&m_nOperandVarScope);
    f.AddField2(&m_nOperandIndex);
    f.AddField1(&m_nOp);
    f.AddField1(&m_nPercent);
    f.AddField1(&m_nAxis);
}

namespace {

// The status items of a character from index nFrom on moved up by one when a
// status was inserted before them; the system's items (old subject 2) kept
// their places.
void ShiftStatusItems(cEdCond& c, int nFrom)
{
    // Left type 0 names a status item and operand type 2 an operand status item; each moves only
    // when its own subject is not 2. With nFrom 10, item 10 becomes 11 and item 9 stays.
    if (c.m_nLeftType == 0 && c.m_nSubject != 2 && c.m_nItem >= nFrom) ++c.m_nItem;
    if (c.m_nOperandType == 2 && c.m_nOperandSubject != 2 && c.m_nOperandItem >= nFrom) ++c.m_nOperandItem;
}

}  // namespace

void cEdCond::Load(cRecordReader& file)
{
    cRecord::Load(file);
    if (file.Failed()) return;
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    // The steps run oldest first, each on what the earlier ones left: in a file before 160 a
    // stored kind 5 becomes 7, so the distance steps below then apply to it.
    if (nFile >= 844) return;
    if (nFile < 160 && m_nKind >= 5) m_nKind += 2;
    if (nFile < 161 && m_nKind == COND_STATUS3 && m_nItem == 2) m_nOp = m_nOp == 0 ? 1 : 0;
    // A file before 168 goes through both shifts: item 10 becomes 11, then 12, while item 7 only
    // becomes 8.
    if (nFile < 168 && m_nKind == COND_STATUS) ShiftStatusItems(*this, 10);
    if (nFile < 203 && m_nKind == COND_STATUS) ShiftStatusItems(*this, 5);
    if (nFile < 210 && m_nKind == COND_STATUS2 && m_nSubject != 2 && m_nItem >= 6) ++m_nItem;
    if (nFile < 657 && m_nKind == COND_DISTANCE) m_nSubject = 0;
    if (nFile < 745 && m_nKind == COND_DISTANCE) m_nLeftType = 0;
    if (nFile < 746 && m_nKind == COND_DISTANCE) {
        m_nOperandType = 1;
        m_nOperandSubject = 1;
    }
    // The subjects were self, target, system; four targets came in at 1 to 4.
    if (nFile < 767 && (m_nKind == COND_STATUS || m_nKind == COND_STATUS2)) {
        // Subject 2 becomes 5 and subject 1 stays; the operand's subject moves the same way.
        if (m_nSubject >= 2) m_nSubject += 3;
        if (m_nOperandSubject >= 2) m_nOperandSubject += 3;
    }
}

void cCondList::DeclareFields(cFields& f, uint32_t)
{
    f.AddField1(&m_bEnabled);
    f.AddField1(&m_nMode);
}

void cCondList::Load(cRecordReader& file)
{
    cRecord::Load(file);
    if (file.Failed()) return;
    // Lists written by 764 and 765 stored no conditions.
    if (static_cast<uint32_t>(g_nFileVersion) >= 766)
        LoadRecordList(file, m_vecCond);
    else
        m_vecCond.clear();
}

void cCondList::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecCond);
}

void CopyCondListPart(cCondListPtr& pTarget, const cCondListPtr& pSource)
{
    if (!pSource) {
        pTarget.reset();
        return;
    }
    // The copy assignment takes the source's conditions by value, so later edits to either list
    // leave the other unchanged.
    cCondListPtr pCopy = boost::make_shared<cCondList>();
    *pCopy = *pSource;
    pTarget = pCopy;
}
