/*
 * Checks the checked element accessors for vectors and lists against a fake main window that
 * counts close requests. A bad index writes one report log line, asks the window to close and
 * still hands back an element so the caller can go on: element 0 of a vector, or for a list a
 * default element that outlives the call. Only an empty vector, which has no element 0, throws
 * after logging.
 */
#include "core/checked_access.h"
#include "core/report_log.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

class CheckedAccess : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CreateReportLog("log.txt"), 1); }
    std::string Log() const { return m_Dir.ReadFile("log.txt"); }
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

}  // namespace

TEST_F(CheckedAccess, BadVectorIndexLogsClosesAndYieldsElementZero)
{
    struct Case {
        int nSize;
        int nIndex;
        const char* szLine;
    };
    const Case cases[] = {
        {3, 3, "err V[3] ( 3 , 8 )\r\n"},
        {5, -1, "err V[-1] ( 5 , 8 )\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<double> v(static_cast<size_t>(c.nSize), 1.0);
        int nCloses = m_Window.m_nCloses;
        int nFailureCloses = m_Window.m_nFailureCloses;
        // Index 3 of three and -1 are both out of range, so the write lands in v[0]; the log line
        // gives the index, the size and 8 for this double vector.
        CheckedAt(v, c.nIndex) = 9.0;
        EXPECT_EQ(v[0], 9.0);
        EXPECT_EQ(m_Window.m_nCloses, nCloses + 1);
        // A bad index is a failure: the program that it ends says so.
        EXPECT_EQ(m_Window.m_nFailureCloses, nFailureCloses + 1);
        EXPECT_NE(Log().find(c.szLine), std::string::npos) << c.szLine;
    }
    std::vector<int32_t> ok{4, 5};
    EXPECT_EQ(CheckedAt(ok, 1), 5);
}

TEST_F(CheckedAccess, EmptyVectorLogsThenThrows)
{
    std::vector<int32_t> v;
    EXPECT_THROW(CheckedAt(v, 0), std::out_of_range);
    EXPECT_EQ(Log(), "err V[0] ( 0 , 4 )\r\n");
    // The close is still requested once before the throw.
    EXPECT_EQ(m_Window.m_nCloses, 1);
}

TEST_F(CheckedAccess, BadListIndexYieldsTheLastingDefaultElement)
{
    std::list<int32_t> l{1, 2};
    EXPECT_EQ(CheckedListAt(l, 1), 2);
    // Index 2 of a two-element list returns a reference to a default element holding 0.
    int32_t& d = CheckedListAt(l, 2);
    EXPECT_EQ(d, 0);
    d = 7;
    std::list<int32_t> empty;
    // The 7 written through d shows up again, so both bad calls hand out the same default element.
    EXPECT_EQ(CheckedListAt(empty, 0), 7);
    EXPECT_EQ(Log(), "err L[2] ( 2 , 4 )\r\nerr L[0] ( 0 , 4 )\r\n");
    EXPECT_EQ(m_Window.m_nCloses, 2);
}
