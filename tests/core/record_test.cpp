#include "core/data_version.h"
#include "core/record.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// The example record: a 32-bit member, a two-element 16-bit member, two
// strings; a later version adds a byte.
class cSample : public cRecord {
public:
    void DeclareFields(cFields& f, uint32_t nVersion) override
    {
        f.AddField4(&m_nA);
        f.AddField2(m_awB, 2);
        if (nVersion > 800) f.AddField1(&m_byC);
        f.AddStrings(&m_strX);
        f.AddStrings(&m_strY);
    }
    int32_t m_nA = 1;
    int16_t m_awB[2] = {2, 3};
    uint8_t m_byC = 9;
    std::string m_strX = "ab";
    std::string m_strY;
};

}  // namespace

TEST(RecordFile, WritesTheExampleLayout)
{
    testenv::cTempDir dir;
    cSample rec;
    ASSERT_EQ(rec.SaveToFile("r.dat"), 1);
    testenv::cBytes want;
    want.I32(844).I32(3).I32(1).I16(2).I16(3).U8(9).I32(2).Str("ab").Str("");
    EXPECT_EQ(dir.ReadFile("r.dat"), want.Data());
}
