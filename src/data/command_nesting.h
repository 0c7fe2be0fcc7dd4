#pragma once
// Commands nest through the flows that "フローの変更" carries, and those flows
// hold commands again. A game nests a level or two; data nested deeper than
// this limit is damaged, and loading, validating and copying stop there
// instead of recursing without bound.
constexpr int COMMAND_NESTING_LIMIT = 32;

// Marks one more level of nested flows on this thread for its lifetime.
class cCommandNesting {
public:
    cCommandNesting();
    ~cCommandNesting();
    cCommandNesting(const cCommandNesting&) = delete;
    cCommandNesting& operator=(const cCommandNesting&) = delete;

    // The level this guard marks lies beyond the limit; the report log says
    // so once, naming what was being done.
    bool TooDeep(const char* szWhat) const;
};
