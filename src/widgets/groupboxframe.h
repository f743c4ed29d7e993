#pragma once

// The style draws a group box's frame from a picture of its own, which it
// loads by file name when the first group box is painted. Loading a
// picture by name makes Qt load every image format plugin it has, only to
// ask each whether it reads the picture: three libraries and their memory
// for one small PNG. preload() reads that picture with the built-in PNG
// reader alone and puts it in the pixmap cache under the keys the style
// looks it up by, so the style finds it there. Where a key does not match
// (another Qt), the style loads the picture itself, as it always did: the
// frame looks the same either way.
namespace GroupBoxFrame {
void preload();
}
