// Turning and scaling an image about a centre (brush tips).
#pragma once

class VoImage;

// Fills every destination pixel from the source mapped by rotation r (radians) and scale s about
// (cx, cy), sampled bilinearly at 16 bits; positions off the sampled range (the source's last column
// and row included) give transparent black. Source and destination may be the same image.
void RotateScaleImage(const VoImage& source, VoImage& destination, float cx, float cy, float s, float r);
