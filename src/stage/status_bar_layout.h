#pragma once
// Where the items of the play screen's status bar stand: each shown item
// takes its icon or label, its gauge or its digits; the free width is shared
// out evenly before, between and after them.
#include "data/system_items.h"
#include "data/system_record.h"

#include <array>
#include <vector>

struct cStatusBarLayout {
    // The left edge of each item (0 for a hidden one) and the number shown.
    std::array<int, STATUS_ITEMS> anX{};
    int nShown = 0;
};

// Width of one item; 0 when it is hidden.
int StatusItemWidth(const cEdStatusItem& item, int nIndex);
// The layout of the bar from the first five items (missing ones hidden).
cStatusBarLayout LayoutStatusBar(const std::vector<cEdStatusItem>& items);
