#pragma once
// The "#" codes of message text: a code names a common ("C") or stage ("S")
// variable by its number 1..1000 and is replaced by the variable's value,
// with options after "_" for the minimum number of digits, a plus sign and
// zero filling. Codes that name no variable stay in the text as written.
#include <cstdint>
#include <string>
#include <vector>

// Expands the codes with the given variables (indexed by variable number).
void ExpandMessageCodes(std::string& strText, std::vector<int32_t>& vecCommon, std::vector<int32_t>& vecStage);
// Expands the codes with the run's common variables and the running
// stage's variables.
void ExpandMessageCodes(std::string& strText);
