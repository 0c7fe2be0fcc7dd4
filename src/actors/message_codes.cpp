/*
 * Scans message text for "#" codes and replaces each one that names a common or stage variable
 * with that variable's formatted value. ReadCode parses a single code into its number, its C/S
 * flags and its "_" options, and the expansion loop decides whether the code applies. The scan
 * resumes just past each inserted value, so a value's digits are never read again as part of a
 * code.
 */
#include "actors/message_codes.h"

#include "core/checked_access.h"
#include "core/format.h"
#include "core/sjis.h"
#include "data/play_record.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// Variable numbers grow no further than this while they are read, so a
// long run of digits stays a number outside the variables.
constexpr int MAX_CODE_NUMBER = 100000;
// Only numbers in this range name a variable; a code with any other number stays in the text as
// written.
constexpr int FIRST_VAR = 1;
constexpr int LAST_VAR = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One code as read from the text.
struct cMessageCode {
    int nNumber = 0;
    int bNumber = 0;
    int bCommon = 0;
    int bStage = 0;
    int nMinDigits = 0;
    int bPlus = 0;
    int bZeroFill = 0;
    // Bytes from the "#" to the end of the code ("." included).
    size_t nLength = 1;
};

// Reads the code that starts with the "#" at nStart.
cMessageCode ReadCode(const std::string& s, size_t nStart)
{
    cMessageCode code;
    bool bOptions = false;
    size_t i = nStart + 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            if (bOptions) {
                // Each option digit replaces the one before it, so "_12" gives a minimum of 2
                // digits.
                code.nMinDigits = c - '0';
            } else {
                code.nNumber = std::min(code.nNumber * 10 + (c - '0'), MAX_CODE_NUMBER);
                code.bNumber = 1;
            }
        } else if (c == 'C' || c == 'c') {
            code.bCommon = 1;
        } else if (c == 'S' || c == 's') {
            code.bStage = 1;
        } else if (c == '_') {
            bOptions = true;
        } else if (bOptions && (c == 'P' || c == 'p')) {
            code.bPlus = 1;
        } else if (bOptions && (c == 'Z' || c == 'z')) {
            code.bZeroFill = 1;
        } else {
            // A closing "." is part of the code and is removed with it. For "#S5." the length is
            // 4. Any other character ends the code but stays in the text.
            if (c == '.') ++i;
            break;
        }
    }
    code.nLength = i - nStart;
    return code;
}

}  // namespace

void ExpandMessageCodes(std::string& strText, std::vector<int32_t>& vecCommon, std::vector<int32_t>& vecStage)
{
    std::string strValue;
    for (size_t i = 0; i < strText.size();) {
        // A Shift-JIS lead byte and its trail byte are skipped together, so a trail byte that
        // equals "#" never starts a code.
        if (i + 1 < strText.size() && IsSjisDoubleByte(strText.c_str() + i)) {
            i += 2;
            continue;
        }
        if (strText[i] != '#') {
            ++i;
            continue;
        }
        const cMessageCode code = ReadCode(strText, i);
        const bool bNamed = code.bCommon || code.bStage;
        // Not a variable code, so only the "#" is stepped over.
        if (!bNamed || !code.bNumber || code.nNumber < FIRST_VAR || code.nNumber > LAST_VAR) {
            ++i;
            continue;
        }
        // A code with both C and S takes the common variables.
        std::vector<int32_t>& vars = code.bCommon ? vecCommon : vecStage;
        // The vector is indexed by the variable number itself; an empty list reads as 0.
        const int nValue = vars.empty() ? 0 : CheckedAt(vars, code.nNumber);
        FormatNumber(strValue, nValue, code.nMinDigits, code.bZeroFill, code.bPlus);
        strText.replace(i, code.nLength, strValue);
        i += strValue.size();
    }
}

void ExpandMessageCodes(std::string& strText)
{
    // Needs a running play scene for its stage variables.
    ExpandMessageCodes(strText, g_PlayRecord.m_vecVar, g_pPlayScene->m_vecStageVar);
}
