#pragma once
// What the executors share in reading a command: parameter i by checked
// access, the subject a parameter names (the character or one of its
// targets), and values stored into narrower fields.
#include <algorithm>
#include <cstdint>
#include <limits>

class cChara;
class cEdCommand;

// Integer parameter i of the command (the checked-access convention for an
// index it does not hold; a command without parameters reads 0).
int CmdParam(const cEdCommand& cmd, int i);

// Subject 0 is the character itself, 1 to 4 its target in slot n - 1 (null
// while the slot is empty); any other value names nobody.
cChara* CmdSubject(cChara& chara, int nSubject);

// v held to the range of the field it is stored in.
template <class T>
T ClampTo(int64_t v)
{
    return static_cast<T>(std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
