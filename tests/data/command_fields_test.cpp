// The members each record of the event scripts declares, per data version.
// A member declared under the wrong gate, or two members grouped as one,
// shifts every later byte of a stored file; the counts and sizes here come
// from the stored layouts, not from the classes.
#include "data/cond.h"
#include "data/flow.h"
#include "data/key_cond.h"
#include "data/move.h"
#include "data/shot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One expected layout: the class, a factory for it, the version passed to Declare, and the field
// count, total bytes and string count that version must declare.
struct cLayoutCase {
    const char* szClass;
    std::unique_ptr<cRecord> (*pfnMake)();
    uint32_t nVersion;
    size_t nFields;
    size_t nBytes;
    size_t nStrings;
};

// Gives the table one factory per class, so each case starts from a new default record.
template <class T>
std::unique_ptr<cRecord> Make()
{
    return std::make_unique<T>();
}

// Rows come in pairs around each gate: the version where a count changes and the version just
// below it. For example, cEdMove has 32 fields in 52 bytes at 766 and 33 in 53 at 767, so one
// 1-byte field is added there. cEdFlow gains its string at 676.
const cLayoutCase s_aCases[] = {
    {"cEdCond", Make<cEdCond>, 844, 17, 28, 0},
    {"cEdCond", Make<cEdCond>, 110, 17, 28, 0},
    {"cEdCond", Make<cEdCond>, 109, 7, 12, 0},
    {"cEdCond", Make<cEdCond>, 43, 7, 12, 0},
    {"cEdCond", Make<cEdCond>, 42, 6, 11, 0},
    {"cCondList", Make<cCondList>, 844, 2, 2, 0},
    {"cCondList", Make<cCondList>, 765, 2, 2, 0},
    {"cEdMove", Make<cEdMove>, 844, 33, 53, 0},
    {"cEdMove", Make<cEdMove>, 767, 33, 53, 0},
    {"cEdMove", Make<cEdMove>, 766, 32, 52, 0},
    {"cEdMove", Make<cEdMove>, 162, 32, 52, 0},
    {"cEdMove", Make<cEdMove>, 161, 30, 50, 0},
    {"cEdMove", Make<cEdMove>, 159, 30, 50, 0},
    {"cEdMove", Make<cEdMove>, 158, 29, 49, 0},
    {"cEdMove", Make<cEdMove>, 157, 28, 48, 0},
    {"cEdShot", Make<cEdShot>, 844, 64, 97, 0},
    {"cEdShot", Make<cEdShot>, 767, 64, 97, 0},
    {"cEdShot", Make<cEdShot>, 766, 62, 95, 0},
    {"cEdShot", Make<cEdShot>, 762, 62, 95, 0},
    {"cEdShot", Make<cEdShot>, 761, 60, 93, 0},
    {"cEdShot", Make<cEdShot>, 671, 60, 93, 0},
    {"cEdShot", Make<cEdShot>, 670, 59, 92, 0},
    {"cEdShot", Make<cEdShot>, 636, 59, 92, 0},
    {"cEdShot", Make<cEdShot>, 635, 58, 91, 0},
    {"cEdShot", Make<cEdShot>, 213, 58, 91, 0},
    {"cEdShot", Make<cEdShot>, 212, 55, 86, 0},
    {"cEdShot", Make<cEdShot>, 211, 55, 86, 0},
    {"cEdShot", Make<cEdShot>, 210, 54, 85, 0},
    {"cEdShot", Make<cEdShot>, 197, 54, 85, 0},
    {"cEdShot", Make<cEdShot>, 196, 53, 84, 0},
    {"cEdShot", Make<cEdShot>, 158, 53, 84, 0},
    {"cEdShot", Make<cEdShot>, 157, 52, 83, 0},
    {"cEdCommand", Make<cEdCommand>, 844, 8, 12, 1},
    {"cEdCommand", Make<cEdCommand>, 100, 8, 12, 1},
    {"cEdFlow", Make<cEdFlow>, 844, 10, 10, 1},
    {"cEdFlow", Make<cEdFlow>, 767, 10, 10, 1},
    {"cEdFlow", Make<cEdFlow>, 766, 9, 9, 1},
    {"cEdFlow", Make<cEdFlow>, 762, 9, 9, 1},
    {"cEdFlow", Make<cEdFlow>, 761, 8, 8, 1},
    {"cEdFlow", Make<cEdFlow>, 676, 8, 8, 1},
    {"cEdFlow", Make<cEdFlow>, 675, 8, 8, 0},
    {"cEdKeyCond", Make<cEdKeyCond>, 844, 5, 7, 0},
    {"cEdKeyCond", Make<cEdKeyCond>, 100, 5, 7, 0},
};

}  // namespace

TEST(CommandFields, EachClassDeclaresItsStoredLayoutPerVersion)
{
    for (const cLayoutCase& c : s_aCases) {
        SCOPED_TRACE(std::string(c.szClass) + " at " + std::to_string(c.nVersion));
        std::unique_ptr<cRecord> pRecord = c.pfnMake();
        cFields fields = pRecord->Declare(c.nVersion);
        size_t nBytes = 0;
        // Each field adds its element count times its element size, so a field of three 16-bit
        // elements adds 6 bytes, not 2.
        for (const RECORDFIELD& f : fields.m_vecField) nBytes += static_cast<size_t>(f.nCount) * f.cbSize;
        EXPECT_EQ(fields.m_vecField.size(), c.nFields);
        EXPECT_EQ(nBytes, c.nBytes);
        // Strings are counted apart from the numeric bytes.
        EXPECT_EQ(fields.m_vecString.size(), c.nStrings);
    }
}
