#pragma once
// The picture files of the sample game: every built-in picture a scene
// loads, the pictures the database and the stages name, the palette bitmap,
// and the blend tables of 8-bit drawing.
#include "canvas.h"

#include <string>
#include <vector>

struct cPictureFile {
    const char* szFile;
    cCanvas (*pfnPaint)();
};

const std::vector<cPictureFile>& SamplePictureFiles();

// Writes them all. A built-in picture that some scene needs and that has no
// drawing stops the generation.
void WritePictures();
