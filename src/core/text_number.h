#pragma once
// Numbers written in texts (System.ini values, constants of code
// statements), read as the C library of the games' platform reads them.
#include <string>

// The leading number of a text: sign and digits after leading white space,
// 0 when there is none; a number beyond the int range is held at the
// nearest end of it.
int Atoi(const std::string& strText);
