#pragma once
// The display lines of the report log, written once the display is open.
int ReportDisplayInfo(int bFormats);
