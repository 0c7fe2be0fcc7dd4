#pragma once
// The demo's pictures, made by code and written as bitmap files where the
// built-in picture table looks for them: the palette bitmap, the title
// picture, the window picture and the symbol sheet.
bool WriteTextPictures();
