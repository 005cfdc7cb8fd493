// Preparing a texture for seamless repeated sampling.
#pragma once

class VoImage;

// Grows the image by one column on the right and one row at the bottom that repeat its first column and
// first row (the new corner repeats the first pixel). The copies pass through the RGBA-byte form.
void AppendWrapEdge(VoImage& image);
